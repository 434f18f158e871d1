#include "widgets/label.h"

#include "widgets/hairline.h"
#include "widgets/inkplacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <cmath>

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setFontObject(const platform::FontObject &font)
{
    m_font = font;
    setFont(font.toQFont());
    fit();
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    fit();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    fit();
}

void Label::setTransparent(bool on)
{
    // The background role is the window colour, which the label takes from its parent.
    setAutoFillBackground(!on);
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit();
}

// Resizing keeps the left and top edges where they are.
void Label::fit()
{
    if (!m_autoSize) return;
    // A label out of sight is measured when it shows: measuring loads its font.
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    adjustSize();
}

void Label::showEvent(QShowEvent *event)
{
    if (m_fitPending) fit();
    QLabel::showEvent(event);
}

void Label::setGlyphByGlyph(bool on)
{
    m_glyphByGlyph = on;
    update();
    fit();
}

namespace {

// The width a glyph run needs from its pen start, and how far right of that start it begins: a
// glyph whose ink reaches left of its origin is moved right so that the ink shows whole.
struct RunExtent
{
    int width;
    qreal shift;
};

RunExtent extentOf(const QGlyphRun &run)
{
    const QRectF covered = run.boundingRect();
    const qreal shift = std::max<qreal>(0, -covered.left());
    return {int(std::ceil(covered.right() + shift)), shift};
}

} // namespace

QSize Label::sizeHint() const
{
    if (!m_glyphByGlyph) return QLabel::sizeHint();
    const RunExtent extent = extentOf(platform::glyphRunOf(text(), font()));
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin() + std::max(indent(), 0);
    return QSize(extent.width + margins.left() + margins.right() + extra,
        QFontMetrics(font()).height() + margins.top() + margins.bottom() + 2 * margin());
}

QSize Label::minimumSizeHint() const
{
    return m_glyphByGlyph ? sizeHint() : QLabel::minimumSizeHint();
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!m_glyphByGlyph) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const QGlyphRun run = platform::glyphRunOf(text(), font());
    const RunExtent extent = extentOf(run);
    const QFontMetrics metrics(font());
    const QRect textRect
        = QStyle::alignedRect(layoutDirection(), alignment(), QSize(extent.width, metrics.height()), area);
    painter.setPen(palette().color(foregroundRole()));
    // A glyph taller than the family's line, or a mark drawn left of its pen, still shows whole.
    const QPointF pen(textRect.left() + extent.shift, textRect.top() + metrics.ascent());
    painter.drawGlyphRun(inkplacement::penInside(run, pen, QRectF(area), 1 / hairline::pixel(painter)), run);
}
