#include "resources/icons.h"

#include "widgets/hairline.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace resources {

namespace {

constexpr int kImageSize = 16;

// The classic sixteen-colour palette the pictures are drawn in.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// The inks of the design that lie on the ground a picture is shown on: the letters' black and the
// auto-fit arrows' blue. The rest lies on the pictures' own white, yellow or grey.
struct Inks
{
    QColor dark = kBlack;
    QColor blue = kBlue;
};

QColor mixed(const QColor &from, const QColor &to, qreal amount)
{
    const auto channel = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(
        channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// An ink mixed toward another colour a tenth at a time until it reads as text does (4.5:1) by the
// contrast given, so that it keeps its hue.
template <class Contrast> QColor mixedUntilItReads(const QColor &ink, const QColor &toward, Contrast contrast)
{
    QColor shown = ink;
    for (int step = 1; step <= 10 && contrast(shown) < 4.5; ++step)
        shown = mixed(ink, toward, step / 10.0);
    return shown;
}

// The design's inks where they read on the palette's window and button colours (3:1, WCAG's
// measure for the parts of a control). Where they would not, as on a dark palette, the black
// takes the palette's text colour and the blue is lightened toward that colour until it reads as
// text does (4.5:1), so that it stays blue.
Inks inksFor(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const auto contrast = [&palette](const QColor &ink) {
        return std::min(contrastRatio(ink, palette.color(QPalette::Window)),
            contrastRatio(ink, palette.color(QPalette::Button)));
    };
    Inks inks;
    if (contrast(inks.dark) < 3 && contrast(text) > contrast(inks.dark)) inks.dark = text;
    if (contrast(inks.blue) < 3) inks.blue = mixedUntilItReads(kBlue, text, contrast);
    return inks;
}

QPixmap blankPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Glyphs are shapes, not text, so the pictures look the same whatever fonts are installed.
QPainterPath boldB()
{
    QPainterPath outer;
    outer.addRect(3, 2, 3, 11);
    outer.addRoundedRect(QRectF(3, 2, 8, 5.5), 2.5, 2.5);
    outer.addRoundedRect(QRectF(3, 7, 9, 6), 2.5, 2.5);
    outer.setFillRule(Qt::WindingFill);
    QPainterPath counters;
    counters.addRect(6, 4, 2.5, 1.5);
    counters.addRect(6, 9, 3, 2);
    return outer.simplified().subtracted(counters);
}

void drawBoldB(QPainter &p, const Inks &inks)
{
    p.fillPath(boldB(), inks.dark);
}

void drawItalicI(QPainter &p, const Inks &inks)
{
    QPainterPath upright;
    upright.addRect(7, 3, 2.5, 10);
    upright.addRect(5.5, 3, 5.5, 1.5);
    upright.addRect(5.5, 11.5, 5.5, 1.5);
    upright.setFillRule(Qt::WindingFill);
    // Lean the letter right around its foot line.
    QTransform lean;
    lean.translate(0, 13);
    lean.shear(-0.3, 0);
    lean.translate(-1, -13);
    p.fillPath(lean.map(upright.simplified()), inks.dark);
}

void drawUnderlinedU(QPainter &p, const Inks &inks)
{
    QPainterPath u;
    u.moveTo(5, 2);
    u.lineTo(5, 8);
    u.cubicTo(5, 11.5, 11, 11.5, 11, 8);
    u.lineTo(11, 2);
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    stroker.setCapStyle(Qt::FlatCap);
    p.fillPath(stroker.createStroke(u), inks.dark);
    // The underline is a line, one device pixel at any size, on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(3, 13, 10, hairline::pixel(p)), inks.dark);
}

// Pixels of the design from one corner to the other, both included.
void fillPixels(QPainter &p, int left, int top, int right, int bottom, const QColor &colour)
{
    p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
}

void drawStruckAbc(QPainter &p, const Inks &inks)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor &ink = inks.dark;
    // A
    fillPixels(p, 0, 6, 0, 11, ink);
    fillPixels(p, 1, 4, 1, 5, ink);
    fillPixels(p, 2, 3, 2, 3, ink);
    fillPixels(p, 3, 4, 3, 5, ink);
    fillPixels(p, 4, 6, 4, 11, ink);
    fillPixels(p, 1, 8, 3, 8, ink);
    // B
    fillPixels(p, 6, 3, 6, 11, ink);
    fillPixels(p, 7, 3, 8, 3, ink);
    fillPixels(p, 9, 4, 9, 6, ink);
    fillPixels(p, 7, 7, 8, 7, ink);
    fillPixels(p, 9, 8, 9, 10, ink);
    fillPixels(p, 7, 11, 8, 11, ink);
    // C
    fillPixels(p, 11, 4, 11, 10, ink);
    fillPixels(p, 12, 3, 14, 3, ink);
    fillPixels(p, 15, 4, 15, 4, ink);
    fillPixels(p, 12, 11, 14, 11, ink);
    fillPixels(p, 15, 10, 15, 10, ink);
    // The strike is a line, one device pixel at any size.
    p.fillRect(QRectF(0, 7, 16, hairline::pixel(p)), ink);
}

void drawExitDoor(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Floor.
    p.fillRect(0, 14, 16, 2, kSilver);
    p.fillRect(0, 15, 16, 1, kGrey);
    // Exit sign.
    p.fillRect(5, 0, 7, 3, kGreen);
    p.fillRect(6, 1, 5, 1, kWhite);
    // Door frame and the dark opening behind it.
    p.fillRect(3, 4, 10, 11, kBlue);
    p.fillRect(5, 6, 6, 8, kNavy);
    // The door leaf, swung open toward the viewer.
    QPolygon leaf({QPoint(5, 6), QPoint(8, 7), QPoint(8, 15), QPoint(5, 14)});
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawPolygon(leaf);
    p.fillRect(5, 6, 1, 8, kSilver);
    p.fillRect(7, 10, 1, 1, kBlack);
}

QPainterPath infoMark()
{
    QPainterPath mark;
    mark.addEllipse(QPointF(9.5, 3), 2, 2);
    QPainterPath stem;
    stem.moveTo(6, 7.5);
    stem.lineTo(9, 6.5);
    stem.lineTo(7.5, 11);
    stem.cubicTo(7, 12.5, 8.5, 13, 10.5, 11.5);
    QPainterPathStroker stroker;
    stroker.setWidth(2.8);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    mark.addPath(stroker.createStroke(stem));
    mark.setFillRule(Qt::WindingFill);
    return mark.simplified();
}

void drawInfo(QPainter &p)
{
    const QPainterPath mark = infoMark();
    p.fillPath(mark.translated(1.5, 1.5), kGrey);
    p.fillPath(mark, kYellow);
    p.strokePath(mark, QPen(kBlack, 1));
}

void drawTable(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // The grid lines are lines, one device pixel at any size; the last ones close the table.
    const qreal line = hairline::pixel(p);
    p.fillRect(QRectF(1, 2, 13 + line, 12 + line), kWhite);
    p.fillRect(QRectF(1, 2, 13 + line, 3), kRed);
    const QColor ink = kGrey.darker(200);
    for (int x : {1, 5, 10, 14})
        p.fillRect(QRectF(x, 2, line, 12 + line), ink);
    for (int y : {2, 5, 8, 11, 14})
        p.fillRect(QRectF(1, y, 13 + line, line), ink);
}

// An arrow pointing right, its tip on column 15, centred on the given row.
void drawRightArrow(QPainter &p, int row, const QColor &ink)
{
    p.fillRect(10, row - 1, 2, 3, ink);
    for (int i = 0; i < 4; ++i)
        p.fillRect(12 + i, row - 3 + i, 1, 7 - 2 * i, ink);
}

void drawAutoFit(QPainter &p, const Inks &inks)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(1, 1, 9, 9, kWhite);
    for (int i = 0; i < 9; i += 2) {
        p.fillRect(1 + i, 1, 1, 1, kBlack);
        p.fillRect(1 + i, 9, 1, 1, kBlack);
        p.fillRect(1, 1 + i, 1, 1, kBlack);
        p.fillRect(9, 1 + i, 1, 1, kBlack);
    }
    drawRightArrow(p, 5, inks.blue);
    // The arrow below the cell is the same arrow mirrored across the diagonal.
    p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
    drawRightArrow(p, 5, inks.blue);
}

void drawPage(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon sheet({QPoint(2, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(2, 14)});
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey.darker(150));
    p.drawPolygon(sheet.translated(1, 1));
    p.setBrush(kWhite);
    p.setPen(QPen(kGrey, 0)); // the page's edge is a hairline at any size
    p.drawPolygon(sheet);
    // The folded corner.
    p.setBrush(kSilver);
    p.drawPolygon(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
    for (int y : {4, 6, 8, 10, 12})
        p.fillRect(QRectF(4, y, y == 4 ? 5 : 8, hairline::pixel(p)), kBlue);
}

// The picture drawn at the given size in device pixels: the design is 16 x 16, scaled, so that a
// scaled screen gets the picture's own detail, not the 16 x 16 pixels made larger.
QPixmap drawImage(int index, int size, const Inks &inks)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter p(&pixmap);
    p.scale(qreal(size) / kImageSize, qreal(size) / kImageSize);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (index) {
    case 0:
    case 2:
        drawBoldB(p, inks);
        break;
    case 1:
        drawItalicI(p, inks);
        break;
    case 3:
        drawExitDoor(p);
        break;
    case 4:
        drawUnderlinedU(p, inks);
        break;
    case 5:
        drawStruckAbc(p, inks);
        break;
    case 6:
        drawInfo(p);
        break;
    case 7:
        drawTable(p);
        break;
    case 8:
        drawAutoFit(p, inks);
        break;
    case 9:
        drawPage(p);
        break;
    }
    return pixmap;
}

QPainterPath sansCapitalA()
{
    QPainterPath a;
    a.moveTo(8, 5);
    a.lineTo(13, 5);
    a.lineTo(21, 30);
    a.lineTo(16, 30);
    a.lineTo(14.4, 25);
    a.lineTo(6.6, 25);
    a.lineTo(5, 30);
    a.lineTo(0, 30);
    a.closeSubpath();
    QPainterPath counter;
    counter.moveTo(10.5, 11);
    counter.lineTo(13.1, 20.5);
    counter.lineTo(7.9, 20.5);
    counter.closeSubpath();
    return a.subtracted(counter);
}

QPainterPath serifCapitalA()
{
    QPainterPath a;
    a.moveTo(20.5, 1);
    a.lineTo(27.5, 18);
    a.lineTo(29.5, 18);
    a.lineTo(29.5, 20);
    a.lineTo(23, 20);
    a.lineTo(23, 18);
    a.lineTo(24.5, 18);
    a.lineTo(23, 14);
    a.lineTo(16.5, 14);
    a.lineTo(15, 18);
    a.lineTo(16.5, 18);
    a.lineTo(16.5, 20);
    a.lineTo(11.5, 20);
    a.lineTo(11.5, 18);
    a.lineTo(13, 18);
    a.lineTo(19, 3.5);
    a.closeSubpath();
    QPainterPath counter;
    counter.moveTo(19.8, 5.5);
    counter.lineTo(22.2, 12);
    counter.lineTo(17.3, 12);
    counter.closeSubpath();
    return a.subtracted(counter);
}

QPainterPath lowercaseA()
{
    QPainterPath centre;
    centre.moveTo(21.5, 20.5);
    centre.cubicTo(23, 17.5, 28.5, 17.5, 28.5, 21.5);
    centre.lineTo(28.5, 30);
    QPainterPath bowl;
    bowl.moveTo(28.5, 24);
    bowl.cubicTo(21, 22.5, 19.5, 25, 20.5, 27.5);
    bowl.cubicTo(21.5, 30.5, 27, 29.5, 28.5, 26.5);
    QPainterPathStroker stroker;
    stroker.setWidth(2.3);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath a = stroker.createStroke(centre);
    a.addPath(stroker.createStroke(bowl));
    a.setFillRule(Qt::WindingFill);
    return a.simplified();
}

// The program icon's layers, bottom first, on its 32-unit design square: the grey outlined serif A
// behind, the blue sans A and the red a in front. An outline of no colour is not drawn.
struct ProgramIconLayer
{
    QPainterPath shape;
    QColor fill;
    QColor outline;
};

const std::array<ProgramIconLayer, 3> &programIconLayers()
{
    static const std::array<ProgramIconLayer, 3> layers {{
        {serifCapitalA(), kWhite, kGrey},
        {sansCapitalA(), kBlue, QColor()},
        {lowercaseA(), kRed, QColor()},
    }};
    return layers;
}

constexpr qreal kProgramIconOutlineWidth = 1;

QString svgNumber(qreal value)
{
    return QString::number(value, 'g', 6);
}

// A path as SVG path data; Qt keeps a cubic's two control points as data elements after it, and a
// closed subpath as one that ends where it began.
QString svgPathData(const QPainterPath &path)
{
    QStringList commands;
    QPointF subpathStart;
    const auto closeIfBackAtStart = [&](int end) {
        if (end > 0 && QPointF(path.elementAt(end - 1)) == subpathStart) commands << QStringLiteral("Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBackAtStart(i);
            subpathStart = e;
            commands << QLatin1Char('M') + point;
            break;
        case QPainterPath::LineToElement:
            commands << QLatin1Char('L') + point;
            break;
        case QPainterPath::CurveToElement:
            commands << QLatin1Char('C') + point;
            break;
        case QPainterPath::CurveToDataElement:
            commands << point;
            break;
        }
    }
    closeIfBackAtStart(path.elementCount());
    return commands.join(QLatin1Char(' '));
}

// Draws the program icon afresh at each size asked for: no size is a blurred copy of another.
class ProgramIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        paintProgramIcon(*painter, qMin(rect.width(), rect.height()));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kProgramIconSizes)
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine; }
};

// An image list picture for views: drawn anew at each size a view asks for, which on a scaled
// screen is the picture's size times the device pixel ratio.
class ImageListEngine : public QIconEngine
{
public:
    explicit ImageListEngine(int index)
        : m_index(index)
    { }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return QPixmap();
        // Each view asks at every paint: a picture is drawn once per size, look and ink, so that a
        // palette changed while the program runs gets its own.
        const QPalette palette = QApplication::palette();
        const Inks inks = inksFor(palette);
        const QString cacheKey = QStringLiteral("typoscope.imagelist/%1/%2/%3/%4/%5")
                                     .arg(m_index)
                                     .arg(side)
                                     .arg(mode)
                                     .arg(inks.dark.rgba())
                                     .arg(inks.blue.rgba());
        QPixmap picture;
        if (QPixmapCache::find(cacheKey, &picture)) return picture;
        picture = drawImage(m_index, side, inks);
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            // Disabled and selected looks come from the style, as for any icon.
            QStyleOption option;
            option.palette = palette;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        QPixmapCache::insert(cacheKey, picture);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(kImageSize, kImageSize)};
    }

    QIconEngine *clone() const override { return new ImageListEngine(m_index); }
    QString key() const override { return QStringLiteral("typoscope.imagelist"); }

private:
    int m_index;
};

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear
            = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textInk(const QColor &ink, const QPalette &palette)
{
    const QColor ground = palette.color(QPalette::Window);
    return mixedUntilItReads(ink, palette.color(QPalette::WindowText),
        [&ground](const QColor &c) { return contrastRatio(c, ground); });
}

QPixmap imageListPicture(int index, qreal devicePixelRatio)
{
    return imageListPicture(index, QApplication::palette(), devicePixelRatio);
}

QPixmap imageListPicture(int index, const QPalette &palette, qreal devicePixelRatio)
{
    if (index < 0 || index >= kImageCount) return QPixmap();
    QPixmap picture = drawImage(index, qRound(kImageSize * devicePixelRatio), inksFor(palette));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QIcon imageListIcon(int index)
{
    if (index < 0 || index >= kImageCount) return QIcon();
    return QIcon(new ImageListEngine(index));
}

void paintProgramIcon(QPainter &painter, qreal side)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(side / kProgramIconDesignSize, side / kProgramIconDesignSize);
    for (const ProgramIconLayer &layer : programIconLayers()) {
        painter.fillPath(layer.shape, layer.fill);
        if (layer.outline.isValid())
            painter.strokePath(layer.shape, QPen(layer.outline, kProgramIconOutlineWidth));
    }
    painter.restore();
}

QPixmap programIcon(int side, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPixmap(qRound(side * devicePixelRatio));
    QPainter painter(&pixmap);
    paintProgramIcon(painter, pixmap.width());
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon programIconSet()
{
    return QIcon(new ProgramIconEngine);
}

QByteArray programIconSvg()
{
    const QString size = QString::number(kProgramIconDesignSize);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(size);
    for (const ProgramIconLayer &layer : programIconLayers()) {
        svg += QStringLiteral("<path d=\"%1\" fill=\"%2\" fill-rule=\"%3\"")
                   .arg(svgPathData(layer.shape), layer.fill.name(),
                       layer.shape.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd")
                                                                 : QStringLiteral("nonzero"));
        if (layer.outline.isValid()) {
            svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                       .arg(layer.outline.name(), svgNumber(kProgramIconOutlineWidth));
        } else {
            svg += QStringLiteral(" stroke=\"none\"");
        }
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace resources
