#include "platform/fontfamilies.h"

#include <QLocale>
#include <QSet>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

namespace {

std::optional<QStringList> &testReports()
{
    static std::optional<QStringList> reports;
    return reports;
}

struct FamilyCache
{
    QStringList families;
    bool built = false;
};

FamilyCache &familyCache()
{
    static FamilyCache cache;
    return cache;
}

QString patternString(FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch) return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

} // namespace

QStringList familyReports()
{
    QStringList reports;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet *faces = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!faces) return reports;

    QSet<QString> seen;
    for (int i = 0; i < faces->nfont; ++i) {
        FcPattern *face = faces->fonts[i];
        const QString firstLang = patternString(face, FC_FAMILYLANG, 0);
        for (int k = 0;; ++k) {
            const QString family = patternString(face, FC_FAMILY, k);
            if (family.isNull()) break;
            // A name in the face's first language can be chosen (the typographic family or a
            // per-weight family such as "Noto Sans Bengali SemiBold"); a name in another language
            // is a translation the font engine only resolves as an alias.
            if (k > 0) {
                const QString lang = patternString(face, FC_FAMILYLANG, k);
                if (!lang.isNull() && lang != firstLang) continue;
            }
            if (family.isEmpty() || seen.contains(family)) continue;
            seen.insert(family);
            reports.append(family);
        }
    }
    FcFontSetDestroy(faces);
    return reports;
}

QCollator familyCollator()
{
    // The C and POSIX locales would make the collator compare code points, not letters.
    const QLocale system = QLocale::system();
    QCollator collator(
        system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringList buildFamilyList(const QStringList &reports)
{
    const QCollator collator = familyCollator();
    QStringList list {QStringLiteral("Default")};
    for (const QString &name : reports) {
        // Only the last entry counts: a name reported again after others is listed again.
        if (collator.compare(list.last(), name) != 0) list.append(name);
    }
    std::sort(list.begin(), list.end(), collator);
    return list;
}

const QStringList &installedFontFamilies()
{
    FamilyCache &cache = familyCache();
    if (!cache.built) {
        const std::optional<QStringList> &reports = testReports();
        cache.families = buildFamilyList(reports ? *reports : familyReports());
        cache.built = true;
    }
    return cache.families;
}

void setFamilyReportsForTesting(std::optional<QStringList> reports)
{
    testReports() = std::move(reports);
    familyCache().built = false;
}

} // namespace platform
