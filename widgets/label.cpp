#include "widgets/label.h"

#include <QEvent>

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
