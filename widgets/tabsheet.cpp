/*
 * Turns resize and show events into signals, after QWidget's own handling.
 */
#include "widgets/tabsheet.h"

void TabSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void TabSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit shown();
}
