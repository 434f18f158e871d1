#include "widgets/memo.h"

#include "platform/codepage.h"
#include "widgets/glyphobject.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

// Line breaks of a text handed in (CR LF, CR, LF, paragraph separators) made plain line feeds.
QString withPlainBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (c == u'\r' || c == QChar::ParagraphSeparator) c = u'\n';
    }
    return text;
}

bool holdsHiddenCharacters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), GlyphObject::isHiddenByLayout);
}

// A scroll bar shows no text: with a font of its own, the view's new fonts do not reach it, and it
// is not drawn again for each of them.
void keepOwnFont(QScrollBar *bar)
{
    QFont font = QApplication::font(bar);
    font.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(font);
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
    document()->documentLayout()->registerHandler(GlyphObject::kType, new GlyphObject(this));
    keepOwnFont(verticalScrollBar());
    keepOwnFont(horizontalScrollBar());
}

void Memo::setFontObject(const platform::FontObject &font)
{
    m_font = font;
    // A view on a page out of sight takes its font when it shows: laying the text out again loads
    // the font, for nothing while nobody sees it. Before the window shows, the font goes in at once.
    if (window()->isVisible() && !isVisible()) {
        m_fontPending = true;
        return;
    }
    applyFont();
}

void Memo::setFontObjectLater(const platform::FontObject &font)
{
    m_font = font;
    m_fontPending = true;
}

void Memo::applyFont()
{
    m_fontPending = false;
    const platform::ByteDrawing drawing = m_font.byteDrawing();
    const bool changes = drawing != m_drawing;
    const QByteArray bytes = changes ? heldBytes() : QByteArray();
    QWidget::setFont(m_font.toQFont());
    if (changes) {
        m_drawing = drawing;
        replaceShownText(shownText(bytes));
    }
}

// A new font changes the text and nothing else: the document takes it and lays its text out again,
// which redraws what shows of it; the frame is not drawn again for it.
void Memo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        document()->setDefaultFont(font());
        return;
    }
    QPlainTextEdit::changeEvent(event);
}

void Memo::showEvent(QShowEvent *event)
{
    if (m_fontPending) applyFont();
    QPlainTextEdit::showEvent(event);
}

// The document's text with breaks as line feeds. Unlike toPlainText() it keeps no-break spaces,
// which are characters of the code page like any other, and it joins a line's pieces.
QString Memo::heldText() const
{
    return pieces().text();
}

QString Memo::documentText(int from, int to) const
{
    return pieces().positionText(from, to);
}

// Replaces the document with a text whose lines are separated by line feeds.
void Memo::setHeldText(const QString &text)
{
    setPlainText(QString());
    // Filling the document is part of setting the text, not a step the user could undo. Within
    // the edit block nothing is laid out until the end, and then only what is shown.
    const bool undoable = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor filling(document());
    pieces().insert(filling, text);
    document()->setUndoRedoEnabled(undoable);
    moveCursor(QTextCursor::Start);
    // A new text shows from its first line, also when it was filled in at a font too tall for the
    // view: the cursor's moves while filling may have scrolled it.
    verticalScrollBar()->setValue(0);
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
    const int anchor = pieces().textOffset(cursor.anchor());
    const int position = pieces().textOffset(cursor.position());
    const int scrolled = verticalScrollBar()->value();
    setHeldText(text);
    QTextCursor restored(document());
    restored.setPosition(pieces().documentPosition(anchor));
    restored.setPosition(pieces().documentPosition(position), QTextCursor::KeepAnchor);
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
        pieces().insertLineBreak(cursor);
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
        && pieces().startsContinuation(std::max(before, after)))
        forwardKey(event);
}

// Hands a key to the editor with its text in the code page.
void Memo::forwardKey(QKeyEvent *event)
{
    const QString typed = event->text();
    const QString held = enteredText(typed);
    if (holdsHiddenCharacters(held) && (textInteractionFlags() & Qt::TextEditable)) {
        // A character the layout would hide goes in as the glyph object that shows it.
        QTextCursor cursor = textCursor();
        pieces().insert(cursor, held);
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        emit charactersLost(platform::charactersNotInCodePage(typed));
        return;
    }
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
    const bool backward = isBackspace(event);
    if (!backward && !event->matches(QKeySequence::Delete)) return false;
    QTextCursor cursor = textCursor();
    if (!pieces().deleteAcrossJoin(cursor, backward)) return false;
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
    pieces().insert(cursor, withPlainBreaks(enteredText(text)));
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
    data->setText(pieces().text(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void Memo::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    drawSelectedGlyphObjects();
}

// The text layout lays a half-transparent veil over a selected inline object, which would leave a
// selected soft hyphen or mark barely visible: they are drawn again as selected text is.
void Memo::drawSelectedGlyphObjects()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::HighlightedText));
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && block.position() < cursor.selectionEnd();
         block = block.next()) {
        const QRectF bounds = blockBoundingGeometry(block).translated(offset);
        if (bounds.top() > viewport()->height()) break;
        if (!block.text().contains(QChar::ObjectReplacementCharacter)) continue;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QChar character = GlyphObject::characterOf(fragment.charFormat());
            if (character.isNull()) continue;
            for (int position = fragment.position(); position < fragment.position() + fragment.length();
                 ++position) {
                if (position < cursor.selectionStart() || position >= cursor.selectionEnd()) continue;
                const int inBlock = position - block.position();
                const QTextLine line = block.layout()->lineForTextPosition(inBlock);
                if (!line.isValid()) continue;
                const qreal left = bounds.left() + line.cursorToX(inBlock);
                const qreal right = bounds.left() + line.cursorToX(inBlock + 1);
                const qreal top = bounds.top() + line.y();
                painter.fillRect(QRectF(left, top, right - left, line.height()), palette().highlight());
                painter.drawGlyphRun(
                    QPointF(left, top + line.ascent()), platform::glyphRunOf(QString(character), font()));
            }
        }
    }
}
