#pragma once

#include <QWidget>

// A page of a page control; resized() comes after every change of its size.
class TabSheet : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
