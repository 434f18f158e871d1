#include "widgets/hairline.h"

#include <QBrush>
#include <QPainter>

namespace hairline {

qreal pixel(const QPainter &painter)
{
    // The painter's own scale is the device pixel ratio, times any scale the drawing code added.
    const qreal scale = painter.deviceTransform().m11();
    return scale > 0 ? 1 / scale : 1;
}

void drawFrame(QPainter &painter, const QRectF &rect, const QBrush &topLeft, const QBrush &bottomRight)
{
    const qreal p = pixel(painter);
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), p), topLeft);
    painter.fillRect(QRectF(rect.left(), rect.top() + p, p, rect.height() - p), topLeft);
    painter.fillRect(QRectF(rect.left() + p, rect.bottom() - p, rect.width() - p, p), bottomRight);
    painter.fillRect(QRectF(rect.right() - p, rect.top() + p, p, rect.height() - 2 * p), bottomRight);
}

void drawEtchedLine(QPainter &painter, const QRectF &rect, Qt::Orientation orientation, const QBrush &first,
    const QBrush &second)
{
    const qreal p = pixel(painter);
    if (orientation == Qt::Horizontal) {
        const qreal y = rect.top() + (rect.height() - 2 * p) / 2;
        painter.fillRect(QRectF(rect.left(), y, rect.width(), p), first);
        painter.fillRect(QRectF(rect.left(), y + p, rect.width(), p), second);
    } else {
        const qreal x = rect.left() + (rect.width() - 2 * p) / 2;
        painter.fillRect(QRectF(x, rect.top(), p, rect.height()), first);
        painter.fillRect(QRectF(x + p, rect.top(), p, rect.height()), second);
    }
}

} // namespace hairline
