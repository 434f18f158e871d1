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
    // As the desktop's three-dimensional edges: the bottom and right take the far corners.
    const qreal p = pixel(painter);
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width() - p, p), topLeft);
    painter.fillRect(QRectF(rect.left(), rect.top() + p, p, rect.height() - 2 * p), topLeft);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - p, rect.width(), p), bottomRight);
    painter.fillRect(QRectF(rect.right() - p, rect.top(), p, rect.height() - p), bottomRight);
}

void drawEtchedLine(QPainter &painter, const QRectF &rect, Qt::Orientation orientation, const QBrush &first,
    const QBrush &second)
{
    // Where the lines end, as the style draws them unscaled: the second stops one device pixel
    // short of the end, and a vertical one starts one after the first, which closes it at the top.
    const qreal p = pixel(painter);
    if (orientation == Qt::Horizontal) {
        const qreal y = rect.top() + (rect.height() - 2 * p) / 2;
        painter.fillRect(QRectF(rect.left(), y, rect.width(), p), first);
        painter.fillRect(QRectF(rect.left(), y + p, rect.width() - p, p), second);
    } else {
        const qreal x = rect.left() + (rect.width() - 2 * p) / 2;
        painter.fillRect(QRectF(x, rect.top(), p, rect.height()), first);
        painter.fillRect(QRectF(x + p, rect.top(), p, p), first);
        painter.fillRect(QRectF(x + p, rect.top() + p, p, rect.height() - 2 * p), second);
    }
}

} // namespace hairline
