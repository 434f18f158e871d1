#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace platform {

// An installed face as fontconfig describes it: its file and its place in the file, its width,
// weight and slant on fontconfig's scales, and the family and style names it answers to in
// fontconfig's order (a face may give a style name for each family name, or one for all).
struct InstalledFace
{
    QString path;
    int index = 0;
    int width = FC_WIDTH_NORMAL;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    QStringList families;
    QStringList styles;
};

// A face as a fontconfig pattern describes it: one listed, or one a match chose.
InstalledFace installedFace(FcPattern *face);
// Every installed face with the name among its family names, the application's own fonts too.
QList<InstalledFace> facesNamed(const QString &family);

} // namespace platform
