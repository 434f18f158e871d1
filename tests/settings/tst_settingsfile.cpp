// The settings file on the real window: where it lies, what a start reads from it, what every
// close writes, and a close that cannot write it.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/iniprofile.h"
#include "platform/modulepath.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QToolButton>
#include <QtTest>

#include <csignal>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FontStyle;
using platform::FontStyles;
using testsupport::Fixture;

namespace {

constexpr uid_t kNobody = 65534;

// The built-in sample under the Western code page: the Cyrillic line is question marks.
const QByteArray kBuiltInSampleHex = "53616D706C6520546578740D0A3F3F3F3F3F3F203F3F3F3F3F";

// A value as the file holds it: the first matching key of the first matching section.
QByteArray valueIn(const QByteArray &file, const QByteArray &section, const QByteArray &key)
{
    bool inSection = false;
    for (const QByteArray &line : file.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        if (text.startsWith('[')) {
            inSection = text.mid(1, text.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (inSection && equals > 0 && text.left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return text.mid(equals + 1);
    }
    return "<missing>";
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file the program writes with every value at its default, the window where it first stands.
QByteArray defaultFile()
{
    return "[SampleT]\r\nText=" + kBuiltInSampleHex
        + "\r\nSize=12\r\nBold=0\r\nItalic=0\r\nUnderline=0\r\nStrikeOut=0\r\n"
          "[AllChars]\r\nSize=10\r\n"
          "[Grid]\r\nSize=13\r\nAutoFeet=1\r\n"
          "[Window]\r\nTop=100\r\nLeft=200\r\nWidth=600\r\nHeight=450\r\nAllCharPHeight=150\r\nFontPWidth="
          "160\r\n";
}

// Runs file access as a user who cannot write where root could, until it goes out of scope.
class UnprivilegedFileAccess
{
public:
    // The saved user stays root, so that the test can become root again.
    UnprivilegedFileAccess()
        : m_dropped(geteuid() == 0 && setresuid(kNobody, kNobody, 0) == 0)
    { }
    ~UnprivilegedFileAccess()
    {
        if (m_dropped && setresuid(0, 0, 0) != 0) qFatal("could not take back the test's own user");
    }
    bool ready() const { return geteuid() != 0; }

private:
    bool m_dropped;
};

// What stands at the settings file's place, made by the test.
enum class NoFile { Fifo, LinkToDevZero, Socket, OverTheBound, OverTheLineBound };

} // namespace

Q_DECLARE_METATYPE(NoFile)

class tst_SettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathRule_data();
    void pathRule();
    void integerValues_data();
    void integerValues();
    void booleanValues_data();
    void booleanValues();
    void sampleTextDecoding_data();
    void sampleTextDecoding();
    void storedTextShowsFromItsStart_data();
    void storedTextShowsFromItsStart();
    void firstStartWithoutFile();
    void roundTripOfEverythingTheUserSets();
    void megabyteSampleTextAnswersInput_data();
    void megabyteSampleTextAnswersInput();
    void windowBounds_data();
    void windowBounds();
    void smallSizesAppliedExactly_data();
    void smallSizesAppliedExactly();
    void boundsAppliedAsRead_data();
    void boundsAppliedAsRead();
    void emptiedSampleAndSizeBox();
    void settingsLocation_data();
    void settingsLocation();
    void systemInstallSavesToTheUser_data();
    void systemInstallSavesToTheUser();
    void unwritableFile_data();
    void unwritableFile();
    void settingsThatAreNoFile_data();
    void settingsThatAreNoFile();
    void oneReadAndOneWrite();
    void saveKeepsTheOwner();
    void interruptedSave_data();
    void interruptedSave();
    void staleTemporaryFilesRemoved();
    void unknownLinesKept();
    void logOffQueryWritesSettings();

private:
    QString folder() const { return QFileInfo(m_fixture->programPath()).path(); }
    PageControl *pages() const { return m_fixture->control<PageControl>("MainPC"); }
    SizeBox *box(const char *name) const { return m_fixture->control<SizeBox>(name); }
    QAction *action(const char *name) const
    {
        return m_fixture->window()->findChild<QAction *>(QLatin1String(name));
    }
    void typeIntoBox(const char *name, const QString &keys) const;
    void closeByExitPage() const;
    void dragSplitter(const char *name, QPoint by) const;

    std::unique_ptr<Fixture> m_fixture;
};

void tst_SettingsFile::init()
{
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_SettingsFile::cleanup()
{
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

void tst_SettingsFile::typeIntoBox(const char *name, const QString &keys) const
{
    QLineEdit *editor = box(name)->editor();
    editor->setFocus();
    QTest::keyClick(editor->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->window()->windowHandle(), Qt::Key_Backspace);
    testsupport::keyClicks(editor, keys);
}

void tst_SettingsFile::closeByExitPage() const
{
    testsupport::clickAt(pages()->tabButton(3));
    QTRY_VERIFY(!m_fixture->window()->isVisible());
}

void tst_SettingsFile::dragSplitter(const char *name, QPoint by) const
{
    QWidget *bar = m_fixture->controlWidget(name);
    QWindow *window = bar->window()->windowHandle();
    const QPoint from = bar->mapTo(bar->window(), bar->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + by / 2);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

void tst_SettingsFile::pathRule_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("settings");
    QTest::newRow("the extension is replaced") << "Typoscope.exe"
                                               << "Typoscope.ini";
    QTest::newRow("only the last extension goes") << "x.y.exe"
                                                  << "x.y.ini";
    QTest::newRow("a program without an extension gets one") << "typoscope"
                                                             << "typoscope.ini";
    QTest::newRow("a dot in a folder name is no extension") << "a.b/prog"
                                                            << "a.b/prog.ini";
    QTest::newRow("a dotted folder and a dotted name") << "a.b/x.y.z"
                                                       << "a.b/x.y.ini";
    QTest::newRow("a colon after the last dot ends the search") << "a.b/x.y:z"
                                                                << "a.b/x.y:z.ini";
    QTest::newRow("a dot after a colon still counts") << "dir/x:y.z"
                                                      << "dir/x:y.ini";
    QTest::newRow("a trailing dot is an empty extension") << "dir/prog."
                                                          << "dir/prog.ini";
    QTest::newRow("a name that is all extension") << "dir/.prog"
                                                  << "dir/.ini";
}

// The file beside the program is read at start-up and is the one, and only one, every close writes.
void tst_SettingsFile::pathRule()
{
    QFETCH(QString, program);
    QFETCH(QString, settings);
    const QString programPath = folder() + u'/' + program;
    const QString settingsPath = folder() + u'/' + settings;
    QVERIFY(QDir().mkpath(QFileInfo(programPath).path()));
    platform::setModulePathForTesting(programPath);
    QFile file(settingsPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[SampleT]\r\nSize=17\r\n");
    file.close();

    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(box("SampleTextSizeSE")->value(), 17);
    QVERIFY(w->close());
    QCOMPARE(valueIn(fileBytes(settingsPath), "Window", "FontPWidth"), QByteArray("160"));
    QStringList written;
    QDirIterator it(folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << QDir(folder()).relativeFilePath(it.next());
    QCOMPARE(written, QStringList(settings));
}

void tst_SettingsFile::integerValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("0x10 is hexadecimal") << QByteArray("0x10") << 16;
    QTest::newRow("x10 is hexadecimal") << QByteArray("x10") << 16;
    QTest::newRow("$10 is hexadecimal") << QByteArray("$10") << 16;
    QTest::newRow("0X1f mixes cases") << QByteArray("0X1f") << 31;
    QTest::newRow("a sign before 0x") << QByteArray("-0x10") << -16;
    QTest::newRow("leading blanks are skipped") << QByteArray("\"  13\"") << 13;
    QTest::newRow("a plus sign") << QByteArray("+13") << 13;
    QTest::newRow("a trailing blank reads as the default") << QByteArray("\"13 \"") << 12;
    QTest::newRow("letters after the digits read as the default") << QByteArray("13abc") << 12;
    QTest::newRow("two signs read as the default") << QByteArray("+-13") << 12;
    QTest::newRow("an empty value reads as the default") << QByteArray("") << 12;
    QTest::newRow("a lone 0x reads as the default") << QByteArray("0x") << 12;
    QTest::newRow("a decimal fraction reads as the default") << QByteArray("13.5") << 12;
    QTest::newRow("2147483647 is the largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("2147483648 reads as the default") << QByteArray("2147483648") << 12;
    QTest::newRow("-2147483648 reads as itself") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("$FFFFFFFF is the pattern of -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("nine hex digits read as the default") << QByteArray("$100000000") << 12;
    QTest::newRow("leading hex zeros do not count") << QByteArray("$00000000010") << 16;
}

// Read at start-up, applied to the sample's size box, and written back in decimal at close.
void tst_SettingsFile::integerValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, value);
    m_fixture->writeSettings("[SampleT]\r\nSize=" + stored + "\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(box("SampleTextSizeSE")->value(), value);
    QCOMPARE(box("SampleTextSizeSE")->text(), QString::number(value));
    QVERIFY(w->close());
    QCOMPARE(valueIn(m_fixture->readSettings(), "SampleT", "Size"), QByteArray::number(value));
}

void tst_SettingsFile::booleanValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("bold 1 is on") << QByteArray("Bold") << QByteArray("1") << true;
    QTest::newRow("bold 2 is on") << QByteArray("Bold") << QByteArray("2") << true;
    QTest::newRow("bold -1 is on") << QByteArray("Bold") << QByteArray("-1") << true;
    QTest::newRow("bold $10 is on") << QByteArray("Bold") << QByteArray("$10") << true;
    QTest::newRow("bold 0 is off") << QByteArray("Bold") << QByteArray("0") << false;
    QTest::newRow("bold true is no integer: off by default")
        << QByteArray("Bold") << QByteArray("true") << false;
    QTest::newRow("strike-out 2 is on") << QByteArray("StrikeOut") << QByteArray("2") << true;
    QTest::newRow("auto-fit 0 is off") << QByteArray("AutoFeet") << QByteArray("0") << false;
    QTest::newRow("auto-fit false is no integer: on by default")
        << QByteArray("AutoFeet") << QByteArray("false") << true;
    QTest::newRow("auto-fit -1 is on") << QByteArray("AutoFeet") << QByteArray("-1") << true;
}

// A stored flag shows at start without a flip, on the action, its button and the text; the next
// close writes it back as 1 or 0.
void tst_SettingsFile::booleanValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    const bool autoFit = key == "AutoFeet";
    const QByteArray section = autoFit ? "Grid" : "SampleT";
    m_fixture->writeSettings("[" + section + "]\r\n" + key + "=" + stored + "\r\n");
    TTyposcopeF *w = m_fixture->openWindow();

    if (autoFit) {
        QCOMPARE(action("CellAutoFeetA")->isChecked(), on);
        QCOMPARE(m_fixture->control<QToolButton>("ToolButton10")->isChecked(), on);
    } else {
        const bool bold = key == "Bold";
        QCOMPARE(action(bold ? "RichEditBold1" : "RichEditStrikeOut1")->isChecked(), on);
        QCOMPARE(m_fixture->control<QToolButton>(bold ? "ToolButton1" : "ToolButton7")->isChecked(), on);
        const QFont shown = m_fixture->control<Memo>("SampleTextM")->font();
        QCOMPARE(bold ? shown.bold() : shown.strikeOut(), on);
        QVERIFY(!shown.italic() && !shown.underline());
    }
    QVERIFY(w->close());
    QCOMPARE(valueIn(m_fixture->readSettings(), section, key), on ? QByteArray("1") : QByteArray("0"));
}

void tst_SettingsFile::sampleTextDecoding_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("upper-case digits with CR LF")
        << QByteArray("41420D0A43") << QStringLiteral("AB\nC") << QByteArray("41420D0A43");
    QTest::newRow("lower-case digits read as upper case")
        << QByteArray("41620d0a63") << QStringLiteral("Ab\nc") << QByteArray("41620D0A63");
    QTest::newRow("an odd length loses its last digit")
        << QByteArray("41424") << QStringLiteral("AB") << QByteArray("4142");
    QTest::newRow("decoding stops at the first bad pair")
        << QByteArray("41G2") << QStringLiteral("A") << QByteArray("41");
    QTest::newRow("lone LF becomes CR LF")
        << QByteArray("410A42") << QStringLiteral("A\nB") << QByteArray("410D0A42");
    QTest::newRow("lone CR becomes CR LF")
        << QByteArray("410D42") << QStringLiteral("A\nB") << QByteArray("410D0A42");
    QTest::newRow("a trailing line break is kept")
        << QByteArray("410D0A") << QStringLiteral("A\n") << QByteArray("410D0A");
    QTest::newRow("code-page letters") << QByteArray("E980") << QStringLiteral("é€") << QByteArray("E980");
    QTest::newRow("a zero byte ends the text")
        << QByteArray("410042") << QStringLiteral("A") << QByteArray("41");
    QTest::newRow("a zero byte first leaves the text empty")
        << QByteArray("0041") << QString() << QByteArray();
    QTest::newRow("an empty value keeps the built-in text")
        << QByteArray() << QStringLiteral("Sample Text\n?????? ?????") << kBuiltInSampleHex;
    QTest::newRow("a bad first pair keeps the built-in text")
        << QByteArray("G141") << QStringLiteral("Sample Text\n?????? ?????") << kBuiltInSampleHex;
    QTest::newRow("a lone digit keeps the built-in text")
        << QByteArray("4") << QStringLiteral("Sample Text\n?????? ?????") << kBuiltInSampleHex;
}

void tst_SettingsFile::sampleTextDecoding()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    m_fixture->writeSettings("[SampleT]\r\nText=" + stored + "\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(m_fixture->control<Memo>("SampleTextM")->toPlainText(), shown);
    QVERIFY(w->close());
    QCOMPARE(valueIn(m_fixture->readSettings(), "SampleT", "Text"), written);
}

void tst_SettingsFile::storedTextShowsFromItsStart_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("view");

    // "Sample Text", a line break and "Second line": taller than the view at these sizes.
    const QByteArray text = "Text=53616D706C6520546578740D0A5365636F6E64206C696E65\r\n";
    QTest::newRow("sample text at 72") << "[SampleT]\r\n" + text + "Size=72\r\n"
                                       << "SampleTextM";
    QTest::newRow("character list at 72") << QByteArray("[AllChars]\r\nSize=72\r\n") << "AllCharsM";
}

// A start shows the stored text from its first line, whatever the stored size.
void tst_SettingsFile::storedTextShowsFromItsStart()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, view);
    m_fixture->writeSettings(file);
    m_fixture->openWindow();
    const Memo *memo = m_fixture->control<Memo>(view.toLatin1().constData());
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
}

// No file: the loader's defaults, and the first close writes all fifteen keys in their order.
void tst_SettingsFile::firstStartWithoutFile()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QTRY_COMPARE(w->frameGeometry(), QRect(200, 100, 600, 450));
    QVERIFY(!w->isMaximized() && !w->isMinimized());
    QCOMPARE(m_fixture->controlWidget("AllCharP")->height(), 150);
    QCOMPARE(m_fixture->controlWidget("FontP")->width(), 160);
    QCOMPARE(box("SampleTextSizeSE")->text(), QStringLiteral("12"));
    QCOMPARE(box("AllFontSizeSE")->text(), QStringLiteral("10"));
    QCOMPARE(box("GridFontSizeSE")->text(), QStringLiteral("13"));
    auto *sample = m_fixture->control<Memo>("SampleTextM");
    QCOMPARE(sample->fontObject().size(), 12);
    QCOMPARE(m_fixture->control<Memo>("AllCharsM")->fontObject().size(), 10);
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    QCOMPARE(grid->fontObject().size(), 13);
    QCOMPARE(sample->fontObject().style(), FontStyles());
    for (const char *name : {"RichEditBold1", "RichEditItalic1", "RichEditUnderline1", "RichEditStrikeOut1"})
        QVERIFY2(!action(name)->isChecked(), name);
    QVERIFY(action("CellAutoFeetA")->isChecked());
    // Auto-fit on: square cells from the 13-point height (17 px plus its margin of 5).
    QCOMPARE(grid->defaultColWidth(), 22);
    QCOMPARE(grid->defaultRowHeight(), 22);
    QCOMPARE(sample->toPlainText(), QStringLiteral("Sample Text\n?????? ?????"));
    QVERIFY(!QFile::exists(m_fixture->settingsPath()));

    closeByExitPage();
    QCOMPARE(m_fixture->readSettings(), defaultFile());
    QVERIFY(m_fixture->errors.isEmpty());
}

// Every value the user can set, set as the user does, comes back at the next start and is
// written again unchanged.
void tst_SettingsFile::roundTripOfEverythingTheUserSets()
{
    // 100,000 bytes: every code-page byte from the blank up, with a line break every hundred bytes.
    QByteArray text;
    for (int i = 0; i < 100000; ++i)
        text += i % 100 == 98 ? '\r' : i % 100 == 99 ? '\n' : char(32 + (i * 7) % 224);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    auto *sample = m_fixture->control<Memo>("SampleTextM");
    QApplication::clipboard()->setText(
        platform::fromAnsi(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    testsupport::clickAt(sample->viewport(), QPoint(5, 5));
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(sample->ansiText(), text);
    typeIntoBox("SampleTextSizeSE", QStringLiteral("-7"));
    typeIntoBox("AllFontSizeSE", QStringLiteral("31"));
    for (const char *button : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton7"})
        testsupport::clickAt(m_fixture->control<QToolButton>(button));
    dragSplitter("Splitter2", QPoint(0, -40));
    dragSplitter("Splitter1", QPoint(30, 0));
    QCOMPARE(m_fixture->controlWidget("AllCharP")->height(), 190);
    QCOMPARE(m_fixture->controlWidget("FontP")->width(), 190);
    pages()->setActivePage(m_fixture->controlWidget("GridTS"));
    typeIntoBox("GridFontSizeSE", QStringLiteral("21"));
    testsupport::clickAt(m_fixture->control<QToolButton>("ToolButton10"));
    QVERIFY(!action("CellAutoFeetA")->isChecked());
    w->move(123, 77);
    w->resize(640, 400);
    QTRY_COMPARE(w->frameGeometry(), QRect(123, 77, 644, 404));
    closeByExitPage();
    const QByteArray first = m_fixture->readSettings();
    QCOMPARE(valueIn(first, "SampleT", "Text"), text.toHex().toUpper());
    QCOMPARE(valueIn(first, "Window", "Width"), QByteArray("644"));

    w = m_fixture->openWindow();
    sample = m_fixture->control<Memo>("SampleTextM");
    QCOMPARE(sample->ansiText(), text);
    QCOMPARE(box("SampleTextSizeSE")->value(), -7);
    QCOMPARE(sample->fontObject().size(), -7);
    QCOMPARE(box("AllFontSizeSE")->value(), 31);
    QCOMPARE(m_fixture->control<Memo>("AllCharsM")->fontObject().size(), 31);
    QCOMPARE(box("GridFontSizeSE")->value(), 21);
    QCOMPARE(m_fixture->control<CharGrid>("CharSG")->fontObject().size(), 21);
    const FontStyles all = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut;
    QCOMPARE(sample->fontObject().style(), all);
    for (const char *button : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton7"})
        QVERIFY2(m_fixture->control<QToolButton>(button)->isChecked(), button);
    QVERIFY(!action("CellAutoFeetA")->isChecked());
    QTRY_COMPARE(w->frameGeometry(), QRect(123, 77, 644, 404));
    QCOMPARE(m_fixture->controlWidget("AllCharP")->height(), 190);
    QCOMPARE(m_fixture->controlWidget("FontP")->width(), 190);
    closeByExitPage();
    QCOMPARE(m_fixture->readSettings(), first);
}

// A sample text of a megabyte, in words, in one line without a break or in short lines, opens, takes a typed
// key at once and is written back whole with it.
void tst_SettingsFile::megabyteSampleTextAnswersInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("words and blanks") << QByteArray("abcd ").repeated(200000);
    QTest::newRow("one unbroken line") << QByteArray(1000000, 'x');
    QTest::newRow("short lines") << QByteArray("abc\r\n").repeated(200000);
}

void tst_SettingsFile::megabyteSampleTextAnswersInput()
{
    QFETCH(QByteArray, text);
    m_fixture->writeSettings("[SampleT]\r\nText=" + text.toHex().toUpper() + "\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    auto *sample = m_fixture->control<Memo>("SampleTextM");
    testsupport::clickAt(sample->viewport(), QPoint(1, 1));
    QTest::keyClick(w->windowHandle(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_Q);
    QCOMPARE(sample->ansiText(), "q" + text);
    QTest::keyClick(w->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_Q);
    closeByExitPage();
    QCOMPARE(valueIn(m_fixture->readSettings(), "SampleT", "Text"), ("q" + text + "q").toHex().toUpper());
    QVERIFY(m_fixture->errors.isEmpty());
}

void tst_SettingsFile::windowBounds_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("a normal window writes its frame") << false << false;
    QTest::newRow("a maximised window writes its maximised frame") << true << false;
    QTest::newRow("a minimised window writes the frame it returns to") << false << true;
    QTest::newRow("a window minimised from maximised returns maximised") << true << true;
}

// The outer frame is written; the next start opens a normal window with that frame.
void tst_SettingsFile::windowBounds()
{
    QFETCH(bool, maximised);
    QFETCH(bool, minimised);

    TTyposcopeF *w = m_fixture->openWindow();
    w->move(150, 60);
    w->resize(620, 380);
    QRect expected(150, 60, 624, 384);
    QTRY_COMPARE(w->frameGeometry(), expected);
    if (maximised) {
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
        expected = w->screen()->availableGeometry();
        QTRY_COMPARE(w->frameGeometry(), expected);
    }
    if (minimised) {
        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
    }
    QVERIFY(w->close());
    const QByteArray file = m_fixture->readSettings();
    QCOMPARE(valueIn(file, "Window", "Left"), QByteArray::number(expected.left()));
    QCOMPARE(valueIn(file, "Window", "Top"), QByteArray::number(expected.top()));
    QCOMPARE(valueIn(file, "Window", "Width"), QByteArray::number(expected.width()));
    QCOMPARE(valueIn(file, "Window", "Height"), QByteArray::number(expected.height()));

    w = m_fixture->openWindow();
    QTRY_COMPARE(w->frameGeometry(), expected);
    QCOMPARE(w->windowState(), Qt::WindowNoState);
}

void tst_SettingsFile::smallSizesAppliedExactly_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const int size : {100, 200, 250, 332, 600})
        QTest::addRow("%d x %d", size, size) << size << size;
    QTest::newRow("narrower than the status bar's first panel") << 150 << 450;
}

// The window's own controls ask for no minimum size: any stored size above the frame's is the
// window's, and is written back as it was read.
void tst_SettingsFile::smallSizesAppliedExactly()
{
    QFETCH(int, width);
    QFETCH(int, height);
    m_fixture->writeSettings(QStringLiteral("[Window]\r\nTop=80\r\nLeft=90\r\nWidth=%1\r\nHeight=%2\r\n")
                                 .arg(width)
                                 .arg(height)
                                 .toLatin1());
    TTyposcopeF *w = m_fixture->openWindow();
    QTRY_COMPARE(w->frameGeometry(), QRect(90, 80, width, height));
    QVERIFY(w->close());
    const QByteArray file = m_fixture->readSettings();
    QCOMPARE(valueIn(file, "Window", "Width"), QByteArray::number(width));
    QCOMPARE(valueIn(file, "Window", "Height"), QByteArray::number(height));
}

void tst_SettingsFile::boundsAppliedAsRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    // The frame's position; not checked left of or above the screen, where the headless
    // platform nudges a window by its frame.
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QByteArray>("panes"); // AllCharPHeight and FontPWidth as written back
    QTest::newRow("a window outside every screen")
        << QByteArray("Left=30000\r\nTop=20000\r\n") << QPoint(30000, 20000) << QByteArray("150 160");
    QTest::newRow("panes larger than the window, and below zero")
        << QByteArray("AllCharPHeight=5000\r\nFontPWidth=-20\r\n") << QPoint(200, 100)
        << QByteArray("5000 -20");
    // Positions beyond 2^30 stay that far out: a window's far edge must remain a 32-bit integer.
    // Sizes stop at the screens' extent.
    QTest::newRow("the largest integers everywhere")
        << QByteArray("Left=2147483647\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=2147483647\r\n"
                      "AllCharPHeight=2147483647\r\nFontPWidth=2147483647\r\n")
        << QPoint(1 << 30, 1 << 30) << QByteArray("2147483647 2147483647");
    QTest::newRow("the smallest integers everywhere")
        << QByteArray("Left=-2147483648\r\nTop=-2147483648\r\nWidth=-2147483648\r\nHeight=-2147483648\r\n"
                      "AllCharPHeight=-2147483648\r\nFontPWidth=-2147483648\r\n")
        << QPoint() << QByteArray("-2147483648 -2147483648");
}

// Bounds that make no sense are applied as they read: the window opens, answers and closes, and
// the panes are written back as they were read.
void tst_SettingsFile::boundsAppliedAsRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(QPoint, position);
    QFETCH(QByteArray, panes);
    m_fixture->writeSettings("[Window]\r\n" + stored);
    TTyposcopeF *w = m_fixture->openWindow();
    if (!position.isNull()) QTRY_COMPARE(w->frameGeometry().topLeft(), position);
    QVERIFY(testsupport::waitUntilActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(action("RichEditBold1")->isChecked());
    QVERIFY(w->close());
    const QByteArray file = m_fixture->readSettings();
    QCOMPARE(valueIn(file, "Window", "AllCharPHeight") + ' ' + valueIn(file, "Window", "FontPWidth"), panes);
    // The position is written back as it was read: the window was not moved.
    for (const QByteArray key : {QByteArray("Left"), QByteArray("Top")}) {
        if (stored.contains(key + '='))
            QCOMPARE(valueIn(file, "Window", key), valueIn("[Window]\r\n" + stored, "Window", key));
    }
    QCOMPARE(file.count('='), 15);
    const QSize screens = w->screen()->virtualSize();
    QVERIFY(valueIn(file, "Window", "Width").toInt() <= screens.width());
    QVERIFY(valueIn(file, "Window", "Height").toInt() <= screens.height());
    QVERIFY(m_fixture->errors.isEmpty());
}

// An emptied sample is written as an empty value and the next start shows the built-in text; an
// emptied size box is written as 0.
void tst_SettingsFile::emptiedSampleAndSizeBox()
{
    m_fixture->writeSettings("[SampleT]\r\nText=4142\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    auto *sample = m_fixture->control<Memo>("SampleTextM");
    QCOMPARE(sample->toPlainText(), QStringLiteral("AB"));
    testsupport::clickAt(sample->viewport(), QPoint(5, 5));
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_Delete);
    QCOMPARE(sample->toPlainText(), QString());
    typeIntoBox("SampleTextSizeSE", QString());
    closeByExitPage();
    const QByteArray file = m_fixture->readSettings();
    QVERIFY(file.startsWith("[SampleT]\r\nText=\r\nSize=0\r\n"));

    m_fixture->openWindow();
    QCOMPARE(
        m_fixture->control<Memo>("SampleTextM")->toPlainText(), QStringLiteral("Sample Text\n?????? ?????"));
    QCOMPARE(box("SampleTextSizeSE")->text(), QStringLiteral("0"));
}

void tst_SettingsFile::settingsLocation_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("fileMode"); // 0: no file beside the program
    QTest::addColumn<bool>("configHomeSet");
    QTest::addColumn<bool>("readBeside"); // else nothing was there to read
    QTest::addColumn<bool>("savedBeside"); // else in the user's own file
    // A file that may be written stays where it is, in a read-only folder too (written in place).

    // clang-format off
    for (const bool configHomeSet : {true, false}) {
        const QByteArray home = configHomeSet ? ", XDG_CONFIG_HOME set" : ", ~/.config";
        QTest::newRow("writable folder and file" + home)  << true  << 0644 << configHomeSet << true  << true;
        QTest::newRow("writable folder, no file" + home)  << true  << 0    << configHomeSet << false << true;
        QTest::newRow("read-only file" + home)            << true  << 0444 << configHomeSet << true  << false;
        QTest::newRow("read-only folder" + home)          << false << 0644 << configHomeSet << true  << true;
        QTest::newRow("read-only folder, no file" + home) << false << 0    << configHomeSet << false << false;
        QTest::newRow("read-only folder and file" + home) << false << 0444 << configHomeSet << true  << false;
    }
    // clang-format on
}

// Run by a user who is no superuser: the settings stay beside the program where they can be
// written there; else they go to the user's own file, which a read-only file beside the program
// only seeds, and which is read from then on.
void tst_SettingsFile::settingsLocation()
{
    QFETCH(bool, folderWritable);
    QFETCH(int, fileMode);
    QFETCH(bool, configHomeSet);
    QFETCH(bool, readBeside);
    QFETCH(bool, savedBeside);

    const QString install = folder() + QStringLiteral("/install");
    const QString beside = install + QStringLiteral("/typoscope.ini");
    const QString home = folder() + QStringLiteral("/home");
    const QString configHome
        = configHomeSet ? folder() + QStringLiteral("/xdg") : home + QStringLiteral("/.config");
    const QString perUser = configHome + QStringLiteral("/typoscope/typoscope.ini");
    QVERIFY(QDir().mkdir(install));
    QVERIFY(QDir().mkpath(configHome));
    platform::setModulePathForTesting(install + QStringLiteral("/typoscope"));
    const QByteArray besideBefore = "[SampleT]\r\nSize=17\r\n";
    if (fileMode != 0) {
        QVERIFY(writeBytes(beside, besideBefore));
        QCOMPARE(::chown(QFile::encodeName(beside).constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(beside).constData(), mode_t(fileMode)), 0);
    }
    // The user's folders belong to the user; the program's folder may not.
    QCOMPARE(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    for (const QString &own : {home, home + QStringLiteral("/.config"), configHome})
        QVERIFY(
            !QFileInfo::exists(own) || ::chown(QFile::encodeName(own).constData(), kNobody, kNobody) == 0);
    QCOMPARE(::chmod(QFile::encodeName(install).constData(), folderWritable ? 0777 : 0555), 0);
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    if (configHomeSet)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    else
        qunsetenv("XDG_CONFIG_HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });

    UnprivilegedFileAccess unprivileged;
    QVERIFY2(unprivileged.ready(), "the test runs as root, to act as the user 'nobody'");
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(box("SampleTextSizeSE")->value(), readBeside ? 17 : 12);
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(m_fixture->errors.isEmpty());

    const QString saved = savedBeside ? beside : perUser;
    QCOMPARE(valueIn(fileBytes(saved), "SampleT", "Size"), QByteArray(readBeside ? "17" : "12"));
    QCOMPARE(valueIn(fileBytes(saved), "AllChars", "Size"), QByteArray("15"));
    if (savedBeside) {
        QVERIFY(!QFileInfo::exists(perUser));
        return;
    }
    if (fileMode != 0) QCOMPARE(fileBytes(beside), besideBefore);

    // The next start reads the user's own file, whatever stands beside the program.
    QVERIFY(writeBytes(perUser, fileBytes(perUser).replace("Size=15", "Size=19")));
    w = m_fixture->openWindow();
    QCOMPARE(box("AllFontSizeSE")->value(), 19);
}

void tst_SettingsFile::systemInstallSavesToTheUser_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("the Debian package") << QStringLiteral("/usr/bin/typoscope");
    QTest::newRow("an install into /usr/local") << QStringLiteral("/usr/local/bin/typoscope");
    QTest::newRow("an add-on in /opt") << QStringLiteral("/opt/typoscope/bin/typoscope");
}

// Run by the superuser, who may write the system's folders, a program installed there keeps its
// settings in the user's own file and leaves nothing beside itself.
void tst_SettingsFile::systemInstallSavesToTheUser()
{
    QFETCH(QString, program);
    const QString beside = program + QStringLiteral(".ini");
    QVERIFY2(!QFileInfo::exists(beside), qPrintable(beside));
    const auto removeStray = qScopeGuard([&] { QFile::remove(beside); });
    platform::setModulePathForTesting(program);

    TTyposcopeF *w = m_fixture->openWindow();
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(m_fixture->errors.isEmpty());
    QVERIFY(!QFileInfo::exists(beside));
    QCOMPARE(valueIn(fileBytes(m_fixture->perUserSettingsPath()), "AllChars", "Size"), QByteArray("15"));
}

void tst_SettingsFile::unwritableFile_data()
{
    QTest::addColumn<bool>("besideProgram");
    QTest::newRow("a full disk beside the program") << true;
    QTest::newRow("a read-only file in the user's own folder") << false;
}

// A settings file that cannot be written in the place where the settings are saved: a close shows
// the error with that file's path, changes nothing and leaves the window open; the next close
// tries again and, once the file can be written, saves.
void tst_SettingsFile::unwritableFile()
{
    QFETCH(bool, besideProgram);
    const QString path = besideProgram ? m_fixture->settingsPath() : m_fixture->perUserSettingsPath();
    const QByteArray before = "; mine\r\n[SampleT]\r\nSize=17\r\n";
    QVERIFY(writeBytes(path, before));
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(box("SampleTextSizeSE")->value(), besideProgram ? 17 : 12);

    // Beside the program the disk fills up; elsewhere the program's folder is read-only for its
    // user and the user's own file is read-only too.
    const auto failingClose = [&] {
        w->windowHandle()->close();
        QTRY_COMPARE(m_fixture->errors.size(), 1);
        QCOMPARE(m_fixture->errors, QStringList(QStringLiteral("Unable to write to %1.").arg(path)));
        QVERIFY(w->isVisible());
        w->windowHandle()->close();
        QTRY_COMPARE(m_fixture->errors.size(), 2);
        QVERIFY(w->isVisible());
    };
    if (besideProgram) {
        rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small {64, saved.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        failingClose();
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        // The user's own folders are the user's.
        for (const QString &own : {m_fixture->configHome(), QFileInfo(path).path()})
            QCOMPARE(::chown(QFile::encodeName(own).constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder()).constData(), 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        UnprivilegedFileAccess unprivileged;
        QVERIFY2(unprivileged.ready(), "the test runs as root, to act as the user 'nobody'");
        failingClose();
    }
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
        QStringList(QStringLiteral("typoscope.ini")));

    if (besideProgram) {
        w->windowHandle()->close();
    } else {
        QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        UnprivilegedFileAccess unprivileged;
        w->windowHandle()->close();
    }
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(m_fixture->errors.size(), 2);
    QVERIFY(fileBytes(path).startsWith("; mine\r\n[SampleT]\r\nSize="));
    QCOMPARE(valueIn(fileBytes(path), "AllChars", "Size"), QByteArray("10"));
}

void tst_SettingsFile::settingsThatAreNoFile_data()
{
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<QString>("error"); // shown once, at the first start
    const QString tooLarge = QStringLiteral("Unable to read %1: the file is larger than 256 MB.");
    QTest::newRow("a FIFO, which no start may wait for") << NoFile::Fifo << QString();
    QTest::newRow("a link to /dev/zero, which never ends") << NoFile::LinkToDevZero << QString();
    QTest::newRow("a socket") << NoFile::Socket << QString();
    QTest::newRow("a file over 256 MB") << NoFile::OverTheBound << tooLarge;
    QTest::newRow("a file of over a million lines")
        << NoFile::OverTheLineBound
        << QStringLiteral("Unable to read %1: the file has more than 1048576 lines.");
}

// Beside the program stands something that is no settings file, or one too large to be read: the
// window opens whole with the defaults, says so once where it is a file, and the close saves to
// the user's own file, which the next start reads. What stood there stays as it was.
void tst_SettingsFile::settingsThatAreNoFile()
{
    QFETCH(NoFile, kind);
    QFETCH(QString, error);
    const QString path = m_fixture->settingsPath();
    const QByteArray name = QFile::encodeName(path);
    int server = -1;
    const auto closeServer = qScopeGuard([&] {
        if (server >= 0) ::close(server);
    });
    switch (kind) {
    case NoFile::Fifo:
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        break;
    case NoFile::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case NoFile::Socket: {
        server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        break;
    }
    case NoFile::OverTheBound:
        // A sparse file: its size costs no disk.
        m_fixture->writeSettings("[SampleT]\r\nSize=17\r\n");
        QCOMPARE(::truncate(name.constData(), (off_t(256) << 20) + 1), 0);
        break;
    case NoFile::OverTheLineBound:
        // 2^20 line breaks and a last line without one: one line more than the bound.
        m_fixture->writeSettings(QByteArray((1 << 20) - 1, '\n') + "[SampleT]\r\nSize=17");
        break;
    }
    struct stat before = {};
    QCOMPARE(::lstat(name.constData(), &before), 0);

    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(m_fixture->errors, error.isEmpty() ? QStringList() : QStringList(error.arg(path)));
    // The whole start ran: the family list, its first family on the caption, the stored sizes'
    // defaults, the window where it first stands.
    auto *families = m_fixture->control<QListWidget>("FontsLB");
    QCOMPARE(families->count(), testsupport::fixedFamilyReports().size() + 1);
    QCOMPARE(m_fixture->control<Label>("FontNameL")->caption(), families->item(0)->text());
    QCOMPARE(box("SampleTextSizeSE")->value(), 12);
    QCOMPARE(box("AllFontSizeSE")->value(), 10);
    QCOMPARE(box("GridFontSizeSE")->value(), 13);
    QTRY_COMPARE(w->frameGeometry(), QRect(200, 100, 600, 450));
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    QVERIFY(w->close());

    QCOMPARE(m_fixture->errors.size(), error.isEmpty() ? 0 : 1);
    struct stat after = {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(valueIn(fileBytes(m_fixture->perUserSettingsPath()), "AllChars", "Size"), QByteArray("15"));
    QCOMPARE(fileBytes(m_fixture->perUserSettingsPath()).count('='), 15);

    m_fixture->openWindow();
    QCOMPARE(box("AllFontSizeSE")->value(), 15);
    QCOMPARE(m_fixture->errors.size(), error.isEmpty() ? 0 : 1);
}

// A start reads the settings file once and a close writes it once, as one replacement of the
// whole file, whatever the number of keys.
void tst_SettingsFile::oneReadAndOneWrite()
{
    m_fixture->writeSettings(defaultFile());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([&] { ::close(watch); });
    QVERIFY(
        inotify_add_watch(watch, QFile::encodeName(folder()).constData(), IN_OPEN | IN_MOVED_TO | IN_CREATE)
        >= 0);

    const auto events = [&] {
        QStringList seen;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const QString name = QFile::decodeName(event->len ? event->name : "");
                const bool settings = name == QStringLiteral("typoscope.ini");
                if (event->mask & IN_OPEN && settings) seen << QStringLiteral("open");
                if (event->mask & IN_CREATE) seen << QStringLiteral("create");
                if (event->mask & IN_MOVED_TO && settings) seen << QStringLiteral("rename");
                at += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    };

    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(events(), QStringList(QStringLiteral("open")));
    w->close();
    QVERIFY(!w->isVisible());
    // The close reads the file to keep its other lines, writes one temporary file and renames it.
    QCOMPARE(
        events(), QStringList({QStringLiteral("open"), QStringLiteral("create"), QStringLiteral("rename")}));
    QCOMPARE(m_fixture->readSettings(), defaultFile());
}

// A save run as root over a file that belongs to an ordinary user leaves it that user's, with its mode.
void tst_SettingsFile::saveKeepsTheOwner()
{
    m_fixture->writeSettings(defaultFile());
    const QByteArray path = QFile::encodeName(m_fixture->settingsPath());
    QCOMPARE(::chown(path.constData(), kNobody, kNobody), 0);
    QCOMPARE(::chmod(path.constData(), 0620), 0);
    QVERIFY2(geteuid() == 0, "the test runs as root, to save over another user's file");

    TTyposcopeF *w = m_fixture->openWindow();
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    w->close();
    QVERIFY(!w->isVisible());

    struct stat info = {};
    QCOMPARE(::stat(path.constData(), &info), 0);
    QCOMPARE(info.st_uid, kNobody);
    QCOMPARE(info.st_gid, gid_t(kNobody));
    QCOMPARE(info.st_mode & 07777, mode_t(0620));
    QCOMPARE(valueIn(m_fixture->readSettings(), "AllChars", "Size"), QByteArray("15"));
}

void tst_SettingsFile::interruptedSave_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("killed with the temporary file made") << int(platform::SaveStep::Created);
    QTest::newRow("killed with the new text written") << int(platform::SaveStep::Written);
    QTest::newRow("killed with the new text on disk") << int(platform::SaveStep::Synced);
    QTest::newRow("killed right after the rename") << int(platform::SaveStep::Renamed);
    QTest::newRow("killed after the folder was synced") << int(platform::SaveStep::FolderSynced);
}

// A close killed at any step of its save leaves the old file whole or the new file whole, and at
// most one temporary file.
void tst_SettingsFile::interruptedSave()
{
    QFETCH(int, step);
    const QByteArray before = "; mine\r\n" + defaultFile();
    m_fixture->writeSettings(before);
    TTyposcopeF *w = m_fixture->openWindow();
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    QByteArray after = before;
    after.replace("[AllChars]\r\nSize=10", "[AllChars]\r\nSize=15");

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        platform::setSaveStepHookForTesting([step](platform::SaveStep reached) {
            if (int(reached) == step) ::raise(SIGKILL);
        });
        w->close();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const QByteArray left = m_fixture->readSettings();
    QVERIFY2(left == before || left == after, left.constData());
    QCOMPARE(left == after, step >= int(platform::SaveStep::Renamed));
    const QStringList others = QDir(folder())
                                   .entryList(QDir::Files | QDir::Hidden)
                                   .filter(QRegularExpression(QStringLiteral("^typoscope\\.ini.+")));
    QVERIFY2(others.size() <= 1, qPrintable(others.join(u' ')));
}

// The temporary files of saves that were killed are removed by the next save on the machine; one
// whose save still runs, one of another machine and every other file stay.
void tst_SettingsFile::staleTemporaryFilesRemoved()
{
    m_fixture->writeSettings(defaultFile());
    TTyposcopeF *w = m_fixture->openWindow();
    typeIntoBox("AllFontSizeSE", QStringLiteral("15"));
    const pid_t killed = fork();
    QVERIFY(killed >= 0);
    if (killed == 0) {
        platform::setSaveStepHookForTesting([](platform::SaveStep reached) {
            if (reached == platform::SaveStep::Written) ::raise(SIGKILL);
        });
        w->close();
        _exit(0);
    }
    QCOMPARE(waitpid(killed, nullptr, 0), killed);
    const pid_t running = fork(); // a save that is still writing
    QVERIFY(running >= 0);
    if (running == 0) {
        ::pause();
        _exit(0);
    }
    const auto endRunning = qScopeGuard([&] {
        ::kill(running, SIGKILL);
        waitpid(running, nullptr, 0);
    });
    char host[256] = {};
    QCOMPARE(::gethostname(host, sizeof host - 1), 0);
    const auto temporary = [&](const char *machine, pid_t pid) {
        return QStringLiteral("typoscope.ini.%1.%2.tmp").arg(QString::fromLocal8Bit(machine)).arg(pid);
    };
    const QString left = temporary(host, killed);
    const auto files = [&] { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    QCOMPARE(files(), QStringList({QStringLiteral("typoscope.ini"), left}));
    QStringList kept = {temporary(host, running), temporary("elsewhere", killed),
        QStringLiteral("typoscope.ini.bak"), QStringLiteral("typoscope.ini.%1.tmp").arg(killed)};
    // The dead save's number as the save never writes it: another program's file, kept.
    const QString host8 = QString::fromLocal8Bit(host);
    for (const char *form : {"0%1", "+%1", " %1", "%1 ", "%1x", "-%1"})
        kept << QStringLiteral("typoscope.ini.%1.%2.tmp").arg(host8, QString::fromLatin1(form).arg(killed));
    for (const QString &name : kept)
        QVERIFY(writeBytes(folder() + u'/' + name, "keep"));
    // Left by an earlier process that had this test's number: this one saves one file at a time.
    QVERIFY(writeBytes(folder() + u'/' + temporary(host, ::getpid()), "stale"));

    QVERIFY(w->close());
    QCOMPARE(valueIn(m_fixture->readSettings(), "AllChars", "Size"), QByteArray("15"));
    QStringList expected = kept;
    expected << QStringLiteral("typoscope.ini");
    expected.sort();
    QCOMPARE(files(), expected);
}

// Other sections, comments, blank lines, keys the program doesn't know and the spelling of the
// names stay where they were; missing keys go after their section's last key.
void tst_SettingsFile::unknownLinesKept()
{
    m_fixture->writeSettings("; written by hand\r\n"
                             "[Other]\r\n"
                             "Key=Value\n"
                             "\r\n"
                             "[sampleT]\r\n"
                             "; my sample\r\n"
                             "Extra=keep me\r\n"
                             "SIZE=20\r\n"
                             "\r\n"
                             "[Window]\r\n"
                             "Top=50\r\n"
                             "; end\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(box("SampleTextSizeSE")->value(), 20);
    QVERIFY(w->close());
    QCOMPARE(m_fixture->readSettings(),
        "; written by hand\r\n"
        "[Other]\r\n"
        "Key=Value\n"
        "\r\n"
        "[sampleT]\r\n"
        "; my sample\r\n"
        "Extra=keep me\r\n"
        "SIZE=20\r\n"
        "Text="
            + kBuiltInSampleHex
            + "\r\n"
              "Bold=0\r\n"
              "Italic=0\r\n"
              "Underline=0\r\n"
              "StrikeOut=0\r\n"
              "\r\n"
              "[Window]\r\n"
              "Top=50\r\n"
              "Left=200\r\n"
              "Width=600\r\n"
              "Height=450\r\n"
              "AllCharPHeight=150\r\n"
              "FontPWidth=160\r\n"
              "; end\r\n"
              "[AllChars]\r\n"
              "Size=10\r\n"
              "[Grid]\r\n"
              "Size=13\r\n"
              "AutoFeet=1\r\n");
}

// The desktop session's log-off query runs the close query: it writes the settings. A failure
// keeps the window and speaks to the user only with the session manager's leave, which the
// headless platform's manager never gives. (Whether the log-off is refused is the session
// manager's answer, which no test can read back from Qt's public session manager.)
void tst_SettingsFile::logOffQueryWritesSettings()
{
    auto *manager = qApp->findChild<QSessionManager *>();
    QVERIFY2(manager, "the application has a session manager");
    QVERIFY(!manager->allowsErrorInteraction());
    TTyposcopeF *w = m_fixture->openWindow();
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(m_fixture->readSettings(), defaultFile());
    QVERIFY(m_fixture->errors.isEmpty());
    QVERIFY(w->isVisible());

    // Neither beside the program nor in the user's own folder can a file be written.
    QVERIFY(QFile::remove(m_fixture->settingsPath()));
    QVERIFY(QDir().mkdir(m_fixture->settingsPath()));
    QVERIFY(QDir().mkpath(m_fixture->perUserSettingsPath()));
    emit qApp->commitDataRequest(*manager);
    QCoreApplication::processEvents();
    QVERIFY(m_fixture->errors.isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(QDir().rmdir(m_fixture->settingsPath()));
}

TYPOSCOPE_TEST_MAIN(tst_SettingsFile)
#include "tst_settingsfile.moc"
