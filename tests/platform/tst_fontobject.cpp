/*
 * Checks how a FontObject, which holds a name, a signed height, a style and the pixels per inch it
 * was made at, becomes a QFont, and how bytes are shown in it. A size is turned into a height on
 * the way in; toQFont reads a negative height as the em in pixels, a positive one as a cell the em
 * must fit, and 0 as the general font's size. The font's ByteDrawing then decides which characters
 * displayChar and displayText give for bytes. The test fonts are registered once in initTestCase,
 * and cleanup undoes the process-wide overrides of resolution and code page after each row.
 */
#include "platform/codepage.h"
#include "platform/fontobject.h"
#include "platform/installedfaces.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <climits>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::FontObject;
using platform::FontStyle;
using platform::FontStyles;

// Lets a ByteDrawing be a column of test data, which QTest stores by its meta-type.
Q_DECLARE_METATYPE(platform::ByteDrawing)

namespace {

// These have to be the family names inside the font files named by the TEST_ macros, since fonts
// are asked for by them; a wrong one would quietly be drawn in a substitute. initTestCase compares
// the first with what Qt reads from the file.
const QString kSymbolFamily = u"Typoscope Test Symbol"_s;
const QString kBytesFamily = u"Typoscope Test Bytes"_s;
const QString kLatin1Family = u"Typoscope Test Latin1"_s;
const QString kMsSansFamily = u"MS Sans Serif"_s;
const QString kNoWinFamily = u"Typoscope Test No Win"_s;
const QString kNoMetricsFamily = u"Typoscope Test No Metrics"_s;

// The cell a positive height is matched against: the Windows metrics.
int cellHeight(const QFont &font)
{
    return platform::windowsMetrics(font).height();
}

// Works on a copy, so the font passed in keeps its size. Tests use it to measure the next larger
// em beside the one chosen.
QFont withPixelSize(const QFont &font, int pixelSize)
{
    QFont sized(font);
    sized.setPixelSize(pixelSize);
    return sized;
}

// The glyphs a text is drawn with, as one run from one font.
QGlyphRun singleRun(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    // A layout has no glyphs until a line is made between beginLayout and endLayout.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Several runs mean that the text was split, as it is when a second font steps in. The empty
    // run returned then has no glyph indexes, so the caller's comparison fails.
    return runs.size() == 1 ? runs.first() : QGlyphRun();
}

} // namespace

class tst_FontObject : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this static member before it creates the application, which is the last
    // moment at which the platform plugin can still be chosen. A platform set from outside is
    // kept.
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void initTestCase();
    void cleanup();

    void defaultIsTheWindowFont();
    void facesNamedAreEveryFaceAnsweringToTheName();
    void sizeToHeight_data();
    void sizeToHeight();
    void heightToSize_data();
    void heightToSize();
    void keepsThePixelsPerInchItWasMadeAt();
    void setNameKeepsNamesWholeAndIgnoresEmptyOnes();
    void isDefaultFaceName_data();
    void isDefaultFaceName();
    void installedFamilyForDrawsWhatQtFallsBackTo_data();
    void installedFamilyForDrawsWhatQtFallsBackTo();
    void applicationFontsNameTheFamiliesTheyDraw();

    void realisedHeight_data();
    void realisedHeight();
    void heightZeroKeepsTheGeneralSize_data();
    void heightZeroKeepsTheGeneralSize();
    void positiveHeightTakesTheLargestFittingEm_data();
    void positiveHeightTakesTheLargestFittingEm();
    void defaultFaceIsTheGeneralFont_data();
    void defaultFaceIsTheGeneralFont();
    void noFallbackToOtherFonts_data();
    void noFallbackToOtherFonts();
    void styleFlags_data();
    void styleFlags();
    void hugeHeightsAreCapped_data();
    void hugeHeightsAreCapped();
    void fontWithoutMetricsAtAnySize_data();
    void fontWithoutMetricsAtAnySize();

    void windowsMetrics_data();
    void windowsMetrics();
    void classicDialogFaceInstalledIsDrawnInItself();
    void byteDrawing_data();
    void byteDrawing();
    void byteDrawingFollowsTheFontDatabase();
    void displayedBytesGoBack_data();
    void displayedBytesGoBack();
    void glyphRunHidesNothing_data();
    void glyphRunHidesNothing();
    void displayChar_data();
    void displayChar();
    void displayText_data();
    void displayText();
    void symbolBytesDrawTheFontsOwnGlyphs_data();
    void symbolBytesDrawTheFontsOwnGlyphs();

private:
    // The id of the registered symbol font, or -1 while it is not registered.
    // byteDrawingFollowsTheFontDatabase changes it in mid-test, and cleanup reads it to tell
    // whether the font has to be put back.
    int m_symbolFontId = -1;
    QList<int> m_otherFontIds;
};

void tst_FontObject::initTestCase()
{
    m_symbolFontId = QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT));
    QVERIFY2(m_symbolFontId >= 0, "the test symbol font was not built: " TEST_SYMBOL_FONT);
    QCOMPARE(QFontDatabase::applicationFontFamilies(m_symbolFontId), QStringList {kSymbolFamily});
    // TEST_MSSANS_FONT has no place in this loop: once it is installed, "MS Sans Serif" is no
    // longer a default name, and the tests that expect the general font for it would fail.
    for (const char *file : {TEST_BYTES_FONT, TEST_LATIN1_FONT, TEST_NOWIN_FONT, TEST_NOMETRICS_FONT}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        QVERIFY2(id >= 0, file);
        m_otherFontIds.append(id);
    }
    // QFontInfo tells the family really matched, not the one asked for. Expected numbers further
    // down are worked out from these two fonts, so a substitute has to be noticed here.
    QCOMPARE(QFontInfo(QFont(u"DejaVu Sans"_s)).family(), u"DejaVu Sans"_s);
    QCOMPARE(QFontInfo(QFont(u"Liberation Sans"_s)).family(), u"Liberation Sans"_s);
}

void tst_FontObject::cleanup()
{
    if (m_symbolFontId < 0) // a failed test left it removed
        m_symbolFontId = QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT));
    // 0 ends an override. Rows set their own resolution and code page and do not reset them, so
    // this runs after each row.
    platform::setScreenPixelsPerInchForTesting(0);
    platform::setAnsiCodePageForTesting(0);
}

// The faces of a name are every face that answers to it, case ignored, a face whose second name
// it is and the application's own fonts among them, each with its file, weight, slant and names.
void tst_FontObject::facesNamedAreEveryFaceAnsweringToTheName()
{
    const auto named = [](const QString &name) {
        QHash<QString, platform::InstalledFace> byFile;
        // Keyed by the bare file name, since the font directories differ between systems. Two
        // faces from one file would share a key, and the later would replace the earlier.
        for (const platform::InstalledFace &face : platform::facesNamed(name))
            byFile.insert(QFileInfo(face.path).fileName(), face);
        return byFile;
    };
    const QHash<QString, platform::InstalledFace> dejaVu = named(u"dejavu sans"_s);
    QVERIFY(dejaVu.contains(u"DejaVuSans.ttf"_s));
    // On a const hash the operator inserts nothing and returns a value; the reference keeps that
    // value alive to the end of the test.
    const platform::InstalledFace &book = dejaVu[u"DejaVuSans.ttf"_s];
    QCOMPARE(book.families, QStringList {u"DejaVu Sans"_s});
    QCOMPARE(std::tuple(book.index, book.width, book.weight, book.slant),
        std::tuple(0, FC_WIDTH_NORMAL, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN));
    QCOMPARE(dejaVu.value(u"DejaVuSans-BoldOblique.ttf"_s).weight, FC_WEIGHT_BOLD);
    QCOMPARE(dejaVu.value(u"DejaVuSans-BoldOblique.ttf"_s).slant, FC_SLANT_OBLIQUE);
    // The name is compared whole: "DejaVu Sans" is just the beginning of "DejaVu Sans Mono" and
    // must not bring in its faces.
    QVERIFY(!dejaVu.contains(u"DejaVuSansMono.ttf"_s));
    const platform::InstalledFace light = named(u"DejaVu Sans Light"_s).value(u"DejaVuSans-ExtraLight.ttf"_s);
    // This face is found by its second name but still lists both, in the order the font gives
    // them.
    QCOMPARE(light.families, (QStringList {u"DejaVu Sans"_s, u"DejaVu Sans Light"_s}));
    QVERIFY(!light.styles.isEmpty());

    const QHash<QString, platform::InstalledFace> own = named(u"Typoscope Test Latin1"_s);
    QCOMPARE(own.size(), 1);
    // The macro may hold a relative path, while the face carries an absolute one.
    QCOMPARE(own.begin()->path, QFileInfo(QStringLiteral(TEST_LATIN1_FONT)).absoluteFilePath());
    QVERIFY(named(u"No Such Family Anywhere"_s).isEmpty());
}

void tst_FontObject::defaultIsTheWindowFont()
{
    const FontObject font;

    QCOMPARE(font.name(), u"MS Sans Serif"_s);
    // 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign
    // marks a character height, not a cell height.
    QCOMPARE(font.height(), -11);
    QCOMPARE(font.pixelsPerInch(), 96);
    QCOMPARE(font.size(), 8);
    QCOMPARE(font.style(), FontStyles());
    const QFont qfont = font.toQFont();
    // No font called MS Sans Serif is installed at this point, so the name is drawn in the general
    // font.
    QCOMPARE(QFontInfo(qfont).family(), QFontInfo(QApplication::font()).family());
    QCOMPARE(QFontInfo(qfont).pixelSize(), 11);
}

// The height is -points * pixelsPerInch / 72, rounded to the nearest whole number with halves
// going away from zero, and the size read back is the reverse. 11 points at 96 give -14.67, so
// -15, and 15 * 72 / 96 = 11.25 reads back as 11.
void tst_FontObject::sizeToHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("sizeReadBack");

    QTest::newRow("8 points at 96 ppi") << 8 << 96 << -11 << 8;
    QTest::newRow("9 points at 96 ppi") << 9 << 96 << -12 << 9;
    QTest::newRow("11 points at 96 ppi round up") << 11 << 96 << -15 << 11;
    QTest::newRow("13 points at 96 ppi") << 13 << 96 << -17 << 13;
    QTest::newRow("size 0 is the default height") << 0 << 96 << 0 << 0;
    // The sign turns round with the size: 13 * 96 / 72 = 17.33 gives a cell of 17, and 17 * 72 /
    // 96 = 12.75 reads back as -13.
    QTest::newRow("a negative size is a cell height") << -13 << 96 << 17 << -13;
    QTest::newRow("minus one point") << -1 << 96 << 1 << -1;
    QTest::newRow("12 points at 120 ppi") << 12 << 120 << -20 << 12;
    QTest::newRow("10 points at 144 ppi") << 10 << 144 << -20 << 10;
    QTest::newRow("10 points at 72 ppi") << 10 << 72 << -10 << 10;
    // 3 * 108 / 72 is exactly 4.5 and becomes 5, in the next row with the other sign. Rounding
    // halves to even would give 4.
    QTest::newRow("an exact half goes away from zero") << 3 << 108 << -5 << 3;
    QTest::newRow("a negative exact half goes away from zero") << -3 << 108 << 5 << -3;
    QTest::newRow("one point at 108 ppi is a half") << 1 << 108 << -2 << 1;
    // A pixel is two points here: 3 points are 1.5 pixels, rounded to 2, and 2 pixels are 4
    // points. The size is not stored, so the 3 is lost.
    QTest::newRow("below 72 ppi a size need not read back") << 3 << 36 << -2 << 4;
    // 1610612735 * 96 / 72 = 2147483646.67 rounds to INT_MAX exactly. One point more gives
    // 2147483648, which no int holds, so the next row stays at the limit. The product has to be
    // worked out in a wider type.
    QTest::newRow("the largest size whose height fits") << 1610612735 << 96 << -INT_MAX << 1610612735;
    QTest::newRow("a size just too large saturates") << 1610612736 << 96 << -INT_MAX << 1610612735;
    QTest::newRow("the largest size saturates") << INT_MAX << 96 << -INT_MAX << 1610612735;
    // The positive side stops at INT_MAX. Read back, INT_MAX * 72 / 96 = 1610612735.25, so the
    // size is not the one that was set.
    QTest::newRow("the smallest size saturates") << INT_MIN << 96 << INT_MAX << -1610612735;
}

void tst_FontObject::sizeToHeight()
{
    QFETCH(int, points);
    QFETCH(int, pixelsPerInch);
    QFETCH(int, height);
    QFETCH(int, sizeReadBack);
    // Set before the object is made, because a FontObject takes the resolution when it is
    // constructed.
    platform::setScreenPixelsPerInchForTesting(pixelsPerInch);

    FontObject font;
    font.setSize(points);

    QCOMPARE(font.height(), height);
    QCOMPARE(font.size(), sizeReadBack);
}

void tst_FontObject::heightToSize_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("size");

    QTest::newRow("the window font's -11 px are 8 points") << -11 << 96 << 8;
    QTest::newRow("a cell height reads as a negative size") << 17 << 96 << -13;
    QTest::newRow("height 0 reads as size 0") << 0 << 96 << 0;
    QTest::newRow("-2 px are 1.5 points, rounded up") << -2 << 96 << 2;
    QTest::newRow("2 px are -1.5 points, rounded down") << 2 << 96 << -2;
    QTest::newRow("-6 px are 4.5 points, rounded up") << -6 << 96 << 5;
    QTest::newRow("-1 px are 0.75 points") << -1 << 96 << 1;
    QTest::newRow("-20 px at 120 ppi") << -20 << 120 << 12;
    // INT_MIN cannot be negated within an int. Worked out in a wider type, 2147483648 * 72 / 96 =
    // 1610612736 fits again, so nothing is cut here.
    QTest::newRow("the most negative height") << INT_MIN << 96 << 1610612736;
    // At 36 pixels per inch the points are twice the pixels, and twice INT_MAX does not fit.
    QTest::newRow("a huge height at a low resolution saturates") << -INT_MAX << 36 << INT_MAX;
}

void tst_FontObject::heightToSize()
{
    QFETCH(int, height);
    QFETCH(int, pixelsPerInch);
    QFETCH(int, size);
    platform::setScreenPixelsPerInchForTesting(pixelsPerInch);

    FontObject font;
    font.setHeight(height);

    QCOMPARE(font.size(), size);
}

void tst_FontObject::keepsThePixelsPerInchItWasMadeAt()
{
    platform::setScreenPixelsPerInchForTesting(120);
    FontObject font(u"DejaVu Sans"_s, -11);
    platform::setScreenPixelsPerInchForTesting(0);

    // The object still counts at 120: 12 * 120 / 72 = 20. Had it looked up the screen again, now
    // at 96, the height would be -16.
    font.setSize(12);

    QCOMPARE(font.pixelsPerInch(), 120);
    QCOMPARE(font.height(), -20);
    QCOMPARE(FontObject().pixelsPerInch(), 96);
}

void tst_FontObject::setNameKeepsNamesWholeAndIgnoresEmptyOnes()
{
    const QString longName = u"Noto Sans Inscriptional Parthian Extra Long"_s;
    FontObject font;

    font.setName(longName);
    QCOMPARE(font.name(), longName);
    // The name has 43 characters and must reach the QFont uncut, as the only family in its list.
    QCOMPARE(font.toQFont().families(), QStringList {longName});

    // An empty name changes nothing, so the font keeps the last name it was given.
    font.setName(QString());
    QCOMPARE(font.name(), longName);
}

void tst_FontObject::isDefaultFaceName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDefault");

    QTest::newRow("Default") << u"Default"_s << true;
    QTest::newRow("default in lower case") << u"default"_s << true;
    QTest::newRow("DEFAULT in upper case") << u"DEFAULT"_s << true;
    // True while no font of this name is installed; classicDialogFaceInstalledIsDrawnInItself
    // covers the other case. "Default" does not depend on the fonts.
    QTest::newRow("the classic dialog face, not installed") << u"MS Sans Serif"_s << true;
    QTest::newRow("the classic dialog face in lower case, not installed") << u"ms sans serif"_s << true;
    // Apart from letter case the name is compared exactly, with no trimming of blanks.
    QTest::newRow("a trailing blank makes another name") << u"Default "_s << false;
    QTest::newRow("a longer name") << u"DefaultX"_s << false;
    // The name asks for a particular family, even where that is the one the general font uses.
    QTest::newRow("the general font's own name") << u"Sans Serif"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_FontObject::isDefaultFaceName()
{
    QFETCH(QString, name);
    QFETCH(bool, isDefault);

    QCOMPARE(platform::isDefaultFaceName(name), isDefault);
}

// A name no face answers to is asked for by the family Qt would fall back to, so that the font
// drawn is the same; an installed name is kept as written.
void tst_FontObject::installedFamilyForDrawsWhatQtFallsBackTo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");

    QTest::newRow("installed") << u"DejaVu Sans"_s << u"DejaVu Sans"_s;
    // The name comes back as written, not in the font's own spelling, which is why the test
    // compares the family drawn with the case folded.
    QTest::newRow("installed, in another letter case") << u"dejavu sans"_s << u"dejavu sans"_s;
    QTest::newRow("Arial, not installed: its metric twin") << u"Arial"_s << u"Liberation Sans"_s;
    QTest::newRow("Courier New, not installed: its metric twin") << u"Courier New"_s << u"Liberation Mono"_s;
    // Qt lists these among its families, but finds the face for them by a search over every face;
    // which family it finds depends on the fonts installed (no family given: whatever Qt draws).
    QTest::newRow("Qt's name of the generic sans-serif family") << u"Sans Serif"_s << QString();
    QTest::newRow("Qt's name of the generic serif family") << u"Serif"_s << QString();
    QTest::newRow("Qt's name of the generic monospace family") << u"monospace"_s << QString();
}

void tst_FontObject::installedFamilyForDrawsWhatQtFallsBackTo()
{
    QFETCH(QString, name);
    QFETCH(QString, family);

    QFont asked;
    // setFamilies with one entry makes the request for exactly this name; what Qt then draws is
    // its own fallback.
    asked.setFamilies({name});
    const QString drawn = QFontInfo(asked).family();
    if (family.isNull()) {
        // A null family in the row means that Qt's answer is taken as the expected one. First it
        // must differ from the generic name, or the row would not show that the name was replaced.
        QVERIFY2(drawn.compare(name, Qt::CaseInsensitive) != 0, qPrintable(drawn));
        family = drawn;
    }
    QCOMPARE(platform::installedFamilyFor(name), family);
    QCOMPARE(drawn.toCaseFolded(), family.toCaseFolded());
}

// The general font and the fonts of kinds of control come to name the family they drew before,
// keeping every other attribute; a kind of control without a font of its own stays without one.
void tst_FontObject::applicationFontsNameTheFamiliesTheyDraw()
{
    // The application's fonts outlive this test, and others compare against QApplication::font(),
    // so the general font is put back at the end.
    const QFont savedGeneral = QApplication::font();
    QFont general(u"Sans Serif"_s, 9);
    QFont tipFont(u"Serif"_s, 11);
    tipFont.setItalic(true);
    QFont menuFont(u"DejaVu Sans Mono"_s, 10);
    menuFont.setBold(true);
    // The general font has to be set first: setting it without a class name drops the fonts set
    // for single widget classes.
    QApplication::setFont(general);
    QApplication::setFont(tipFont, "QTipLabel");
    QApplication::setFont(menuFont, "QMenu");
    // Takes what QFontInfo says is realised, not what the QFont asks for, so that the fonts can be
    // compared by how they are drawn after their family name has changed.
    const auto drawn = [](const QFont &font) {
        const QFontInfo info(font);
        return std::tuple(info.family(), info.pixelSize(), info.bold(), info.italic());
    };
    // Recorded before the call below, which replaces the application's fonts.
    const auto generalDrawn = drawn(general);
    const auto tipDrawn = drawn(tipFont);
    const auto menuDrawn = drawn(menuFont);

    platform::nameInstalledFamiliesInApplicationFonts();

    QCOMPARE(QApplication::font().family(), std::get<0>(generalDrawn));
    QCOMPARE(drawn(QApplication::font()), generalDrawn);
    // The size must stay in points. A font rebuilt from its realised pixels would draw the same
    // but report -1 here.
    QCOMPARE(QApplication::font().pointSize(), 9);
    QCOMPARE(QApplication::font("QTipLabel").family(), std::get<0>(tipDrawn));
    QCOMPARE(drawn(QApplication::font("QTipLabel")), tipDrawn);
    QCOMPARE(QApplication::font("QMenu").family(), u"DejaVu Sans Mono"_s);
    QCOMPARE(drawn(QApplication::font("QMenu")), menuDrawn);
    // isCopyOf holds for fonts that share their data, not for equal ones. A font set separately
    // for this class would fail, even one with the same attributes.
    QVERIFY(QApplication::font("QStatusBar").isCopyOf(QApplication::font()));
    // Setting the general font also clears the two class fonts set above.
    QApplication::setFont(savedGeneral);
}

// A negative height is the em itself; a positive one takes the largest em whose cell fits. Ascent
// and descent are rounded each on its own: DejaVu Sans at em 16 has 14.85 and 3.77, so 15 + 4 =
// 19.
void tst_FontObject::realisedHeight_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("cell");

    QTest::newRow("DejaVu Sans, 16 px characters") << u"DejaVu Sans"_s << -16 << 16 << 19;
    QTest::newRow("DejaVu Sans, 11 px characters") << u"DejaVu Sans"_s << -11 << 11 << 13;
    // An em of 10 has a cell of 9 + 2 = 11. An em of 11 already needs 13, as the row above shows,
    // so the cell stays one pixel short of the height asked for.
    QTest::newRow("DejaVu Sans, 12 px cells") << u"DejaVu Sans"_s << 12 << 10 << 11;
    // Windows metrics 2408 + 1858 per 1000 em: 85 px hold a 20 px em (48 + 37), where Qt's own
    // typographic ones (792 + 208) would take an em of 85.
    QTest::newRow("DejaVu Math TeX Gyre, 85 px cells") << u"DejaVu Math TeX Gyre"_s << 85 << 20 << 85;
    QTest::newRow("DejaVu Sans, 16 px cells") << u"DejaVu Sans"_s << 16 << 14 << 16;
    QTest::newRow("Liberation Sans, 16 px characters") << u"Liberation Sans"_s << -16 << 16 << 17;
    QTest::newRow("Liberation Sans, 16 px cells") << u"Liberation Sans"_s << 16 << 14 << 16;
    // At em 11 the cell is 10 + 2 = 12; at em 12 both values round up to 11 + 3 = 14. No em gives
    // 13, and the cell must not grow past the height.
    QTest::newRow("Liberation Sans, 13 px cells come out one smaller")
        << u"Liberation Sans"_s << 13 << 11 << 12;
    QTest::newRow("Liberation Sans, 24 px cells") << u"Liberation Sans"_s << 24 << 21 << 23;
    QTest::newRow("Liberation Sans, 32 px cells") << u"Liberation Sans"_s << 32 << 29 << 32;
}

void tst_FontObject::realisedHeight()
{
    QFETCH(QString, family);
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    QFETCH(int, cell);

    const QFont font = FontObject(family, height).toQFont();

    // The family is checked first, since the numbers that follow would mean nothing for a
    // substitute font.
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(font).pixelSize(), pixelSize);
    QCOMPARE(cellHeight(font), cell);
}

// Height 0 asks for no size of its own. The two fonts without usable metrics are here because a
// cell of nothing must not lead to a division by zero or to a size far off.
void tst_FontObject::heightZeroKeepsTheGeneralSize_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s;
    QTest::newRow("Liberation Sans") << u"Liberation Sans"_s;
    QTest::newRow("Default") << u"Default"_s;
    QTest::newRow("no Windows ascent and descent") << kNoWinFamily;
    QTest::newRow("no ascent and descent anywhere") << kNoMetricsFamily;
}

void tst_FontObject::heightZeroKeepsTheGeneralSize()
{
    QFETCH(QString, family);

    const QFont font = FontObject(family, 0).toQFont();

    // Pixel sizes are compared as realised, since the general font may have been given in points.
    QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
}

void tst_FontObject::positiveHeightTakesTheLargestFittingEm_data()
{
    // Uses the same families, so a row added there is tested for positive heights as well.
    heightZeroKeepsTheGeneralSize_data();
}

void tst_FontObject::positiveHeightTakesTheLargestFittingEm()
{
    QFETCH(QString, family);

    for (int cell = 4; cell <= 120; ++cell) {
        const QFont font = FontObject(family, cell).toQFont();
        const int em = QFontInfo(font).pixelSize();
        const QByteArray where = "cell " + QByteArray::number(cell) + ", em " + QByteArray::number(em);
        // The cell may be larger than asked for in one case: the em is down to 1 pixel and cannot
        // shrink further.
        QVERIFY2(cellHeight(font) <= cell || em == 1, where);
        // With one pixel more the cell has to be too tall, which proves the em to be the largest
        // that fits. Without this check an em of 1 would pass for each height.
        QVERIFY2(cellHeight(withPixelSize(font, em + 1)) > cell, where);
    }
}

void tst_FontObject::defaultFaceIsTheGeneralFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Default") << u"Default"_s;
    QTest::newRow("DEFAULT") << u"DEFAULT"_s;
    QTest::newRow("the classic dialog face") << u"ms sans serif"_s;
    // An empty family in a request could match whichever font comes first, so it is replaced
    // before Qt sees it.
    QTest::newRow("an empty name never picks the first family there is") << QString();
}

void tst_FontObject::defaultFaceIsTheGeneralFont()
{
    QFETCH(QString, name);

    const QFont font = FontObject(name, -20).toQFont();

    // The list of families is looked at as well as the result, because an empty entry could still
    // be drawn in the general font by chance.
    QVERIFY(!font.families().contains(QString()));
    QVERIFY(!font.family().isEmpty());
    QCOMPARE(QFontInfo(font).family(), QFontInfo(QApplication::font()).family());
    QCOMPARE(QFontInfo(font).pixelSize(), 20);
}

void tst_FontObject::noFallbackToOtherFonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s;
    QTest::newRow("Liberation Sans") << u"Liberation Sans"_s;
}

void tst_FontObject::noFallbackToOtherFonts()
{
    QFETCH(QString, family);
    const QFont font = FontObject(family, -24).toQFont();

    // Neither family has Han characters; the family's own missing glyph shows instead.
    const QGlyphRun run = singleRun(u"\u4E2D"_s, font);
    // Glyph 0 is the one a font shows for a character it lacks.
    QCOMPARE(run.glyphIndexes(), QList<quint32> {0});
    // Glyph 0 exists in other fonts too. The same character map shows that this one comes from the
    // family asked for.
    QCOMPARE(run.rawFont().fontTable("cmap"), QRawFont::fromFont(font).fontTable("cmap"));
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
}

void tst_FontObject::styleFlags_data()
{
    QTest::addColumn<FontStyles>("style");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");

    QTest::newRow("regular") << FontStyles() << false << false << false << false;
    QTest::newRow("bold") << FontStyles(FontStyle::Bold) << true << false << false << false;
    QTest::newRow("italic") << FontStyles(FontStyle::Italic) << false << true << false << false;
    QTest::newRow("underline") << FontStyles(FontStyle::Underline) << false << false << true << false;
    QTest::newRow("strike-out") << FontStyles(FontStyle::StrikeOut) << false << false << false << true;
    QTest::newRow("bold italic") << (FontStyle::Bold | FontStyle::Italic) << true << true << false << false;
    QTest::newRow("all four") << (FontStyle::Bold | FontStyle::Italic | FontStyle::Underline
        | FontStyle::StrikeOut)
                              << true << true << true << true;
}

void tst_FontObject::styleFlags()
{
    QFETCH(FontStyles, style);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    // The realised face must be able to be italic: DejaVu Sans's oblique faces.
    if (!QFontDatabase::styles(u"DejaVu Sans"_s).contains(u"Oblique"_s))
        QSKIP("DejaVu Sans has no oblique face here (fonts-dejavu-extra)");

    const QFont font = FontObject(u"DejaVu Sans"_s, -16, style).toQFont();

    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.strikeOut(), strikeOut);
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
    // The QFont tells what was asked for and QFontInfo which face was found. Both are checked,
    // since a request for bold can be right and still end in a regular face.
    const QFontInfo info(font);
    QCOMPARE(info.family(), u"DejaVu Sans"_s);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.italic(), italic);
}

void tst_FontObject::hugeHeightsAreCapped_data()
{
    QTest::addColumn<int>("height");
    // 99999 points at 96 pixels per inch: 99999 * 96 / 72 = 133332.
    QTest::newRow("size 99999") << -133332;
    QTest::newRow("a cell of 99999 px") << 99999;
    QTest::newRow("the largest character height") << -INT_MAX;
    // The em is the height with its sign turned, and for INT_MIN that does not fit an int, so the
    // limit has to be applied before or without negating.
    QTest::newRow("the most negative height") << INT_MIN;
    QTest::newRow("the largest cell height") << INT_MAX;
}

void tst_FontObject::hugeHeightsAreCapped()
{
    QFETCH(int, height);
    const FontObject object(u"DejaVu Sans"_s, height);

    const QFont font = object.toQFont();

    // The size is one the font engine takes and measures without overflow, and a large one.
    QVERIFY(font.pixelSize() >= 1000);
    // The engine must realise the size unchanged; a difference would mean that a further limit
    // applies behind this one.
    QCOMPARE(QFontInfo(font).pixelSize(), font.pixelSize());
    // For DejaVu Sans the cell is taller than the em, so a smaller or negative value points to an
    // overflow in the metrics.
    QVERIFY(cellHeight(font) >= font.pixelSize());
    // The limit belongs to toQFont. The object keeps the height it was given, so reading it back
    // returns what was set.
    QCOMPARE(object.height(), height);
}

void tst_FontObject::fontWithoutMetricsAtAnySize_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    // Two fonts with five sizes each. At 96 pixels per inch -50 points are a cell of 67 pixels, -1
    // a cell of 1, and 400 an em of 533.
    for (const QString &family : {kNoWinFamily, kNoMetricsFamily}) {
        for (const int points : {-50, -1, 0, 1, 400})
            QTest::addRow("%s, %d points", qPrintable(family), points) << family << points;
    }
}

// A font whose metrics give no cell still has one at every size, negative sizes (cell heights)
// among them: the one its other metrics give, never an em at the largest size drawn. The font
// without Windows metrics is DejaVu Sans with its other metrics: it takes DejaVu Sans's em.
void tst_FontObject::fontWithoutMetricsAtAnySize()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    // The object starts at height 0, and withSize returns one with the height that the points
    // give.
    const FontObject font = FontObject(family, 0).withSize(points);

    const QFont qfont = font.toQFont();

    QCOMPARE(QFontInfo(qfont).family(), family);
    const int em = QFontInfo(qfont).pixelSize();
    // A negative height needs no metrics: the em is the height without its sign, also for a font
    // that has none to offer.
    if (font.height() < 0) QCOMPARE(em, -font.height());
    if (font.height() > 0) {
        // A cell of 0 would fit any height, and the search for the largest em would then find no
        // end before the limit.
        QVERIFY(cellHeight(qfont) > 0);
        // The em of 1 is let through for the same reason as in
        // positiveHeightTakesTheLargestFittingEm; a cell of 1 pixel is the case that can need it.
        QVERIFY(cellHeight(qfont) <= font.height() || em == 1);
        QVERIFY(cellHeight(withPixelSize(qfont, em + 1)) > font.height());
    }
    if (family == kNoWinFamily) {
        const QFont dejaVu = FontObject(u"DejaVu Sans"_s, 0).withSize(points).toQFont();
        QCOMPARE(em, QFontInfo(dejaVu).pixelSize());
        // Compared at equal ems, so the ascent and descent taken from the other table must be the
        // same, not just their sum.
        QCOMPARE(platform::windowsMetrics(qfont), platform::windowsMetrics(dejaVu));
    }
}

// Each value is the font's number times the em over its units per em, rounded alone. For DejaVu
// Sans at 20 that is 1901 * 20 / 2048 = 18.56, so 19, and 483 * 20 / 2048 = 4.72, so 5.
void tst_FontObject::windowsMetrics_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("em");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("descent");
    QTest::addColumn<bool>("likeQt"); // whether Qt's own metrics agree (no USE_TYPO_METRICS)

    // usWinAscent 2408, usWinDescent 1858 per 1000; USE_TYPO_METRICS with 792 and 208.
    // clang-format off
    QTest::newRow("DejaVu Math TeX Gyre at 20 px") << u"DejaVu Math TeX Gyre"_s << 20 << 48 << 37 << false;
    // 240.8 and 185.8 round up to 241 and 186. The larger size shows that the values are taken
    // from the table anew and not scaled up from those at 20 pixels, which would give 240 and 185.
    QTest::newRow("DejaVu Math TeX Gyre at 100 px") << u"DejaVu Math TeX Gyre"_s << 100 << 241 << 186 << false;
    // 1901 and 483 per 2048, no USE_TYPO_METRICS.
    QTest::newRow("DejaVu Sans at 20 px") << u"DejaVu Sans"_s << 20 << 19 << 5 << true;
    // 1854 and 434 per 2048.
    QTest::newRow("Liberation Sans at 16 px") << u"Liberation Sans"_s << 16 << 14 << 3 << true;
    // Windows values 0: hhea's 1901 and 483 per 2048, as Qt's own.
    QTest::newRow("no Windows ascent and descent, at 20 px") << kNoWinFamily << 20 << 19 << 5 << true;
    // Every ascent and descent 0: the outlines' extent in head, 1520 and 362 per 2048.
    QTest::newRow("no ascent and descent anywhere, at 20 px") << kNoMetricsFamily << 20 << 15 << 4 << false;
    // clang-format on
}

void tst_FontObject::windowsMetrics()
{
    QFETCH(QString, family);
    QFETCH(int, em);
    QFETCH(int, ascent);
    QFETCH(int, descent);
    QFETCH(bool, likeQt);
    // The negative height fixes the em, so the metrics under test play no part in choosing the
    // size they are measured at.
    const QFont font = FontObject(family, -em).toQFont();
    QCOMPARE(QFontInfo(font).family(), family);

    const platform::CellMetrics metrics = platform::windowsMetrics(font);

    QCOMPARE(metrics.ascent, ascent);
    QCOMPARE(metrics.descent, descent);
    const QFontMetrics qtMetrics(font);
    // The rows with false matter as much as the others: there Qt's numbers must differ, so code
    // that simply returned Qt's ascent and descent would fail.
    QCOMPARE(qtMetrics.ascent() == ascent && qtMetrics.descent() == descent, likeQt);
}

void tst_FontObject::classicDialogFaceInstalledIsDrawnInItself()
{
    // The starting point has to be a system without this font, or the two halves of the test would
    // show the same thing.
    QVERIFY(platform::isDefaultFaceName(kMsSansFamily));
    const QString general = QFontInfo(QApplication::font()).family();
    QCOMPARE(QFontInfo(FontObject(kMsSansFamily, -16).toQFont()).family(), general);

    const int id = QFontDatabase::addApplicationFont(QStringLiteral(TEST_MSSANS_FONT));
    QVERIFY(id >= 0);
    // The results are stored and checked after the font is removed. A check that failed here would
    // leave the function with the font still registered, and later tests would find it.
    const bool installedIsNotDefault = !platform::isDefaultFaceName(kMsSansFamily)
        && !platform::isDefaultFaceName(u"ms sans serif"_s) && platform::isDefaultFaceName(u"Default"_s);
    const QString installed = QFontInfo(FontObject(kMsSansFamily, -16).toQFont()).family();
    QFontDatabase::removeApplicationFont(id);

    QVERIFY(installedIsNotDefault);
    QCOMPARE(installed, kMsSansFamily);
    // The name is a default one again, so the answer follows the fonts present and is not
    // remembered from an earlier call.
    QVERIFY(platform::isDefaultFaceName(kMsSansFamily));
}

// In a font's character map (3,0) means the Windows platform with the symbol encoding. SymbolTable
// stands for such fonts, ByteEncoded for those whose glyphs are reached by the byte itself, and
// CodePage for text fonts, whose bytes first go through the ANSI code page.
void tst_FontObject::byteDrawing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<FontStyles>("style");
    QTest::addColumn<platform::ByteDrawing>("drawing");
    QTest::addColumn<bool>("needsUrw"); // a family of fonts-urw-base35

    using platform::ByteDrawing;
    // clang-format off
    QTest::newRow("a font with a (3,0) table") << kSymbolFamily << FontStyles() << ByteDrawing::SymbolTable << false;
    // Asking for a weight must not change the answer, which depends on the font's tables.
    QTest::newRow("a (3,0) font asked for in bold")
        << kSymbolFamily << FontStyles(FontStyle::Bold) << ByteDrawing::SymbolTable << false;
    QTest::newRow("a byte-encoded font") << kBytesFamily << FontStyles() << ByteDrawing::ByteEncoded << false;
    // U+00AD lies in the range of single bytes, but having a glyph there does not make a text font
    // byte-encoded.
    QTest::newRow("a Latin-1 text font with a soft hyphen")
        << kLatin1Family << FontStyles() << ByteDrawing::CodePage << false;
    QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s << FontStyles() << ByteDrawing::CodePage << false;
    QTest::newRow("Liberation Sans") << u"Liberation Sans"_s << FontStyles() << ByteDrawing::CodePage << false;
    QTest::newRow("Default") << u"Default"_s << FontStyles() << ByteDrawing::CodePage << false;
    QTest::newRow("Standard Symbols PS (OpenType)")
        << u"Standard Symbols PS"_s << FontStyles() << ByteDrawing::ByteEncoded << true;
    // With no cmap table to read, the kind has to be found in another way.
    QTest::newRow("D050000L (Type 1, no cmap table)")
        << u"D050000L"_s << FontStyles() << ByteDrawing::ByteEncoded << true;
    QTest::newRow("C059, a text font of the same set") << u"C059"_s << FontStyles() << ByteDrawing::CodePage << true;
    // clang-format on
}

void tst_FontObject::byteDrawing()
{
    QFETCH(QString, family);
    QFETCH(FontStyles, style);
    QFETCH(platform::ByteDrawing, drawing);
    QFETCH(bool, needsUrw);
    // A missing package skips the row. Without this the name would be drawn in a substitute, and
    // the row would test that font.
    if (needsUrw && !QFontDatabase::hasFamily(family))
        QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");

    QCOMPARE(FontObject(family, -16, style).byteDrawing(), drawing);
}

void tst_FontObject::byteDrawingFollowsTheFontDatabase()
{
    // One object is used throughout, so an answer remembered inside it would be caught when the
    // fonts change.
    const FontObject font(kSymbolFamily, -16);
    QCOMPARE(font.byteDrawing(), platform::ByteDrawing::SymbolTable);

    QVERIFY(QFontDatabase::removeApplicationFont(m_symbolFontId));
    // Set before the next check: if that fails, cleanup sees the -1 and registers the font again
    // for the tests that follow.
    m_symbolFontId = -1;
    // The name has not changed, but it is now drawn in some other font, whose text goes through
    // the code page.
    QVERIFY(!font.isDrawnByByte());

    m_symbolFontId = QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT));
    QVERIFY(m_symbolFontId >= 0);
    QCOMPARE(font.byteDrawing(), platform::ByteDrawing::SymbolTable);
}

void tst_FontObject::displayedBytesGoBack_data()
{
    QTest::addColumn<platform::ByteDrawing>("drawing");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");

    using platform::ByteDrawing;
    // clang-format off
    QTest::newRow("code page 1251") << ByteDrawing::CodePage << 1251 << u"Про\n\u00AD"_s << "\xCF\xF0\xEE\n\xAD"_ba;
    // The byte is the character less 0xF000: U+F0CF gives 0xCF. The line break stays itself on
    // both ways. The code page 1251 plays no part, or 0xCF would be a Cyrillic letter.
    QTest::newRow("a (3,0) table") << ByteDrawing::SymbolTable << 1251 << u"\uF041\n\uF0CF\uF0AD"_s
                                   << "A\n\xCF\xAD"_ba;
    // Even a plain A has no byte here: the byte 0x41 is shown as U+F041, not as U+0041. Each such
    // character becomes one question mark.
    QTest::newRow("a (3,0) table: a character no byte shows")
        << ByteDrawing::SymbolTable << 1252 << u"A\u0410"_s << "??"_ba;
    // Byte and character have the same number, so 0x80 is the control character U+0080 and not the
    // euro sign.
    QTest::newRow("byte-encoded") << ByteDrawing::ByteEncoded << 1251 << u"A\n\u00CF\u0080\u00AD"_s
                                  << "A\n\xCF\x80\xAD"_ba;
    QTest::newRow("byte-encoded: a character no byte shows")
        << ByteDrawing::ByteEncoded << 1251 << u"\u0410\uF041"_s << "??"_ba;
    // clang-format on
}

void tst_FontObject::displayedBytesGoBack()
{
    QFETCH(platform::ByteDrawing, drawing);
    QFETCH(int, codePage);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    platform::setAnsiCodePageForTesting(codePage);

    QCOMPARE(platform::displayedBytes(shown, drawing), bytes);
    // A question mark stands for a character that was lost, so those rows cannot be turned back.
    // The others must give the text they came from.
    if (!bytes.contains('?')) QCOMPARE(platform::displayText(bytes, drawing), shown);
}

// The texts hold characters that Unicode treats as invisible or as controls, which a text layout
// may leave out even where the font has a glyph for them. The last column records whether it does
// so with this font.
void tst_FontObject::glyphRunHidesNothing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("layoutHides"); // whether a text layout drops or blanks a character here

    QTest::newRow("soft hyphen, DejaVu Sans") << u"DejaVu Sans"_s << u"A\u00ADB"_s << true;
    QTest::newRow("direction marks and joiners, DejaVu Sans")
        << u"DejaVu Sans"_s << u"\u200E\u200F\u200C\u200D"_s << true;
    QTest::newRow("soft hyphen, a Latin-1 text font") << kLatin1Family << u"A\u00AD"_s << false;
    QTest::newRow("soft hyphen's byte, a byte-encoded font") << kBytesFamily << u"\u00AD\u0080"_s << true;
}

void tst_FontObject::glyphRunHidesNothing()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(bool, layoutHides);
    const QFont font = FontObject(family, -20).toQFont();
    // The raw font maps characters to glyphs without any shaping, so it gives the plain sequence
    // that the run is compared with.
    const QRawFont raw = QRawFont::fromFont(font);

    const QGlyphRun run = platform::glyphRunOf(text, font);

    // One glyph per character, each the font's own (its missing glyph where it has none), side by side.
    QCOMPARE(run.glyphIndexes(), raw.glyphIndexesForString(text));
    QCOMPARE(run.positions().size(), text.size());
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(run.glyphIndexes());
    for (qsizetype i = 1; i < text.size(); ++i)
        QCOMPARE(run.positions()[i].x(), run.positions()[i - 1].x() + advances[i - 1].x());
    // The layout a QPainter::drawText would use.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> laidOut;
    for (const QGlyphRun &r : layout.glyphRuns())
        laidOut += r.glyphIndexes();
    // The rows with true show that the layout really loses something, so the run is not just the
    // layout's result by another way. In the row with false the two agree.
    QCOMPARE(laidOut != run.glyphIndexes(), layoutHides);
}

void tst_FontObject::displayChar_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QChar>("shown");

    // The character is 0xF000 plus the byte: 0xF000 + 0x41 = 0xF041.
    QTest::newRow("a symbol font shows A's byte at U+F041") << kSymbolFamily << 1252 << 0x41 << QChar(0xF041);
    QTest::newRow("a symbol font shows a high byte at U+F0E9")
        << kSymbolFamily << 1251 << 0xE9 << QChar(0xF0E9);
    QTest::newRow("a symbol font shows the space at U+F020")
        << kSymbolFamily << 1252 << 0x20 << QChar(0xF020);
    // Under 1252 this byte is the euro sign, so a result of U+20AC would show that the code page
    // was used after all.
    QTest::newRow("a symbol font bypasses the code page") << kSymbolFamily << 1252 << 0x80 << QChar(0xF080);
    QTest::newRow("a text font shows the code page's euro")
        << u"DejaVu Sans"_s << 1252 << 0x80 << QChar(0x20AC);
    QTest::newRow("a text font under 1252") << u"DejaVu Sans"_s << 1252 << 0xE9 << QChar(0x00E9);
    // The same byte as in the row above with another code page gives another letter, so the code
    // page set for the test is really looked at.
    QTest::newRow("a text font under 1251") << u"DejaVu Sans"_s << 1251 << 0xE9 << QChar(0x0439);
    QTest::newRow("the default face under 1253") << u"Default"_s << 1253 << 0xE1 << QChar(0x03B1);
}

void tst_FontObject::displayChar()
{
    QFETCH(QString, family);
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QChar, shown);
    platform::setAnsiCodePageForTesting(codePage);

    // The code is kept as an int in the table and narrowed to uchar, so that bytes from 0x80 up
    // stay positive.
    QCOMPARE(platform::displayChar(uchar(code), FontObject(family, -16)), shown);
}

void tst_FontObject::displayText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a symbol font shows every byte at U+F000 up")
        << kSymbolFamily << 1251 << "AB\xE9"_ba << u"\uF041\uF042\uF0E9"_s;
    // Moved up to U+F00D, U+F00A and U+F009 they would no longer break lines or align text, so
    // these three keep their own codes while the letters around them move.
    QTest::newRow("line breaks and tabs stay themselves in a symbol font")
        << kSymbolFamily << 1252 << "A\r\nB\tC"_ba << u"\uF041\r\n\uF042\t\uF043"_s;
    // Six bytes give six characters, each looked up in 1251; 0xCF is the first letter.
    QTest::newRow("a text font goes through the code page")
        << u"DejaVu Sans"_s << 1251 << "\xCF\xF0\xEE\xF1\xF2\xEE"_ba << u"Просто"_s;
    QTest::newRow("empty") << kSymbolFamily << 1252 << QByteArray() << QString();
}

void tst_FontObject::displayText()
{
    QFETCH(QString, family);
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    platform::setAnsiCodePageForTesting(codePage);

    QCOMPARE(platform::displayText(bytes, FontObject(family, -16)), shown);
}

// The rows follow a byte to the outline drawn. In this font 0xE9 holds an omega, which no code
// page would give, so the glyph must come from the font's own table. A null outline marks a byte
// the font lacks.
void tst_FontObject::symbolBytesDrawTheFontsOwnGlyphs_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outlineOf"); // the DejaVu Sans character the byte's glyph was made from

    QTest::newRow("byte 0x41 draws the A outline") << 0x41 << u"A"_s;
    QTest::newRow("byte 0x42 draws the B outline") << 0x42 << u"B"_s;
    QTest::newRow("byte 0xE9 draws the omega outline") << 0xE9 << u"\u03A9"_s;
    QTest::newRow("byte 0x5A is not in the font: its missing glyph") << 0x5A << QString();
    QTest::newRow("byte 0x80 is not in the font: its missing glyph") << 0x80 << QString();
}

void tst_FontObject::symbolBytesDrawTheFontsOwnGlyphs()
{
    QFETCH(int, code);
    QFETCH(QString, outlineOf);
    platform::setAnsiCodePageForTesting(1252);
    const FontObject object(kSymbolFamily, -40);
    const QFont font = object.toQFont();
    // Opened from the file, past the font database, at 40 pixels as the height of -40 gives. It
    // serves as the reference for which font was used.
    const QRawFont symbolFont(QStringLiteral(TEST_SYMBOL_FONT), 40);
    QVERIFY(symbolFont.isValid());

    const QGlyphRun run = singleRun(QString(platform::displayChar(uchar(code), object)), font);

    QCOMPARE(run.glyphIndexes().size(), 1);
    // A glyph number means something within its own font alone, so the run must come from the
    // symbol font before the number is looked up there.
    QCOMPARE(run.rawFont().fontTable("cmap"), symbolFont.fontTable("cmap"));
    const quint32 glyph = run.glyphIndexes().first();
    if (outlineOf.isEmpty()) {
        QCOMPARE(glyph, 0u);
        // The missing glyph was made from no DejaVu Sans character, so there is no outline to
        // compare.
        return;
    }
    // The opposite case: a byte the font has must not end at the missing glyph.
    QVERIFY(glyph != 0);
    QFont dejaVu = FontObject(u"DejaVu Sans"_s, -40).toQFont();
    const QRawFont dejaVuFont = QRawFont::fromFont(dejaVu);
    const QList<quint32> dejaVuGlyphs = dejaVuFont.glyphIndexesForString(outlineOf);
    QCOMPARE(dejaVuGlyphs.size(), 1);
    // Both outlines are taken at 40 pixels, so their bounds can be compared directly. Half a pixel
    // of tolerance allows for rounding when the outlines were scaled.
    const QRectF drawn = symbolFont.pathForGlyph(glyph).boundingRect();
    const QRectF expected = dejaVuFont.pathForGlyph(dejaVuGlyphs.first()).boundingRect();
    // Two empty rectangles would agree within the tolerance, so an empty one is ruled out first.
    QVERIFY2(!drawn.isEmpty(), "the glyph has no outline");
    QVERIFY2(qAbs(drawn.left() - expected.left()) < 0.5 && qAbs(drawn.top() - expected.top()) < 0.5
            && qAbs(drawn.width() - expected.width()) < 0.5 && qAbs(drawn.height() - expected.height()) < 0.5,
        "the glyph is not the outline it was made from");
}

QTEST_MAIN(tst_FontObject)
#include "tst_fontobject.moc"
