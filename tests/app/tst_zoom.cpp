// Zoom on the real window: Ctrl+Plus, Ctrl+Minus and Ctrl+0 on the view in use, and Ctrl+wheel
// over a view, each going through the view's size box as a typed size does.
#include "app/typoscopef.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using testsupport::Fixture;

namespace {

// Sizes away from the defaults (12, 10, 13). At 96 pixels per inch the grid's cells are 47 px at 27
// points, 48 at 28, 45 at 26 and 22 at 13.
const QByteArray kStartSizes = "[SampleT]\r\nSize=20\r\n[AllChars]\r\nSize=7\r\n[Grid]\r\nSize=27\r\n";
// This order, sample text, character list, grid, is the order of the three numbers in each
// expected "sizes" list. With kStartSizes the start is 20, 7, 27; reordering the names would break
// every row.
const char *const kBoxes[] = {"SampleTextSizeSE", "AllFontSizeSE", "GridFontSizeSE"};
const char *const kViews[] = {"SampleTextM", "AllCharsM", "CharSG"};

using Keys = QList<QKeyCombination>;

} // namespace

// Opens the main window with known sizes, sends zoom keys or wheel events, and compares three
// things: the texts of the size boxes, the change events they sent, and the fonts or cells of the
// views. openWithStartSizes() has to come first and recordChanges() after the setup, so that only
// changes made by the input are recorded. The data functions supply the input and the expected
// results.
class tst_Zoom : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void keys_data();
    void keys();
    void ctrlWheel_data();
    void ctrlWheel();

private:
    TTyposcopeF *openWithStartSizes();
    SizeBox *box(const char *name) const { return m_fixture->control<SizeBox>(name); }
    QStringList sizes() const;
    // Records the value of every change event of the three boxes, as "<box>=<value>".
    void recordChanges(QStringList *changes);

    std::unique_ptr<Fixture> m_fixture;
};

TTyposcopeF *tst_Zoom::openWithStartSizes()
{
    m_fixture->writeSettings(kStartSizes);
    TTyposcopeF *w = m_fixture->openWindow();
    // QVERIFY expands to a plain return, which a function with a result cannot use. qFail records
    // the failure, but the function carries on and still returns the window.
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    return w;
}

// Reads the text shown in the boxes, not their values, so an editor that did not follow its value
// would be noticed.
QStringList tst_Zoom::sizes() const
{
    QStringList texts;
    for (const char *name : kBoxes)
        texts << box(name)->text();
    return texts;
}

void tst_Zoom::recordChanges(QStringList *changes)
{
    for (const char *name : kBoxes) {
        SizeBox *sizeBox = box(name);
        // The lambda keeps the caller's pointer, so the list must outlive the change events. The
        // value is read when the signal arrives, which gives one entry per step in the order they
        // happened.
        connect(sizeBox, &SizeBox::changed, this,
            [=] { changes->append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(sizeBox->value())); });
    }
}

void tst_Zoom::keys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus"); // a control, a size box for its editor, or a page's tab button
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("sizes"); // the three boxes afterwards: sample text, list, grid
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("cell"); // the grid's cell side afterwards, auto-fit being on

    const auto ctrl = Qt::ControlModifier;
    // Plus needs Shift on many keyboards, so Ctrl with the unshifted equals key has to zoom in as
    // well.
    const QKeyCombination plus(ctrl, Qt::Key_Plus), equal(ctrl, Qt::Key_Equal), minus(ctrl, Qt::Key_Minus),
        zero(ctrl, Qt::Key_0);
    // Only the box of the view in use may move: 20 becomes 21 while 7 and 27 stay. The cell side
    // stays 47 because it depends on the grid's size alone.
    QTest::newRow("Ctrl+Plus in the sample text")
        << "TextTS"
        << "SampleTextM" << Keys {plus} << QStringList {"21", "7", "27"}
        << QStringList {"SampleTextSizeSE=21"} << 47;
    QTest::newRow("Ctrl+= in the sample text, twice")
        << "TextTS"
        << "SampleTextM" << Keys {equal, equal} << QStringList {"22", "7", "27"}
        << QStringList {"SampleTextSizeSE=21", "SampleTextSizeSE=22"} << 47;
    QTest::newRow("Ctrl+Minus in the sample text's size box")
        << "TextTS"
        << "SampleTextSizeSE" << Keys {minus} << QStringList {"19", "7", "27"}
        << QStringList {"SampleTextSizeSE=19"} << 47;
    QTest::newRow("Ctrl+Minus in the character list")
        << "TextTS"
        << "AllCharsM" << Keys {minus} << QStringList {"20", "6", "27"} << QStringList {"AllFontSizeSE=6"}
        << 47;
    // The first key takes 7 to the default 10. The second finds 10 already there and must send no
    // event.
    QTest::newRow("Ctrl+0 in the character list's size box, twice: one change")
        << "TextTS"
        << "AllFontSizeSE" << Keys {zero, zero} << QStringList {"20", "10", "27"}
        << QStringList {"AllFontSizeSE=10"} << 47;
    QTest::newRow("Ctrl+0 in the sample text")
        << "TextTS"
        << "SampleTextM" << Keys {zero} << QStringList {"12", "7", "27"}
        << QStringList {"SampleTextSizeSE=12"} << 47;
    // With auto-fit on, 27 to 28 points widens the cells from 47 to 48 pixels.
    QTest::newRow("Ctrl+Plus in the grid: the cells follow")
        << "GridTS"
        << "CharSG" << Keys {plus} << QStringList {"20", "7", "28"} << QStringList {"GridFontSizeSE=28"}
        << 48;
    QTest::newRow("Ctrl+Minus in the grid's size box")
        << "GridTS"
        << "GridFontSizeSE" << Keys {minus} << QStringList {"20", "7", "26"}
        << QStringList {"GridFontSizeSE=26"} << 45;
    QTest::newRow("Ctrl+0 in the grid") << "GridTS"
                                        << "CharSG" << Keys {zero} << QStringList {"20", "7", "13"}
                                        << QStringList {"GridFontSizeSE=13"} << 22;
    // The font list is no view, so the page shown decides what is zoomed; the next two rows check
    // the same for the Grid page.
    QTest::newRow("the font list on the Text page: the sample text")
        << "TextTS"
        << "FontsLB" << Keys {plus} << QStringList {"21", "7", "27"} << QStringList {"SampleTextSizeSE=21"}
        << 47;
    QTest::newRow("the font list on the Grid page: the grid")
        << "GridTS"
        << "FontsLB" << Keys {minus} << QStringList {"20", "7", "26"} << QStringList {"GridFontSizeSE=26"}
        << 45;
    QTest::newRow("the Grid page's tab: the grid")
        << "GridTS"
        << "GridTSTab" << Keys {zero} << QStringList {"20", "7", "13"} << QStringList {"GridFontSizeSE=13"}
        << 22;
    // With no view on the page, none of the three keys may touch a box, not even those of the
    // hidden pages.
    QTest::newRow("the About page: nothing")
        << "AboutTS"
        << "AboutTSTab" << Keys {plus, minus, zero} << QStringList {"20", "7", "27"} << QStringList {} << 47;
}

// Each key steps or resets the box as a click on its buttons or a typed number would: the change
// events, the view's size, the grid's cells and the settings written at close all follow.
void tst_Zoom::keys()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(Keys, keys);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, changes);
    QFETCH(int, cell);

    TTyposcopeF *w = openWithStartSizes();
    m_fixture->control<PageControl>("MainPC")->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    if (auto *sizeBox = qobject_cast<SizeBox *>(target)) target = sizeBox->editor();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // Recording starts only here, so the loading of the start sizes and the page change leave no
    // entries.
    QStringList seen;
    recordChanges(&seen);

    for (const QKeyCombination key : keys)
        QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
    // The fetched list hides the method of the same name, hence this->.
    QCOMPARE(this->sizes(), sizes);
    QCOMPARE(seen, changes);
    QCOMPARE(m_fixture->control<Memo>("SampleTextM")->fontObject().size(), sizes[0].toInt());
    QCOMPARE(m_fixture->control<Memo>("AllCharsM")->fontObject().size(), sizes[1].toInt());
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    QCOMPARE(grid->fontObject().size(), sizes[2].toInt());
    // Cells are square, so one expected number serves for width and height.
    QCOMPARE(QSize(grid->defaultColWidth(), grid->defaultRowHeight()), QSize(cell, cell));

    // Closing writes the settings and the second window reads them back. box() then finds the new
    // window's boxes, so the last comparison proves that the zoomed sizes survive a restart.
    QVERIFY(w->close());
    m_fixture->openWindow(false);
    QCOMPARE(this->sizes(), sizes);
}

void tst_Zoom::ctrlWheel_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("modifiers");
    // A usual wheel notch is 15 degrees, which is 120 in these units. Positive means turned away
    // from the user and makes the text larger.
    QTest::addColumn<QList<int>>("deltas"); // one wheel event each, in eighths of a degree
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QPoint>("current"); // the grid's current cell afterwards

    const int ctrl = Qt::ControlModifier;
    const QPoint start(1, 1);
    QTest::newRow("one notch away over the sample text")
        << "SampleTextM" << ctrl << QList<int> {120} << QStringList {"21", "7", "27"}
        << QStringList {"SampleTextSizeSE=21"} << start;
    // -240 is two notches. Each is a step with its own event, 7 to 6 to 5, not one jump to 5.
    QTest::newRow("two notches in one event over the character list: two steps")
        << "AllCharsM" << ctrl << QList<int> {-240} << QStringList {"20", "5", "27"}
        << QStringList {"AllFontSizeSE=6", "AllFontSizeSE=5"} << start;
    // 60 + 30 + 30 = 120, so the remainder must be kept between events, and the step comes with
    // the third.
    QTest::newRow("half notches over the grid add up to one step")
        << "CharSG" << ctrl << QList<int> {60, 30, 30} << QStringList {"20", "7", "28"}
        << QStringList {"GridFontSizeSE=28"} << start;
    // 100 is short of the 120 a step needs.
    QTest::newRow("less than a notch over the grid: nothing")
        << "CharSG" << ctrl << QList<int> {-100} << QStringList {"20", "7", "27"} << QStringList {} << start;
    QTest::newRow("the plain wheel over the grid still moves the current row")
        << "CharSG" << 0 << QList<int> {-120} << QStringList {"20", "7", "27"} << QStringList {}
        << QPoint(1, 2);
}

void tst_Zoom::ctrlWheel()
{
    QFETCH(QString, view);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, deltas);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, changes);
    QFETCH(QPoint, current);

    openWithStartSizes();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    pages->setActivePage(m_fixture->controlWidget("GridTS"));
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    // Clicked while the Grid page is shown, which gives the current cell a known start at (1, 1)
    // before the page of the tested view is brought up.
    testsupport::clickCell(grid, 1, 1);
    pages->setActivePage(m_fixture->controlWidget(view == QLatin1String("CharSG") ? "GridTS" : "TextTS"));
    auto *area = m_fixture->control<QAbstractScrollArea>(view.toLatin1());
    const int fontPixels = area->font().pixelSize();
    QStringList seen;
    recordChanges(&seen);

    QWidget *viewport = area->viewport();
    const QPoint pos = viewport->rect().center();
    for (const int delta : deltas) {
        // The pixel delta is left empty, so only the angle can drive the zoom. The event goes to
        // the viewport, where a scroll area receives its wheel events.
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    QCOMPARE(this->sizes(), sizes);
    QCOMPARE(seen, changes);
    // With Ctrl held the grid must not also move its current cell; without it, one notch towards
    // the user goes from row 1 to row 2.
    QCOMPARE(QPoint(grid->col(), grid->row()), current);
    // A text view's own zoom never runs: its font is the size box's alone.
    if (auto *memo = qobject_cast<Memo *>(area); memo && changes.isEmpty())
        QCOMPARE(memo->font().pixelSize(), fontPixels);
    // Picks the expected size by the order of kBoxes: 0 for the sample text, 1 for the character
    // list. The grid is no Memo and is skipped.
    if (auto *memo = qobject_cast<Memo *>(area))
        QCOMPARE(memo->fontObject().size(), sizes[view == QLatin1String("SampleTextM") ? 0 : 1].toInt());
}

// As the test class is defined in a .cpp file, its moc output is included below it.
TYPOSCOPE_TEST_MAIN(tst_Zoom)
#include "tst_zoom.moc"
