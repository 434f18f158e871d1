#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QRectF>

// Where a run of glyphs is drawn so that the font's ink shows whole in the box it is drawn in: a
// grid cell, the readout. The pen stays where the view puts it for every glyph whose ink lies
// inside the box; only one that would be cut is moved.
namespace inkplacement {

// The pixels a painter at this device pixel ratio inks drawing the run with its pen at pen, in
// the painter's logical units. The font's own bounds hold only at the size it was hinted for:
// drawn at twice that, a descender reaches a device pixel or two further.
QRectF drawnInk(const QGlyphRun &run, QPointF pen, qreal scale);
// The pen position for the run, given the one the view would use. Along each direction the ink
// is moved just inside the box, by whole device pixels, where it would cross an edge and fits;
// ink larger than the box keeps its place and is cut at the box's edges. A run without advance
// (a combining mark, whose ink a font may put wholly left of the pen) is centred across the box
// unless it lies inside.
QPointF penInside(const QGlyphRun &run, QPointF pen, const QRectF &box, qreal scale);

} // namespace inkplacement
