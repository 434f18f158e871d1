#pragma once

#include "platform/fontobject.h"
#include "widgets/pieceddocument.h"

#include <QPlainTextEdit>

// A text view that holds its text as code-page characters: whatever is typed or pasted is
// turned into the ANSI code page at once ('?' for what it lacks). Its font is a FontObject.
// In a family drawn by byte (platform::ByteDrawing) it shows each byte as that family addresses
// it instead, and goes back to the code page when its font does; its bytes stay the same, and
// what is typed or pasted still goes into the code page first.
//
// The document holds the text in pieces (PiecedDocument), so that a megabyte in one line or in
// many stays as quick as a short text. The text read back, copied or saved joins the pieces again;
// keys that would only step over a join step on to the next character.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kPieceLength = PiecedDocument::kPieceLength;

    explicit Memo(QWidget *parent = nullptr);

    // The font the view shows; while the view is out of sight it takes a new one when it shows.
    const platform::FontObject &fontObject() const { return m_font; }
    void setFontObject(const platform::FontObject &font);
    // A font kept for the view to take when it shows or takes its next font: a view being built
    // loads no font that it leaves before anybody sees it.
    void setFontObjectLater(const platform::FontObject &font);

    // The text as code-page bytes, lines joined by CR LF.
    QByteArray ansiText() const;
    // Replaces the whole text; any line break (CR LF, CR, LF) becomes a new line; a zero byte ends it.
    void setAnsiText(const QByteArray &bytes);
    // The characters shown, lines joined by line feeds.
    QString heldText() const;
    // The document's characters between two positions, one for each: glyph objects as the
    // characters they stand for, block boundaries as line feeds. What assistive technology reads.
    QString documentText(int from, int to) const;
    // Shows the bytes that ansiText() gave again, after the code page changed under them; the
    // selection and the scroll position stay.
    void redisplayAnsiText(const QByteArray &bytes);

signals:
    // Typed, composed, pasted or dropped text held characters the code page lacks: they became '?'.
    void charactersLost(const QStringList &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyFont();
    PiecedDocument pieces() const { return PiecedDocument(document()); }
    void setHeldText(const QString &text);
    bool deleteAcrossJoin(QKeyEvent *event);
    void forwardKey(QKeyEvent *event);
    QByteArray heldBytes() const;
    QString shownText(const QByteArray &bytes) const;
    QString enteredText(const QString &text) const;
    void replaceShownText(const QString &text);
    void drawSelectedGlyphObjects();
    platform::FontObject m_font;
    // m_font waits for the view to show. A new memo's general font goes in when it first shows,
    // unless a font of its own comes before: building a window loads no font it replaces at once.
    bool m_fontPending = true;
    // How the document's characters show its bytes.
    platform::ByteDrawing m_drawing = platform::ByteDrawing::CodePage;
};
