#pragma once

#include "platform/fontobject.h"

#include <QPlainTextEdit>

// A text view that holds its text as code-page characters: whatever is typed or pasted is
// turned into the ANSI code page at once ('?' for what it lacks). Its font is a FontObject.
// A read-only memo in a symbol font shows byte b as U+F000+b instead, and goes back to the code
// page when its font does; its bytes stay the same.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    const platform::FontObject &fontObject() const { return m_font; }
    void setFontObject(const platform::FontObject &font);

    // The text as code-page bytes, lines joined by CR LF.
    QByteArray ansiText() const;
    // Replaces the whole text; any line break (CR LF, CR, LF) becomes a new line; a zero byte ends it.
    void setAnsiText(const QByteArray &bytes);

signals:
    // Typed, composed, pasted or dropped text held characters the code page lacks: they became '?'.
    void charactersLost(const QStringList &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString heldText() const;
    QByteArray heldBytes() const;
    QString shownText(const QByteArray &bytes) const;
    void replaceShownText(const QString &text);
    platform::FontObject m_font;
    bool m_symbolShown = false; // the document holds byte b as U+F000+b
};
