#pragma once

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

// Pages behind a row of flat tab buttons. changed() comes only when the user picks a page
// (a tab button, or Ctrl+Tab / Ctrl+Shift+Tab with the focus inside, wrapping around);
// setActivePage() from code raises nothing.
class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    // The page keeps its object name; its tab button is named "<page>Tab".
    void addPage(QWidget *page, const QString &caption, const QIcon &icon);
    QWidget *activePage() const;
    void setActivePage(QWidget *page);
    int pageCount() const;
    QWidget *page(int index) const;
    QToolButton *tabButton(int index) const;
    // The user's choice of a page by other means than the tab row (a key of the window): as a tab click.
    void choosePage(QWidget *page);

signals:
    void changed();

private:
    void choose(int index);
    QHBoxLayout *m_tabs;
    QButtonGroup *m_group;
    QStackedWidget *m_stack;
};
