#include "platform/glyphnames.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

// The names are held in place rather than pointed to: a table of pointers would be relocated, and
// so copied into the program's own memory, at every start.
constexpr std::size_t kLongestGlyphName = 40;

struct GlyphName
{
    char name[kLongestGlyphName + 1];
    char32_t character;
};

constexpr GlyphName kGlyphNames[] = {
#include "platform/glyphnames_table.inc"
};

bool isHex(QByteArrayView digits)
{
    return std::all_of(digits.begin(), digits.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A Unicode scalar value, never a surrogate.
char32_t scalar(QByteArrayView digits)
{
    bool ok = false;
    const uint value = QByteArray(digits.data(), digits.size()).toUInt(&ok, 16);
    if (!ok || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return value;
}

// The file and face of the installed font fontconfig picks for a family, when it is that family.
struct FaceFile
{
    QByteArray path;
    int index = 0;
};

FaceFile faceFileOf(const QString &family, bool bold, bool italic)
{
    FaceFile file;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *matchedFamily = nullptr;
        FcChar8 *path = nullptr;
        // fontconfig always offers some font; only the family asked for has the glyphs drawn.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
            && QString::fromUtf8(reinterpret_cast<const char *>(matchedFamily))
                    .compare(family, Qt::CaseInsensitive)
                == 0
            && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file.path = reinterpret_cast<const char *>(path);
            FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

FT_Library freeType()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// The glyph of a byte: through a (3,0) symbol table at U+F000+b; in a Type 1 font through its own
// encoding; else through its Unicode table, which a byte-encoded font fills with the bytes.
FT_UInt glyphOfByte(FT_Face face, unsigned char code)
{
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
        const FT_UInt glyph = FT_Get_Char_Index(face, 0xF000 + code);
        return glyph ? glyph : FT_Get_Char_Index(face, code);
    }
    if (!FT_IS_SFNT(face)) {
        for (const FT_Encoding own : {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD}) {
            if (FT_Select_Charmap(face, own) == 0) return FT_Get_Char_Index(face, code);
        }
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) return FT_Get_Char_Index(face, code);
    return 0;
}

} // namespace

char32_t characterOfGlyphName(QByteArrayView name)
{
    const qsizetype dot = name.indexOf('.');
    if (dot >= 0) name = name.first(dot);
    if (name.isEmpty()) return 0;
    const QByteArray key(name.data(), name.size());
    const auto found = std::lower_bound(std::begin(kGlyphNames), std::end(kGlyphNames), key,
        [](const GlyphName &entry, const QByteArray &wanted) {
            return std::strcmp(entry.name, wanted.constData()) < 0;
        });
    if (found != std::end(kGlyphNames) && key == found->name) return found->character;
    if (name.size() == 7 && name.startsWith("uni") && isHex(name.sliced(3))) return scalar(name.sliced(3));
    if (name.size() >= 5 && name.size() <= 7 && name.startsWith("u") && isHex(name.sliced(1)))
        return scalar(name.sliced(1));
    return 0;
}

std::array<QByteArray, 256> byteGlyphNames(const QString &family, bool bold, bool italic)
{
    std::array<QByteArray, 256> names;
    const FaceFile file = faceFileOf(family, bold, italic);
    FT_Face face = nullptr;
    if (file.path.isEmpty() || !freeType()
        || FT_New_Face(freeType(), file.path.constData(), file.index, &face) != 0)
        return names;
    if (FT_HAS_GLYPH_NAMES(face)) {
        for (int code = 0; code < 256; ++code) {
            char name[64] = {};
            const FT_UInt glyph = glyphOfByte(face, uchar(code));
            if (glyph && FT_Get_Glyph_Name(face, glyph, name, sizeof name) == 0) names[code] = name;
        }
    }
    FT_Done_Face(face);
    return names;
}

} // namespace platform
