// Where the settings file lies: the rules of its paths, and which file a save and a start take.
#include "platform/modulepath.h"
#include "platform/settingslocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// HOME, XDG_CONFIG_HOME and the module path belong to the whole process, so init and cleanup run
// around each row: one saves the environment and makes a fresh folder, the other puts things back.
// A slot may change them without touching the next row.
class tst_SettingsLocation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pathBeside_data();
    void pathBeside();
    void perUserPath_data();
    void perUserPath();
    void installedWithTheSystem_data();
    void installedWithTheSystem();
    void saveAndLoadPaths_data();
    void saveAndLoadPaths();

private:
    // Lives for one row; resetting it deletes the folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_savedHome;
    QByteArray m_savedConfigHome;
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so this
    // flag keeps the two apart.
    bool m_configHomeWasSet = false;
};

void tst_SettingsLocation::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_savedHome = qgetenv("HOME");
    m_configHomeWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
}

void tst_SettingsLocation::cleanup()
{
    qputenv("HOME", m_savedHome);
    // Writing back an empty value would leave a variable set that was unset before, so in that
    // case it is removed.
    if (m_configHomeWasSet)
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // The path set by saveAndLoadPaths can point into the folder that is deleted next and must not
    // outlast the row.
    platform::setModulePathForTesting(QString());
    m_folder.reset();
}

void tst_SettingsLocation::pathBeside_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("settings");
    // clang-format off
    QTest::newRow("the extension is replaced")      << "/opt/t/Typoscope.exe" << "/opt/t/Typoscope.ini";
    QTest::newRow("only the last extension goes")   << "/home/u/x.y.exe"      << "/home/u/x.y.ini";
    QTest::newRow("no extension: one is added")     << "/home/u/typoscope"    << "/home/u/typoscope.ini";
    // A dot counts only if no slash or colon follows it. Here it belongs to the folder, so .ini is
    // added; in x:y.z the dot comes after the colon, so .z is replaced.
    QTest::newRow("a dot in a folder name")         << "/home/a.b/prog"       << "/home/a.b/prog.ini";
    QTest::newRow("a colon after the last dot")     << "/home/a.b/x.y:z"      << "/home/a.b/x.y:z.ini";
    QTest::newRow("a dot after a colon")            << "/home/x:y.z"          << "/home/x:y.ini";
    QTest::newRow("a trailing dot")                 << "/home/prog."          << "/home/prog.ini";
    QTest::newRow("a name that is all extension")   << "/home/.prog"          << "/home/.ini";
    QTest::newRow("a bare name")                    << "prog.bin"             << "prog.ini";
    // clang-format on
}

void tst_SettingsLocation::pathBeside()
{
    QFETCH(QString, program);
    QFETCH(QString, settings);
    QCOMPARE(platform::settingsPathBeside(program), settings);
}

void tst_SettingsLocation::perUserPath_data()
{
    QTest::addColumn<QByteArray>("configHome"); // "-": unset
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("unset: ~/.config")             << QByteArray("-")        << "/home/u/.config/typoscope/typoscope.ini";
    QTest::newRow("empty: ~/.config")             << QByteArray("")         << "/home/u/.config/typoscope/typoscope.ini";
    // A relative value is ignored, as the XDG base directory rules ask, and gives the same path as
    // an unset variable.
    QTest::newRow("relative: ~/.config")          << QByteArray("cfg")      << "/home/u/.config/typoscope/typoscope.ini";
    QTest::newRow("absolute: taken")              << QByteArray("/srv/cfg") << "/srv/cfg/typoscope/typoscope.ini";
    QTest::newRow("a trailing slash is cleaned")  << QByteArray("/srv/cfg/") << "/srv/cfg/typoscope/typoscope.ini";
    // clang-format on
}

void tst_SettingsLocation::perUserPath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    // A fixed HOME makes the expected paths independent of the account that runs the test.
    qputenv("HOME", "/home/u");
    // The marker "-" stands for an unset variable, since an empty array is a case of its own: the
    // variable is set, but to nothing.
    if (configHome == "-")
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    QCOMPARE(platform::perUserSettingsPath(), expected);
}

void tst_SettingsLocation::installedWithTheSystem_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("installed");
    // clang-format off
    QTest::newRow("the Debian package")     << "/usr/bin/typoscope"           << true;
    QTest::newRow("/usr/local")             << "/usr/local/bin/typoscope"     << true;
    QTest::newRow("an add-on in /opt")      << "/opt/typoscope/bin/typoscope" << true;
    QTest::newRow("the user's home")        << "/home/u/bin/typoscope"        << false;
    // The match needs a whole folder name: /usrdata begins with the letters of /usr but does not
    // lie below it.
    QTest::newRow("a folder named like it") << "/usrdata/typoscope"           << false;
    QTest::newRow("a relative path")        << "usr/bin/typoscope"            << false;
    // clang-format on
}

void tst_SettingsLocation::installedWithTheSystem()
{
    QFETCH(QString, program);
    QFETCH(bool, installed);
    QCOMPARE(platform::installedWithTheSystem(program), installed);
}

void tst_SettingsLocation::saveAndLoadPaths_data()
{
    // The place to save depends on the program's folder alone, while the place to read can also
    // depend on the user's own file. Where saves go to that file, a start still reads beside the
    // program until the file exists.
    QTest::addColumn<QString>("program"); // <temp>: in the test's own folder
    QTest::addColumn<bool>("perUserFileExists");
    QTest::addColumn<bool>("savedBeside"); // else in the user's own file
    QTest::addColumn<bool>("readBeside");
    // A folder that can never be made, even by the superuser: its parent is a file.
    const QString unwritable = QStringLiteral("<temp>/a-file/typoscope");
    // clang-format off
    QTest::newRow("a folder of its own")                  << "<temp>/own/typoscope" << false << true  << true;
    // The user's own file does not win where the settings can be saved beside the program.
    QTest::newRow("a folder of its own, user file there") << "<temp>/own/typoscope" << true  << true  << true;
    QTest::newRow("unwritable, before the first save")    << unwritable             << false << false << true;
    QTest::newRow("unwritable, after the first save")     << unwritable             << true  << false << false;
    QTest::newRow("with the system, before a save")       << "/usr/bin/typoscope"   << false << false << true;
    QTest::newRow("with the system, after a save")        << "/usr/bin/typoscope"   << true  << false << false;
    // clang-format on
}

void tst_SettingsLocation::saveAndLoadPaths()
{
    QFETCH(QString, program);
    QFETCH(bool, perUserFileExists);
    QFETCH(bool, savedBeside);
    QFETCH(bool, readBeside);
    const QString root = m_folder->path();
    // QFETCH gives a local copy, so the placeholder can be replaced here. The table itself is
    // filled before init makes the row's folder.
    program.replace(QStringLiteral("<temp>"), root);
    QFile aFile(root + QStringLiteral("/a-file"));
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    // An absolute value keeps the test away from the real user's settings and leaves HOME without
    // effect on the path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    const QString perUser = root + QStringLiteral("/config/typoscope/typoscope.ini");
    if (perUserFileExists) {
        // Opening a file for writing does not create its folders, so they are made first.
        QVERIFY(QDir().mkpath(QFileInfo(perUser).path()));
        // Left empty, because the rows differ only in whether this file exists.
        QFile file(perUser);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    platform::setModulePathForTesting(program);
    // The naming rule has its own test in pathBeside, so its answer can serve as the expected
    // value here.
    const QString beside = platform::settingsPathBeside(program);

    // The folder "own" is never made, so its rows also show that the place beside the program is
    // chosen before that folder exists.
    QCOMPARE(platform::settingsSavePath(), savedBeside ? beside : perUser);
    QCOMPARE(platform::settingsLoadPath(), readBeside ? beside : perUser);
    // Asking makes nothing: no folder for the file beside the program, no file of the user's.
    QCOMPARE(QFileInfo::exists(root + QStringLiteral("/own")), false);
    QCOMPARE(QFileInfo::exists(perUser), perUserFileExists);
}

QTEST_APPLESS_MAIN(tst_SettingsLocation)
#include "tst_settingslocation.moc"
