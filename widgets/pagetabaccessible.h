#pragma once

#include <QAccessibleWidget>

class QToolButton;

// A tab button of a page control is a page tab, selected while its page is showing; pressing it
// chooses the page as a click does.
class PageTabAccessible : public QAccessibleWidget
{
public:
    explicit PageTabAccessible(QToolButton *tab);
    // Gives the tab this interface in place of the one it already has.
    static void attachTo(QToolButton *tab);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;

private:
    QToolButton *tab() const;
};
