#pragma once

#include <QObject>
#include <QTextFormat>
#include <QTextObjectInterface>

// A character that a text layout hides (the soft hyphen, the joiners and the direction marks that
// the code pages hold) kept in a document as an inline object: it takes the glyph's advance and
// draws the font's own glyph for it, or the font's missing-glyph box.
class GlyphObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int kType = QTextFormat::UserObject + 1;

    using QObject::QObject;

    static bool isHiddenByLayout(QChar c);
    // The format of an object that stands for c, and back; a null character for any other format.
    static QTextCharFormat formatFor(QChar c);
    static QChar characterOf(const QTextFormat &format);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
        const QTextFormat &format) override;
};
