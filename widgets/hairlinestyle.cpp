#include "widgets/hairlinestyle.h"

#include "widgets/hairline.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace {

// What shows through a frame's edge beside its hairline: a scroll area's view, else the control.
QColor groundOf(const QWidget *widget, const QPalette &palette)
{
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget)) {
        const QWidget *view = area->viewport();
        return view->palette().color(view->backgroundRole());
    }
    return widget ? palette.color(widget->backgroundRole()) : palette.color(QPalette::Window);
}

} // namespace

void HairlineStyle::install()
{
    if (qobject_cast<HairlineStyle *>(QApplication::style())) return;
    // A style of its own to stand on: the proxy takes ownership of it, the application of the proxy.
    QApplication::setStyle(new HairlineStyle(QStyleFactory::create(QApplication::style()->name())));
}

void HairlineStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element == CE_ShapedFrame && frame && frame->lineWidth == 1 && frame->midLineWidth == 0) {
        painter->save();
        const bool drawn = drawHairlineFrame(*frame, *painter, widget);
        painter->restore();
        if (drawn) return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The frames of one-pixel line width; false for any other, which the base style draws.
bool HairlineStyle::drawHairlineFrame(
    const QStyleOptionFrame &frame, QPainter &painter, const QWidget *widget) const
{
    const QPalette &colours = frame.palette;
    const bool sunken = frame.state & State_Sunken;
    const bool shaded = sunken || (frame.state & State_Raised);
    const QBrush &first = sunken ? colours.dark() : colours.light();
    const QBrush &second = sunken ? colours.light() : colours.dark();
    const QRectF rect = frame.rect;
    switch (frame.frameShape) {
    case QFrame::HLine:
    case QFrame::VLine:
        if (!shaded) return false;
        hairline::drawEtchedLine(
            painter, rect, frame.frameShape == QFrame::HLine ? Qt::Horizontal : Qt::Vertical, first, second);
        return true;
    case QFrame::Panel:
        if (!shaded) return false;
        hairline::drawFrame(painter, rect, first, second);
        return true;
    case QFrame::Box:
        if (shaded) return false;
        hairline::drawFrame(painter, rect, colours.windowText(), colours.windowText());
        return true;
    case QFrame::StyledPanel: {
        if (baseStyle()->name() != QLatin1String("fusion")) return false;
        // The edge is one logical pixel, wider than the hairline on a scaled screen: the rest of it
        // is the ground within, so that the outline does not stand apart from the view.
        const QColor ground = groundOf(widget, colours);
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), ground);
        painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), ground);
        painter.fillRect(QRectF(rect.left(), rect.top(), 1, rect.height()), ground);
        painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), ground);
        // The outline in the colour that the base style gives it.
        const QColor outline = colours.color(QPalette::Window).darker(140).lighter(108);
        hairline::drawFrame(painter, rect, outline, outline);
        return true;
    }
    default:
        return false;
    }
}
