#include "widgets/inkplacement.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace inkplacement {

namespace {

// Glyphs are measured by drawing them only up to this many device pixels; beyond, their ink is
// taken as the font's bounds with the slack below, which moves a huge glyph at most that much.
constexpr qint64 kMostMeasuredPixels = 4 << 20;

// The font's own bounds of the run's ink with its pen at the origin, without advances.
QRectF fontInk(const QGlyphRun &run)
{
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QRectF ink;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QRectF glyph = raw.boundingRect(glyphs[i]);
        if (!glyph.isEmpty()) ink |= glyph.translated(positions[i]);
    }
    return ink;
}

// How far drawn ink can reach beyond the font's bounds: none at the size the font was hinted
// for, else a logical pixel of other hinting and the device pixel that smoothing touches.
qreal slackAt(qreal scale)
{
    return scale == 1 ? 0 : 1 + 1 / scale;
}

qreal advanceOf(const QGlyphRun &run)
{
    qreal advance = 0;
    for (const QPointF &step : run.rawFont().advancesForGlyphIndexes(run.glyphIndexes()))
        advance += step.x();
    return advance;
}

bool inside(const QRectF &ink, const QRectF &box)
{
    return ink.left() >= box.left() && ink.right() <= box.right() && ink.top() >= box.top()
        && ink.bottom() <= box.bottom();
}

// The shift, in whole device pixels, that brings [low, high] into [first, last], all in device
// pixels; none where it does not fit.
qreal shiftInside(qreal low, qreal high, qreal first, qreal last)
{
    first = std::ceil(first - 1e-6);
    last = std::floor(last + 1e-6);
    if (high - low > last - first) return 0;
    if (low < first) return std::ceil(first - low - 1e-6);
    if (high > last) return std::floor(last - high + 1e-6);
    return 0;
}

} // namespace

QRectF drawnInk(const QGlyphRun &run, QPointF pen, qreal scale)
{
    const QRectF estimate = fontInk(run).translated(pen);
    if (estimate.isEmpty()) return {};
    const qreal slack = slackAt(scale);
    const QRectF around = estimate.adjusted(-slack, -slack, slack, slack);
    // The picture starts on a whole device pixel, so that the glyph falls on its pixels as the
    // view draws it.
    const QPointF origin(std::floor(around.left() * scale) / scale, std::floor(around.top() * scale) / scale);
    const QSize size(int(std::ceil((around.right() - origin.x()) * scale)),
        int(std::ceil((around.bottom() - origin.y()) * scale)));
    if (qint64(size.width()) * size.height() > kMostMeasuredPixels) return around;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawGlyphRun(pen - origin, run);
    }
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) inked |= QRect(first, y, last - first + 1, 1);
    }
    if (inked.isEmpty()) return {};
    return QRectF(origin.x() + inked.x() / scale, origin.y() + inked.y() / scale, inked.width() / scale,
        inked.height() / scale);
}

QPointF penInside(const QGlyphRun &run, QPointF pen, const QRectF &box, qreal scale)
{
    const QRectF estimate = fontInk(run).translated(pen);
    if (estimate.isEmpty()) return pen;
    const qreal slack = slackAt(scale);
    // Most glyphs lie well inside their box, and many of a huge font far beyond it either way:
    // only the others are drawn to see where their ink goes, and only on a scaled screen.
    if (inside(estimate.adjusted(-slack, -slack, slack, slack), box)) return pen;
    const bool mayFit
        = estimate.width() - 2 * slack <= box.width() || estimate.height() - 2 * slack <= box.height();
    const QRectF ink = mayFit && slack > 0 ? drawnInk(run, pen, scale) : estimate;
    if (ink.isEmpty()) return pen;
    const QRectF device(ink.topLeft() * scale, ink.size() * scale);
    const QRectF within(box.topLeft() * scale, box.size() * scale);
    qreal dx = 0;
    if ((ink.left() < box.left() || ink.right() > box.right()) && advanceOf(run) == 0)
        dx = std::round(within.center().x() - device.center().x());
    else
        dx = shiftInside(device.left(), device.right(), within.left(), within.right());
    const qreal dy = shiftInside(device.top(), device.bottom(), within.top(), within.bottom());
    return pen + QPointF(dx, dy) / scale;
}

} // namespace inkplacement
