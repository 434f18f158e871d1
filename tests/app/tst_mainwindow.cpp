// The main window as a user meets it: its layout, the pages, hints, shortcuts and every way of closing.
#include "app/typoscopef.h"
#include "platform/windowsystem.h"
#include "resources/icons.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using testsupport::Fixture;

// Settings that give the panes their design sizes.
static const QByteArray kDesignPanes = "[Window]\r\nAllCharPHeight=152\r\nFontPWidth=164\r\n";

// Drives the real main window through a Fixture and checks what a user would see. A test opens the
// window, finds controls by object name, sends key or mouse events and compares focus, geometry,
// text or the settings file. Functions ending in _data fill the rows that the test of the same
// name reads with QFETCH. Qt Test runs init and cleanup around each row, so a row starts with a
// new Fixture and may not rely on what an earlier row did.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    // Runs after a failed check too, since a failing QVERIFY or QCOMPARE just returns from the
    // test function, so the window and its files go through the Fixture's destructor either way.
    void cleanup() { m_fixture.reset(); }

    void opensOnTextPageWithFocusInFontList();
    void designGeometry_data();
    void designGeometry();
    void pageChangesFromCodeCloseNothing();
    void exitPageClosesAndWritesSettings();
    void tabOrder_data();
    void tabOrder();
    void pageCyclingWrapsIntoExit_data();
    void pageCyclingWrapsIntoExit();
    void closeBoxWritesTheSameSettings();
    void failingCloseQueryKeepsWindowOpen();
    void ctrlQClosesAsTheCloseBox_data();
    void ctrlQClosesAsTheCloseBox();
    void statusBarTextIsWhole();
    void statusBarHints_data();
    void statusBarHints();
    void tooltips_data();
    void tooltips();
    void styleShortcutsWinOverFocusedControl_data();
    void styleShortcutsWinOverFocusedControl();
    void pageKeys_data();
    void pageKeys();
    void pageKeysPutTheKeyboardInThePage_data();
    void pageKeysPutTheKeyboardInThePage();
    void gridKeyThenArrowCopiesACharacter();
    void everyFontNamesAFamilyQtDrawsByThatName();

private:
    // Asks the fixture on each call instead of keeping a pointer, because some tests open a second
    // window and need that window's page control.
    PageControl *pages() const { return m_fixture->control<PageControl>("MainPC"); }
    // Set in init and reset in cleanup, so it is non-null through the whole of a test body.
    std::unique_ptr<Fixture> m_fixture;
};

// No settings are written beforehand, so these are the values of a first start.
void tst_MainWindow::opensOnTextPageWithFocusInFontList()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Typoscope "));
    // The icon comes once the window is up, drawn at every size the desktop's themes hold.
    QTRY_COMPARE(w->windowIcon().availableSizes().size(), qsizetype(resources::kProgramIconSizes.size()));
    // Pixmaps have no equality of their own, so both sides are turned into images and compared
    // pixel by pixel.
    QCOMPARE(w->windowIcon().pixmap(32).toImage(), resources::programIcon(32).toImage());
    QCOMPARE(pages()->activePage(), m_fixture->controlWidget("TextTS"));
    // QApplication::focusWidget() is null until the window system has made the window active, so
    // the focus check has to come after this wait.
    QVERIFY(testsupport::waitUntilActive(w));
    QTRY_COMPARE(QApplication::focusWidget(), m_fixture->controlWidget("FontsLB"));
    // The loader's defaults, not the window description's 284, 110, 691 x 455; where the window
    // system keeps windows from knowing their place (Wayland), the size alone.
    if (platform::windowPositionsKnown())
        QTRY_COMPARE(w->frameGeometry(), QRect(200, 100, 600, 450));
    else
        QTRY_COMPARE(w->frameGeometry().size(), QSize(600, 450));
}

// Each rectangle is the control's place and size measured from the top left corner of its
// reference control. For "TyposcopeF", the window itself, it is measured from the client area.
void tst_MainWindow::designGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QRect>("geometry");

    // The control's name is also the row's tag, so a failure report names the control that is out
    // of place.
    auto row = [](const char *control, const char *reference, QRect geometry) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(reference) << geometry;
    };
    // These four rows tile the client area: 164 + 7 + 512 = 683 across and 409 + 19 = 428 down.
    // The 164 is the FontPWidth of kDesignPanes.
    row("FontP", "TyposcopeF", QRect(0, 0, 164, 409));
    row("Splitter1", "TyposcopeF", QRect(164, 0, 7, 409));
    row("Panel1", "TyposcopeF", QRect(171, 0, 512, 409));
    row("StatusB", "TyposcopeF", QRect(0, 409, 683, 19));
    row("TextTS", "MainPC", QRect(4, 28, 504, 377));
    // The Text page's height adds up the same way: 218 + 7 + 152 = 377. Inside it 29 + 189 = 218
    // and 27 + 125 = 152, the last being the AllCharPHeight of kDesignPanes. Changing one height
    // means changing its neighbours too.
    row("Panel3", "TextTS", QRect(0, 0, 504, 218));
    row("ToolBar1", "TextTS", QRect(0, 0, 504, 29));
    row("SampleTextM", "TextTS", QRect(0, 29, 504, 189));
    row("Splitter2", "TextTS", QRect(0, 218, 504, 7));
    row("AllCharP", "TextTS", QRect(0, 225, 504, 152));
    row("Panel6", "AllCharP", QRect(0, 0, 504, 27));
    row("AllCharsM", "AllCharP", QRect(0, 27, 504, 125));
    // The size boxes are measured from the panel that holds them, not from the page, so moving a
    // panel does not disturb these rows.
    row("SampleTextSizeSE", "Panel7", QRect(36, 1, 52, 22));
    row("AllFontSizeSE", "Panel6", QRect(34, 2, 52, 22));
    row("ToolButton1", "ToolBar1", QRect(95, 3, 24, 24));
    row("ToolButton7", "ToolBar1", QRect(167, 3, 24, 24));
    row("ToolButton8", "ToolBar1", QRect(199, 3, 24, 24));
    row("GridFontSizeSE", "Panel2", QRect(36, 1, 52, 22));
    row("AboutBxMainP", "AboutTS", QRect(59, 16, 385, 288));
}

void tst_MainWindow::designGeometry()
{
    QFETCH(QString, control);
    QFETCH(QString, reference);
    QFETCH(QRect, geometry);

    // Written before the window opens, so that the start finds the pane sizes; afterwards it would
    // be too late for this window.
    m_fixture->writeSettings(kDesignPanes);
    TTyposcopeF *w = m_fixture->openWindow();
    w->resize(683, 428); // the design's client size
    // Every page lays out at its real size, also the hidden ones.
    for (const char *page : {"GridTS", "AboutTS", "TextTS"})
        pages()->setActivePage(m_fixture->controlWidget(page));
    QWidget *c = m_fixture->controlWidget(control.toLatin1());
    QWidget *ref = m_fixture->controlWidget(reference.toLatin1());
    QVERIFY(c && ref);
    const QWidget *client = w->centralWidget();
    // The window's own name stands for its central widget, so that anything the window places
    // around that widget does not shift the expected numbers.
    const QWidget *origin = reference == QLatin1String("TyposcopeF") ? client : ref;
    // Both corners are mapped to the window and subtracted, so the control need not be a child of
    // its reference. StatusB, for one, can be measured from the central widget this way.
    const QPoint topLeft = c->mapTo(w, QPoint(0, 0)) - origin->mapTo(w, QPoint(0, 0));
    QCOMPARE(QRect(topLeft, c->size()), geometry);
}

// Making the Exit page active from code must not count as the user picking it; the click in
// exitPageClosesAndWritesSettings() is the opposite case.
void tst_MainWindow::pageChangesFromCodeCloseNothing()
{
    TTyposcopeF *w = m_fixture->openWindow();
    m_fixture->trigger("AboutA");
    QCOMPARE(pages()->activePage(), m_fixture->controlWidget("AboutTS"));
    pages()->setActivePage(m_fixture->controlWidget("ExitTS"));
    QVERIFY(w->isVisible());
    // Nothing in this test writes the settings, so a file here would mean that a save had run.
    QVERIFY(!QFile::exists(m_fixture->settingsPath()));
}

void tst_MainWindow::exitPageClosesAndWritesSettings()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // Tab buttons count from 0 in page order: Text, Grid, About, Exit. Index 3 is therefore the
    // Exit page.
    testsupport::clickAt(pages()->tabButton(3));
    // QTRY_VERIFY keeps the event loop running until the condition holds or time runs out, so the
    // close may come after the click has returned.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(m_fixture->readSettings().contains("[Window]"));
    QVERIFY(m_fixture->errors.isEmpty());
}

// Each list ends with FontsLB, where the walk began, so a row proves that the tab ring closes and
// not just the order of its stops.
void tst_MainWindow::tabOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("steps"); // where the focus is after each Tab, from the font list
    // The sample text comes before its tool bar; the character list is no tab stop; the About
    // page's links are none either.
    QTest::newRow("Text page") << "TextTS"
                               << QStringList {
                                      "tabs", "SampleTextM", "SampleTextSizeSE", "AllFontSizeSE", "FontsLB"};
    QTest::newRow("Grid page") << "GridTS" << QStringList {"tabs", "GridFontSizeSE", "CharSG", "FontsLB"};
    QTest::newRow("About page") << "AboutTS" << QStringList {"tabs", "FontsLB"};
}

void tst_MainWindow::tabOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, steps);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    pages()->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    // Set after the page change, so the walk starts in the font list whatever the change did to
    // the focus.
    m_fixture->controlWidget("FontsLB")->setFocus();
    // The control that holds the focus, by name: a size box for its editor, "tabs" for the tab row.
    const auto focused = [&]() -> QString {
        // Climbs from the focused widget to the first ancestor with an object name, which is how
        // an editor inside a size box is reported under the name of its box. An empty string means
        // nothing named holds the focus.
        for (QWidget *at = QApplication::focusWidget(); at; at = at->parentWidget()) {
            // Tested before the name, so that a tab button counts as "tabs" whichever page it
            // belongs to and whatever it is called.
            if (at->parentWidget() == pages() && qobject_cast<QToolButton *>(at))
                return QStringLiteral("tabs");
            if (!at->objectName().isEmpty()) return at->objectName();
        }
        return QString();
    };
    QStringList seen;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // The key goes to the window, not to a widget, so Qt routes it through shortcuts and the
        // current focus as it does a real key press. Sending it straight to a control would skip
        // that routing.
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        seen << focused();
    }
    QCOMPARE(seen, steps);
}

// Both rows end on the Exit page: from About, index 2, one step forward gives 3; from Text, index
// 0, one step back wraps round to 3.
void tst_MainWindow::pageCyclingWrapsIntoExit_data()
{
    QTest::addColumn<QString>("startPage");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Tab on the About page") << "AboutTS" << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Tab on the Text page wraps around")
        << "TextTS" << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void tst_MainWindow::pageCyclingWrapsIntoExit()
{
    QFETCH(QString, startPage);
    QFETCH(int, modifiers);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    pages()->setActivePage(m_fixture->controlWidget(startPage.toLatin1()));
    // The Text page starts in the sample text, so the key has to get past an editor. The About
    // page has no view to focus, so its own tab button, index 2, takes the focus.
    QWidget *focus = startPage == QLatin1String("TextTS") ? m_fixture->controlWidget("SampleTextM")
                                                          : pages()->tabButton(2);
    focus->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    // Reaching the Exit page by keyboard counts as the user's choice and closes the window, unlike
    // setActivePage() from code.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(QFile::exists(m_fixture->settingsPath()));
}

void tst_MainWindow::closeBoxWritesTheSameSettings()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // QWidget::close() returns true only if the close event was accepted, so this also checks that
    // the save raised no objection.
    QVERIFY(w->close());
    const QByteArray byCloseBox = m_fixture->readSettings();
    QVERIFY(!byCloseBox.isEmpty());
    // Without this the second window would start from the saved settings instead of the defaults,
    // and the last comparison could read the first window's file.
    QFile::remove(m_fixture->settingsPath());

    w = m_fixture->openWindow();
    testsupport::clickAt(pages()->tabButton(3));
    QTRY_VERIFY(!w->isVisible());
    // Compared byte for byte, so even the order of sections and keys must be the same for both
    // ways of closing.
    QCOMPARE(m_fixture->readSettings(), byCloseBox);
}

void tst_MainWindow::failingCloseQueryKeepsWindowOpen()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // Folders where the settings files should be, beside the program and in the user's own
    // folder: no user, root included, can write them.
    QVERIFY(QDir().mkdir(m_fixture->settingsPath()));
    // mkpath also creates the missing parents, where mkdir would fail on them.
    QVERIFY(QDir().mkpath(m_fixture->perUserSettingsPath()));
    w->windowHandle()->close(); // the close box
    // The single message names the per-user path: the save tries beside the program first, falls
    // back to the user's folder, and reports only the failure of that last place.
    QTRY_COMPARE(m_fixture->errors,
        QStringList(QStringLiteral("Unable to write to %1.").arg(m_fixture->perUserSettingsPath())));
    QVERIFY(w->isVisible());

    // Only the folder beside the program is removed and the per-user path stays blocked, so the
    // next close can succeed only by writing beside the program again.
    QVERIFY(QDir().rmdir(m_fixture->settingsPath()));
    w->windowHandle()->close();
    // Checked without a retry: the close has been fully handled when QWindow::close() returns.
    QVERIFY(!w->isVisible());
    QVERIFY(QFile::exists(m_fixture->settingsPath()));
}

void tst_MainWindow::ctrlQClosesAsTheCloseBox_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the font list") << "FontsLB";
    QTest::newRow("from the sample text") << "SampleTextM";
    QTest::newRow("from the grid") << "CharSG";
}

// Ctrl+Q runs the close query from any control: the settings the close box writes, and a save
// that fails keeps the window open with the error shown.
void tst_MainWindow::ctrlQClosesAsTheCloseBox()
{
    QFETCH(QString, focus);

    TTyposcopeF *w = m_fixture->openWindow();
    // The first window only supplies the reference bytes. Its file is then removed so that the
    // second window starts from the same defaults.
    QVERIFY(w->close());
    const QByteArray byCloseBox = m_fixture->readSettings();
    QVERIFY(QFile::remove(m_fixture->settingsPath()));

    w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    // A control on a hidden page cannot take the focus, so its page is shown first. Only CharSG
    // has GridTS as its direct parent; the font list and the sample text both get the Text page.
    pages()->setActivePage(target->parentWidget() == m_fixture->controlWidget("GridTS")
            ? m_fixture->controlWidget("GridTS")
            : m_fixture->controlWidget("TextTS"));
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // Taken before the key so that a letter typed into the sample text by an unhandled Ctrl+Q
    // would show.
    const QByteArray sample = m_fixture->control<Memo>("SampleTextM")->ansiText();

    QVERIFY(QDir().mkdir(m_fixture->settingsPath()));
    QVERIFY(QDir().mkpath(m_fixture->perUserSettingsPath()));
    QTest::keyClick(w->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture->errors,
        QStringList(QStringLiteral("Unable to write to %1.").arg(m_fixture->perUserSettingsPath())));
    QVERIFY(w->isVisible());
    QCOMPARE(m_fixture->control<Memo>("SampleTextM")->ansiText(), sample); // no "q" typed

    QVERIFY(QDir().rmdir(m_fixture->settingsPath()));
    // The same key again, now with a writable place: the earlier failure must not have left the
    // window unable to close.
    QTest::keyClick(w->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(m_fixture->readSettings(), byCloseBox);
}

// The rows of a picture that hold a pixel darker than mid-grey: the text's ink.
static std::pair<int, int> inkRows(const QImage &image)
{
    // A picture without ink returns {-1, -1}. Its height by bottom - top + 1 would come out as 1,
    // so a caller must test top before using the pair.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey 127 counts as ink and 128 does not, so the faint edges of smoothed letters are
            // left out.
            if (qGray(image.pixel(x, y)) < 128) {
                // top keeps the first row with ink while bottom moves on with each later one: ink
                // in rows 3 to 14 gives {3, 14}. Blank rows between, such as the gap under an
                // accent, do not matter. One dark pixel settles a row, hence the break.
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// Both lowered panels fit the 19-pixel bar whole, frame and text with its accents and descenders,
// also in a font whose line spacing is taller than the panel (Noto Sans): what counts is the ink.
void tst_MainWindow::statusBarTextIsWhole()
{
    TTyposcopeF *w = m_fixture->openWindow();
    auto *bar = m_fixture->control<QStatusBar>("StatusB");
    QCOMPARE(bar->height(), 19);
    // A minimum width of 0 lets the window become narrower than its panels, which the resize at
    // the end of this test relies on.
    QCOMPARE(bar->minimumSizeHint().width(), 0);
    // Taken once, before the loop changes any text, because the frame checks need the bar as it
    // stands after opening.
    const QImage drawn = bar->grab().toImage();
    // The ring on the capital reaches up and the four small letters hang below the baseline, so
    // the string covers nearly the full height of a line.
    const QString tallest = QStringLiteral("\u00C5gjpq");
    for (const char *name : {"StatusPanel0", "StatusPanel1"}) {
        auto *panel = m_fixture->control<QLabel>(name);
        // QRect::bottom() is the last row inside the rectangle, so in a bar 19 pixels high it may
        // be at most 18.
        QVERIFY2(panel->geometry().bottom() < bar->height(), name);
        // The frame's lower edge is drawn in the bar.
        const QPoint lowerEdge(panel->geometry().left() + 10, panel->geometry().bottom());
        // A lowered frame draws its lower edge in the palette's Light colour. Finding that colour
        // there proves the last row of the frame is not cut off by the bar.
        QCOMPARE(drawn.pixelColor(lowerEdge), panel->palette().color(QPalette::Light));
        // Inside the frame the text's ink is as tall as the font draws it unclipped.
        panel->setText(tallest);
        const QRect inside = panel->contentsRect();
        // Only the part inside the frame is grabbed, so that dark frame lines are not taken for
        // ink. The conversion gives plain colours without alpha for the grey test.
        const QImage text = panel->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
        const auto [top, bottom] = inkRows(text);
        // tightBoundingRect covers the drawn glyphs alone, without the font's line spacing, and so
        // is comparable with counted rows of ink.
        const int unclipped = panel->fontMetrics().tightBoundingRect(tallest).height();
        // Rows are counted inclusively: ink from 2 to 14 is 13 rows. The test on top comes first
        // because it rules out the panel that drew nothing.
        QVERIFY2(top >= 0 && bottom - top + 1 >= unclipped,
            qPrintable(QStringLiteral("%1: ink in rows %2-%3 of %4, %5 unclipped")
                           .arg(name)
                           .arg(top)
                           .arg(bottom)
                           .arg(inside.height())
                           .arg(unclipped)));
    }
    QCOMPARE(m_fixture->control<QLabel>("StatusPanel0")->width(), 300);
    // 200 pixels is less than the first panel's 300, so a layout that squeezed its panels would
    // show it here.
    w->resize(200, w->height());
    QTRY_COMPARE(m_fixture->control<QLabel>("StatusPanel0")->width(), 300); // cut, not squeezed
}

void tst_MainWindow::statusBarHints_data()
{
    // clang-format off
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("own hint of the font list") << "TextTS" << "FontsLB" << "System fonts list. Select to view.";
    // A control without a hint of its own takes the one of the nearest parent that has it; "Text
    // View" belongs to the page.
    QTest::newRow("size label of the sample inherits the page's") << "TextTS" << "Label2" << "Text View";
    QTest::newRow("size label of the list inherits the page's") << "TextTS" << "Label1" << "Text View";
    QTest::newRow("size box") << "TextTS" << "SampleTextSizeSE" << "Saple text font size.";
    QTest::newRow("bold button takes its action's") << "TextTS" << "ToolButton1" << "Bold";
    QTest::newRow("code caption inherits the grid page's") << "GridTS" << "StaticText1" << "Grid view";
    QTest::newRow("the grid") << "GridTS" << "CharSG" << "Character grid. Select character to find code.";
    // For these last rows the panel must become empty, not keep the previous hint. The tab button
    // shows nothing even though its page has the hint "Grid view".
    QTest::newRow("status bar has none") << "TextTS" << "StatusB" << "";
    QTest::newRow("left splitter has none") << "TextTS" << "Splitter1" << "";
    QTest::newRow("tab button has none") << "TextTS" << "GridTSTab" << "";
    // clang-format on
}

void tst_MainWindow::statusBarHints()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, hint);

    TTyposcopeF *w = m_fixture->openWindow();
    pages()->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    auto *panel0 = m_fixture->control<QLabel>("StatusPanel0");
    QWidget *target = m_fixture->controlWidget(control.toLatin1());
    QVERIFY(target);
    // Start from a control with a different hint, so that the move really changes the panel.
    testsupport::moveTo(m_fixture->controlWidget(hint.isEmpty() ? "FontsLB" : "StatusB"));
    // A point just inside the top left corner, so the move enters the control near its edge and
    // not some child in its middle.
    testsupport::moveTo(target, QPoint(2, 2));
    QTRY_COMPARE(panel0->text(), hint);
    // Hints are written into the first panel. A temporary message of QStatusBar would hide the
    // panels while it was shown, so none may be set.
    QVERIFY(w->statusBar()->currentMessage().isEmpty());
}

void tst_MainWindow::tooltips_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tooltip");
    // The tool tip adds the shortcut in brackets, while the status bar shows the same action's
    // hint as plain "Bold"; see statusBarHints_data().
    QTest::newRow("bold carries its shortcut") << "ToolButton1" << "Bold (Ctrl+B)";
    QTest::newRow("italic carries its shortcut") << "ToolButton2" << "Italic (Ctrl+I)";
    QTest::newRow("strike-out has no shortcut") << "ToolButton7" << "Strikeout";
    QTest::newRow("auto-fit has no shortcut") << "ToolButton10" << "AutoFit font to grid cell";
    QTest::newRow("a label shows its page's hint") << "Label2" << "Text View";
    // clang-format on
}

void tst_MainWindow::tooltips()
{
    QFETCH(QString, button);
    QFETCH(QString, tooltip);
    m_fixture->openWindow();
    QWidget *control = m_fixture->controlWidget(button.toLatin1());
    // A help event sent by hand stands in for the hover delay. It carries the same point twice, in
    // the control's and in screen coordinates, as Qt's own event does.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(control, &help);
    QTRY_COMPARE(QToolTip::text(), tooltip);
    // Qt keeps one tool tip for the whole application, outside any window, so it is put away here
    // instead of being left up for the next row.
    QToolTip::hideText();
}

void tst_MainWindow::styleShortcutsWinOverFocusedControl_data()
{
    // clang-format off
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+I in the sample text") << "TextTS" << "SampleTextM" << int(Qt::Key_I) << "RichEditItalic1";
    QTest::newRow("Ctrl+U in the sample text") << "TextTS" << "SampleTextM" << int(Qt::Key_U)
                                               << "RichEditUnderline1";
    // On X11 Ctrl+U is Qt's standard key for deleting a line, so an editor that got it before the
    // action could lose its number.
    QTest::newRow("Ctrl+U in a size box") << "TextTS" << "SampleTextSizeSE" << int(Qt::Key_U)
                                          << "RichEditUnderline1";
    // The style buttons sit on the Text page, yet their shortcuts must work while the Grid page is
    // shown.
    QTest::newRow("Ctrl+B on the Grid page") << "GridTS" << "CharSG" << int(Qt::Key_B) << "RichEditBold1";
    QTest::newRow("Ctrl+B in the grid's size box") << "GridTS" << "GridFontSizeSE" << int(Qt::Key_B)
                                                   << "RichEditBold1";
    // clang-format on
}

void tst_MainWindow::styleShortcutsWinOverFocusedControl()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, action);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    pages()->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    // A size box is a compound control whose line edit holds the focus, so the editor is what must
    // be focused and compared.
    if (auto *box = qobject_cast<SizeBox *>(target)) target = box->editor();
    auto *memo = m_fixture->control<Memo>("SampleTextM");
    const QString textBefore = memo->toPlainText();
    const QString boxBefore = m_fixture->control<SizeBox>("SampleTextSizeSE")->text();
    auto *a = w->findChild<QAction *>(action);
    // The action has to start unchecked, or being checked after the key would prove nothing.
    QVERIFY(a && !a->isChecked());

    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(a->isChecked());
    // The key must reach the action and nothing else: the focused text neither gains a character
    // nor loses any.
    QCOMPARE(memo->toPlainText(), textBefore);
    QCOMPARE(m_fixture->control<SizeBox>("SampleTextSizeSE")->text(), boxBefore);
}

void tst_MainWindow::pageKeys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus"); // a control, a size box for its editor, or a page's tab button
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown"); // empty: the page stays

    // Eight places, each crossed with the four keys below, make 32 rows. The second name of a pair
    // must be focusable while the first is the active page.
    const std::pair<const char *, const char *> places[] = {{"TextTS", "FontsLB"}, {"TextTS", "SampleTextM"},
        {"TextTS", "SampleTextSizeSE"}, {"TextTS", "AllCharsM"}, {"TextTS", "AllFontSizeSE"},
        {"GridTS", "GridFontSizeSE"}, {"GridTS", "CharSG"}, {"AboutTS", "AboutTSTab"}};
    const std::pair<Qt::Key, const char *> keys[]
        = {{Qt::Key_1, "TextTS"}, {Qt::Key_2, "GridTS"}, {Qt::Key_3, "AboutTS"}, {Qt::Key_4, ""}};
    for (const auto &[page, focus] : places) {
        for (const auto &[key, shown] : keys) {
            const auto latin1 = [](const char *text) { return QString::fromLatin1(text); };
            // Qt's codes for the digit keys equal their Latin-1 characters, so char(key) prints
            // the digit and a tag reads "Alt+2 from CharSG on GridTS".
            QTest::addRow("Alt+%c from %s on %s", char(key), focus, page)
                << latin1(page) << latin1(focus) << int(key) << latin1(shown);
        }
    }
}

// Alt+1, Alt+2 and Alt+3 pick the Text, Grid and About pages from anywhere, as a tab click does;
// nothing picks the Exit page, and the focused control sees none of these keys.
void tst_MainWindow::pageKeys()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, shown);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    pages()->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    if (auto *box = qobject_cast<SizeBox *>(target)) target = box->editor();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QByteArray sample = m_fixture->control<Memo>("SampleTextM")->ansiText();
    const QStringList sizes = {m_fixture->control<SizeBox>("SampleTextSizeSE")->text(),
        m_fixture->control<SizeBox>("AllFontSizeSE")->text(),
        m_fixture->control<SizeBox>("GridFontSizeSE")->text()};
    // Created after the page and focus are set, so the page change made by the setup is not
    // counted.
    QSignalSpy changes(pages(), &PageControl::changed);

    QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::AltModifier);
    const QString expected = shown.isEmpty() ? page : shown;
    QCOMPARE(pages()->activePage(), m_fixture->controlWidget(expected.toLatin1()));
    // Alt+2 on the Text page gives one change; Alt+1 there gives none, since the page is already
    // active. Alt+4 gives none either.
    QCOMPARE(changes.count(), expected == page ? 0 : 1);
    QVERIFY(w->isVisible());
    if (shown.isEmpty()) return; // a key of no page is the focused control's, as before
    QCOMPARE(m_fixture->control<Memo>("SampleTextM")->ansiText(), sample);
    QCOMPARE(QStringList({m_fixture->control<SizeBox>("SampleTextSizeSE")->text(),
                 m_fixture->control<SizeBox>("AllFontSizeSE")->text(),
                 m_fixture->control<SizeBox>("GridFontSizeSE")->text()}),
        sizes);
}

void tst_MainWindow::pageKeysPutTheKeyboardInThePage_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused"); // after the key
    QTest::newRow("Alt+1 from the font list") << "FontsLB" << int(Qt::Key_1) << "SampleTextM";
    QTest::newRow("Alt+2 from the font list") << "FontsLB" << int(Qt::Key_2) << "CharSG";
    QTest::newRow("Alt+1 from the grid") << "CharSG" << int(Qt::Key_1) << "SampleTextM";
    QTest::newRow("Alt+2 from a size box") << "SampleTextSizeSE" << int(Qt::Key_2) << "CharSG";
    QTest::newRow("Alt+3: the About page has no view") << "FontsLB" << int(Qt::Key_3) << "FontsLB";
}

// The page keys put the keyboard in the page's first view; a tab click leaves the focus as it is.
void tst_MainWindow::pageKeysPutTheKeyboardInThePage()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, focused);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    // The grid can be focused only while its page is shown; the other starting controls are
    // reachable on the Text page the window opens with.
    if (focus == QLatin1String("CharSG")) pages()->setActivePage(m_fixture->controlWidget("GridTS"));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    if (auto *box = qobject_cast<SizeBox *>(target)) target = box->editor();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::AltModifier);
    // Checked without a retry, so the focus must have moved by the time the key press has been
    // handled.
    QCOMPARE(QApplication::focusWidget(), m_fixture->controlWidget(focused.toLatin1()));

    // The second half checks the mouse. The focus goes back to the font list first, because in
    // most rows the key has just moved it into a view.
    m_fixture->controlWidget("FontsLB")->setFocus();
    testsupport::clickAt(pages()->tabButton(1));
    QCOMPARE(pages()->activePage(), m_fixture->controlWidget("GridTS"));
    QCOMPARE(QApplication::focusWidget(), m_fixture->controlWidget("FontsLB"));
}

// Alt+2 from the font list, then the arrow and Ctrl+C act on the grid: the next cell's character
// is copied, and the family stays.
void tst_MainWindow::gridKeyThenArrowCopiesACharacter()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    QTRY_COMPARE(QApplication::focusWidget(), list);
    // Remembered because an arrow key that still reached the font list could change the chosen
    // family.
    const int family = list->currentRow();
    // Emptied first, so that text left on the clipboard by something else cannot satisfy the
    // comparison.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w->windowHandle(), Qt::Key_2, Qt::AltModifier);
    // No focus is set by hand here: the arrow finds the grid only because Alt+2 has moved the
    // focus there.
    QTest::keyClick(w->windowHandle(), Qt::Key_Right);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("!"));
    QCOMPARE(list->currentRow(), family);
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    // Column 1, row 0 is one step right of the first cell, which confirms that the arrow moved the
    // grid once and that "!" is that cell's character.
    QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 0));
}

// An alias such as the general font's "Sans Serif" draws the same face, but Qt finds it by comparing
// every installed face with every family it holds: on a machine with many thousands of faces the
// window would take seconds to show.
void tst_MainWindow::everyFontNamesAFamilyQtDrawsByThatName()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // These two belong to no widget in the window, so the walk over its children would miss them.
    QList<std::pair<QString, QFont>> fonts = {{QStringLiteral("the general font"), QApplication::font()},
        {QStringLiteral("tool tips"), QToolTip::font()}};
    QList<QWidget *> widgets = w->findChildren<QWidget *>();
    // findChildren() goes through all levels but leaves out the window itself, so it is added by
    // hand.
    widgets.prepend(w);
    for (QWidget *widget : widgets) {
        // Class and object name together identify the owner in a failure message, since many inner
        // widgets have no object name.
        const QString name = QStringLiteral("%1 %2").arg(
            QLatin1String(widget->metaObject()->className()), widget->objectName());
        fonts.append({name, widget->font()});
        // The views' own font objects: the fonts their next paint or measurement realises.
        if (auto *label = qobject_cast<Label *>(widget)) fonts.append({name, label->fontObject().toQFont()});
        if (auto *memo = qobject_cast<Memo *>(widget)) fonts.append({name, memo->fontObject().toQFont()});
        if (auto *grid = qobject_cast<CharGrid *>(widget)) fonts.append({name, grid->fontObject().toQFont()});
    }
    const QStringList families = QFontDatabase::families();
    for (const auto &[name, font] : fonts) {
        const QString family = font.family();
        const QString message = QStringLiteral("%1 asks for \"%2\"").arg(name, family);
        // The family must be in Qt's own list. An alias that only the system's font matching
        // understands fails here.
        QVERIFY2(families.contains(family, Qt::CaseInsensitive), qPrintable(message));
        // QFontInfo reports the font actually chosen for drawing, so this catches a family that is
        // listed but replaced by another. Case is ignored in both checks.
        QVERIFY2(QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0, qPrintable(message));
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
TYPOSCOPE_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
