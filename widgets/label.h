#pragma once

#include "platform/fontobject.h"

#include <QLabel>

// A caption drawn in a FontObject. With auto size on it fits its text, keeping its left and top edges.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &caption = {}, QWidget *parent = nullptr);

    const platform::FontObject &fontObject() const { return m_font; }
    void setFontObject(const platform::FontObject &font);
    void setCaption(const QString &caption);
    QString caption() const { return text(); }
    void setAutoSize(bool on);
    void setTransparent(bool on); // an opaque label fills its rectangle with its parent's colour first
    // Draws the caption glyph by glyph as its font maps each character, for captions that show a
    // family's codes: a text layout would hide a soft hyphen or a direction mark.
    void setGlyphByGlyph(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();
    platform::FontObject m_font;
    bool m_autoSize = true;
    bool m_fitPending = false;
    bool m_glyphByGlyph = false;
};
