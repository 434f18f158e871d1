#pragma once

#include <QList>
#include <QString>

namespace platform {

// How much of a code page a face covers: the page's characters are the bytes 32 to 255 it
// defines, DEL left out (218 in 1252).
struct CodePageCoverage
{
    int codePage = 0;
    int characters = 0;
    int missing = 0; // characters the face maps to no glyph
};

// What a font file says of one of its faces, read with FreeType from its name table (the font
// info for Type 1); a text the font does not give is empty.
struct FaceFacts
{
    QString family;
    QString style;
    QString path;
    int index = 0; // the face in its file, as fontconfig numbers it
    QString format; // "TrueType", "OpenType CFF", "Type 1", with the face's place in a collection
    QString version;
    QString copyright;
    QString licence;
    QString licenceUrl;
    QString designer;
    QString vendor;
    int glyphs = 0;
    bool readable = false; // false: the file could not be read, and only its path is known
    bool unicodeMap = false; // false: a symbol font, whose characters no code page names
    QList<CodePageCoverage> coverage; // the ten code pages there are to choose from, in their order
};

// Every installed face that carries the family name, regular faces first; for "Default" the
// one face the general font is drawn in.
QList<FaceFacts> familyFaceFacts(const QString &family);
// One face of a font file.
FaceFacts readFaceFacts(const QString &path, int index);
// "1252: all 218 characters", or "1251: 66 of 222 missing".
QString coverageText(const CodePageCoverage &coverage);

} // namespace platform
