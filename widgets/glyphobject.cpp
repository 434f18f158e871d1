/*
 * Stores one UTF-16 unit in a text format's property and turns it back into a glyph run whenever
 * the document measures or draws the object. Both steps use the document's default font, so the
 * space reserved matches the glyph drawn.
 */
#include "widgets/glyphobject.h"

#include "platform/fontobject.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextDocument>

namespace {

constexpr int kCharacter = QTextFormat::UserProperty + 1;

} // namespace

bool GlyphObject::isHiddenByLayout(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00AD || (u >= 0x200C && u <= 0x200F);
}

QTextCharFormat GlyphObject::formatFor(QChar c)
{
    QTextCharFormat format;
    format.setObjectType(kType);
    format.setProperty(kCharacter, int(c.unicode()));
    return format;
}

QChar GlyphObject::characterOf(const QTextFormat &format)
{
    // The type is checked first because other objects may use the same property number for
    // something else.
    if (format.objectType() != kType) return {};
    return QChar(char16_t(format.intProperty(kCharacter)));
}

// The object sits on the baseline and reaches up to the font's ascent, as the text beside it does.
QSizeF GlyphObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QGlyphRun run = platform::glyphRunOf(QString(characterOf(format)), document->defaultFont());
    const QRawFont raw = run.rawFont();
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(run.glyphIndexes());
    // A run without glyphs takes no width but keeps the ascent as its height.
    return QSizeF(advances.isEmpty() ? 0 : advances.front().x(), raw.ascent());
}

void GlyphObject::drawObject(
    QPainter *painter, const QRectF &rect, QTextDocument *document, int, const QTextFormat &format)
{
    const QGlyphRun run = platform::glyphRunOf(QString(characterOf(format)), document->defaultFont());
    painter->drawGlyphRun(QPointF(rect.left(), rect.top() + run.rawFont().ascent()), run);
}
