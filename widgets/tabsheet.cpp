#include "widgets/tabsheet.h"

void TabSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
