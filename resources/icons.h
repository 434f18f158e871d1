#pragma once

#include <QIcon>
#include <QPixmap>

namespace resources {

// The image list: ten 16 x 16 pictures, indexed as the window's actions and tabs use them.
QPixmap imageListPicture(int index);
QIcon imageListIcon(int index);
// The program icon, 32 x 32.
QPixmap programIcon();

} // namespace resources
