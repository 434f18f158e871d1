#include "widgets/linklabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{ }

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that ends outside the link opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
