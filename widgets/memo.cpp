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
    // An editable memo keeps code-page characters, which the font engine itself draws from a
    // symbol font's U+F000 range where they lie below U+0100; a read-only one shows every byte so.
    const bool symbols = isReadOnly() && font.isSymbol();
    const bool changes = symbols != m_symbolShown;
    const QByteArray bytes = changes ? heldBytes() : QByteArray();
    m_font = font;
    QWidget::setFont(font.toQFont());
    if (changes) {
        m_symbolShown = symbols;
        replaceShownText(shownText(bytes));
    }
}

// The document's text with breaks as line feeds. Unlike toPlainText() it keeps no-break spaces,
// which are characters of the code page like any other.
QString Memo::heldText() const
{
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += u'\n';
        text += block.text();
    }
    return withLineFeeds(text);
}

// The bytes the document shows, line breaks as line feeds.
QByteArray Memo::heldBytes() const
{
    const QString text = heldText();
    if (!m_symbolShown) return platform::toAnsi(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Control bytes (the line breaks) stay themselves in a symbol font.
        bytes.append(u >= 0xF000 && u <= 0xF0FF ? char(u - 0xF000) : u < 0x20 ? char(u) : '?');
    }
    return bytes;
}

QString Memo::shownText(const QByteArray &bytes) const
{
    return m_symbolShown ? platform::displayText(bytes, m_font) : platform::fromAnsi(bytes);
}

// Another drawing of the same bytes: one character for one, so the selection and the scroll
// position stay where they were.
void Memo::replaceShownText(const QString &text)
{
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const int scrolled = verticalScrollBar()->value();
    setPlainText(text);
    QTextCursor restored(document());
    restored.setPosition(std::min(anchor, int(text.size())));
    restored.setPosition(std::min(position, int(text.size())), QTextCursor::KeepAnchor);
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
    if (text != heldText()) setPlainText(text);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const QString held = platform::ansiFiltered(typed);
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

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QString held = platform::ansiFiltered(committed);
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
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A pasted text ends at a zero character, as a text handed over as code-page bytes does.
    QString text = source->text();
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0) text.truncate(end);
    QMimeData held;
    held.setText(platform::ansiFiltered(text));
    QPlainTextEdit::insertFromMimeData(&held);
    if (held.text() != text) emit charactersLost(platform::charactersNotInCodePage(text));
}

// What the user sees: the selected characters, breaks as line feeds, no-break spaces kept.
QMimeData *Memo::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(withLineFeeds(textCursor().selectedText()));
    return data;
}
