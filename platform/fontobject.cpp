#include "platform/fontobject.h"

#include "platform/codepage.h"
#include "platform/muldiv.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kStandardPixelsPerInch = 96;
// The largest em realised, in pixels. Heights beyond it (sizes like 99999) draw at this size:
// FreeType's metrics overflow near 16384 px, and 4000 px already fills any window.
constexpr int kMaxPixelSize = 4000;

int g_testPixelsPerInch = 0;

// Cell-to-em ratios and symbol flags of the families met so far. Installing or removing a
// font can change what a family name resolves to, so they are dropped then.
struct FontCaches
{
    QHash<QString, double> cellPerEm;
    QHash<QString, bool> symbol;
};

FontCaches &fontCaches()
{
    static FontCaches caches;
    static QObject *watched = nullptr;
    if (qGuiApp && watched != qGuiApp) {
        watched = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            caches.cellPerEm.clear();
            caches.symbol.clear();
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

// The family and style of a font object, at the general font's size.
QFont familyFont(const QString &name, FontStyles style)
{
    QFont font = QGuiApplication::font();
    // An empty family would pick whatever font the database lists first.
    if (!name.isEmpty() && !isDefaultFaceName(name)) font.setFamilies({name});
    font.setBold(style.testFlag(FontStyle::Bold));
    font.setItalic(style.testFlag(FontStyle::Italic));
    font.setUnderline(style.testFlag(FontStyle::Underline));
    font.setStrikeOut(style.testFlag(FontStyle::StrikeOut));
    // A code's glyph comes from the chosen family or is that family's missing-glyph box.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return font;
}

// (ascent + descent) / em, taken at a large size so that the rounding of the metrics drops out.
double cellPerEm(const QFont &font)
{
    const QString key = font.families().join(QLatin1Char(',')) + QLatin1Char('/')
        + QString::number(font.weight()) + QLatin1Char('/') + QString::number(font.style());
    FontCaches &caches = fontCaches();
    auto it = caches.cellPerEm.constFind(key);
    if (it != caches.cellPerEm.constEnd()) return *it;
    QFont large(font);
    large.setPixelSize(1000);
    const QRawFont raw = QRawFont::fromFont(large);
    double ratio
        = raw.isValid() && raw.pixelSize() > 0 ? (raw.ascent() + raw.descent()) / raw.pixelSize() : 0;
    if (!(ratio > 0)) ratio = 1;
    caches.cellPerEm.insert(key, ratio);
    return ratio;
}

int cellHeight(const QFont &font, int em)
{
    QFont sized(font);
    sized.setPixelSize(em);
    return QFontMetrics(sized).height();
}

// The largest em whose cell (ascent + descent) is at most the given height, as the font mapper
// matches a positive height; the smallest em when even that is taller.
int emForCell(const QFont &font, int cell)
{
    const double estimate = std::floor(cell / cellPerEm(font) + 1e-9);
    int em = static_cast<int>(std::clamp(estimate, 1.0, double(kMaxPixelSize)));
    while (em > 1 && cellHeight(font, em) > cell)
        --em;
    while (em < kMaxPixelSize && cellHeight(font, em + 1) <= cell)
        ++em;
    return em;
}

// A (3,0) subtable in the font's cmap: the font is addressed by bytes at U+F000+b.
bool hasMsSymbolCmap(const QFont &font)
{
    const QByteArray cmap = QRawFont::fromFont(font).fontTable("cmap");
    const auto be16 = [&cmap](qsizetype at) { return (uchar(cmap[at]) << 8) | uchar(cmap[at + 1]); };
    const int count = cmap.size() >= 4 ? be16(2) : 0;
    for (int k = 0; k < count && 4 + 8 * k + 4 <= cmap.size(); ++k) {
        if (be16(4 + 8 * k) == 3 && be16(6 + 8 * k) == 0) return true;
    }
    return false;
}

QChar symbolChar(unsigned char code)
{
    // Control bytes stay themselves, so line breaks and tabs still act in a symbol font.
    return code < 0x20 ? QChar(code) : QChar(0xF000 + code);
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
    return name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0;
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

bool FontObject::isSymbol() const
{
    // Asked for every cell of every paint: the answer is kept per family and found without
    // building a font.
    const QString key = m_name.isEmpty() || isDefaultFaceName(m_name)
        ? QGuiApplication::font().families().join(QLatin1Char(','))
        : m_name;
    FontCaches &caches = fontCaches();
    auto it = caches.symbol.constFind(key);
    // The table is read from this font as the view draws it, so the font engine loaded for it is
    // the view's own and not one more.
    if (it == caches.symbol.constEnd()) it = caches.symbol.insert(key, hasMsSymbolCmap(toQFont()));
    return *it;
}

QChar displayChar(unsigned char code, const FontObject &font)
{
    return font.isSymbol() ? symbolChar(code) : ansiChar(code);
}

QString displayText(const QByteArray &bytes, const FontObject &font)
{
    if (!font.isSymbol()) return fromAnsi(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = symbolChar(uchar(bytes[i]));
    return text;
}

} // namespace platform
