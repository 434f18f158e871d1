#pragma once

#include <QFlags>
#include <QFont>
#include <QString>

namespace platform {

enum class FontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The screen's vertical logical resolution, 96 on a standard screen.
int screenPixelsPerInch();
// Tests only: the resolution new font objects are made at; 0 goes back to the screen's.
void setScreenPixelsPerInchForTesting(int pixelsPerInch);

// "Default" and the classic dialog face name stand for the desktop's general font.
bool isDefaultFaceName(const QString &name);

// A font as the window's views keep it: a family name, a height in pixels with the
// pixels per inch it was made at, and four style flags. A negative height is the
// character (em) height, a positive one the cell height, 0 the default height.
class FontObject
{
public:
    FontObject();
    FontObject(const QString &name, int height, FontStyles style = {});

    QString name() const { return m_name; }
    void setName(const QString &name); // an empty name changes nothing; names are kept whole
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    int pixelsPerInch() const { return m_pixelsPerInch; }
    int size() const; // points: -mulDiv(height, 72, ppi)
    void setSize(int points); // height := -mulDiv(points, ppi, 72)
    FontStyles style() const { return m_style; }
    void setStyle(FontStyles style) { m_style = style; }

    // Copies with one attribute changed and the rest kept, as a view's font is changed.
    FontObject withName(const QString &name) const;
    FontObject withSize(int points) const;
    FontObject withStyle(FontStyles style) const;

    // The QFont that draws this font: chosen family only (no merging), "Default" as the
    // general font, the height realised as described above.
    QFont toQFont() const;
    // True when the family's font has a (3,0) symbol cmap: byte b is drawn as U+F000+b.
    bool isSymbol() const;

    bool operator==(const FontObject &other) const = default;

private:
    QString m_name;
    int m_height;
    int m_pixelsPerInch;
    FontStyles m_style;
};

// The character that shows a code in a font: U+F000+b for symbol fonts, else the code page's.
QChar displayChar(unsigned char code, const FontObject &font);
QString displayText(const QByteArray &bytes, const FontObject &font);

} // namespace platform
