#include "platform/fontfamilies.h"

#include <QLocale>
#include <QSet>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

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
    // The font engine's own sets, read in place: listing them would copy every face's pattern
    // only to read two values from each.
    FcConfig *config = FcConfigReference(nullptr);
    if (!config) return reports;
    QSet<QString> seen;
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet *faces = FcConfigGetFonts(config, set);
        if (!faces) continue;
        for (int i = 0; i < faces->nfont; ++i) {
            FcPattern *face = faces->fonts[i];
            const QString firstLang = patternString(face, FC_FAMILYLANG, 0);
            for (int k = 0;; ++k) {
                const QString family = patternString(face, FC_FAMILY, k);
                if (family.isNull()) break;
                // A name in the face's first language can be chosen (the typographic family or a
                // per-weight family such as "Noto Sans Bengali SemiBold"); a name in another
                // language is a translation the font engine only resolves as an alias.
                if (k > 0) {
                    const QString lang = patternString(face, FC_FAMILYLANG, k);
                    if (!lang.isNull() && lang != firstLang) continue;
                }
                if (family.isEmpty() || seen.contains(family)) continue;
                seen.insert(family);
                reports.append(family);
            }
        }
    }
    FcConfigDestroy(config);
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
    // Each name's sort key is made once; comparing two keys is a plain byte comparison, which
    // orders exactly as the collator does.
    struct Entry
    {
        QString name;
        QCollatorSortKey key;
    };
    std::vector<Entry> list;
    list.reserve(reports.size() + 1);
    list.push_back({QStringLiteral("Default"), collator.sortKey(QStringLiteral("Default"))});
    const QCollatorSortKey defaultKey = list.front().key;
    for (const QString &name : reports) {
        QCollatorSortKey key = collator.sortKey(name);
        // Only the last entry counts: a name reported again after others is listed again. A family
        // named "Default" is not: the pseudo-entry stands for that name, which draws the general font.
        if (list.back().key.compare(key) != 0 && defaultKey.compare(key) != 0)
            list.push_back({name, std::move(key)});
    }
    std::sort(
        list.begin(), list.end(), [](const Entry &a, const Entry &b) { return a.key.compare(b.key) < 0; });
    QStringList names;
    names.reserve(qsizetype(list.size()));
    for (Entry &entry : list)
        names.append(std::move(entry.name));
    return names;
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
