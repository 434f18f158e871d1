#pragma once

#include <QAccessibleWidget>

class Label;

// A label's caption as it stands: a family name or a readout may hold an ampersand, which the
// toolkit's own label interface would take for a mnemonic marker and drop.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(Label *label);
    // Makes every Label use this interface; later calls do nothing.
    static void install();

    QString text(QAccessible::Text type) const override;
};
