#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// A document that holds its text in blocks of at most kPieceLength characters, so that a view lays
// out and redraws only the part it shows: short lines share a block (as line separators), and a
// longer line is cut into pieces, the later ones marked as continuing it. A megabyte in one line or
// in many stays as quick as a short text. The text read back joins the pieces again; a piece starts
// a new line on the screen. Characters a text layout would hide are held as glyph objects.
//
// Positions are the document's; offsets are places in the text read back, where a join takes none.
class PiecedDocument
{
public:
    static constexpr int kPieceLength = 4096;

    explicit PiecedDocument(QTextDocument *document)
        : m_document(document)
    { }

    // The text between two positions (all of it by default), lines separated by line feeds.
    QString text() const;
    QString text(int from, int to) const;
    // The characters between two positions, one for each position: a block's end, a join too,
    // reads as a line feed, so that an offset into it is a position (as accessibility counts them).
    QString positionText(int from, int to) const;
    // Inserts a text whose lines are separated by line feeds at the cursor, in place of its
    // selection, as one step to undo; long lines go in as pieces.
    void insert(QTextCursor &cursor, const QString &text) const;
    // A line break at the cursor, in place of its selection. At a join the join itself becomes the
    // break: a new block there would leave an empty piece behind, which a later Backspace removes
    // in place of the break.
    void insertLineBreak(QTextCursor &cursor) const;
    // Backspace (backward) or Delete at a join deletes the character beyond it, not the join; false,
    // and nothing done, where the cursor has a selection or stands at no join.
    bool deleteAcrossJoin(QTextCursor &cursor, bool backward) const;

    // Whether a piece that continues a line starts at this position; the position before it then
    // shows the same place in the text.
    bool startsContinuation(int position) const;
    // The place of a position in the text, and back.
    int textOffset(int position) const;
    int documentPosition(int offset) const;

private:
    QTextDocument *m_document;
};
