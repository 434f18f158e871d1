#include "widgets/pieceddocument.h"

#include "widgets/glyphobject.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Marks a block that goes on with the line of the block before it.
constexpr int kContinuesParagraph = QTextFormat::UserProperty;

bool continuesParagraph(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(kContinuesParagraph);
}

QTextBlockFormat continuationFormat()
{
    QTextBlockFormat format;
    format.setProperty(kContinuesParagraph, true);
    return format;
}

// Line and paragraph breaks as the document holds them, made plain line feeds.
QString withLineFeeds(QString text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

// A part of a text as one block of the document holds it.
struct Piece
{
    QStringView text; // its lines separated by line feeds
    bool continues; // it goes on with the line of the piece before it
};

// Cuts a text into the pieces the document holds, none longer than the piece length: after the
// last line break within that length, else after the last blank in its second half, so that
// words stay whole, else at the length itself. A text of many short lines takes few blocks, and a
// text of one long line takes many.
QList<Piece> piecesOf(QStringView text)
{
    constexpr int kLength = PiecedDocument::kPieceLength;
    QList<Piece> result;
    bool continues = false;
    qsizetype start = 0;
    while (text.size() - start > kLength) {
        const QStringView window = text.sliced(start, kLength + 1);
        const qsizetype lineEnd = window.lastIndexOf(u'\n');
        if (lineEnd >= 0) {
            result.append({window.first(lineEnd), continues});
            start += lineEnd + 1;
            continues = false;
            continue;
        }
        qsizetype end = kLength;
        for (qsizetype i = end; i > kLength / 2; --i) {
            if (window[i - 1].isSpace()) {
                end = i;
                break;
            }
        }
        result.append({window.first(end), continues});
        start += end;
        continues = true;
    }
    result.append({text.sliced(start), continues});
    return result;
}

// A piece's text as its block holds it: line breaks within a block are line separators.
QString blockTextOf(QStringView piece)
{
    QString text = piece.toString();
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// A block's characters with each glyph object given back as the character it stands for.
QString blockText(const QTextBlock &block)
{
    QString text = block.text();
    if (!text.contains(QChar::ObjectReplacementCharacter)) return text;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QChar character = GlyphObject::characterOf(fragment.charFormat());
        if (character.isNull()) continue;
        const int start = fragment.position() - block.position();
        for (int i = start; i < start + fragment.length(); ++i) {
            if (text[i] == QChar::ObjectReplacementCharacter) text[i] = character;
        }
    }
    return text;
}

// Inserts characters at the cursor, those a text layout would hide as glyph objects.
void insertShown(QTextCursor &cursor, QStringView text)
{
    while (!text.isEmpty()) {
        const auto hidden = std::find_if(text.begin(), text.end(), GlyphObject::isHiddenByLayout);
        const qsizetype plain = hidden - text.begin();
        if (plain > 0) cursor.insertText(text.first(plain).toString(), QTextCharFormat());
        if (hidden == text.end()) return;
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), GlyphObject::formatFor(*hidden));
        text = text.sliced(plain + 1);
    }
}

} // namespace

QString PiecedDocument::text() const
{
    return text(0, m_document->characterCount() - 1);
}

QString PiecedDocument::text(int from, int to) const
{
    QString text;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // The break before a block lies inside the range when the block starts after its start.
        if (block.position() > from && !continuesParagraph(block)) text += u'\n';
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        text += QStringView(blockText(block)).sliced(start, end - start);
    }
    return withLineFeeds(text);
}

QString PiecedDocument::positionText(int from, int to) const
{
    QString text;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        if (end > start) text += QStringView(blockText(block)).sliced(start, end - start);
        // The block's last position is the boundary to the next.
        const int boundary = block.position() + block.length() - 1;
        if (boundary >= from && boundary < to && block.next().isValid()) text += u'\n';
    }
    return text;
}

void PiecedDocument::insert(QTextCursor &cursor, const QString &text) const
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QList<Piece> pieces = piecesOf(text);
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        // An explicit format: a new block would otherwise take the one the cursor stands in,
        // which may be a piece that continues its line.
        if (p > 0)
            cursor.insertBlock(
                pieces[p].continues ? continuationFormat() : QTextBlockFormat(), cursor.charFormat());
        insertShown(cursor, blockTextOf(pieces[p].text));
    }
    cursor.endEditBlock();
}

void PiecedDocument::insertLineBreak(QTextCursor &cursor) const
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (startsContinuation(cursor.position()))
        cursor.setBlockFormat(QTextBlockFormat());
    else
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
    cursor.endEditBlock();
}

bool PiecedDocument::deleteAcrossJoin(QTextCursor &cursor, bool backward) const
{
    if (cursor.hasSelection()) return false;
    if (backward && startsContinuation(cursor.position())) {
        while (startsContinuation(cursor.position()))
            cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.deletePreviousChar();
        return true;
    }
    if (!backward && startsContinuation(cursor.position() + 1)) {
        while (startsContinuation(cursor.position() + 1))
            cursor.movePosition(QTextCursor::NextCharacter);
        cursor.deleteChar();
        return true;
    }
    return false;
}

bool PiecedDocument::startsContinuation(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    return block.position() == position && continuesParagraph(block);
}

int PiecedDocument::textOffset(int position) const
{
    int joins = 0;
    for (QTextBlock block = m_document->begin().next(); block.isValid() && block.position() <= position;
         block = block.next()) {
        if (continuesParagraph(block)) ++joins;
    }
    return position - joins;
}

int PiecedDocument::documentPosition(int offset) const
{
    int position = offset;
    for (QTextBlock block = m_document->begin().next(); block.isValid() && block.position() <= position;
         block = block.next()) {
        if (continuesParagraph(block)) ++position;
    }
    return std::min(position, m_document->characterCount() - 1);
}
