#pragma once

#include <QProxyStyle>

class QStyleOptionFrame;

// The application's style, except that the frames of the controls (boxes, sunken and raised
// panels, etched lines, the outline of a list, a text view or the grid) are drawn as hairlines on
// whole device pixels, so that they stay sharp lines of one colour on a scaled screen.
class HairlineStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    // Puts the style over the application's present one; a second call changes nothing.
    static void install();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    bool drawHairlineFrame(const QStyleOptionFrame &frame, QPainter &painter, const QWidget *widget) const;
};
