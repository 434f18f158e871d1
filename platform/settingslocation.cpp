#include "platform/settingslocation.h"

#include "platform/iniprofile.h"
#include "platform/modulepath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

QString settingsPathBeside(const QString &programPath)
{
    QString path = programPath;
    const qsizetype last = path.lastIndexOf(QRegularExpression(QStringLiteral("[./:]")));
    if (last >= 0 && path.at(last) == QLatin1Char('.')) path.truncate(last);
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
    if (saved == beside || QFileInfo::exists(saved)) return saved;
    return beside;
}

} // namespace platform
