/*
 * Checks the drawn icons by reading their pixels: transparent ground, expected colours, sharp
 * detail at each device pixel ratio, and enough contrast on light and dark palettes. Pictures
 * become ARGB32 images through imageOf, and isInk sorts pixels into colour classes by range, so
 * that smoothing doesn't upset a count. Areas are given in the design's 16 x 16 or 32 x 32 units
 * and scaled by the ratio before pixels are read. Comparisons of whole images rely on one drawing
 * giving the same pixels each time. The test that changes the application's palette puts it back
 * for those after it.
 */
#include "resources/icons.h"

#include <QApplication>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Colour classes, not exact values, and they overlap: a pixel of (64, 64, 64) counts as Dark and
// as Grey, one of (20, 20, 20) as Black and as Dark.
enum class Ink { Black, Dark, White, Grey, Blue, Green, Red, Yellow };

bool isInk(QRgb pixel, Ink ink)
{
    // A pixel less than half covered is no ink of any kind, so faint smoothed edges drop out of
    // the counts.
    if (qAlpha(pixel) < 128) return false;
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const bool neutral = qAbs(r - g) < 24 && qAbs(g - b) < 24;
    switch (ink) {
    case Ink::Black:
        return r < 60 && g < 60 && b < 60;
    case Ink::Dark:
        return neutral && r < 100;
    case Ink::White:
        return r > 230 && g > 230 && b > 230;
    case Ink::Grey:
        // Stops at 215, short of White's 230, so that pixels between the two count as neither.
        return neutral && r >= 60 && r <= 215;
    case Ink::Blue:
        return b > 110 && r < 80 && g < 80;
    case Ink::Green:
        return g > 90 && r < 80 && b < 80;
    case Ink::Red:
        return r > 150 && g < 80 && b < 80;
    case Ink::Yellow:
        return r > 180 && g > 180 && b < 100;
    }
    return false;
}

// One format for every image: comparing two images needs equal formats, and ARGB32 keeps colour
// unmultiplied by alpha, so a smoothed black edge still reads as black.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The rows (or columns) of the area, given in the design's 16 x 16 pixels, that are wholly one
// colour in a picture drawn at the ratio: as device pixel positions.
QList<int> fullLines(
    const QImage &image, qreal ratio, const QRect &area, Qt::Orientation orientation, QRgb colour)
{
    // Maps a design coordinate to the device pixel where it begins: at ratio 1.5, design row 7
    // gives 10.5 and so device row 11.
    const auto device = [ratio](int design) { return qRound(design * ratio); };
    const bool rows = orientation == Qt::Horizontal;
    const int lineFirst = device(rows ? area.top() : area.left());
    // QRect's bottom() and right() are the last pixel inside, so 1 is added for the open end
    // before scaling. Rows 5 to 9 at ratio 1.5 give device rows 8 to 14.
    const int lineEnd = device(rows ? area.bottom() + 1 : area.right() + 1);
    const int spanFirst = device(rows ? area.left() : area.top());
    const int spanEnd = device(rows ? area.right() + 1 : area.bottom() + 1);
    QList<int> lines;
    for (int line = lineFirst; line < lineEnd; ++line) {
        bool full = true;
        // The colours passed in come from qRgb and are opaque, so one blended or half transparent
        // pixel disqualifies the line.
        for (int i = spanFirst; i < spanEnd && full; ++i)
            full = image.pixel(rows ? QPoint(i, line) : QPoint(line, i)) == colour;
        if (full) lines << line;
    }
    return lines;
}

// How many pixels of two pictures of one size differ clearly.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The largest difference among the four channels decides, alpha included, so that ink
            // against transparent ground counts even where the colour values agree. A difference
            // of 48 or less passes as smoothing.
            count += qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                         qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))))
                > 48;
        }
    }
    return count;
}

int inkCount(const QImage &image, const QRect &area, Ink ink)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isInk(image.pixel(x, y), ink);
    return count;
}

// A palette as a desktop theme gives it: ground, text and buttons.
QPalette themePalette(const char *window, const char *text, const char *button)
{
    // This QPalette constructor derives the remaining roles, such as the light and dark shades,
    // from the button and window colours; the loop then replaces the text roles it chose.
    const QPalette base {QColor(QLatin1String(button)), QColor(QLatin1String(window))};
    QPalette palette = base;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(QLatin1String(text)));
    return palette;
}

// Light and dark palettes of the desktops' themes (Adwaita through Qt's GTK theme, Breeze) and
// their extremes.
QList<std::pair<const char *, QPalette>> lightPalettes()
{
    // The style's own palette, not the application's current one, so it stays the same while a
    // test changes the latter.
    return {{"Qt's own", QApplication::style()->standardPalette()},
        {"Adwaita", themePalette("#f6f5f4", "#2e3436", "#f6f5f4")},
        {"Breeze", themePalette("#eff0f1", "#232627", "#fcfcfc")},
        {"white", themePalette("white", "black", "white")}};
}

// iconsFollowTheApplicationPalette takes the first entry, so the first must stay a dark palette on
// which the letters change.
QList<std::pair<const char *, QPalette>> darkPalettes()
{
    return {{"Adwaita dark", themePalette("#353535", "#eeeeec", "#2d2d2d")},
        {"Breeze dark", themePalette("#31363b", "#eff0f1", "#31363b")},
        {"black", themePalette("black", "white", "black")}};
}

} // namespace

// Makes Ink known to the meta-type system, which addColumn and QFETCH use; the macro must stand
// outside the namespace.
Q_DECLARE_METATYPE(Ink)

class tst_Icons : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreSixteenSquareOnTransparentGround();
    void boldPicturesAreTheSame();
    void otherPicturesDiffer();
    void letterPicturesAreBlack_data();
    void letterPicturesAreBlack();
    void picturesHaveTheirInks_data();
    void picturesHaveTheirInks();
    void programIconHasItsLetters_data();
    void programIconHasItsLetters();
    void windowIconIsDrawnAtEverySize_data();
    void windowIconIsDrawnAtEverySize();
    void scalableIconIsTheDrawing();
    void iconsAreDrawnAtTheAskedRatio_data();
    void iconsAreDrawnAtTheAskedRatio();
    void linesStayOneDevicePixel_data();
    void linesStayOneDevicePixel();
    void shapesHaveDeviceDetail_data();
    void shapesHaveDeviceDetail();
    void unknownIndexGivesNothing();
    void contrastRatioIsWcags_data();
    void contrastRatioIsWcags();
    void picturesReadOnEveryPalette_data();
    void picturesReadOnEveryPalette();
    void lightPalettesKeepTheDesign_data();
    void lightPalettesKeepTheDesign();
    void iconsFollowTheApplicationPalette();
};

static void initMain()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void tst_Icons::picturesAreSixteenSquareOnTransparentGround()
{
    for (int index = 0; index < 10; ++index) {
        const QImage image = imageOf(resources::imageListPicture(index));
        QCOMPARE(image.size(), QSize(16, 16));
        // The top left corner stands for the ground: no picture draws there, so it must be fully
        // transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(resources::imageListIcon(index).availableSizes().contains(QSize(16, 16)));
    }
    const QImage icon = imageOf(resources::programIcon());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(31, 31)), 0);
}

void tst_Icons::boldPicturesAreTheSame()
{
    QCOMPARE(imageOf(resources::imageListPicture(0)), imageOf(resources::imageListPicture(2)));
}

void tst_Icons::otherPicturesDiffer()
{
    // Starts at 1 because picture 0 repeats picture 2. Each pair is compared once: 9 pictures give
    // 36 comparisons.
    for (int a = 1; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) {
            QVERIFY2(imageOf(resources::imageListPicture(a)) != imageOf(resources::imageListPicture(b)),
                qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
        }
    }
}

void tst_Icons::letterPicturesAreBlack_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("bold B") << 2;
    QTest::newRow("slanted I") << 1;
    QTest::newRow("underlined U") << 4;
    QTest::newRow("struck ABC") << 5;
}

void tst_Icons::letterPicturesAreBlack()
{
    QFETCH(int, index);
    const QImage image = imageOf(resources::imageListPicture(index));
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only wholly clear pixels are passed over. Smoothing may change a pixel's alpha but
            // not its colour, so even a faint edge pixel must be black.
            if (qAlpha(pixel) == 0) continue;
            ++ink;
            QVERIFY2(qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60,
                qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Without this an empty picture would pass, as the loop would have found nothing to check.
    QVERIFY(ink >= 20);
}

// Bounds on the number of pixels of an ink in an area. Equal bounds ask for an exact count, 0 and
// 0 for none, and 256, all of a 16 x 16 picture, sets no upper limit.
void tst_Icons::picturesHaveTheirInks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");
    const QRect top(0, 0, 16, 4), bottom(0, 13, 16, 3), whole(0, 0, 16, 16);
    QTest::newRow("the underline runs along the foot of the U")
        << 4 << QRect(3, 13, 10, 1) << Ink::Black << 10 << 10;
    QTest::newRow("the U stands clear of its underline") << 4 << QRect(0, 12, 16, 1) << Ink::Black << 0 << 0;
    QTest::newRow("the strike runs through all of ABC") << 5 << QRect(0, 7, 16, 1) << Ink::Black << 16 << 16;
    QTest::newRow("the exit sign is green, above the door") << 3 << top << Ink::Green << 8 << 21;
    QTest::newRow("the door frame is blue") << 3 << QRect(0, 4, 16, 10) << Ink::Blue << 20 << 256;
    QTest::newRow("no frame above the door") << 3 << top << Ink::Blue << 0 << 0;
    QTest::newRow("the floor is grey") << 3 << bottom << Ink::Grey << 16 << 48;
    QTest::newRow("the information mark is yellow") << 6 << whole << Ink::Yellow << 12 << 256;
    QTest::newRow("the information mark has a black outline") << 6 << whole << Ink::Black << 12 << 256;
    QTest::newRow("the information mark has a grey shadow") << 6 << whole << Ink::Grey << 6 << 256;
    QTest::newRow("the table's header row is red") << 7 << QRect(0, 0, 16, 5) << Ink::Red << 12 << 256;
    QTest::newRow("the table's body has no red") << 7 << QRect(0, 6, 16, 10) << Ink::Red << 0 << 0;
    QTest::newRow("the table's cells are white") << 7 << QRect(0, 6, 16, 10) << Ink::White << 12 << 256;
    QTest::newRow("the table has dark grid lines") << 7 << whole << Ink::Dark << 30 << 256;
    QTest::newRow("the cell is white") << 8 << QRect(2, 2, 7, 7) << Ink::White << 49 << 49;
    // Of the 9 pixels along the edge, alternating dots fill 4 or 5; a solid border would give 9
    // and fail.
    QTest::newRow("the cell's border is dotted black") << 8 << QRect(1, 1, 9, 1) << Ink::Black << 4 << 6;
    QTest::newRow("a blue arrow lies right of the cell") << 8 << QRect(10, 0, 6, 10) << Ink::Blue << 10 << 60;
    QTest::newRow("a blue arrow lies below the cell") << 8 << QRect(0, 10, 10, 6) << Ink::Blue << 10 << 60;
    QTest::newRow("no arrow lies in the corner") << 8 << QRect(10, 10, 6, 6) << Ink::Blue << 0 << 0;
    QTest::newRow("the page bears blue lines") << 9 << whole << Ink::Blue << 20 << 80;
    QTest::newRow("the page is white") << 9 << whole << Ink::White << 40 << 256;
    QTest::newRow("the page has a grey edge") << 9 << whole << Ink::Grey << 20 << 256;
}

void tst_Icons::picturesHaveTheirInks()
{
    QFETCH(int, index);
    QFETCH(QRect, area);
    QFETCH(Ink, ink);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
    const int count = inkCount(imageOf(resources::imageListPicture(index)), area, ink);
    QVERIFY2(count >= atLeast && count <= atMost, qPrintable(QString::number(count)));
}

void tst_Icons::programIconHasItsLetters_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");
    // On the 32 x 32 design; the same areas, and as much ink for their size, at every device
    // pixel ratio, up to the desktop's largest icon (256 x 256).
    const QRect left(0, 0, 12, 32), upperRight(16, 0, 16, 12), lowerRight(20, 20, 12, 12);
    for (qreal ratio : {1.0, 1.5, 2.0, 8.0}) {
        // Adds a row whose first column, the ratio, is filled in already; the calls below append
        // the area, the ink and the bounds.
        const auto row = [ratio](const char *what) -> QTestData & {
            return QTest::addRow("%s at %g", what, double(ratio)) << ratio;
        };
        row("a large blue A stands at the left") << left << Ink::Blue << 120 << 384;
        row("no red at the left") << left << Ink::Red << 0 << 0;
        row("an outlined grey A stands at the upper right") << upperRight << Ink::Grey << 10 << 100;
        row("the grey A is an outline around a white fill") << upperRight << Ink::White << 5 << 100;
        row("the blue A stays clear of the upper right") << upperRight << Ink::Blue << 0 << 0;
        row("a red a stands at the lower right") << lowerRight << Ink::Red << 30 << 144;
    }
}

void tst_Icons::programIconHasItsLetters()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, area);
    QFETCH(Ink, ink);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
    const QPixmap icon = resources::programIcon(32, ratio);
    QCOMPARE(icon.devicePixelRatio(), ratio);
    QCOMPARE(icon.deviceIndependentSize(), QSizeF(32, 32));
    // Both edges are scaled as boundaries, and 1 is taken off for the last pixel inside: the lower
    // right area, 20 to 31, becomes 30 to 47 at ratio 1.5.
    const QRect scaled(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
        QPoint(qRound((area.right() + 1) * ratio) - 1, qRound((area.bottom() + 1) * ratio) - 1));
    // The outline is one design unit wide, so all ink grows with the area.
    const qreal grows = ratio * ratio;
    const int count = inkCount(imageOf(icon), scaled, ink);
    // At ratio 2 the bounds grow fourfold: the blue A's 120 to 384 pixels become 480 to 1536.
    QVERIFY2(count >= atLeast * grows && count <= atMost * grows, qPrintable(QString::number(count)));
}

void tst_Icons::windowIconIsDrawnAtEverySize_data()
{
    QTest::addColumn<int>("side");
    for (int side : resources::kProgramIconSizes)
        QTest::addRow("%d, a theme size", side) << side;
    // 20 and 512 aren't in kProgramIconSizes. They show that the icon draws on demand instead of
    // choosing from a fixed set.
    QTest::newRow("20, between the theme's sizes") << 20;
    QTest::newRow("512, beyond them") << 512;
}

void tst_Icons::windowIconIsDrawnAtEverySize()
{
    // Asked for any size, the window's icon is the drawing at that size, never another size scaled.
    QFETCH(int, side);
    const QIcon icon = resources::programIconSet();
    const QImage asked = imageOf(icon.pixmap(QSize(side, side)));
    QCOMPARE(asked.size(), QSize(side, side));
    QCOMPARE(asked, imageOf(resources::programIcon(side)));
    QCOMPARE(qAlpha(asked.pixel(0, 0)), 0);
    const bool offered
        = std::find(resources::kProgramIconSizes.begin(), resources::kProgramIconSizes.end(), side)
        != resources::kProgramIconSizes.end();
    // Drawing a size and listing it are separate: 20 and 512 are drawn like the rest but must not
    // be among the available sizes.
    QCOMPARE(icon.availableSizes().contains(QSize(side, side)), offered);
}

void tst_Icons::scalableIconIsTheDrawing()
{
    // The desktop draws the SVG icon with its own renderer (librsvg): it must show what the program
    // draws, up to the two renderers' edge smoothing.
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // The renderer is a separate program, so a machine without it skips the test instead of
    // failing.
    if (renderer.isEmpty()) QSKIP("rsvg-convert is missing (librsvg2-bin)");
    constexpr int side = 256;
    QProcess process;
    // No file is named, so rsvg-convert reads the SVG from its standard input and writes the PNG
    // to its standard output.
    process.start(renderer,
        {QStringLiteral("--width=256"), QStringLiteral("--height=256"), QStringLiteral("--format=png")});
    process.write(resources::programIconSvg());
    // Closing the channel marks the end of the input; without it the renderer would go on waiting
    // and waitForFinished would time out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    QImage rendered;
    QVERIFY(rendered.loadFromData(process.readAllStandardOutput(), "PNG"));
    // With premultiplied alpha the colour of a nearly clear pixel shrinks toward zero, so colour
    // that can't be seen doesn't count as a difference.
    rendered = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn
        = resources::programIcon(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(rendered.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb a = rendered.pixel(x, y), b = drawn.pixel(x, y);
            const int difference = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            differing += difference > 64;
        }
    }
    // At most 65536 / 200 = 327 pixels, half a per cent, may differ by more than 64 in some
    // channel. That leaves room for edges, not for a missing shape.
    QVERIFY2(differing <= side * side / 200, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

void tst_Icons::iconsAreDrawnAtTheAskedRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("a screen at 125 per cent") << 1.25;
    QTest::newRow("a screen at 150 per cent") << 1.5;
    QTest::newRow("a screen at 200 per cent") << 2.0;
}

// A view asks an icon for its 16 x 16 at the screen's ratio and gets that many device pixels.
void tst_Icons::iconsAreDrawnAtTheAskedRatio()
{
    QFETCH(qreal, ratio);
    for (int index = 0; index < 10; ++index) {
        const QPixmap pixmap = resources::imageListIcon(index).pixmap(QSize(16, 16), ratio);
        QCOMPARE(pixmap.size(), QSize(qRound(16 * ratio), qRound(16 * ratio)));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // The icon must give the same pixels as a direct drawing at that ratio, which rules out
        // scaling the 16 x 16 picture.
        QCOMPARE(imageOf(pixmap), imageOf(resources::imageListPicture(index, ratio)));
    }
}

void tst_Icons::linesStayOneDevicePixel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QList<int>>("lines"); // in the design's pixels
    QTest::addColumn<qreal>("ratio");
    // Exact colours: fullLines compares them without tolerance, so these must match the inks the
    // drawing uses.
    const QRgb black = qRgb(0, 0, 0), dark = qRgb(64, 64, 64), blue = qRgb(0, 0, 255);
    const struct
    {
        const char *name;
        int index;
        QRect area;
        Qt::Orientation orientation;
        QRgb colour;
        QList<int> lines;
    } cases[] = {
        {"the strike through ABC", 5, QRect(0, 5, 16, 5), Qt::Horizontal, black, {7}},
        {"the underline below the U", 4, QRect(3, 9, 10, 6), Qt::Horizontal, black, {13}},
        {"the table's rows", 7, QRect(1, 1, 13, 15), Qt::Horizontal, dark, {2, 5, 8, 11, 14}},
        {"the table's columns", 7, QRect(0, 2, 16, 12), Qt::Vertical, dark, {1, 5, 10, 14}},
        {"the page's text lines", 9, QRect(4, 3, 5, 11), Qt::Horizontal, blue, {4, 6, 8, 10, 12}},
    };
    // Each case runs at each ratio; 1.5 is the hard one, since odd design lines fall between two
    // device pixels there.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const auto &c : cases) {
            QTest::addRow("%s at ratio %g", c.name, ratio)
                << c.index << c.area << c.orientation << c.colour << c.lines << ratio;
        }
    }
}

// Lines of a picture are one device pixel of one colour at every ratio, where the design's pixel
// lies: not a band as wide as the ratio, nor a blur.
void tst_Icons::linesStayOneDevicePixel()
{
    QFETCH(int, index);
    QFETCH(QRect, area);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QRgb, colour);
    QFETCH(QList<int>, lines);
    QFETCH(qreal, ratio);
    // The table's rows 2, 5, 8, 11 and 14 are expected at 3, 8, 12, 17 and 21 for ratio 1.5,
    // halves rounded up.
    QList<int> expected;
    for (const int line : lines)
        expected << qRound(line * ratio);
    const QImage image = imageOf(resources::imageListPicture(index, ratio));
    // Comparing the whole list catches both kinds of error: a line two pixels thick adds a
    // position, a blurred or broken one loses its own.
    QCOMPARE(fullLines(image, ratio, area, orientation, colour), expected);
}

void tst_Icons::shapesHaveDeviceDetail_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("bold B") << 2;
    QTest::newRow("slanted I") << 1;
    QTest::newRow("underlined U") << 4;
    QTest::newRow("information mark") << 6;
}

// At ratio 2 a shape is drawn at 32 x 32, with its own edges: it is neither the 16 x 16 pixels
// doubled nor those pixels smoothed larger.
void tst_Icons::shapesHaveDeviceDetail()
{
    QFETCH(int, index);
    const QImage sharp = imageOf(resources::imageListPicture(index, 2));
    const QImage small = imageOf(resources::imageListPicture(index));
    QCOMPARE(sharp.size(), QSize(32, 32));
    // FastTransformation repeats each pixel as a 2 x 2 block; SmoothTransformation interpolates
    // between neighbours. These are the two enlargements of the small picture that the drawing
    // must differ from.
    const QImage doubled = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage smoothed = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // 20 clearly different pixels of the 1024 are enough to show edges that the small picture
    // doesn't hold.
    QVERIFY2(
        differingPixels(sharp, doubled) >= 20, qPrintable(QString::number(differingPixels(sharp, doubled))));
    QVERIFY2(differingPixels(sharp, smoothed) >= 20,
        qPrintable(QString::number(differingPixels(sharp, smoothed))));
}

void tst_Icons::unknownIndexGivesNothing()
{
    QVERIFY(resources::imageListPicture(-1).isNull());
    // 10 equals kImageCount, the first index past the end; -1 lies just before the start.
    QVERIFY(resources::imageListPicture(10).isNull());
    QVERIFY(resources::imageListIcon(10).isNull());
}

// The ratio is (L1 + 0.05) / (L2 + 0.05), with L the relative luminance and the lighter colour on
// top: white on black gives 1.05 / 0.05 = 21, and #2d2d2d against black about 0.0762 / 0.05 =
// 1.52.
void tst_Icons::contrastRatioIsWcags_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("black on Adwaita dark's buttons") << QColor(Qt::black) << QColor(0x2d, 0x2d, 0x2d) << 1.53;
    QTest::newRow("WCAG's grey at 4.5:1 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void tst_Icons::contrastRatioIsWcags()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The rows give at most two decimals, so a difference below 0.01 is accepted.
    QVERIFY2(qAbs(resources::contrastRatio(a, b) - ratio) < 0.01,
        qPrintable(QString::number(resources::contrastRatio(a, b))));
}

void tst_Icons::picturesReadOnEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<QRect>>("areas"); // in the design's pixels: where the ink lies on the ground
    QTest::addColumn<qreal>("ratio");
    const QList<QRect> whole = {QRect(0, 0, 16, 16)};
    // The auto-fit picture's cell is white on any ground; its arrows lie on the ground.
    const QList<QRect> arrows = {QRect(10, 1, 6, 9), QRect(1, 10, 9, 6)};
    const std::pair<const char *, int> pictures[]
        = {{"B", resources::kImageBold}, {"I", resources::kImageItalic}, {"U", resources::kImageUnderline},
            {"ABC", resources::kImageStrikeOut}, {"auto-fit", resources::kImageCellAutoFit}};
    for (const auto &[paletteName, palette] : lightPalettes() + darkPalettes()) {
        for (const auto &[picture, index] : pictures) {
            for (const qreal ratio : {1.0, 2.0}) {
                QTest::addRow("%s on %s at %g", picture, paletteName, ratio)
                    << palette << index << (index == resources::kImageCellAutoFit ? arrows : whole) << ratio;
            }
        }
    }
}

// Every pixel the ink covers whole reads at 3:1 or more on the palette's window and button
// colours, where the tool bars show the pictures.
void tst_Icons::picturesReadOnEveryPalette()
{
    QFETCH(QPalette, palette);
    QFETCH(int, index);
    QFETCH(QList<QRect>, areas);
    QFETCH(qreal, ratio);
    const QImage image = imageOf(resources::imageListPicture(index, palette, ratio));
    int ink = 0;
    double lowest = 21;
    for (const QRect &area : areas) {
        const QRect device(
            QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)), area.size() * ratio);
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Smoothed edges blend into the ground, and their lower contrast says nothing
                // about the ink; only fully opaque pixels are measured.
                if (qAlpha(pixel) < 255) continue;
                ++ink;
                for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Button})
                    lowest = std::min(lowest, resources::contrastRatio(QColor(pixel), palette.color(ground)));
            }
        }
    }
    // With no opaque pixel, lowest would stay at 21 and pass. So at least 15 are asked for at
    // ratio 1 and 60 at ratio 2.
    QVERIFY(ink >= 15 * ratio * ratio);
    QVERIFY2(lowest >= 3, qPrintable(QString::number(lowest)));
}

void tst_Icons::lightPalettesKeepTheDesign_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QList<int>>("kept"); // the pictures drawn as on Qt's own light palette
    QList<int> all, onTheirOwnGround;
    for (int index = 0; index < resources::kImageCount; ++index)
        all << index;
    // These four are expected unchanged on dark palettes too; the others are the letters and the
    // auto-fit picture, which have ink lying straight on the ground.
    onTheirOwnGround << resources::kImageExit << resources::kImageAbout << resources::kImageGrid
                     << resources::kImageText;
    for (const auto &[name, palette] : lightPalettes())
        QTest::newRow(name) << palette << all;
    for (const auto &[name, palette] : darkPalettes())
        QTest::newRow(name) << palette << onTheirOwnGround;
}

// On a light palette every picture is the design, pixel for pixel; a dark one changes only the
// inks that lie on its ground.
void tst_Icons::lightPalettesKeepTheDesign()
{
    QFETCH(QPalette, palette);
    QFETCH(QList<int>, kept);
    const QPalette design = QApplication::style()->standardPalette();
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (int index = 0; index < resources::kImageCount; ++index) {
            const bool same = imageOf(resources::imageListPicture(index, palette, ratio))
                == imageOf(resources::imageListPicture(index, design, ratio));
            // Tested both ways: a picture in the kept list must match the design, and one not in
            // it must differ, so a letter left black on a dark palette fails.
            QVERIFY2(
                same == kept.contains(index), qPrintable(QStringLiteral("%1 at %2").arg(index).arg(ratio)));
        }
    }
}

// The icons the tool bars show are drawn for the application's palette of the moment.
void tst_Icons::iconsFollowTheApplicationPalette()
{
    const QPalette before = QApplication::palette();
    const QPalette dark = darkPalettes().constFirst().second;
    // One icon object is kept throughout: it is made on the first palette and asked again after
    // the change, so a picture fixed at creation or kept from the first request would fail.
    const QIcon bold = resources::imageListIcon(resources::kImageBold);
    const QImage light = imageOf(bold.pixmap(16, 16));
    QApplication::setPalette(dark);
    const QImage onDark = imageOf(bold.pixmap(16, 16));
    // Restored before the checks, because a failing one returns at once and would leave the dark
    // palette to later tests.
    QApplication::setPalette(before);
    QCOMPARE(onDark, imageOf(resources::imageListPicture(resources::kImageBold, dark)));
    QVERIFY(onDark != light);
    QCOMPARE(imageOf(bold.pixmap(16, 16)), light);
}

QTEST_MAIN(tst_Icons)
#include "tst_icons.moc"
