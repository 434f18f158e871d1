/*
 * Turns fontconfig patterns into InstalledFace values. facesNamed lists the faces that match a
 * family name and passes each listed pattern to installedFace, which copies its texts, so the
 * results outlive the fontconfig objects.
 */
#include "platform/installedfaces.h"

namespace platform {

namespace {

QStringList patternStrings(FcPattern *pattern, const char *object)
{
    QStringList values;
    FcChar8 *value = nullptr;
    // A pattern can hold several values under one object; asking by rising index until there is no
    // match keeps their order.
    for (int k = 0; FcPatternGetString(pattern, object, k, &value) == FcResultMatch; ++k)
        values << QString::fromUtf8(reinterpret_cast<const char *>(value));
    return values;
}

} // namespace

InstalledFace installedFace(FcPattern *face)
{
    InstalledFace described;
    FcChar8 *path = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &path) == FcResultMatch)
        described.path = QString::fromUtf8(reinterpret_cast<const char *>(path));
    // A property the pattern lacks leaves its field at the InstalledFace default, such as
    // FC_WEIGHT_REGULAR.
    FcPatternGetInteger(face, FC_INDEX, 0, &described.index);
    FcPatternGetInteger(face, FC_WIDTH, 0, &described.width);
    FcPatternGetInteger(face, FC_WEIGHT, 0, &described.weight);
    FcPatternGetInteger(face, FC_SLANT, 0, &described.slant);
    described.families = patternStrings(face, FC_FAMILY);
    described.styles = patternStrings(face, FC_STYLE);
    return described;
}

QList<InstalledFace> facesNamed(const QString &family)
{
    QList<InstalledFace> faces;
    const QByteArray utf8 = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    // Listed patterns carry only the properties named here, so one that installedFace reads must
    // be in this list.
    FcObjectSet *objects
        = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WIDTH, FC_WEIGHT, FC_SLANT, FC_FAMILY, FC_STYLE, nullptr);
    if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i)
            faces << installedFace(set->fonts[i]);
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

} // namespace platform
