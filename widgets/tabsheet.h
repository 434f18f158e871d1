#pragma once

#include <QWidget>

// A page of a page control; resized() comes after every change of its size, shown() each time
// the page comes into sight, before it is drawn.
class TabSheet : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void resized();
    void shown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
