// Writes the program icon as the desktop's icon theme holds it, drawn from the program's own design:
//   make_program_icon DIR
// gives DIR/<N>x<N>/apps/typoscope.png for each of the theme's sizes and DIR/scalable/apps/typoscope.svg.
#include "resources/icons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool writePng(const QString &folder, int side)
{
    const QString path = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    resources::paintProgramIcon(painter, side);
    painter.end();
    return QDir().mkpath(path) && image.save(path + QStringLiteral("/typoscope.png"), "PNG");
}

bool writeSvg(const QString &folder)
{
    const QString path = folder + QStringLiteral("/scalable/apps");
    QFile file(path + QStringLiteral("/typoscope.svg"));
    return QDir().mkpath(path) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(resources::programIconSvg()) >= 0 && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_program_icon DIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool written = writeSvg(folder);
    for (int side : resources::kProgramIconSizes)
        written = writePng(folder, side) && written;
    if (!written) {
        std::fprintf(stderr, "cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
