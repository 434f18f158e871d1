#pragma once

#include <QString>

namespace platform {

// Where the program keeps its settings file. It lies beside the program wherever it can be written
// there, so that a copy in a folder of its own keeps its settings with it; else in the user's own
// configuration folder.

// The program's path with its last extension replaced by ".ini"; a dot in a folder name is no extension.
QString settingsPathBeside(const QString &programPath);

// The user's own file: typoscope/typoscope.ini in $XDG_CONFIG_HOME, or in ~/.config where that is
// unset or relative.
QString perUserSettingsPath();

// Whether the program lies in the system's static folders (/usr, /usr/local, /opt), which the
// package manager or the administrator owns: nothing is written there at run time, even by the
// superuser, whose file would outlive the package and seed every other user's settings.
bool installedWithTheSystem(const QString &programPath);

// Where the running program saves its settings: beside itself when the file there can be written
// or made, and it is not installed with the system; else the user's own file.
QString settingsSavePath();

// Where the running program reads its settings: where they are saved, or, before the first save to
// the user's own file, a read-only file beside the program.
QString settingsLoadPath();

} // namespace platform
