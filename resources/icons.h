#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

#include <array>

class QPainter;
class QPalette;

namespace resources {

// The image list's ten 16 x 16 pictures, by index.
enum Image : int {
    kImageBoldSpare, // the same picture as kImageBold; shown by nothing
    kImageItalic,
    kImageBold,
    kImageExit,
    kImageUnderline,
    kImageStrikeOut,
    kImageAbout,
    kImageGrid,
    kImageCellAutoFit,
    kImageText,
    kImageCount
};

// An image list picture, 16 x 16 logical pixels drawn at the given device pixel ratio for a
// palette (the application's unless given); a null one for an index outside the list. The
// letters and the auto-fit arrows keep their design where it reads on the palette's window and
// button colours; on a dark palette they take inks that do.
QPixmap imageListPicture(int index, qreal devicePixelRatio = 1);
QPixmap imageListPicture(int index, const QPalette &palette, qreal devicePixelRatio = 1);
// The same picture as an icon, drawn at whatever size and ratio a view asks for, for the
// application's palette at the time.
QIcon imageListIcon(int index);
// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// A designed text colour where it reads on the palette's window colour as text does (4.5:1); where
// it would not, as navy on a dark palette, the colour mixed toward the palette's text colour until
// it does, so that it keeps its hue.
QColor textInk(const QColor &ink, const QPalette &palette);

// The program icon is one design on a 32-unit square, drawn at whatever size is asked for.
inline constexpr int kProgramIconDesignSize = 32;
// The square sizes the desktop's icon themes hold the program icon at (hicolor).
inline constexpr std::array kProgramIconSizes {16, 22, 24, 32, 48, 64, 128, 256};
// Paints the program icon filling the square of the given side at the painter's origin.
void paintProgramIcon(QPainter &painter, qreal side);
// The program icon `side` pixels square, drawn for a screen of the given device pixel ratio.
QPixmap programIcon(int side = kProgramIconDesignSize, qreal devicePixelRatio = 1);
// The program icon for windows and the desktop: drawn afresh at every size it is asked for.
QIcon programIconSet();
// The same design as an SVG document, for the desktop's scalable icons.
QByteArray programIconSvg();

} // namespace resources
