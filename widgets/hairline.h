#pragma once

#include <QRectF>
#include <Qt>

class QBrush;
class QPainter;

// Lines one device pixel wide, on whole device pixels, whatever the screen's scale. A line one
// logical pixel wide would cover a pixel and a half at 1.5 and land on one or two pixels by
// turns; these cover exactly one. They are filled rectangles, which the painter snaps to device
// pixels the same way as every other rectangle of the widget, so they meet the fills beside them
// without a gap or an overlap.
namespace hairline {

// The length of one device pixel in the painter's logical units.
qreal pixel(const QPainter &painter);
// The device pixels along the inside of each edge of the rectangle: top and left in one brush,
// bottom and right, with the top right and bottom left corners, in another.
void drawFrame(QPainter &painter, const QRectF &rect, const QBrush &topLeft, const QBrush &bottomRight);
// An etched line across the middle of the rectangle, along the orientation: one device pixel in
// the first brush, and next to it, below or right, one in the second, a device pixel short of the end.
void drawEtchedLine(QPainter &painter, const QRectF &rect, Qt::Orientation orientation, const QBrush &first,
    const QBrush &second);

} // namespace hairline
