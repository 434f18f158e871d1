#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

namespace platform {

// The character an Adobe glyph name stands for: a name of the Adobe Glyph List or of the ITC Zapf
// Dingbats list ("a118" is U+2708), or a "uniXXXX" or "uXXXX[XX]" name; what follows a full stop is
// a variant's suffix. 0 for a name that stands for no single character.
char32_t characterOfGlyphName(QByteArrayView name);

// The names of the glyphs a font file shows the bytes 0-255 by, as a family drawn by byte addresses
// them: a (3,0) symbol table at U+F000+b, else the font's own byte encoding. Empty names where the
// font has no glyph for a byte or names no glyphs; all empty when no installed face matches.
std::array<QByteArray, 256> byteGlyphNames(const QString &family, bool bold, bool italic);

} // namespace platform
