#include "widgets/memo.h"

#include "platform/codepage.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

// Line and paragraph breaks as the document holds them, made plain line feeds.
QString withLineFeeds(QString text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

// Line breaks of a text handed in (CR LF, CR, LF, paragraph separators) made plain line feeds.
QString withPlainBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (c == u'\r' || c == QChar::ParagraphSeparator) c = u'\n';
    }
    return text;
}

// Marks a block that goes on with the paragraph of the block before it.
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

// Cuts a line into the pieces the document holds: after the last blank in a piece's second half,
// so that words stay whole, or at the piece length where there is none.
QList<QStringView> pieces(QStringView line)
{
    QList<QStringView> result;
    qsizetype start = 0;
    while (line.size() - start > Memo::kPieceLength) {
        qsizetype end = start + Memo::kPieceLength;
        for (qsizetype i = end; i > start + Memo::kPieceLength / 2; --i) {
            if (line[i - 1].isSpace()) {
                end = i;
                break;
            }
        }
        result.append(line.sliced(start, end - start));
        start = end;
    }
    result.append(line.sliced(start));
    return result;
}

bool isBackspace(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
}

} // namespace

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The Tab key moves on to the next control; a tab character is never typed.
    setTabChangesFocus(true);
    // As a classic memo wraps: at word boundaries, and a word longer than the line anywhere. A line
    // that cannot be broken would otherwise be laid out as one line of any length.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void Memo::setFontObject(const platform::FontObject &font)
{
    const platform::ByteDrawing drawing = font.byteDrawing();
    const bool changes = drawing != m_drawing;
    const QByteArray bytes = changes ? heldBytes() : QByteArray();
    m_font = font;
    QWidget::setFont(font.toQFont());
    if (changes) {
        m_drawing = drawing;
        replaceShownText(shownText(bytes));
    }
}

// The document's text with breaks as line feeds. Unlike toPlainText() it keeps no-break spaces,
// which are characters of the code page like any other, and it joins a paragraph's pieces.
QString Memo::heldText() const
{
    return heldText(0, document()->characterCount() - 1);
}

// The same for the document positions from..to.
QString Memo::heldText(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // The break before a block lies inside the range when the block starts after its start.
        if (block.position() > from && !continuesParagraph(block)) text += u'\n';
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        text += QStringView(block.text()).sliced(start, end - start);
    }
    return withLineFeeds(text);
}

// Replaces the document with a text whose lines are separated by line feeds, long lines held in
// pieces.
void Memo::setHeldText(const QString &text)
{
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    if (std::all_of(lines.begin(), lines.end(), [](QStringView line) { return line.size() <= kPieceLength; })) {
        setPlainText(text);
        return;
    }
    QString pieced;
    pieced.reserve(text.size() + text.size() / kPieceLength);
    QList<int> continuations; // the numbers of the blocks that go on with a paragraph
    int blockNumber = 0;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            pieced += u'\n';
            ++blockNumber;
        }
        const QList<QStringView> linePieces = pieces(lines[l]);
        for (qsizetype p = 0; p < linePieces.size(); ++p) {
            if (p > 0) {
                pieced += u'\n';
                continuations.append(++blockNumber);
            }
            pieced += linePieces[p];
        }
    }
    setPlainText(pieced);
    // Marking the pieces is part of setting the text, not a step the user could undo.
    const bool undoable = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    // A cursor made on a block, unlike one moved there, lays nothing out.
    for (const int number : continuations)
        QTextCursor(document()->findBlockByNumber(number)).setBlockFormat(continuationFormat());
    document()->setUndoRedoEnabled(undoable);
}

// Inserts a text whose lines are separated by line feeds at the cursor, in place of its
// selection, as one step to undo; long lines go in as pieces.
void Memo::insertHeldText(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        // An explicit format: a new block would otherwise take the one the cursor stands in,
        // which may be a piece that continues its paragraph.
        if (l > 0) cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
        const QList<QStringView> linePieces = pieces(lines[l]);
        for (qsizetype p = 0; p < linePieces.size(); ++p) {
            if (p > 0) cursor.insertBlock(continuationFormat(), cursor.charFormat());
            cursor.insertText(linePieces[p].toString());
        }
    }
    cursor.endEditBlock();
}

// Whether a piece that continues a paragraph starts at this position; the position before it
// then shows the same place in the text.
bool Memo::startsContinuation(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return block.position() == position && continuesParagraph(block);
}

// The place of a document position in the held text, and back.
int Memo::textOffset(int position) const
{
    int joins = 0;
    for (QTextBlock block = document()->begin().next(); block.isValid() && block.position() <= position;
         block = block.next()) {
        if (continuesParagraph(block)) ++joins;
    }
    return position - joins;
}

int Memo::documentPosition(int offset) const
{
    int position = offset;
    for (QTextBlock block = document()->begin().next(); block.isValid() && block.position() <= position;
         block = block.next()) {
        if (continuesParagraph(block)) ++position;
    }
    return std::min(position, document()->characterCount() - 1);
}

// The bytes the document shows, line breaks as line feeds.
QByteArray Memo::heldBytes() const
{
    return platform::displayedBytes(heldText(), m_drawing);
}

QString Memo::shownText(const QByteArray &bytes) const
{
    return platform::displayText(bytes, m_drawing);
}

// A typed or pasted text as the document holds it: its code-page bytes, shown as the font shows them.
QString Memo::enteredText(const QString &text) const
{
    return shownText(platform::toAnsi(text));
}

// Another drawing of the same bytes: one character for one, so the selection and the scroll
// position stay where they were.
void Memo::replaceShownText(const QString &text)
{
    const QTextCursor cursor = textCursor();
    const int anchor = textOffset(cursor.anchor());
    const int position = textOffset(cursor.position());
    const int scrolled = verticalScrollBar()->value();
    setHeldText(text);
    QTextCursor restored(document());
    restored.setPosition(documentPosition(anchor));
    restored.setPosition(documentPosition(position), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(scrolled);
}

QByteArray Memo::ansiText() const
{
    return heldBytes().replace('\n', "\r\n");
}

void Memo::setAnsiText(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    QString text = shownText(end < 0 ? bytes : bytes.left(end));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    // Setting the same text again would only lose the cursor position and the undo history.
    if (text != heldText()) setHeldText(text);
}

void Memo::redisplayAnsiText(const QByteArray &bytes)
{
    replaceShownText(shownText(QByteArray(bytes).replace("\r\n", "\n")));
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const bool editable = textInteractionFlags() & Qt::TextEditable;
    if (editable && event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        // At a join the join itself becomes the line break: a new block there would leave an empty
        // piece behind, which a later Backspace removes in place of the break.
        if (startsContinuation(cursor.position()))
            cursor.setBlockFormat(QTextBlockFormat());
        else
            insertHeldText(cursor, QStringLiteral("\n"));
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (editable && deleteAcrossJoin(event)) return;

    const int before = textCursor().position();
    const int revision = document()->revision();
    forwardKey(event);
    // The two sides of a join are one place in the text: a key that only stepped from one to the
    // other goes on once more.
    const int after = textCursor().position();
    if (document()->revision() == revision && std::abs(after - before) == 1
        && startsContinuation(std::max(before, after)))
        forwardKey(event);
}

// Hands a key to the editor with its text in the code page.
void Memo::forwardKey(QKeyEvent *event)
{
    const QString typed = event->text();
    const QString held = enteredText(typed);
    if (held == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
        event->nativeVirtualKey(), event->nativeModifiers(), held, event->isAutoRepeat(), event->count(),
        event->device());
    QPlainTextEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
    if (filtered.isAccepted()) emit charactersLost(platform::charactersNotInCodePage(typed));
}

// Backspace and Delete at a join delete the character beyond it, not the join.
bool Memo::deleteAcrossJoin(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) return false;
    if (isBackspace(event) && startsContinuation(cursor.position())) {
        while (startsContinuation(cursor.position()))
            cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.deletePreviousChar();
    } else if (event->matches(QKeySequence::Delete) && startsContinuation(cursor.position() + 1)) {
        while (startsContinuation(cursor.position() + 1))
            cursor.movePosition(QTextCursor::NextCharacter);
        cursor.deleteChar();
    } else {
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QString held = enteredText(committed);
    if (held == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(held, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
    if (!isReadOnly()) emit charactersLost(platform::charactersNotInCodePage(committed));
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || !(textInteractionFlags() & Qt::TextEditable)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A pasted text ends at a zero character, as a text handed over as code-page bytes does.
    QString text = source->text();
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0) text.truncate(end);
    QTextCursor cursor = textCursor();
    insertHeldText(cursor, withPlainBreaks(enteredText(text)));
    setTextCursor(cursor);
    ensureCursorVisible();
    const QStringList lost = platform::charactersNotInCodePage(text);
    if (!lost.isEmpty()) emit charactersLost(lost);
}

// What the user sees: the selected characters, breaks as line feeds, no-break spaces kept.
QMimeData *Memo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setText(heldText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
