#pragma once

#include <QFlags>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

namespace platform {

enum class FontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The screen's vertical logical resolution, 96 on a standard screen.
int screenPixelsPerInch();
// Tests only: the resolution new font objects are made at; 0 goes back to the screen's.
void setScreenPixelsPerInchForTesting(int pixelsPerInch);

// "Default" stands for the desktop's general font, and so does the classic dialog face name
// while no family of that name is installed.
bool isDefaultFaceName(const QString &name);

// The family drawn for a name: the name itself when a family of that name is installed, else the
// one fontconfig puts in its place ("Arial" gives its metric twin "Liberation Sans"), which is the
// one Qt's fallback finds too. A font asked for by it loads without that fallback search, whose
// cost grows with the square of the faces installed.
QString installedFamilyFor(const QString &name);
// Names, in the application's general font and in the fonts the desktop's theme gives kinds of
// control (tool tips, menus, the status bar...), the family installed for the name they carry, so
// that no font the window takes from them asks for an alias such as "Sans Serif": they draw the
// same faces, without Qt's fallback search. Called once, before the window is built.
void nameInstalledFamiliesInApplicationFonts();

// How a family's font turns a code into a glyph. A text font shows the code page's character;
// a font with a (3,0) symbol table shows byte b at U+F000+b; a byte-encoded font (its Unicode
// table maps some C1 control code points U+0080-U+009F and nothing above U+00FF, as the symbol
// fonts shipped on Linux do) shows byte b at U+00b. The last two bypass the code page.
enum class ByteDrawing { CodePage, SymbolTable, ByteEncoded };

// A font's cell as the original platform measured it: OS/2 usWinAscent and usWinDescent (hhea's
// ascender and descender where there is no OS/2 table), scaled to the font's pixel size. Qt
// follows the typographic values instead for fonts that set USE_TYPO_METRICS.
struct CellMetrics
{
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
    bool operator==(const CellMetrics &other) const = default;
};
CellMetrics windowsMetrics(const QFont &font);

// The glyphs the font maps a text's characters to, one for each, placed side by side from x 0 on
// the baseline; its bounding rectangle holds their advances and their ink. Unlike a text layout it
// hides nothing: a soft hyphen or a direction mark shows the font's own glyph or its missing-glyph box.
QGlyphRun glyphRunOf(const QString &text, const QFont &font);
QGlyphRun glyphRunOf(const QString &text, const QRawFont &font);

// Lets go of the fonts no view uses any more: Qt keeps every font it has loaded (its glyph
// caches, shaping tables and mapped font file) until its own timer trims them, and never below
// a few megabytes' worth; the C library keeps the freed memory. A font still in use is loaded
// again when it is next drawn, and draws the same.
void releaseUnusedFonts();
// Lets go of every font, as releaseUnusedFonts(), and of what was learnt of each family (its cell,
// its byte drawing, its glyph names): a font file changed on disk. Every view lets go of its own
// fonts first, since a face that is still held would be shared by the fonts loaded anew.
void releaseAllFonts();
// How many times the fonts have been let go. A view that keeps a font of its own (a QRawFont) loads
// it again once this has changed: an old font kept beside the ones the other views load again for
// the same family draws its glyphs differently.
int fontReleaseCount();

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
    ByteDrawing byteDrawing() const;
    bool isDrawnByByte() const { return byteDrawing() != ByteDrawing::CodePage; }

    bool operator==(const FontObject &other) const = default;

private:
    QString m_name;
    int m_height;
    int m_pixelsPerInch;
    FontStyles m_style;
};

// The character that shows a code in a font: the code page's in a text font, else the byte's own
// (see ByteDrawing). displayedBytes() goes back: a character no byte shows becomes '?'.
QChar displayChar(unsigned char code, const FontObject &font);
QString displayText(const QByteArray &bytes, const FontObject &font);
QString displayText(const QByteArray &bytes, ByteDrawing drawing);
QByteArray displayedBytes(const QString &text, ByteDrawing drawing);
// What a font shows for a code: the glyph of the character that shows it, the font's missing-glyph
// box because the family lacks that character, or that box because the code page leaves the byte
// undefined (in a family that shows the code page). raw is the font realised; without it only the
// code page's gaps are told.
enum class CodeShown { Glyph, NotInFamily, UndefinedInPage };
CodeShown codeShown(unsigned char code, const FontObject &font, const QRawFont *raw);
// The Unicode character a code stands for, what copying it gives: the character shown in a text
// font; in a family drawn by byte, the one its glyph's name says (D050000L's byte 0x28 is "a118",
// U+2708), or U+F000+code where the font names no such character.
char32_t unicodeCharacter(unsigned char code, const FontObject &font);

} // namespace platform
