/*
 * Gathers what font files say of themselves, for one face or a whole family. familyFaceFacts picks
 * the faces through fontconfig, and readFaceFacts opens each with FreeType and copies its texts,
 * format and coverage out before closing it. Texts come from the name table first, then from
 * PostScript info or the OS/2 vendor ID. One FreeType library, made on first use, serves every
 * read.
 */
#include "platform/fontfacts.h"

#include "platform/codepage.h"
#include "platform/fontobject.h"
#include "platform/installedfaces.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringDecoder>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

// The name table's entries this window shows, by their name IDs.
enum NameId : FT_UShort {
    kCopyright = 0,
    kVersion = 5,
    kManufacturer = 8,
    kDesigner = 9,
    kLicence = 13,
    kLicenceUrl = 14,
};

FT_Library freeType()
{
    // Made once and kept; a failed start is kept as null too, so readFaceFacts tests the pointer
    // before opening a face.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

QString fromUtf16BigEndian(const FT_Byte *bytes, FT_UInt length)
{
    QStringDecoder decode(QStringConverter::Utf16BE);
    return decode(QByteArrayView(reinterpret_cast<const char *>(bytes), length));
}

// How well a name table record serves: Windows' Unicode names in US English, then in any
// language, then the Unicode platform's, then the Mac's Roman ones in English; 4 for none.
int nameRank(const FT_SfntName &name)
{
    if (name.platform_id == TT_PLATFORM_MICROSOFT
        && (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS
            || name.encoding_id == TT_MS_ID_UCS_4))
        return name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 0 : 1;
    if (name.platform_id == TT_PLATFORM_APPLE_UNICODE) return 2;
    if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN
        && name.language_id == TT_MAC_LANGID_ENGLISH)
        return 3;
    return 4;
}

QString sfntName(FT_Face face, FT_UShort nameId)
{
    // Starting at 4 shuts out records nameRank cannot use, and asking for a strictly better rank
    // keeps the first of equals: of ranks 3, 1, 1, 0 the second 1 is passed over and the 0 wins. A
    // face without SFNT names has no records and gives an empty string.
    int bestRank = 4;
    QString best;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId) continue;
        const int rank = nameRank(name);
        if (rank >= bestRank) continue;
        bestRank = rank;
        // The Mac's Roman names are ASCII in practice; its other letters are read as Latin-1.
        best = rank == 3 ? QString::fromLatin1(reinterpret_cast<const char *>(name.string), name.string_len)
                         : fromUtf16BigEndian(name.string, name.string_len);
    }
    return best.trimmed();
}

QString formatOf(FT_Face face, int index)
{
    const QString own = QString::fromLatin1(FT_Get_Font_Format(face));
    QString format = own == QLatin1String("CFF") && FT_IS_SFNT(face) ? QStringLiteral("OpenType CFF") : own;
    if (FT_HAS_MULTIPLE_MASTERS(face)) format += QStringLiteral(", variable");
    // The index packs two numbers: the face in the low 16 bits and the named instance above them,
    // 0 meaning none. 0x20001 reads as index 1, named instance 2.
    if (face->num_faces > 1)
        format
            += QStringLiteral(" collection, index %1 of %2 faces").arg(index & 0xFFFF).arg(face->num_faces);
    if (index >> 16) format += QStringLiteral(", named instance %1").arg(index >> 16);
    return format;
}

// The four letters of the vendor's ID in the OS/2 table, where the name table names no maker.
QString vendorId(FT_Face face)
{
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2) return {};
    // The field is four bytes without a terminator, so the length must be given; NUL or space
    // padding of shorter IDs is dropped.
    return QString::fromLatin1(reinterpret_cast<const char *>(os2->achVendID), 4).remove(QChar(0)).trimmed();
}

// Needs the Unicode charmap already selected on the face, since FreeType looks characters up in
// whichever map is active.
QList<CodePageCoverage> coverageOf(FT_Face face)
{
    QList<CodePageCoverage> coverage;
    for (const CodePageName &page : kCodePageNames) {
        CodePageCoverage pageCoverage {page.number};
        const std::array<char16_t, 256> &table = codePageTable(page.number);
        for (int code = 32; code <= 255; ++code) {
            // Skipped before the count, so an undefined byte is neither a character nor missing:
            // 224 bytes from 32 to 255, less DEL and the five 1252 leaves undefined, make 218.
            if (code == 127 || isUndefinedByte(page.number, uchar(code))) continue;
            ++pageCoverage.characters;
            if (FT_Get_Char_Index(face, table[code]) == 0) ++pageCoverage.missing;
        }
        coverage << pageCoverage;
    }
    return coverage;
}

// Regular faces first: normal width, then regular weight, then upright.
auto regularFirst(const InstalledFace &face)
{
    // Compared left to right, so width outweighs weight: a bold of normal width (0, 120) comes
    // before a condensed regular (25, 0). Path and index break ties and keep the order repeatable.
    return std::tuple(std::abs(face.width - FC_WIDTH_NORMAL), std::abs(face.weight - FC_WEIGHT_REGULAR),
        face.slant, face.path, face.index);
}

// The caller owns the pattern and must destroy it.
FcPattern *familyPattern(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray utf8 = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    return pattern;
}

// The faces whose family names include the name.
QList<InstalledFace> familyFaces(const QString &family)
{
    QList<InstalledFace> faces = facesNamed(family);
    std::sort(faces.begin(), faces.end(),
        [](const InstalledFace &a, const InstalledFace &b) { return regularFirst(a) < regularFirst(b); });
    return faces;
}

// The face fontconfig gives for the general font's family, weight and slant.
QList<InstalledFace> generalFontFace()
{
    const QFontInfo general(QGuiApplication::font());
    FcPattern *pattern = familyPattern(general.family());
    // Qt counts weight on the OpenType scale, fontconfig on its own: 400 becomes 80 and 700
    // becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(general.weight()));
    FcPatternAddInteger(pattern, FC_SLANT, general.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been made, the configuration's rules before
    // the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    QList<InstalledFace> faces;
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        faces << installedFace(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return faces;
}

} // namespace

FaceFacts readFaceFacts(const QString &path, int index)
{
    FaceFacts facts;
    facts.path = path;
    facts.index = index;
    FT_Face face = nullptr;
    // On failure no face is left to release, and the caller gets the path and index with readable
    // still false.
    if (!freeType() || FT_New_Face(freeType(), QFile::encodeName(path).constData(), index, &face) != 0)
        return facts;
    facts.readable = true;
    facts.family = QString::fromUtf8(face->family_name);
    facts.style = QString::fromUtf8(face->style_name);
    facts.format = formatOf(face, index);
    facts.version = sfntName(face, kVersion);
    facts.copyright = sfntName(face, kCopyright);
    facts.licence = sfntName(face, kLicence);
    facts.licenceUrl = sfntName(face, kLicenceUrl);
    facts.designer = sfntName(face, kDesigner);
    facts.vendor = sfntName(face, kManufacturer);
    PS_FontInfoRec info;
    // This call fails for fonts without PostScript info, and single fields may still be null. The
    // strings belong to the face, so they are copied before it is closed.
    if (FT_Get_PS_Font_Info(face, &info) == 0) {
        // A PostScript font's own info, where it has no name table.
        if (facts.version.isEmpty() && info.version)
            facts.version = QString::fromLatin1(info.version).trimmed();
        if (facts.copyright.isEmpty() && info.notice)
            facts.copyright = QString::fromLatin1(info.notice).trimmed();
    }
    if (facts.vendor.isEmpty()) facts.vendor = vendorId(face);
    facts.glyphs = int(face->num_glyphs);
    // Must come before coverageOf, which relies on the map selected here; without one, coverage
    // stays an empty list.
    facts.unicodeMap = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (facts.unicodeMap) facts.coverage = coverageOf(face);
    FT_Done_Face(face);
    return facts;
}

QList<FaceFacts> familyFaceFacts(const QString &family)
{
    QList<FaceFacts> facts;
    for (const InstalledFace &file : isDefaultFaceName(family) ? generalFontFace() : familyFaces(family)) {
        if (!file.path.isEmpty()) facts << readFaceFacts(file.path, file.index);
    }
    return facts;
}

QString coverageText(const CodePageCoverage &coverage)
{
    if (coverage.missing == 0)
        return QStringLiteral("%1: all %2 characters").arg(coverage.codePage).arg(coverage.characters);
    return QStringLiteral("%1: %2 of %3 missing")
        .arg(coverage.codePage)
        .arg(coverage.missing)
        .arg(coverage.characters);
}

} // namespace platform
