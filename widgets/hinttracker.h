#pragma once

#include <QObject>
#include <QPointer>

class QHelpEvent;
class QLabel;

// Writes the hint of the control under the pointer into a status-bar panel: the control's own
// hint (its status tip) or, when it has none, that of the nearest enclosing control that has one.
class HintTracker : public QObject
{
public:
    explicit HintTracker(QLabel *panel);
    ~HintTracker() override;
    static QString hintFor(QWidget *widget);
    static constexpr int kToolTipShownMs = 2500; // a tooltip hides after this long, whatever its length

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool showToolTip(QWidget *widget, QHelpEvent *event);
    QPointer<QLabel> m_panel;
};
