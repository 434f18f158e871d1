// Benchmarks of the pieces that decide how fast Typoscope starts and follows the user: building
// the family list, choosing a family with the repaint that follows, the grid's paint, the settings
// read at start and written at close, the find field over the list, and what the properties window
// reads. Run by bench/run.sh, not by the test suite.
#include "app/typoscopef.h"
#include "platform/fontfacts.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/findfield.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QtTest>

#include <algorithm>
#include <random>

using testsupport::Fixture;

namespace {

// About 2,000 family reports shaped like a large installation's: script families with their
// weight and width names, in the font engine's unordered way, some reported twice in a row
// with another letter case.
QStringList syntheticReports()
{
    const char *const scripts[] = {"Sans", "Serif", "Sans Mono", "Kufi Arabic", "Naskh Arabic",
        "Sans Armenian", "Sans Bengali", "Serif Bengali", "Sans Devanagari", "Serif Devanagari",
        "Sans Georgian", "Sans Gujarati", "Sans Hebrew", "Sans Kannada", "Sans Khmer", "Sans Lao",
        "Looped Lao", "Sans Malayalam", "Sans Myanmar", "Sans Sinhala", "Sans Tamil", "Sans Telugu",
        "Sans Thai", "Looped Thai", "Serif Thai", "Sans Inscriptional Parthian", "Sans Tifinagh",
        "Serif Ethiopic", "Sans Canadian Aboriginal", "Sans Cherokee"};
    const char *const styles[] = {"", " Thin", " ExtraLight", " Light", " Medium", " SemiBold", " Bold",
        " ExtraBold", " Black", " Condensed", " Condensed Light", " Condensed Bold", " SemiCondensed",
        " ExtraCondensed", " Display", " Display Light", " UI", " UI Bold", " Cond Blk", " ExCd Lt",
        " Display Cond", " Display Black", " UI Light", " UI Thin", " UI Medium", " Display Thin",
        " Display Bold", " UI SemiBold", " UI Black", " Italic", " Display ExtraBold", " UI ExtraLight",
        " Display Medium", " UI Condensed", " Display SemiBold", " UI ExtraBold", " Display ExtraLight",
        " UI Cond", " Display Cond Bold", " UI Cond Bold", " Display Cond Light", " UI Cond Light",
        " Display Cond Medium", " UI Cond Medium", " Display Cond Thin", " UI Cond Thin",
        " Display Cond Black", " UI Cond Black", " Display Italic", " UI Italic", " Display Bold Italic",
        " UI Bold Italic", " Display Narrow", " UI Narrow", " Display Wide", " UI Wide", " Display Heavy",
        " UI Heavy", " Display Book", " UI Book", " Display Regular", " UI Regular", " Display Semi",
        " UI Semi", " Display Extra"};
    QStringList reports;
    for (const char *script : scripts) {
        for (const char *style : styles)
            reports.append(QStringLiteral("Noto %1%2").arg(QLatin1String(script), QLatin1String(style)));
    }
    std::mt19937 random(20051001);
    std::shuffle(reports.begin(), reports.end(), random);
    for (qsizetype i = 0; i + 1 < reports.size(); i += 37)
        reports.insert(i + 1, reports.at(i).toUpper());
    return reports;
}

// The views that show the chosen family, wherever they are visible. The list itself draws only
// the two rows whose selection changed, as after any key.
const char *const kFamilyViews[] = {"FontNameL", "SampleTextM", "AllCharsM", "CharSG", "CharST", "AbCapTextL",
    "AbCapHilightL", "AbCapShadowL"};

void repaintVisibleViews(const Fixture &fixture)
{
    for (const char *name : kFamilyViews) {
        QWidget *view = fixture.controlWidget(name);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(view)) view = area->viewport();
        if (view && view->isVisible()) view->repaint();
    }
    // Whatever else the choice left to draw.
    QCoreApplication::processEvents();
}

const QByteArray kEveryKey
    = "[SampleT]\r\nText=53616D706C6520546578740D0A50726F73746F2074656B7374\r\nSize=12\r\n"
      "Bold=0\r\nItalic=1\r\nUnderline=0\r\nStrikeOut=0\r\n[AllChars]\r\nSize=10\r\n"
      "[Grid]\r\nSize=13\r\nAutoFeet=1\r\n[Window]\r\nTop=100\r\nLeft=200\r\nWidth=600\r\n"
      "Height=450\r\nAllCharPHeight=150\r\nFontPWidth=160\r\n";

QByteArray longSampleText(int characters)
{
    QByteArray hex;
    for (int i = 0; i < characters; ++i)
        hex += (i % 64 == 63) ? "0D0A" : "41";
    return "[SampleT]\r\nText=" + hex + "\r\n";
}

enum class Shape { Words, UnbrokenLine, ShortLines };

// A megabyte of sample text: words and blanks without a line break, one unbroken run of letters,
// or lines of three letters.
QByteArray megabyteSampleText(Shape shape)
{
    const QByteArray unit = shape == Shape::Words ? "4142434420"
        : shape == Shape::ShortLines              ? "4142430D0A"
                                                  : "41";
    const int bytesPerUnit = int(unit.size() / 2);
    return "[SampleT]\r\nText=" + unit.repeated(1000000 / bytesPerUnit) + "\r\n";
}

} // namespace

class Bench : public QObject
{
    Q_OBJECT

private slots:
    void buildFamilyList_data();
    void buildFamilyList();
    void familyReports();
    void installedFontFamilies();
    void familySwitch_data();
    void familySwitch();
    void gridPaint_data();
    void gridPaint();
    void openWindow_data();
    void openWindow();
    void closeQuery_data();
    void closeQuery();
    void typedKey_data();
    void typedKey();
    void findKey();
    void fontFileLook_data();
    void fontFileLook();
    void familyFaceFacts();
};

void Bench::buildFamilyList_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("about 2,000 reports in the font engine's order") << syntheticReports();
    QStringList sorted = syntheticReports();
    std::sort(sorted.begin(), sorted.end());
    QTest::newRow("the same reports already in order") << sorted;
}

void Bench::buildFamilyList()
{
    QFETCH(QStringList, reports);
    QStringList list;
    QBENCHMARK
    {
        list = platform::buildFamilyList(reports);
    }
    QVERIFY(list.size() > 1000);
}

void Bench::familyReports()
{
    // The installed fonts' reports, as the window's start asks for them once.
    QStringList reports;
    QBENCHMARK
    {
        reports = platform::familyReports();
    }
    QVERIFY(!reports.isEmpty());
}

void Bench::installedFontFamilies()
{
    // The window's start: the installed fonts' reports read and made into the list, once.
    qsizetype families = 0;
    QBENCHMARK
    {
        platform::setFamilyReportsForTesting(std::nullopt);
        families = platform::installedFontFamilies().size();
    }
    QVERIFY(families > 1);
}

void Bench::familySwitch_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("reuse");
    QTest::addColumn<QString>("page");
    QTest::newRow("Text page, installed families, each one new") << true << false << "TextTS";
    QTest::newRow("Text page, two installed families in turn, both used before") << true << true << "TextTS";
    QTest::newRow("Grid page, installed families, each one new") << true << false << "GridTS";
    QTest::newRow("Grid page, two installed families in turn, both used before") << true << true << "GridTS";
    QTest::newRow("Text page, the fixture's six families in a cycle") << false << false << "TextTS";
}

void Bench::familySwitch()
{
    QFETCH(bool, installed);
    QFETCH(bool, reuse);
    QFETCH(QString, page);
    Fixture fixture;
    if (installed) platform::setFamilyReportsForTesting(std::nullopt);
    TTyposcopeF *window = fixture.openWindow();
    fixture.control<PageControl>("MainPC")->setActivePage(fixture.controlWidget(page.toLatin1()));
    auto *list = fixture.control<QListWidget>("FontsLB");
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    // Qt Test may run a benchmark more than once: every run goes on where the last one stopped,
    // so that "new" families are new to the process.
    static int firstUnused = 0;
    if (!reuse) list->setCurrentRow(std::min(firstUnused, int(list->count()) - 1));
    repaintVisibleViews(fixture);
    QWindow *handle = window->windowHandle();
    bool down = true;
    QBENCHMARK
    {
        // Down and Up as the user presses them; at the end of the list Home starts over.
        if (!reuse && list->currentRow() == list->count() - 1)
            QTest::keyClick(handle, Qt::Key_Home);
        else
            QTest::keyClick(handle, down ? Qt::Key_Down : Qt::Key_Up);
        if (reuse) down = !down;
        repaintVisibleViews(fixture);
    }
    if (!reuse) firstUnused = list->currentRow() + 1;
}

void Bench::gridPaint_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("autoFit");
    QTest::newRow("size 13, cells fitted to the font") << 13 << true;
    QTest::newRow("size 72, cells fitted to the font") << 72 << true;
    QTest::newRow("size 13, the fixed 30 x 24 cells") << 13 << false;
    QTest::newRow("size 72, the fixed 30 x 24 cells") << 72 << false;
}

void Bench::gridPaint()
{
    QFETCH(int, size);
    QFETCH(bool, autoFit);
    Fixture fixture;
    fixture.writeSettings(QByteArray("[Grid]\r\nAutoFeet=") + (autoFit ? "1" : "0") + "\r\n");
    fixture.openWindow();
    fixture.control<PageControl>("MainPC")->setActivePage(fixture.controlWidget("GridTS"));
    auto *list = fixture.control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> dejaVu = list->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
    QCOMPARE(dejaVu.size(), 1);
    list->setCurrentItem(dejaVu.front());
    fixture.control<SizeBox>("GridFontSizeSE")->setValue(size);
    auto *grid = fixture.control<CharGrid>("CharSG");
    QCOMPARE(grid->fontObject().size(), size);
    grid->viewport()->repaint(); // the glyphs are drawn once before timing
    QBENCHMARK
    {
        grid->viewport()->repaint();
    }
}

void Bench::openWindow_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("a settings file with every key") << kEveryKey;
    QTest::newRow("a sample text of 10,000 characters") << longSampleText(10000);
    QTest::newRow("a sample text of 1 MB in words") << megabyteSampleText(Shape::Words);
    QTest::newRow("a sample text of 1 MB in one unbroken line") << megabyteSampleText(Shape::UnbrokenLine);
    QTest::newRow("a sample text of 1 MB in short lines") << megabyteSampleText(Shape::ShortLines);
}

void Bench::openWindow()
{
    // The whole start of a window, its settings read included; not shown.
    QFETCH(QByteArray, settings);
    Fixture fixture;
    if (!settings.isEmpty()) fixture.writeSettings(settings);
    fixture.openWindow(false); // the fonts and the family list are ready before timing
    QBENCHMARK
    {
        fixture.openWindow(false);
    }
    QVERIFY(fixture.errors.isEmpty());
}

void Bench::closeQuery_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("the built-in sample text") << kEveryKey;
    QTest::newRow("a sample text of 1 MB in words") << megabyteSampleText(Shape::Words);
    QTest::newRow("a sample text of 1 MB in one unbroken line") << megabyteSampleText(Shape::UnbrokenLine);
    QTest::newRow("a sample text of 1 MB in short lines") << megabyteSampleText(Shape::ShortLines);
}

void Bench::closeQuery()
{
    // A close request: the settings written to the file beside the program.
    QFETCH(QByteArray, settings);
    Fixture fixture;
    fixture.writeSettings(settings);
    TTyposcopeF *window = fixture.openWindow(false);
    QBENCHMARK
    {
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
    }
    QVERIFY(fixture.errors.isEmpty());
    QVERIFY(fixture.readSettings().contains("FontPWidth"));
    QCOMPARE(fixture.readSettings().size() > 1000000, settings.size() > 1000000);
}

void Bench::typedKey_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("the built-in sample text") << kEveryKey;
    QTest::newRow("a sample text of 1 MB in words") << megabyteSampleText(Shape::Words);
    QTest::newRow("a sample text of 1 MB in one unbroken line") << megabyteSampleText(Shape::UnbrokenLine);
    QTest::newRow("a sample text of 1 MB in short lines") << megabyteSampleText(Shape::ShortLines);
}

void Bench::typedKey()
{
    // A key typed into the sample text, in the middle of its first line, until it is on the screen.
    QFETCH(QByteArray, settings);
    Fixture fixture;
    fixture.writeSettings(settings);
    TTyposcopeF *window = fixture.openWindow();
    auto *sample = fixture.control<Memo>("SampleTextM");
    sample->setFocus();
    QTRY_VERIFY(sample->hasFocus());
    QTextCursor cursor = sample->textCursor();
    cursor.setPosition(5);
    sample->setTextCursor(cursor);
    sample->viewport()->repaint();
    QWindow *handle = window->windowHandle();
    QBENCHMARK
    {
        QTest::keyClick(handle, Qt::Key_A);
        sample->viewport()->repaint();
    }
}

void Bench::findKey()
{
    // A letter typed into the find field over about 2,000 families and taken back again, each until
    // the list that shows only the families found is on the screen.
    Fixture fixture;
    platform::setFamilyReportsForTesting(syntheticReports());
    TTyposcopeF *window = fixture.openWindow();
    QWindow *handle = window->windowHandle();
    QTest::keyClick(handle, Qt::Key_F, Qt::ControlModifier);
    auto *find = fixture.control<FindField>("FontFindE");
    QTRY_VERIFY(find->hasFocus());
    QTest::keyClicks(find, QStringLiteral("sans"));
    auto *list = fixture.control<QListWidget>("FontsLB");
    list->viewport()->repaint();
    QBENCHMARK
    {
        QTest::keyClick(handle, Qt::Key_T);
        list->viewport()->repaint();
        QTest::keyClick(handle, Qt::Key_Backspace);
        list->viewport()->repaint();
    }
    QCOMPARE(find->text(), QStringLiteral("sans"));
}

void Bench::fontFileLook_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("an event the font file watch passes by") << int(QEvent::User);
    QTest::newRow("an input, paint or layout event, after the chosen family's files are looked at")
        << int(QEvent::LayoutRequest);
}

void Bench::fontFileLook()
{
    // One event delivered while the window shows DejaVu Sans (a file per face): the
    // difference of the two rows is what looking at the font files costs each input, paint,
    // layout, timer or queued call.
    QFETCH(int, type);
    Fixture fixture;
    platform::setFamilyReportsForTesting(std::nullopt);
    fixture.openWindow();
    auto *list = fixture.control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
    QTRY_COMPARE(fixture.control<Label>("FontNameL")->caption(), QStringLiteral("DejaVu Sans"));
    QObject receiver;
    QEvent event {QEvent::Type(type)};
    QBENCHMARK
    {
        for (int i = 0; i < 1000; ++i)
            QCoreApplication::sendEvent(&receiver, &event);
    }
}

void Bench::familyFaceFacts()
{
    // What the properties window reads before it opens: every face of a family of nine.
    QList<platform::FaceFacts> faces;
    QBENCHMARK
    {
        faces = platform::familyFaceFacts(QStringLiteral("DejaVu Sans"));
    }
    QCOMPARE(faces.size(), 9);
}

TYPOSCOPE_TEST_MAIN(Bench)
#include "bench_typoscope.moc"
