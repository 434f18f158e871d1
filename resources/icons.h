#pragma once

#include <QIcon>
#include <QPixmap>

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

// An image list picture, 16 x 16 logical pixels drawn at the given device pixel ratio; a null one
// for an index outside the list.
QPixmap imageListPicture(int index, qreal devicePixelRatio = 1);
// The same picture as an icon, drawn at whatever size and ratio a view asks for.
QIcon imageListIcon(int index);
// The program icon, 32 x 32.
QPixmap programIcon();

} // namespace resources
