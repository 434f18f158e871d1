#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class SizeBox;

// A size box is a spin box to assistive technology: its value is the whole number its text
// spells, without bounds, in steps of 1.
class SizeBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SizeBoxAccessible(SizeBox *box);
    // Makes every SizeBox use this interface; later calls do nothing.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    // Setting the value is an edit of the box, with the box's change event, as typing it would be.
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    SizeBox *box() const;
};
