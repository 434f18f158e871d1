#include "platform/fontobject.h"

#include "platform/codepage.h"
#include "platform/glyphnames.h"
#include "platform/installedfaces.h"
#include "platform/muldiv.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QScreen>
#include <QSet>

#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr int kStandardPixelsPerInch = 96;
// The largest em realised, in pixels. Heights beyond it (sizes like 99999) draw at this size:
// FreeType's metrics overflow near 16384 px, and 4000 px already fills any window.
constexpr int kMaxPixelSize = 4000;

int g_testPixelsPerInch = 0;

// A face that answers to a name Qt's database holds no family for, by the family and style Qt
// holds it under.
struct CarryingFace
{
    QString family;
    QString style;
    int weight; // fontconfig's scale
    bool italic;
};

// Cell-to-em ratios and byte drawings of the families met so far. Installing or removing a
// font can change what a family name resolves to, so they are dropped then.
struct FontCaches
{
    QHash<QString, double> cellPerEm;
    QHash<QString, ByteDrawing> drawing;
    QHash<QString, std::array<char32_t, 256>> byteCharacters;
    std::optional<QSet<QString>> qtFamilies; // case-folded
    QHash<QString, QList<CarryingFace>> carryingFaces; // by case-folded name
};

FontCaches &fontCaches()
{
    static FontCaches caches;
    static QObject *watched = nullptr;
    if (qGuiApp && watched != qGuiApp) {
        watched = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            caches.cellPerEm.clear();
            caches.drawing.clear();
            caches.byteCharacters.clear();
            caches.qtFamilies.reset();
            caches.carryingFaces.clear();
        });
    }
    return caches;
}

// mulDiv, but a quotient beyond 32 bits saturates instead of reading as MulDiv's -1, which
// would turn a huge size into a 1 px font.
int saturatingMulDiv(int a, int b, int c)
{
    const int quotient = mulDiv(a, b, c);
    const long long product = static_cast<long long>(a) * b;
    if (quotient != -1 || c == 0 || std::llabs(product) <= 2 * std::llabs(static_cast<long long>(c)))
        return quotient;
    return (product < 0) != (c < 0) ? -INT_MAX : INT_MAX;
}

// Whether Qt's font database has a family of this name. The families are listed once: each
// QFontDatabase::hasFamily() walks all of them.
bool qtKnowsFamily(const QString &name)
{
    FontCaches &caches = fontCaches();
    if (!caches.qtFamilies) {
        caches.qtFamilies.emplace();
        for (QString family : QFontDatabase::families()) {
            // A family that several foundries make is listed once for each, as "Family [Foundry]".
            if (family.endsWith(u']')) family.truncate(family.lastIndexOf(QLatin1String(" [")));
            caches.qtFamilies->insert(family.toCaseFolded());
        }
    }
    return caches.qtFamilies->contains(name.toCaseFolded());
}

// Qt's font database lists fontconfig's generic families under names of its own, with no face
// behind them: it draws such a name by searching every installed face for the one that fits.
bool isQtGenericFamily(const QString &name)
{
    for (const char *generic : {"Serif", "Sans Serif", "Monospace"}) {
        if (name.compare(QLatin1String(generic), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The faces that carry a name among their family names. fontconfig gives some faces a second
// family name of their own ("DejaVu Sans Light" is DejaVuSans-ExtraLight.ttf), which Qt takes as
// another name for the first family and so draws that family's regular face for it.
const QList<CarryingFace> &facesCarrying(const QString &name)
{
    FontCaches &caches = fontCaches();
    const QString key = name.toCaseFolded();
    auto it = caches.carryingFaces.constFind(key);
    if (it != caches.carryingFaces.constEnd()) return *it;
    QList<CarryingFace> faces;
    for (const InstalledFace &face : facesNamed(name)) {
        // Qt holds a face under its first family name, and under a later one with a style name of
        // its own.
        for (qsizetype k = 0; k < face.families.size(); ++k) {
            if (!qtKnowsFamily(face.families[k])) continue;
            const QString style = k < face.styles.size() ? face.styles[k] : face.styles.value(0);
            faces.append({face.families[k], style, face.weight, face.slant != FC_SLANT_ROMAN});
            break;
        }
    }
    return *caches.carryingFaces.insert(key, faces);
}

// Of the faces that carry a name, the one for the style toggles: the slant asked for where the
// name has it, then a bold face for bold where it has one, else the face nearest regular weight.
// What the face lacks, the font engine adds (emboldening, slanting).
std::optional<CarryingFace> carryingFaceFor(const QString &name, bool bold, bool italic)
{
    QList<CarryingFace> faces = facesCarrying(name);
    if (faces.isEmpty()) return std::nullopt;
    QList<CarryingFace> slanted;
    for (const CarryingFace &face : faces) {
        if (face.italic == italic) slanted.append(face);
    }
    if (!slanted.isEmpty()) faces = slanted;
    const auto nearest = [&](int weight, auto accept) -> std::optional<CarryingFace> {
        std::optional<CarryingFace> best;
        for (const CarryingFace &face : faces) {
            if (accept(face) && (!best || std::abs(face.weight - weight) < std::abs(best->weight - weight)))
                best = face;
        }
        return best;
    };
    const auto isBold = [](const CarryingFace &face) { return face.weight >= FC_WEIGHT_DEMIBOLD; };
    if (bold) {
        if (auto face = nearest(FC_WEIGHT_BOLD, isBold)) return face;
    }
    if (auto face = nearest(FC_WEIGHT_REGULAR, [&](const CarryingFace &f) { return !isBold(f); }))
        return face;
    return nearest(FC_WEIGHT_REGULAR, [](const CarryingFace &) { return true; });
}

// The family and style of a font object, at the general font's size.
QFont familyFont(const QString &name, FontStyles style)
{
    QFont font = QGuiApplication::font();
    // An empty family would pick whatever font the database lists first.
    if (!name.isEmpty() && !isDefaultFaceName(name)) {
        font.setFamilies({name});
        // A list entry is drawn in the faces that carry its name, with the toggles on top.
        const std::optional<CarryingFace> face = qtKnowsFamily(name)
            ? std::nullopt
            : carryingFaceFor(name, style.testFlag(FontStyle::Bold), style.testFlag(FontStyle::Italic));
        if (face) {
            font.setFamilies({face->family});
            font.setStyleName(face->style);
        }
    }
    font.setBold(style.testFlag(FontStyle::Bold));
    font.setItalic(style.testFlag(FontStyle::Italic));
    font.setUnderline(style.testFlag(FontStyle::Underline));
    font.setStrikeOut(style.testFlag(FontStyle::StrikeOut));
    // A code's glyph comes from the chosen family or is that family's missing-glyph box.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return font;
}

quint16 be16(const QByteArray &table, qsizetype at)
{
    return quint16((uchar(table[at]) << 8) | uchar(table[at + 1]));
}

// A font's Windows ascent and descent as fractions of its em. Where a source says nothing (its
// ascent and descent add up to no height), the next is asked: the OS/2 Windows values, hhea's (as
// Qt's own metrics), the outlines' extent in head, the font engine's own (all that fonts without
// these tables, Type 1, have); a font with none has a cell of one em.
struct EmCell
{
    double ascent;
    double descent;
};

EmCell emCell(const QRawFont &raw)
{
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    const int unitsPerEm = head.size() >= 20 ? be16(head, 18) : 0;
    const auto ifAny = [](double ascent, double descent) {
        return ascent + descent > 0 ? std::optional<EmCell>({ascent, descent}) : std::nullopt;
    };
    std::optional<EmCell> cell;
    if (unitsPerEm > 0 && os2.size() >= 78)
        cell = ifAny(double(be16(os2, 74)) / unitsPerEm, double(be16(os2, 76)) / unitsPerEm);
    if (!cell && unitsPerEm > 0 && hhea.size() >= 8)
        cell = ifAny(double(qint16(be16(hhea, 4))) / unitsPerEm, -double(qint16(be16(hhea, 6))) / unitsPerEm);
    if (!cell && unitsPerEm > 0 && head.size() >= 44)
        cell = ifAny(
            double(qint16(be16(head, 42))) / unitsPerEm, -double(qint16(be16(head, 38))) / unitsPerEm);
    const double em = raw.pixelSize() > 0 ? raw.pixelSize() : 1;
    if (!cell) cell = ifAny(raw.ascent() / em, raw.descent() / em);
    return cell.value_or(EmCell {1, 0});
}

// (ascent + descent) / em, taken at a large size so that the rounding of the metrics drops out.
double cellPerEm(const QFont &font)
{
    const QString key = font.families().join(QLatin1Char(',')) + QLatin1Char('/') + font.styleName()
        + QLatin1Char('/') + QString::number(font.weight()) + QLatin1Char('/')
        + QString::number(font.style());
    FontCaches &caches = fontCaches();
    auto it = caches.cellPerEm.constFind(key);
    if (it != caches.cellPerEm.constEnd()) return *it;
    QFont large(font);
    large.setPixelSize(1000);
    const QRawFont raw = QRawFont::fromFont(large);
    const EmCell cell = raw.isValid() ? emCell(raw) : EmCell {0, 0};
    double ratio = cell.ascent + cell.descent;
    if (!(ratio > 0)) ratio = 1;
    caches.cellPerEm.insert(key, ratio);
    return ratio;
}

int cellHeight(const QFont &font, int em)
{
    QFont sized(font);
    sized.setPixelSize(em);
    return windowsMetrics(sized).height();
}

// The largest em whose cell (ascent + descent) is at most the given height, as the font mapper
// matches a positive height; the smallest em when even that is taller. The estimate is a pixel or
// two from the answer, since the cell grows with the em as its ratio says: the few steps that
// correct it are bounded, so that no font's metrics can make the search walk through every em.
int emForCell(const QFont &font, int cell)
{
    constexpr int kSteps = 8;
    const double estimate = std::floor(cell / cellPerEm(font) + 1e-9);
    int em = static_cast<int>(std::clamp(estimate, 1.0, double(kMaxPixelSize)));
    for (int step = 0; step < kSteps && em > 1 && cellHeight(font, em) > cell; ++step)
        --em;
    for (int step = 0; step < kSteps && em < kMaxPixelSize && cellHeight(font, em + 1) <= cell; ++step)
        ++em;
    return em;
}

// A (3,0) subtable in the font's cmap: the font is addressed by bytes at U+F000+b.
bool hasMsSymbolCmap(const QRawFont &raw)
{
    const QByteArray cmap = raw.fontTable("cmap");
    const int count = cmap.size() >= 4 ? be16(cmap, 2) : 0;
    for (int k = 0; k < count && 4 + 8 * k + 4 <= cmap.size(); ++k) {
        if (be16(cmap, 4 + 8 * k) == 3 && be16(cmap, 6 + 8 * k) == 0) return true;
    }
    return false;
}

// A font made for a byte encoding: its Unicode table maps C1 control code points, which no text
// font does, and nothing above U+00FF. A font without a cmap table (Type 1) is looked up through
// its own encoding first; a C1 code found there is a byte of that encoding, whatever Unicode names
// its glyphs also carry. Asked through the font engine, which does those lookups.
bool isByteEncoded(const QRawFont &raw)
{
    bool mapsControls = false;
    for (char32_t c = 0x80; c <= 0x9F && !mapsControls; ++c)
        mapsControls = raw.supportsCharacter(c);
    if (!mapsControls || raw.fontTable("cmap").isEmpty()) return mapsControls;
    // The basic plane is enough: a font that maps C1 controls and characters beyond it only is
    // not met, and the whole range would take a noticeable moment on the family's first choice.
    for (char32_t c = 0x100; c <= 0xFFFF; ++c) {
        if (!QChar::isSurrogate(c) && raw.supportsCharacter(c)) return false;
    }
    return true;
}

QChar byteChar(unsigned char code, ByteDrawing drawing)
{
    // Control bytes stay themselves, so line breaks and tabs still act in a symbol font.
    if (drawing == ByteDrawing::SymbolTable && code >= 0x20) return QChar(0xF000 + code);
    return QChar(code);
}

} // namespace

int screenPixelsPerInch()
{
    if (g_testPixelsPerInch > 0) return g_testPixelsPerInch;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int pixelsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 0;
    return pixelsPerInch > 0 ? pixelsPerInch : kStandardPixelsPerInch;
}

void setScreenPixelsPerInchForTesting(int pixelsPerInch)
{
    g_testPixelsPerInch = pixelsPerInch;
}

bool isDefaultFaceName(const QString &name)
{
    if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) return true;
    // The classic dialog face is not shipped here; a family installed under its name is drawn.
    return name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 && !qtKnowsFamily(name);
}

QString installedFamilyFor(const QString &name)
{
    if (qtKnowsFamily(name) && !isQtGenericFamily(name)) return name;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    QString family = name;
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *matched = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
            family = QString::fromUtf8(reinterpret_cast<const char *>(matched));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

namespace {

// The kinds of control Qt's desktop themes can give a font of their own, by the class names Qt
// keeps them under.
constexpr const char *kThemedFontClasses[] = {"QMenu", "QMenuBar", "QMenuItem", "QMessageBox", "QLabel",
    "QTipLabel", "QTitleBar", "QStatusBar", "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QPushButton",
    "QCheckBox", "QRadioButton", "QToolButton", "QAbstractItemView", "QListView", "QHeaderView", "QListBox",
    "QComboMenuItem", "QComboLineEdit", "QSmallFont", "QMiniFont"};

QFont withInstalledFamily(QFont font)
{
    // An empty family leaves the choice to Qt, which no name would reproduce.
    if (!font.family().isEmpty()) font.setFamilies({installedFamilyFor(font.family())});
    return font;
}

} // namespace

void nameInstalledFamiliesInApplicationFonts()
{
    const QFont general = QApplication::font();
    QList<std::pair<const char *, QFont>> themed;
    for (const char *className : kThemedFontClasses) {
        const QFont font = QApplication::font(className);
        if (!font.isCopyOf(general)) themed.append({className, withInstalledFamily(font)});
    }
    // A new general font drops the fonts of the kinds of control; they are given again after it.
    QApplication::setFont(withInstalledFamily(general));
    for (const auto &[className, font] : themed)
        QApplication::setFont(font, className);
}

namespace {
int g_fontReleases = 0;
} // namespace

void releaseUnusedFonts()
{
    ++g_fontReleases;
    // Qt's whole font cache goes (the call Qt makes when a thread ends, in its public header): it
    // has no call that drops only the fonts nobody holds. A font object still in use keeps its own
    // font until it next asks for one, then loads it again.
    QFont::cleanup();
#ifdef __GLIBC__
    // What was freed goes back to the system instead of staying in the heap for the next family.
    malloc_trim(0);
#endif
}

void releaseAllFonts()
{
    fontCaches() = {};
    releaseUnusedFonts();
}

int fontReleaseCount()
{
    return g_fontReleases;
}

CellMetrics windowsMetrics(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return {};
    const EmCell cell = emCell(raw);
    // Rounded one by one, as the font engine rounds its own ascent and descent.
    return {qRound(cell.ascent * raw.pixelSize()), qRound(cell.descent * raw.pixelSize())};
}

QGlyphRun glyphRunOf(const QString &text, const QFont &font)
{
    QGlyphRun run = glyphRunOf(text, QRawFont::fromFont(font));
    run.setUnderline(font.underline());
    run.setStrikeOut(font.strikeOut());
    return run;
}

QGlyphRun glyphRunOf(const QString &text, const QRawFont &raw)
{
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen;
    // What the run covers: its advances, and the ink of any glyph that reaches beyond them.
    QRectF covered(0, -raw.ascent(), 0, raw.ascent() + raw.descent());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(pen);
        covered |= raw.boundingRect(glyphs[i]).translated(pen);
        pen += advances[i];
    }
    covered |= QRectF(0, -raw.ascent(), pen.x(), raw.ascent() + raw.descent());
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setBoundingRect(covered);
    return run;
}

FontObject::FontObject()
    : FontObject(QStringLiteral("MS Sans Serif"), -11)
{ }

FontObject::FontObject(const QString &name, int height, FontStyles style)
    : m_name(name)
    , m_height(height)
    , m_pixelsPerInch(screenPixelsPerInch())
    , m_style(style)
{ }

void FontObject::setName(const QString &name)
{
    if (!name.isEmpty()) m_name = name;
}

int FontObject::size() const
{
    return -saturatingMulDiv(m_height, 72, m_pixelsPerInch);
}

void FontObject::setSize(int points)
{
    m_height = -saturatingMulDiv(points, m_pixelsPerInch, 72);
}

FontObject FontObject::withName(const QString &name) const
{
    FontObject font = *this;
    font.setName(name);
    return font;
}

FontObject FontObject::withSize(int points) const
{
    FontObject font = *this;
    font.setSize(points);
    return font;
}

FontObject FontObject::withStyle(FontStyles style) const
{
    FontObject font = *this;
    font.setStyle(style);
    return font;
}

QFont FontObject::toQFont() const
{
    QFont font = familyFont(m_name, m_style);
    if (m_height < 0)
        font.setPixelSize(
            static_cast<int>(std::min<long long>(-static_cast<long long>(m_height), kMaxPixelSize)));
    else if (m_height > 0)
        font.setPixelSize(emForCell(font, m_height));
    return font;
}

ByteDrawing FontObject::byteDrawing() const
{
    // Asked for every cell of every paint: the answer is kept per family and found without
    // building a font.
    const QString key = m_name.isEmpty() || isDefaultFaceName(m_name)
        ? QGuiApplication::font().families().join(QLatin1Char(','))
        : m_name;
    FontCaches &caches = fontCaches();
    auto it = caches.drawing.constFind(key);
    if (it == caches.drawing.constEnd()) {
        // The tables are read from this font as the view draws it, so the font engine loaded for
        // it is the view's own and not one more.
        const QRawFont raw = QRawFont::fromFont(toQFont());
        const ByteDrawing drawing = hasMsSymbolCmap(raw) ? ByteDrawing::SymbolTable
            : isByteEncoded(raw)                         ? ByteDrawing::ByteEncoded
                                                         : ByteDrawing::CodePage;
        it = caches.drawing.insert(key, drawing);
    }
    return *it;
}

QChar displayChar(unsigned char code, const FontObject &font)
{
    const ByteDrawing drawing = font.byteDrawing();
    return drawing == ByteDrawing::CodePage ? ansiChar(code) : byteChar(code, drawing);
}

QString displayText(const QByteArray &bytes, const FontObject &font)
{
    return displayText(bytes, font.byteDrawing());
}

QString displayText(const QByteArray &bytes, ByteDrawing drawing)
{
    if (drawing == ByteDrawing::CodePage) return fromAnsi(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = byteChar(uchar(bytes[i]), drawing);
    return text;
}

QByteArray displayedBytes(const QString &text, ByteDrawing drawing)
{
    if (drawing == ByteDrawing::CodePage) return toAnsi(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool symbolByte = drawing == ByteDrawing::SymbolTable && u >= 0xF020 && u <= 0xF0FF;
        const bool plainByte = drawing == ByteDrawing::ByteEncoded ? u <= 0xFF : u < 0x20;
        bytes.append(symbolByte ? char(u - 0xF000) : plainByte ? char(u) : '?');
    }
    return bytes;
}

CodeShown codeShown(unsigned char code, const FontObject &font, const QRawFont *raw)
{
    if (!font.isDrawnByByte() && isUndefinedByte(ansiCodePage(), code)) return CodeShown::UndefinedInPage;
    if (!raw) return CodeShown::Glyph;
    const QList<quint32> glyphs = raw->glyphIndexesForString(QString(displayChar(code, font)));
    return glyphs.isEmpty() || glyphs.front() == 0 ? CodeShown::NotInFamily : CodeShown::Glyph;
}

char32_t unicodeCharacter(unsigned char code, const FontObject &font)
{
    if (!font.isDrawnByByte()) return displayChar(code, font).unicode();
    const bool bold = font.style().testFlag(FontStyle::Bold);
    const bool italic = font.style().testFlag(FontStyle::Italic);
    const QString key
        = font.name() + QLatin1Char('/') + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
    FontCaches &caches = fontCaches();
    auto it = caches.byteCharacters.constFind(key);
    if (it == caches.byteCharacters.constEnd()) {
        // Read once per family and style: a font file opened and its 256 glyph names looked up.
        const std::array<QByteArray, 256> names = byteGlyphNames(font.name(), bold, italic);
        std::array<char32_t, 256> characters;
        for (int b = 0; b < 256; ++b) {
            const char32_t named = characterOfGlyphName(names[b]);
            characters[b] = named ? named : char32_t(0xF000 + b);
        }
        it = caches.byteCharacters.insert(key, characters);
    }
    return (*it)[code];
}

} // namespace platform
