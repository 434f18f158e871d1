/*
 * Chooses the settings file for saving and for loading from the program's own path. Loading starts
 * from the save choice, so the two differ only while the user's own file is chosen but does not
 * exist yet. Nothing is remembered between calls, so the load path can change once that file has
 * been made.
 */
#include "platform/settingslocation.h"

#include "platform/iniprofile.h"
#include "platform/modulepath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace platform {

QString settingsPathBeside(const QString &programPath)
{
    QString path = programPath;
    // The extension is what follows the last dot after the last folder or drive separator.
    const auto last = std::find_if(
        path.crbegin(), path.crend(), [](QChar c) { return c == u'.' || c == u'/' || c == u':'; });
    // The distance to crend() includes the dot, hence the -1: "a/b.c" keeps 4 - 1 = 3 characters,
    // "a/b".
    if (last != path.crend() && *last == u'.') path.truncate(path.crend() - last - 1);
    return path + QStringLiteral(".ini");
}

QString perUserSettingsPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/typoscope/typoscope.ini"));
}

bool installedWithTheSystem(const QString &programPath)
{
    // The closing slash makes the prefix a whole folder name, so a program under /optional does
    // not count.
    for (const char *folder : {"/usr/", "/opt/"}) {
        if (programPath.startsWith(QLatin1String(folder))) return true;
    }
    return false;
}

QString settingsSavePath()
{
    if (installedWithTheSystem(modulePath())) return perUserSettingsPath();
    const QString beside = settingsPathBeside(modulePath());
    return IniProfile::canSave(beside) ? beside : perUserSettingsPath();
}

QString settingsLoadPath()
{
    const QString saved = settingsSavePath();
    const QString beside = settingsPathBeside(modulePath());
    // The path beside the program is returned below without a check that a file is there, so
    // callers must expect a missing one.
    if (saved == beside || QFileInfo::exists(saved)) return saved;
    return beside;
}

} // namespace platform
