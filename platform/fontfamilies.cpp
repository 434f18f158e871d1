#include "platform/fontfamilies.h"

#include <QLocale>
#include <QSet>
#include <QStringEncoder>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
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

// The font engine's value of one object at an index, as its own UTF-8 bytes in its own memory (valid
// while its configuration is held); null where the face has no string there.
QByteArrayView patternString(const FcPattern *pattern, FcPatternIter *object, int index)
{
    FcValue value;
    if (FcPatternIterGetValue(pattern, object, index, &value, nullptr) != FcResultMatch
        || value.type != FcTypeString)
        return QByteArrayView();
    return QByteArrayView(reinterpret_cast<const char *>(value.u.s));
}

// A face's value list of one object, looked up once for all its values.
FcPatternIter patternObject(const FcPattern *pattern, const char *object)
{
    FcPatternIter iter;
    if (!FcPatternFindIter(pattern, &iter, object)) FcPatternIterStart(nullptr, &iter);
    return iter;
}

// The names in an order close to the collator's, found for a small part of its cost: by their UTF-8
// bytes with ASCII letters in lower case, the first eight packed into one number that settles most
// comparisons at once.
std::vector<qsizetype> roughOrder(const QStringList &names)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    qsizetype space = 0;
    for (const QString &name : names)
        space += toUtf8.requiredSpace(name.size());
    std::string text(size_t(space), '\0');
    struct Rough
    {
        quint64 head;
        std::string_view text;
        qsizetype name;
    };
    std::vector<Rough> rough;
    rough.reserve(size_t(names.size()));
    char *end = text.data();
    for (qsizetype i = 0; i < names.size(); ++i) {
        char *const begin = end;
        end = toUtf8.appendToBuffer(begin, names[i]);
        for (char *c = begin; c != end; ++c) {
            if (*c >= 'A' && *c <= 'Z') *c = char(*c - 'A' + 'a');
        }
        quint64 head = 0;
        for (int k = 0; k < 8; ++k)
            head = head << 8 | (k < end - begin ? uchar(begin[k]) : 0);
        rough.push_back({head, std::string_view(begin, size_t(end - begin)), i});
    }
    std::sort(rough.begin(), rough.end(),
        [](const Rough &a, const Rough &b) { return a.head != b.head ? a.head < b.head : a.text < b.text; });
    std::vector<qsizetype> order;
    order.reserve(rough.size());
    for (const Rough &entry : rough)
        order.push_back(entry.name);
    return order;
}

struct KeyedName
{
    QCollatorSortKey key;
    qsizetype name;
};

// The names in the collator's order by their sort keys: a key costs as much as some fifteen of the
// collator's comparisons, but two keys compare as plain bytes.
std::vector<KeyedName> sortedBySortKeys(
    const QStringList &names, const std::vector<qsizetype> &which, const QCollator &collator)
{
    std::vector<KeyedName> keyed;
    keyed.reserve(which.size());
    for (const qsizetype name : which)
        keyed.push_back({collator.sortKey(names[name]), name});
    std::sort(keyed.begin(), keyed.end(),
        [](const KeyedName &a, const KeyedName &b) { return a.key.compare(b.key) < 0; });
    return keyed;
}

// The names' ranks from their collator's order, given where a name differs from the one before.
template <typename Differs>
std::vector<int> ranksInOrder(const std::vector<qsizetype> &order, Differs differsFromBefore)
{
    std::vector<int> ranks(order.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && differsFromBefore(i)) ++rank;
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

// Each name's place in the collator's order, names it holds equal sharing one. Making a sort key
// of every name, or asking the collator at every step of a sort, costs several times what the
// rough order does; that order puts nearly every name in its place already. The collator then
// checks each name against the one before it, and only the names it finds out of place (accented
// first letters, punctuation, letters a language sorts elsewhere) are sorted and merged in.
std::vector<int> collationRanks(const QStringList &names, const QCollator &collator)
{
    std::vector<qsizetype> order = roughOrder(names);
    const auto before
        = [&names, &collator](qsizetype a, qsizetype b) { return collator.compare(names[a], names[b]) < 0; };
    std::vector<qsizetype> inPlace;
    std::vector<qsizetype> outOfPlace;
    inPlace.reserve(order.size());
    for (const qsizetype name : order) {
        if (inPlace.empty() || !before(name, inPlace.back())) {
            inPlace.push_back(name);
            continue;
        }
        // The name before may be the one out of place, put too early (a tailored letter such as
        // Danish "aa"): it goes aside rather than every name after it.
        if (inPlace.size() > 1 && !before(name, inPlace[inPlace.size() - 2])) {
            outOfPlace.push_back(inPlace.back());
            inPlace.back() = name;
        } else {
            outOfPlace.push_back(name);
        }
        // A language that orders most names far from their codes (Chinese by their reading) gains
        // nothing from the rough order: every name is sorted by its sort key.
        if (outOfPlace.size() > order.size() / 16) {
            const std::vector<KeyedName> keyed = sortedBySortKeys(names, order, collator);
            for (size_t i = 0; i < keyed.size(); ++i)
                order[i] = keyed[i].name;
            return ranksInOrder(
                order, [&keyed](size_t i) { return keyed[i - 1].key.compare(keyed[i].key) != 0; });
        }
    }
    const std::vector<KeyedName> strays = sortedBySortKeys(names, outOfPlace, collator);
    for (size_t i = 0; i < strays.size(); ++i)
        outOfPlace[i] = strays[i].name;
    order.clear();
    std::merge(inPlace.begin(), inPlace.end(), outOfPlace.begin(), outOfPlace.end(),
        std::back_inserter(order), before);
    return ranksInOrder(
        order, [&](size_t i) { return collator.compare(names[order[i - 1]], names[order[i]]) != 0; });
}

} // namespace

QStringList familyReports()
{
    QStringList reports;
    // The font engine's own sets, read in place: listing them would copy every face's pattern
    // only to read two values from each. Names are compared as the engine's own bytes, and only
    // the names listed are converted.
    FcConfig *config = FcConfigReference(nullptr);
    if (!config) return reports;
    QSet<QByteArrayView> seen;
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet *faces = FcConfigGetFonts(config, set);
        if (!faces) continue;
        seen.reserve(seen.size() + faces->nfont);
        for (int i = 0; i < faces->nfont; ++i) {
            const FcPattern *face = faces->fonts[i];
            FcPatternIter families = patternObject(face, FC_FAMILY);
            FcPatternIter langs = patternObject(face, FC_FAMILYLANG);
            const QByteArrayView firstLang = patternString(face, &langs, 0);
            for (int k = 0;; ++k) {
                const QByteArrayView family = patternString(face, &families, k);
                if (family.isNull()) break;
                // A name in the face's first language can be chosen (the typographic family or a
                // per-weight family such as "Noto Sans Bengali SemiBold"); a name in another
                // language is a translation the font engine only resolves as an alias.
                if (k > 0) {
                    const QByteArrayView lang = patternString(face, &langs, k);
                    if (!lang.isNull() && lang != firstLang) continue;
                }
                if (family.isEmpty() || seen.contains(family)) continue;
                seen.insert(family);
                reports.append(QString::fromUtf8(family));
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
    QStringList names;
    names.reserve(reports.size() + 1);
    names.append(QStringLiteral("Default"));
    names.append(reports);
    const std::vector<int> ranks = collationRanks(names, familyCollator());
    // Only the last entry counts: a name reported again after others is listed again. A family named
    // "Default" is not: the pseudo-entry stands for that name, which draws the general font.
    struct Entry
    {
        int rank;
        qsizetype name;
    };
    std::vector<Entry> list;
    list.reserve(ranks.size());
    list.push_back({ranks[0], 0});
    for (size_t i = 1; i < ranks.size(); ++i) {
        if (ranks[i] != list.back().rank && ranks[i] != ranks[0]) list.push_back({ranks[i], qsizetype(i)});
    }
    // The ranks order as the collator does, so this sort moves the names exactly as a sort asking
    // the collator would: names it holds equal end in the same order too.
    std::sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) { return a.rank < b.rank; });
    QStringList families;
    families.reserve(qsizetype(list.size()));
    for (const Entry &entry : list)
        families.append(names[entry.name]);
    return families;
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
