// The font list in the window: start-up, choosing a family by mouse, arrow keys and type-ahead,
// and how every view draws the chosen family ("Default" and symbol fonts included).
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/chargrid.h"
#include "widgets/findfield.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QListWidget>
#include <QPainter>
#include <QRawFont>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;
using testsupport::Fixture;

namespace {

// Every view that shows the chosen family's characters.
const char *const kViews[]
    = {"AllCharsM", "SampleTextM", "CharSG", "CharST", "AbCapTextL", "AbCapHilightL", "AbCapShadowL"};

// The bytes of the character list: 33 to 255.
QByteArray listBytes()
{
    QByteArray bytes;
    for (int code = 33; code <= 255; ++code)
        bytes.append(char(code));
    return bytes;
}

// The part of an image that differs from its top-left pixel, as a picture of its own.
QImage inkIn(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            if (rgb.pixel(x, y) != rgb.pixel(0, 0)) ink |= QRect(x, y, 1, 1);
        }
    }
    return rgb.copy(ink);
}

} // namespace

class tst_FontList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpChoosesFirstSortedEntryBeforeShow();
    void defaultShowsTheWordAndDrawsTheGeneralFont();
    void keysChooseFamilies_data();
    void keysChooseFamilies();
    void heldKeyAppliesTheLastFamilyOnce_data();
    void heldKeyAppliesTheLastFamilyOnce();
    void typeAheadChoosesFamilies_data();
    void typeAheadChoosesFamilies();
    void choosingTheCurrentEntryAgainChangesNothing();
    void familyChangeKeepsSizesAndStyle();
    void entriesDrawTheFacesCarryingTheirName_data();
    void entriesDrawTheFacesCarryingTheirName();
    void styleTogglesActOnTheEntrysFace();
    void characterListInSymbolFont();
    void characterListOutOfSightTakesFamilyWhenShown_data();
    void characterListOutOfSightTakesFamilyWhenShown();
    void fontsOfFamiliesLeftAreLetGoAndDrawTheSame();
    void runDownALongListLetsGoOnTheWay();
    void findField_data();
    void findField();
    void findRightAfterKeysGoesBackToTheirFamily_data();
    void findRightAfterKeysGoesBackToTheirFamily();
    void findFiltersTheList_data();
    void findFiltersTheList();
    void filteredListKeysStayAmongTheEntriesShown_data();
    void filteredListKeysStayAmongTheEntriesShown();
    void findReopensOnTheListItsTextShows();
    void emptiedFindShowsTheWholeListOnTheFamilyShown_data();
    void emptiedFindShowsTheWholeListOnTheFamilyShown();
    void findOpensFromAnywhere_data();
    void findOpensFromAnywhere();
    void namesCutShortShowWholeAsTooltip_data();
    void namesCutShortShowWholeAsTooltip();
    void fontFileReplacedWhileShown();
    void fontFileCutBeforeItsNoticeComes();
    void faceInstalledWhileTheFamilyWasLetGoIsWatched();
    void familyFirstChosenWhileItsFileWasAwayIsWatchedOnceItIsBack_data();
    void familyFirstChosenWhileItsFileWasAwayIsWatchedOnceItIsBack();

private:
    // A copy of a test font in a folder of its own, open to be cut and written, listed as a family;
    // and the bytes of the font's next version, which has a letter D.
    struct ShownFontFile
    {
        QTemporaryDir folder;
        QString path;
        QFile file;
        int id = -1;
        QString family;
        QByteArray newVersion;
        ~ShownFontFile()
        {
            if (id >= 0) QFontDatabase::removeApplicationFont(id);
        }
    };
    static void openShownFontFile(ShownFontFile &shown);
    void chooseRow(const QString &name);
    QFont viewFont(const char *view) const;
    platform::FontObject viewFontObject(const char *view) const;
    ListBox *list() const { return m_fixture->control<ListBox>("FontsLB"); }
    Label *fontNameLabel() const { return m_fixture->control<Label>("FontNameL"); }
    Memo *memo(const char *name) const { return m_fixture->control<Memo>(name); }
    FindField *finder() const { return m_fixture->control<FindField>("FontFindE"); }
    void verifyEveryViewOn(const QString &name);
    QList<QImage> pagePictures() const;
    QImage cellInk(int code) const;
    QImage sampleInk() const;

    std::unique_ptr<Fixture> m_fixture;
    QString m_symbolFamily;
};

void tst_FontList::initTestCase()
{
    platform::setAnsiCodePageForTesting(1252);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(TEST_SYMBOL_FONT));
    QVERIFY2(id >= 0, TEST_SYMBOL_FONT);
    m_symbolFamily = QFontDatabase::applicationFontFamilies(id).value(0);
    QCOMPARE(m_symbolFamily, QStringLiteral("Typoscope Test Symbol"));
    for (const char *file : {TEST_LOOPED_FONT, TEST_LOOPEDBOLD_FONT})
        QVERIFY2(QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0, file);
}

void tst_FontList::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void tst_FontList::cleanup()
{
    m_fixture.reset();
}

void tst_FontList::chooseRow(const QString &name)
{
    const QList<QListWidgetItem *> found = list()->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    testsupport::clickRow(list(), list()->row(found.first()));
    QCOMPARE(list()->currentItem()->text(), name);
}

platform::FontObject tst_FontList::viewFontObject(const char *view) const
{
    QWidget *widget = m_fixture->controlWidget(view);
    if (auto *m = qobject_cast<Memo *>(widget)) return m->fontObject();
    if (auto *l = qobject_cast<Label *>(widget)) return l->fontObject();
    if (auto *g = qobject_cast<CharGrid *>(widget)) return g->fontObject();
    qWarning("no view %s", view);
    return {};
}

// The font a view draws with: the widget's own, or for the grid the one it paints its cells in.
QFont tst_FontList::viewFont(const char *view) const
{
    QWidget *widget = m_fixture->controlWidget(view);
    if (auto *g = qobject_cast<CharGrid *>(widget)) return g->fontObject().toQFont();
    return widget ? widget->font() : QFont();
}

void tst_FontList::verifyEveryViewOn(const QString &name)
{
    QCOMPARE(list()->currentItem()->text(), name);
    QCOMPARE(list()->selectedItems(), QList<QListWidgetItem *> {list()->currentItem()});
    // A key only asks for the family: the views take it once the event loop has run.
    QTRY_COMPARE(fontNameLabel()->caption(), name);
    for (const char *view : kViews) {
        QCOMPARE(viewFontObject(view).name(), name);
        const QFont font = viewFont(view);
        QVERIFY2(font.styleStrategy() & QFont::NoFontMerging, view);
        if (name != QLatin1String("Default")) QCOMPARE(QFontInfo(font).family(), name);
    }
}

void tst_FontList::startUpChoosesFirstSortedEntryBeforeShow()
{
    // Reported out of order, with a neighbour duplicate: the list sorts, and its first entry is
    // applied before the window shows.
    platform::setFamilyReportsForTesting(
        QStringList {"Liberation Serif", "DejaVu Sans", "DejaVu Sans", "Liberation Mono", "DejaVu Serif"});
    TTyposcopeF *w = m_fixture->openWindow(false);
    QVERIFY(!w->isVisible());
    QStringList shown;
    for (int row = 0; row < list()->count(); ++row)
        shown << list()->item(row)->text();
    QCOMPARE(shown,
        (QStringList {"Default", "DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Liberation Serif"}));
    QCOMPARE(list()->currentRow(), 0);
    verifyEveryViewOn(QStringLiteral("Default"));

    // A name that sorts before "Default" (installed or not, the list takes it as reported) is the
    // one every view starts on.
    platform::setFamilyReportsForTesting(
        QStringList {"Liberation Serif", "Arimo Nonexistent", "DejaVu Sans"});
    m_fixture->openWindow(false);
    QCOMPARE(list()->item(0)->text(), QStringLiteral("Arimo Nonexistent"));
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(fontNameLabel()->caption(), QStringLiteral("Arimo Nonexistent"));
    for (const char *view : kViews) {
        QCOMPARE(viewFontObject(view).name(), QStringLiteral("Arimo Nonexistent"));
        QCOMPARE(viewFont(view).families(), QStringList {"Arimo Nonexistent"});
    }
}

void tst_FontList::defaultShowsTheWordAndDrawsTheGeneralFont()
{
    m_fixture->openWindow();
    const QFont labelFont = fontNameLabel()->font();
    chooseRow(QStringLiteral("DejaVu Serif"));
    verifyEveryViewOn(QStringLiteral("DejaVu Serif"));
    chooseRow(QStringLiteral("Default"));
    verifyEveryViewOn(QStringLiteral("Default"));
    const QString general = QApplication::font().family();
    for (const char *view : kViews) {
        // Not a family called "Default" that the font engine would have to guess at.
        QCOMPARE(viewFont(view).family(), general);
        QCOMPARE(QFontInfo(viewFont(view)).family(), QFontInfo(QApplication::font()).family());
    }
    // The caption's own font never follows the choice.
    QCOMPARE(fontNameLabel()->font(), labelFont);
}

void tst_FontList::keysChooseFamilies_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("family");

    // The fixed list: Default, DejaVu Sans, DejaVu Sans Mono, DejaVu Serif, Liberation Mono,
    // Liberation Sans, Liberation Serif.
    QTest::newRow("Down chooses the entry after Default") << QList<int> {Qt::Key_Down} << "DejaVu Sans";
    QTest::newRow("Down twice chooses the monospace face")
        << QList<int> {Qt::Key_Down, Qt::Key_Down} << "DejaVu Sans Mono";
    QTest::newRow("End chooses the last family") << QList<int> {Qt::Key_End} << "Liberation Serif";
    QTest::newRow("End then Up chooses the one before")
        << QList<int> {Qt::Key_End, Qt::Key_Up} << "Liberation Sans";
    QTest::newRow("Page Down goes as far as the list goes")
        << QList<int> {Qt::Key_PageDown} << "Liberation Serif";
    QTest::newRow("End then Home comes back to Default")
        << QList<int> {Qt::Key_End, Qt::Key_Home} << "Default";
}

void tst_FontList::keysChooseFamilies()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, family);

    m_fixture->openWindow();
    QSignalSpy clicked(list(), &ListBox::chosen);
    for (const int key : keys)
        testsupport::keyClick(list(), Qt::Key(key));
    QCOMPARE(clicked.size(), keys.size());
    verifyEveryViewOn(family);
}

void tst_FontList::heldKeyAppliesTheLastFamilyOnce_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("family");

    QTest::newRow("six Down keys reach the last family") << QList<int>(6, Qt::Key_Down) << "Liberation Serif";
    QTest::newRow("Down keys held past the end stay on the last family")
        << QList<int>(10, Qt::Key_Down) << "Liberation Serif";
    QTest::newRow("Down keys then Up keys end where the last Up leads")
        << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << "DejaVu Sans";
    QTest::newRow("End, Page Up, Down: the entry after Default")
        << QList<int> {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Down} << "DejaVu Sans";
}

// Keys that arrive faster than the views are drawn (a held key's repeats) move the list at once,
// and the views follow with the family of the last key only, once the event loop runs.
void tst_FontList::heldKeyAppliesTheLastFamilyOnce()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, family);

    m_fixture->openWindow();
    // With square cells (as the program starts), every family that reaches the grid lays its rows
    // out, on whichever page.
    QVERIFY(m_fixture->window()->findChild<QAction *>(QStringLiteral("CellAutoFeetA"))->isChecked());
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    QSignalSpy laidOut(grid, &CharGrid::rowsLaidOut);
    list()->setFocus();
    // QTest sends a key to a widget at once, without running the event loop in between.
    for (const int key : keys)
        QTest::keyClick(list(), Qt::Key(key));
    QCOMPARE(list()->currentItem()->text(), family);

    verifyEveryViewOn(family);
    QCOMPARE(laidOut.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(laidOut.size(), 1);
    verifyEveryViewOn(family);
}

void tst_FontList::typeAheadChoosesFamilies_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("clicks");

    // Every key that finds an entry applies it, the same entry again included.
    QTest::newRow("the first letters typed quickly choose the family")
        << "dejavu se" << QList<qint64> {0, 50, 100, 150, 200, 250, 300, 350, 400} << "DejaVu Serif" << 9;
    QTest::newRow("after a pause of 500 ms the search starts again from the top")
        << "ld" << QList<qint64> {0, 500} << "Default" << 2;
    QTest::newRow("a pause shorter than 500 ms between every key keeps the search going")
        << "deja" << QList<qint64> {0, 499, 998, 1497} << "DejaVu Sans" << 4;
    QTest::newRow("letters no family begins with keep the last choice")
        << "dejaq" << QList<qint64> {0, 50, 100, 150, 200} << "DejaVu Sans" << 4;
}

void tst_FontList::typeAheadChoosesFamilies()
{
    QFETCH(QString, keys);
    QFETCH(QList<qint64>, times);
    QFETCH(QString, family);
    QFETCH(int, clicks);

    m_fixture->openWindow();
    list()->setFocus();
    QSignalSpy clicked(list(), &ListBox::chosen);
    QCOMPARE(keys.size(), times.size());
    // The keys are handled one after the other at once; their time stamps hold the pauses.
    for (qsizetype i = 0; i < keys.size(); ++i)
        testsupport::typeKeyAt(list()->window()->windowHandle(), keys[i], ulong(1000000 + times[i]));
    QCOMPARE(clicked.size(), clicks);
    verifyEveryViewOn(family);
}

void tst_FontList::choosingTheCurrentEntryAgainChangesNothing()
{
    m_fixture->openWindow();
    chooseRow(QStringLiteral("DejaVu Sans Mono"));
    chooseRow(QStringLiteral("Default"));
    m_fixture->trigger("CellAutoFeetA");
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    Memo *sample = memo("SampleTextM");
    QTextCursor cursor = sample->textCursor();
    cursor.setPosition(3);
    sample->setTextCursor(cursor);
    QMap<QString, platform::FontObject> before;
    for (const char *view : kViews)
        before.insert(QString::fromLatin1(view), viewFontObject(view));
    const QSize cell(grid->defaultColWidth(), grid->defaultRowHeight());
    const QByteArray listText = memo("AllCharsM")->ansiText();

    // Each key finds the entry that is current already and raises the choice again.
    QSignalSpy clicked(list(), &ListBox::chosen);
    testsupport::keyClicks(list(), QStringLiteral("def"));
    QCOMPARE(clicked.size(), 3);

    for (const char *view : kViews)
        QCOMPARE(viewFontObject(view), before.value(QString::fromLatin1(view)));
    QCOMPARE(QSize(grid->defaultColWidth(), grid->defaultRowHeight()), cell);
    QCOMPARE(memo("AllCharsM")->ansiText(), listText);
    QCOMPARE(sample->textCursor().position(), 3);
    QCOMPARE(fontNameLabel()->caption(), QStringLiteral("Default"));
}

void tst_FontList::familyChangeKeepsSizesAndStyle()
{
    m_fixture->openWindow();
    m_fixture->control<SizeBox>("SampleTextSizeSE")->setValue(20);
    m_fixture->trigger("RichEditBold1");
    m_fixture->control<SizeBox>("GridFontSizeSE")->setValue(17);
    m_fixture->control<SizeBox>("AllFontSizeSE")->setValue(14);

    for (const QString &family : {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Mono")}) {
        chooseRow(family);
        const platform::FontObject sample = memo("SampleTextM")->fontObject();
        QCOMPARE(sample.name(), family);
        QCOMPARE(sample.size(), 20);
        QCOMPARE(sample.style(), platform::FontStyles(platform::FontStyle::Bold));
        const QFont drawn = memo("SampleTextM")->font();
        QVERIFY(drawn.bold());
        QCOMPARE(drawn.pixelSize(), 27); // 20 points at 96 pixels per inch
        QCOMPARE(QFontInfo(drawn).family(), family);
        QCOMPARE(memo("AllCharsM")->fontObject().size(), 14);
        QCOMPARE(memo("AllCharsM")->fontObject().style(), platform::FontStyles());
        QCOMPARE(m_fixture->control<CharGrid>("CharSG")->fontObject().size(), 17);
    }
}

// The ink of a code's grid cell, the grid page shown and the cell not current.
QImage tst_FontList::cellInk(int code) const
{
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    m_fixture->control<PageControl>("MainPC")->setActivePage(m_fixture->controlWidget("GridTS"));
    return inkIn(grid->viewport()->grab(grid->cellRect((code - 32) % 16, (code - 32) / 16)).toImage());
}

// "H" drawn in the sample text's font.
QImage tst_FontList::sampleInk() const
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(memo("SampleTextM")->font());
    painter.drawText(10, 60, QStringLiteral("H"));
    painter.end();
    return inkIn(image);
}

void tst_FontList::entriesDrawTheFacesCarryingTheirName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("base"); // the family Qt holds the entry's face under
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("face"); // the style name of the face every view draws

    // fontconfig names DejaVuSans-ExtraLight.ttf "DejaVu Sans Light" too; Qt holds its face under
    // "DejaVu Sans" only, and would draw that family's regular face for the name.
    QTest::newRow("DejaVu Sans Light, H") << "DejaVu Sans Light"
                                          << "DejaVu Sans" << 1252 << 0x48 << "ExtraLight";
    QTest::newRow("DejaVu Sans Light, 1251's Zhe") << "DejaVu Sans Light"
                                                   << "DejaVu Sans" << 1251 << 0xC6 << "ExtraLight";
    // A bold face under a name of its own, as the Noto Looped families name theirs.
    QTest::newRow("a bold face's own name, H") << "Typoscope Test Looped Bold"
                                               << "Typoscope Test Looped" << 1252 << 0x48 << "Bold";
    QTest::newRow("a bold face's own name, g") << "Typoscope Test Looped Bold"
                                               << "Typoscope Test Looped" << 1252 << 0x67 << "Bold";
}

// Every view draws the face that carries the chosen entry's name, which the grid's pixels show
// against the base family's face.
void tst_FontList::entriesDrawTheFacesCarryingTheirName()
{
    QFETCH(QString, entry);
    QFETCH(QString, base);
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QString, face);
    if (!QFontDatabase::styles(u"DejaVu Sans"_s).contains(u"ExtraLight"_s))
        QSKIP("DejaVu's extra faces are missing (fonts-dejavu-extra)");
    platform::setAnsiCodePageForTesting(codePage);
    QStringList reports = testsupport::fixedFamilyReports() << entry;
    if (!reports.contains(base)) reports << base;
    platform::setFamilyReportsForTesting(reports);
    m_fixture->openWindow();
    chooseRow(base);
    const QImage baseInk = cellInk(code);
    chooseRow(entry);
    const QImage entryInk = cellInk(code);
    platform::setAnsiCodePageForTesting(1252);
    // The text views take a family when their page shows.
    m_fixture->control<PageControl>("MainPC")->setActivePage(m_fixture->controlWidget("TextTS"));

    QVERIFY(!baseInk.isNull());
    QVERIFY(!entryInk.isNull());
    QVERIFY(entryInk != baseInk);
    for (const char *view : kViews) {
        QCOMPARE(viewFontObject(view).name(), entry);
        const QRawFont drawn = QRawFont::fromFont(viewFont(view));
        QCOMPARE(drawn.familyName(), base);
        QCOMPARE(drawn.styleName(), face);
    }
    QCOMPARE(fontNameLabel()->caption(), entry);
}

// Bold and italic act on the entry's own face: a light face is made bold by the font engine, not
// swapped for the base family's bold face, and a face already bold stays itself.
void tst_FontList::styleTogglesActOnTheEntrysFace()
{
    if (!QFontDatabase::styles(u"DejaVu Sans"_s).contains(u"ExtraLight"_s))
        QSKIP("DejaVu's extra faces are missing (fonts-dejavu-extra)");
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports()
        << u"DejaVu Sans Light"_s << u"Typoscope Test Looped"_s << u"Typoscope Test Looped Bold"_s);
    m_fixture->openWindow();
    chooseRow(u"DejaVu Sans"_s);
    m_fixture->trigger("RichEditBold1");
    const QImage baseBold = sampleInk();
    m_fixture->trigger("RichEditBold1");
    chooseRow(u"DejaVu Sans Light"_s);
    const QImage light = sampleInk();
    m_fixture->trigger("RichEditBold1");
    const QImage lightBold = sampleInk();
    QCOMPARE(QRawFont::fromFont(memo("SampleTextM")->font()).styleName(), u"ExtraLight"_s);
    QVERIFY(lightBold != light);
    QVERIFY(lightBold != baseBold);
    m_fixture->trigger("RichEditItalic1");
    QCOMPARE(QRawFont::fromFont(memo("SampleTextM")->font()).styleName(), u"ExtraLight"_s);
    QVERIFY(sampleInk() != lightBold);

    chooseRow(u"Typoscope Test Looped Bold"_s);
    const QImage boldItalic = sampleInk();
    m_fixture->trigger("RichEditItalic1");
    m_fixture->trigger("RichEditBold1");
    QCOMPARE(QRawFont::fromFont(memo("SampleTextM")->font()).styleName(), u"Bold"_s);
    const QImage ownBold = sampleInk();
    QVERIFY(ownBold != boldItalic);
    chooseRow(u"Typoscope Test Looped"_s);
    QVERIFY(sampleInk() != ownBold);
}

void tst_FontList::characterListInSymbolFont()
{
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << m_symbolFamily);
    m_fixture->openWindow();
    Memo *chars = memo("AllCharsM");
    QString codePageText;
    for (const char byte : listBytes())
        codePageText += platform::ansiChar(uchar(byte));
    QCOMPARE(chars->heldText(), codePageText);

    // A selection in the list survives the change of drawing.
    QTextCursor cursor = chars->textCursor();
    cursor.setPosition(10);
    cursor.setPosition(20, QTextCursor::KeepAnchor);
    chars->setTextCursor(cursor);

    chooseRow(m_symbolFamily);
    QString symbolText;
    for (int code = 33; code <= 255; ++code)
        symbolText += QChar(0xF000 + code);
    QCOMPARE(chars->heldText(), symbolText);
    QCOMPARE(chars->ansiText(), listBytes());
    QCOMPARE(chars->textCursor().anchor(), 10);
    QCOMPARE(chars->textCursor().position(), 20);

    // Every glyph comes from the symbol font: its own for the bytes it has, its box for the rest.
    QTextLayout layout(chars->heldText(), chars->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    int drawn = 0;
    for (const QGlyphRun &run : runs) {
        QCOMPARE(run.rawFont().familyName(), m_symbolFamily);
        for (const quint32 glyph : run.glyphIndexes())
            drawn += glyph != 0;
    }
    QCOMPARE(drawn, 4); // A, B, C and byte 0xE9

    // What is copied is what is shown.
    chars->selectAll();
    chars->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), symbolText);

    // The sample text shows its bytes as the list does, and keeps them.
    const QByteArray sample = memo("SampleTextM")->ansiText();
    QCOMPARE(memo("SampleTextM")->heldText(),
        platform::displayText(sample, memo("SampleTextM")->fontObject())
            .replace(QLatin1String("\r\n"), QLatin1String("\n")));

    chooseRow(QStringLiteral("DejaVu Sans"));
    QCOMPARE(chars->heldText(), codePageText);
    QCOMPARE(chars->ansiText(), listBytes());
}

void tst_FontList::characterListOutOfSightTakesFamilyWhenShown_data()
{
    QTest::addColumn<QStringList>("chosen"); // on the Grid page, one after the other

    QTest::newRow("an installed family") << QStringList {"DejaVu Serif"};
    QTest::newRow("a symbol family, drawn by byte") << QStringList {"DejaVu Serif", "Typoscope Test Symbol"};
    QTest::newRow("back to the family shown before") << QStringList {"Liberation Mono", "Default"};
}

// Families chosen while the Text page is out of sight reach the character list when it shows, and
// it is then as if it had taken the last of them at once: font, text, wrapping and selection.
void tst_FontList::characterListOutOfSightTakesFamilyWhenShown()
{
    QFETCH(QStringList, chosen);

    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << m_symbolFamily);
    m_fixture->openWindow();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    Memo *chars = memo("AllCharsM");
    QTextCursor cursor = chars->textCursor();
    cursor.setPosition(10);
    cursor.setPosition(20, QTextCursor::KeepAnchor);
    chars->setTextCursor(cursor);

    struct Shown
    {
        QString family;
        QString text;
        int lines;
        QRectF bounds;
        int anchor;
        int position;
        int scrolled;
        bool operator==(const Shown &) const = default;
    };
    const auto shown = [chars] {
        const QTextLayout *layout = chars->document()->firstBlock().layout();
        return Shown {QFontInfo(chars->font()).family(), chars->heldText(), layout->lineCount(),
            layout->boundingRect(), chars->textCursor().anchor(), chars->textCursor().position(),
            chars->verticalScrollBar()->value()};
    };

    pages->setActivePage(m_fixture->controlWidget("GridTS"));
    for (const QString &family : chosen)
        chooseRow(family);
    QTRY_COMPARE(fontNameLabel()->caption(), chosen.last());
    QCOMPARE(chars->fontObject().name(), chosen.last());
    pages->setActivePage(m_fixture->controlWidget("TextTS"));
    QVERIFY(chars->isVisible());
    const Shown afterwards = shown();
    if (chosen.last() != QLatin1String("Default")) QCOMPARE(afterwards.family, chosen.last());

    // The same family chosen in sight, after another one, shows the same.
    chooseRow(QStringLiteral("DejaVu Sans Mono"));
    QTRY_COMPARE(fontNameLabel()->caption(), QStringLiteral("DejaVu Sans Mono"));
    chooseRow(chosen.last());
    QTRY_COMPARE(fontNameLabel()->caption(), chosen.last());
    const Shown atOnce = shown();
    QCOMPARE(afterwards.text, atOnce.text);
    QCOMPARE(afterwards.lines, atOnce.lines);
    QCOMPARE(afterwards.bounds, atOnce.bounds);
    QCOMPARE(afterwards.anchor, 10);
    QCOMPARE(afterwards.position, 20);
    QVERIFY(afterwards == atOnce);
}

// The window as each of its three pages shows it; the Text page is shown again afterwards.
QList<QImage> tst_FontList::pagePictures() const
{
    auto *pages = m_fixture->control<PageControl>("MainPC");
    QList<QImage> pictures;
    for (const char *page : {"GridTS", "AboutTS", "TextTS"}) {
        pages->setActivePage(m_fixture->controlWidget(page));
        QCoreApplication::processEvents(); // a page shown the first time settles its scroll bars
        pictures << m_fixture->window()->grab().toImage();
    }
    return pictures;
}

// Once the list has been still for a while, the fonts of the families left are let go: the views
// draw the same as before, and so does a family let go when it is chosen again.
void tst_FontList::fontsOfFamiliesLeftAreLetGoAndDrawTheSame()
{
    m_fixture->openWindow();
    auto *release = m_fixture->window()->findChild<QTimer *>(QStringLiteral("FontReleaseT"));
    QVERIFY(release);
    // Start-up leaves no family behind, nor does choosing the family shown again.
    QVERIFY(!release->isActive());
    chooseRow(QStringLiteral("Default"));
    QVERIFY(!release->isActive());

    chooseRow(QStringLiteral("DejaVu Serif"));
    verifyEveryViewOn(QStringLiteral("DejaVu Serif"));
    const QList<QImage> serif = pagePictures();
    chooseRow(QStringLiteral("Liberation Mono"));
    verifyEveryViewOn(QStringLiteral("Liberation Mono"));
    const QList<QImage> mono = pagePictures();
    QVERIFY(release->isActive());

    release->start(0);
    QTRY_VERIFY(!release->isActive());
    QCOMPARE(pagePictures(), mono);
    chooseRow(QStringLiteral("DejaVu Serif"));
    verifyEveryViewOn(QStringLiteral("DejaVu Serif"));
    QCOMPARE(pagePictures(), serif);
}

// A run down a long list without a pause lets go of the fonts behind it as it goes, each time
// twelve more families have been shown, and every view still ends on the last family.
void tst_FontList::runDownALongListLetsGoOnTheWay()
{
    constexpr int kFamiliesKeptLoaded = 12;
    QStringList families = testsupport::fixedFamilyReports();
    for (int i = 1; i <= 100; ++i)
        families << QStringLiteral("Absent %1").arg(i, 3, 10, QLatin1Char('0'));
    platform::setFamilyReportsForTesting(families);
    m_fixture->openWindow();
    auto *release = m_fixture->window()->findChild<QTimer *>(QStringLiteral("FontReleaseT"));
    QVERIFY(release);
    list()->setFocus();
    QList<int> letGoAt;
    for (int row = 1; row < list()->count(); ++row) {
        QTest::keyClick(list(), Qt::Key_Down);
        QTRY_COMPARE(fontNameLabel()->caption(), list()->item(row)->text());
        if (!release->isActive()) letGoAt << row;
    }
    QList<int> expected;
    for (int row = kFamiliesKeptLoaded; row < list()->count(); row += kFamiliesKeptLoaded)
        expected << row;
    QCOMPARE(letGoAt, expected);
    verifyEveryViewOn(QStringLiteral("Liberation Serif")); // the absent ones sort first
    QVERIFY(release->isActive());
}

void tst_FontList::findField_data()
{
    // The fixed list, sorted: Default, DejaVu Sans, DejaVu Sans Mono, DejaVu Serif, Liberation Mono,
    // Liberation Sans, Liberation Serif. The views start on Default.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // pressed in the field after the text
    QTest::addColumn<QString>("current"); // the list's current entry
    QTest::addColumn<QString>("applied"); // the family every view shows
    QTest::addColumn<bool>("open");

    const QString start = QStringLiteral("Default");
    QTest::newRow("any part of the name") << "sans m" << QList<int> {} << "DejaVu Sans Mono" << start << true;
    QTest::newRow("any letter case") << "SERIF" << QList<int> {} << "DejaVu Serif" << start << true;
    QTest::newRow("the first entry from the top that holds it")
        << "v" << QList<int> {} << "DejaVu Sans" << start << true;
    QTest::newRow("Down steps to the next entry that holds it")
        << "serif" << QList<int> {Qt::Key_Down} << "Liberation Serif" << start << true;
    QTest::newRow("Down after the last wraps to the first")
        << "serif" << QList<int> {Qt::Key_Down, Qt::Key_Down} << "DejaVu Serif" << start << true;
    QTest::newRow("Up before the first wraps to the last")
        << "sans" << QList<int> {Qt::Key_Up} << "Liberation Sans" << start << true;
    QTest::newRow("Up and Down skip what does not hold it")
        << "mono" << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "Liberation Mono" << start
        << true;
    QTest::newRow("text no entry holds leaves the list")
        << "comic" << QList<int> {Qt::Key_Down} << start << start << true;
    QTest::newRow("Enter applies the entry found")
        << "ation m" << QList<int> {Qt::Key_Return} << "Liberation Mono"
        << "Liberation Mono" << true;
    QTest::newRow("Enter with nothing found applies nothing")
        << "comic" << QList<int> {Qt::Key_Return} << start << start << true;
    QTest::newRow("Esc closes and the list goes back to the family shown")
        << "serif" << QList<int> {Qt::Key_Down, Qt::Key_Escape} << start << start << false;
    QTest::newRow("Esc after Enter keeps the family applied")
        << "serif" << QList<int> {Qt::Key_Return, Qt::Key_Escape} << "DejaVu Serif"
        << "DejaVu Serif" << false;
}

void tst_FontList::findField()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, current);
    QFETCH(QString, applied);
    QFETCH(bool, open);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QVERIFY(!finder()->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(finder()->isVisible());
    QCOMPARE(QApplication::focusWidget(), finder());
    for (const QChar c : typed)
        QTest::keyClick(w->windowHandle(), c.toLatin1());
    QCOMPARE(finder()->text(), typed);
    for (const int key : keys)
        QTest::keyClick(w->windowHandle(), Qt::Key(key));

    QCOMPARE(list()->currentItem()->text(), current);
    QCOMPARE(list()->selectedItems(), QList<QListWidgetItem *> {list()->currentItem()});
    QCOMPARE(fontNameLabel()->caption(), applied);
    for (const char *view : kViews)
        QCOMPARE(viewFontObject(view).name(), applied);
    QCOMPARE(finder()->isVisible(), open);
    QCOMPARE(QApplication::focusWidget(), open ? static_cast<QWidget *>(finder()) : list());
}

void tst_FontList::findRightAfterKeysGoesBackToTheirFamily_data()
{
    QTest::addColumn<QString>("typed"); // into the find field before Escape

    QTest::newRow("a name found, then Escape") << "serif";
    QTest::newRow("Escape at once") << "";
}

// Keys that moved the list just before the find field opens, with no paint between: closing the
// field goes back to the family they chose, which every view then shows.
void tst_FontList::findRightAfterKeysGoesBackToTheirFamily()
{
    QFETCH(QString, typed);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    list()->setFocus();
    QTRY_VERIFY(list()->hasFocus());
    // QTest sends a key to a widget at once, without running the event loop in between.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), finder());
    if (!typed.isEmpty()) {
        QTest::keyClicks(finder(), typed);
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("DejaVu Serif"));
    }
    QTest::keyClick(finder(), Qt::Key_Escape);
    QVERIFY(!finder()->isVisible());
    verifyEveryViewOn(QStringLiteral("DejaVu Sans Mono"));
    QCoreApplication::processEvents();
    verifyEveryViewOn(QStringLiteral("DejaVu Sans Mono"));
}

void tst_FontList::findFiltersTheList_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed in the field after "mono"
    QTest::addColumn<QString>("applied"); // the family the views show, and the list's current entry after Esc
    QTest::newRow("Esc") << QList<int> {Qt::Key_Escape} << "Default";
    QTest::newRow("Down, Enter, Esc")
        << QList<int> {Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape} << "Gen 0000 Mono";
    // Up wraps to the last entry found, at the foot of the list.
    QTest::newRow("Up, Esc") << QList<int> {Qt::Key_Up, Qt::Key_Escape} << "Default";
    QTest::newRow("Up, Enter, Esc") << QList<int> {Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape}
                                    << "Liberation Mono";
}

// A machine's worth of families: while the find field holds "mono", the list shows only the
// entries that hold it, one under the other in their order; Esc brings back the whole list, on
// the family the views show.
void tst_FontList::findFiltersTheList()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, applied);

    QStringList reports = testsupport::fixedFamilyReports();
    for (int i = 0; i < 1600; ++i)
        reports << QStringLiteral("Gen %1%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 10 == 0 ? " Mono" : "");
    platform::setFamilyReportsForTesting(reports);
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    const int all = list()->count();
    QVERIFY(all > 1500);
    QList<int> holding;
    for (int row = 0; row < all; ++row) {
        if (list()->item(row)->text().contains(QLatin1String("mono"), Qt::CaseInsensitive)) holding << row;
    }
    QCOMPARE(holding.size(), 162); // DejaVu Sans Mono, Liberation Mono and every tenth

    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(finder(), QStringLiteral("mono"));
    QList<int> shown;
    for (int row = 0; row < all; ++row) {
        if (!list()->isRowHidden(row)) shown << row;
    }
    QCOMPARE(shown, holding);
    QCOMPARE(list()->currentRow(), holding.first());
    // Drawn one under the other from the top, as a list of their own.
    const int rowHeight = list()->visualItemRect(list()->item(holding.first())).height();
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(list()->visualItemRect(list()->item(holding.at(k))).top(), k * rowHeight);
        QCOMPARE(list()->indexAt(QPoint(2, k * rowHeight + rowHeight / 2)).row(), holding.at(k));
    }

    for (const int key : keys)
        QTest::keyClick(w->windowHandle(), Qt::Key(key));
    QVERIFY(!finder()->isVisible());
    for (int row = 0; row < all; ++row)
        QVERIFY2(!list()->isRowHidden(row), qPrintable(list()->item(row)->text()));
    QCOMPARE(list()->currentItem()->text(), applied);
    QCOMPARE(fontNameLabel()->caption(), applied);
    QVERIFY(list()->viewport()->rect().contains(list()->visualItemRect(list()->currentItem())));
}

void tst_FontList::filteredListKeysStayAmongTheEntriesShown_data()
{
    // "ser" shows DejaVu Serif and Liberation Serif; Default, the first entry, is hidden.
    QTest::addColumn<QString>("start"); // clicked in the filtered list
    QTest::addColumn<int>("key"); // then pressed in the list
    QTest::addColumn<QString>("applied");

    const QString dejaVu = QStringLiteral("DejaVu Serif");
    const QString liberation = QStringLiteral("Liberation Serif");
    // clang-format off
    QTest::newRow("Home") << liberation << int(Qt::Key_Home) << dejaVu;
    QTest::newRow("End") << dejaVu << int(Qt::Key_End) << liberation;
    QTest::newRow("Page Up") << liberation << int(Qt::Key_PageUp) << dejaVu;
    QTest::newRow("Page Down") << dejaVu << int(Qt::Key_PageDown) << liberation;
    QTest::newRow("Up") << liberation << int(Qt::Key_Up) << dejaVu;
    QTest::newRow("Down") << dejaVu << int(Qt::Key_Down) << liberation;
    QTest::newRow("Up on the first shown") << dejaVu << int(Qt::Key_Up) << dejaVu;
    QTest::newRow("Down on the last shown") << liberation << int(Qt::Key_Down) << liberation;
    QTest::newRow("Home on the first shown") << dejaVu << int(Qt::Key_Home) << dejaVu;
    // The type-ahead's empty prefix chooses the first entry shown.
    QTest::newRow("Backspace") << liberation << int(Qt::Key_Backspace) << dejaVu;
    // clang-format on
}

// While the find field filters the list, the list's own keys choose among the entries it shows:
// the family applied is the one highlighted.
void tst_FontList::filteredListKeysStayAmongTheEntriesShown()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, applied);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(finder(), QStringLiteral("ser"));
    chooseRow(start);
    verifyEveryViewOn(start);
    QCOMPARE(QApplication::focusWidget(), list());
    QTest::keyClick(w->windowHandle(), Qt::Key(key));
    verifyEveryViewOn(applied);
    QVERIFY(!list()->isRowHidden(list()->currentRow()));
    QVERIFY(finder()->isVisible());
}

// The find field opened again holds its last text, selected, and the list shows what it finds.
void tst_FontList::findReopensOnTheListItsTextShows()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(finder(), QStringLiteral("lib"));
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QVERIFY(!finder()->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), finder());
    QCOMPARE(finder()->selectedText(), QStringLiteral("lib"));
    QStringList shown;
    for (int row = 0; row < list()->count(); ++row) {
        if (!list()->isRowHidden(row)) shown << list()->item(row)->text();
    }
    QCOMPARE(shown, QStringList({"Liberation Mono", "Liberation Sans", "Liberation Serif"}));
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("Liberation Mono"));
    QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("Liberation Sans"));
    QCOMPARE(fontNameLabel()->caption(), QStringLiteral("Default"));
}

void tst_FontList::emptiedFindShowsTheWholeListOnTheFamilyShown_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed in the field after "mono"
    QTest::addColumn<QString>("applied");
    QTest::newRow("nothing applied") << QList<int> {Qt::Key_Down} << "Default";
    QTest::newRow("Enter applied the entry found")
        << QList<int> {Qt::Key_Return, Qt::Key_Down} << "DejaVu Sans Mono";
}

// Backspace that empties the field brings the whole list back on the family the views show, the
// field still open.
void tst_FontList::emptiedFindShowsTheWholeListOnTheFamilyShown()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, applied);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(finder(), QStringLiteral("mono"));
    for (const int key : keys)
        QTest::keyClick(w->windowHandle(), Qt::Key(key));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w->windowHandle(), Qt::Key_Backspace);
    QVERIFY(finder()->text().isEmpty());
    QVERIFY(finder()->isVisible());
    for (int row = 0; row < list()->count(); ++row)
        QVERIFY2(!list()->isRowHidden(row), qPrintable(list()->item(row)->text()));
    verifyEveryViewOn(applied);
}

void tst_FontList::findOpensFromAnywhere_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    QTest::newRow("the font list") << "TextTS"
                                   << "FontsLB";
    QTest::newRow("the sample text") << "TextTS"
                                     << "SampleTextM";
    QTest::newRow("a size box") << "TextTS"
                                << "SampleTextSizeSE";
    QTest::newRow("the grid") << "GridTS"
                              << "CharSG";
    QTest::newRow("the About page's tab") << "AboutTS"
                                          << "AboutTSTab";
}

// Ctrl+F reaches the find field from any control, which types or moves nothing; a second Ctrl+F
// selects the text already there, ready to be typed over.
void tst_FontList::findOpensFromAnywhere()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    m_fixture->control<PageControl>("MainPC")->setActivePage(m_fixture->controlWidget(page.toLatin1()));
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    if (auto *box = qobject_cast<SizeBox *>(target)) target = box->editor();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QByteArray sample = memo("SampleTextM")->ansiText();
    const QString size = m_fixture->control<SizeBox>("SampleTextSizeSE")->text();
    const QPoint cell(
        m_fixture->control<CharGrid>("CharSG")->col(), m_fixture->control<CharGrid>("CharSG")->row());

    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), finder());
    QCOMPARE(memo("SampleTextM")->ansiText(), sample);
    QCOMPARE(m_fixture->control<SizeBox>("SampleTextSizeSE")->text(), size);
    QCOMPARE(
        QPoint(m_fixture->control<CharGrid>("CharSG")->col(), m_fixture->control<CharGrid>("CharSG")->row()),
        cell);
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("Default"));

    QTest::keyClicks(finder(), QStringLiteral("mono"));
    target->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), finder());
    QCOMPARE(finder()->selectedText(), QStringLiteral("mono"));
}

void tst_FontList::namesCutShortShowWholeAsTooltip_data()
{
    QTest::addColumn<int>("paneWidth");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tooltip");
    const QString hint = QStringLiteral("System fonts list. Select to view.");
    QTest::newRow("a long name in a narrow pane shows whole") << 70 << "Liberation Serif"
                                                              << "Liberation Serif";
    QTest::newRow("a short name in a narrow pane: the list's hint") << 70 << "Default" << hint;
    QTest::newRow("a long name in a wide pane: the list's hint") << 300 << "Liberation Serif" << hint;
}

void tst_FontList::namesCutShortShowWholeAsTooltip()
{
    QFETCH(int, paneWidth);
    QFETCH(QString, entry);
    QFETCH(QString, tooltip);

    m_fixture->writeSettings(QStringLiteral("[Window]\r\nFontPWidth=%1\r\n").arg(paneWidth).toLatin1());
    m_fixture->openWindow();
    const QList<QListWidgetItem *> found = list()->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QWidget *viewport = list()->viewport();
    const QPoint at = list()->visualItemRect(found.first()).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QTRY_COMPARE(QToolTip::text(), tooltip);
    QToolTip::hideText();
}

void tst_FontList::openShownFontFile(ShownFontFile &shown)
{
    shown.path = shown.folder.filePath(QStringLiteral("face.ttf"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_NOWIN_FONT), shown.path));
    shown.file.setFileName(shown.path);
    QVERIFY(shown.file.open(QIODevice::ReadWrite));
    shown.id = QFontDatabase::addApplicationFont(shown.path);
    QVERIFY(shown.id >= 0);
    shown.family = QFontDatabase::applicationFontFamilies(shown.id).value(0);
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << shown.family);
    QFile next(QStringLiteral(TEST_NOWINNEXT_FONT));
    QVERIFY(next.open(QIODevice::ReadOnly));
    shown.newVersion = next.readAll();
}

// A type designer copies a new version over a font file while its family is shown; the copy cuts
// the file short first. Nothing is drawn from the old file, which would end the program: the
// status bar says that the file cannot be read while it is empty, and once the new version is
// there every view draws the family from it (its new version has a letter D). A file removed is
// said to be gone until it is back.
void tst_FontList::fontFileReplacedWhileShown()
{
    ShownFontFile shown;
    openShownFontFile(shown);
    if (QTest::currentTestFailed()) return;
    QFile &file = shown.file;
    const QString &path = shown.path, &family = shown.family;
    const QByteArray &newVersion = shown.newVersion;

    TTyposcopeF *w = m_fixture->openWindow();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    auto *status = m_fixture->control<QLabel>("StatusPanel0");
    chooseRow(family);
    const auto drawEveryPage = [&] {
        for (int page = 0; page < 3; ++page) {
            pages->setActivePage(pages->page(page));
            QVERIFY(!w->grab().isNull());
        }
        pages->setActivePage(pages->page(0));
    };
    drawEveryPage();
    QVERIFY(!QRawFont::fromFont(viewFont("SampleTextM")).supportsCharacter(u'D'));
    QTest::qWait(50);

    QVERIFY(file.resize(0));
    QTRY_COMPARE(status->text(), QStringLiteral("The font file of %1 cannot be read").arg(family));
    drawEveryPage();

    QCOMPARE(file.write(newVersion), newVersion.size());
    QVERIFY(file.flush());
    QTRY_COMPARE(status->text(), QString());
    drawEveryPage();
    for (const char *view : {"SampleTextM", "AllCharsM", "CharSG", "CharST", "AbCapTextL"}) {
        QCOMPARE(QFontInfo(viewFont(view)).family(), family);
        QVERIFY2(QRawFont::fromFont(viewFont(view)).supportsCharacter(u'D'), view);
    }

    // Removed, the file is said to be gone; put back, it is drawn again.
    file.close();
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(status->text(), QStringLiteral("The font file of %1 is gone").arg(family));
    drawEveryPage();
    QVERIFY(QFile::copy(QStringLiteral(TEST_NOWIN_FONT), path));
    QTRY_COMPARE(status->text(), QString());
    drawEveryPage();
    QCOMPARE(QFontInfo(viewFont("CharSG")).family(), family);
    QVERIFY(!QRawFont::fromFont(viewFont("CharSG")).supportsCharacter(u'D'));
}

// Keys already queued reach the grid before the file system's notice of a copy over the shown
// family's file: the cut file is seen before the key measures a glyph, which reading the old
// mapping would end the program with, and the fonts are let go at once, with no turn of the loop.
void tst_FontList::fontFileCutBeforeItsNoticeComes()
{
    ShownFontFile shown;
    openShownFontFile(shown);
    if (QTest::currentTestFailed()) return;
    QFile &file = shown.file;
    const QString &family = shown.family;
    const QByteArray &newVersion = shown.newVersion;

    TTyposcopeF *w = m_fixture->openWindow();
    auto *pages = m_fixture->control<PageControl>("MainPC");
    auto *status = m_fixture->control<QLabel>("StatusPanel0");
    auto *grid = m_fixture->control<CharGrid>("CharSG");
    chooseRow(family);
    pages->setActivePage(pages->page(1));
    grid->setFocus();
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(!w->grab().isNull());
    QTest::qWait(50);

    QVERIFY(file.resize(0));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(status->text(), QStringLiteral("The font file of %1 cannot be read").arg(family));
    QTest::keyClick(grid, Qt::Key_Left);
    QVERIFY(!w->grab().isNull());

    QCOMPARE(file.write(newVersion), newVersion.size());
    QVERIFY(file.flush());
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(status->text(), QString());
    QVERIFY(QRawFont::fromFont(viewFont("CharSG")).supportsCharacter(u'D'));
    QVERIFY(!w->grab().isNull());
}

// A family chosen again after its fonts were let go is watched with the faces installed in the
// meantime: a second copy of its face, cut short, is said to be unreadable.
void tst_FontList::faceInstalledWhileTheFamilyWasLetGoIsWatched()
{
    ShownFontFile shown;
    openShownFontFile(shown);
    if (QTest::currentTestFailed()) return;
    const QString &family = shown.family;

    m_fixture->openWindow();
    auto *status = m_fixture->control<QLabel>("StatusPanel0");
    auto *release = m_fixture->window()->findChild<QTimer *>(QStringLiteral("FontReleaseT"));
    QVERIFY(release);
    chooseRow(family);
    chooseRow(QStringLiteral("DejaVu Serif"));
    release->start(0);
    QTRY_VERIFY(!release->isActive());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copy.ttf"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_NOWIN_FONT), path));
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    const auto removeCopy = qScopeGuard([id] { QFontDatabase::removeApplicationFont(id); });
    QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), family);
    const QString unreadable = QStringLiteral("The font file of %1 cannot be read").arg(family);
    chooseRow(family);
    QVERIFY(status->text() != unreadable);

    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(copy.resize(0));
    QTRY_COMPARE(status->text(), unreadable);
}

// fontconfig reads the installed fonts anew on its own while the program runs, into a new
// configuration, and Qt's database is not told. A family first chosen while its file was away (the
// fonts read then lack it) is drawn from the file once it is back and the fonts were let go: the
// file is watched then, so that cutting it short is noticed before a glyph is read from it.
void tst_FontList::familyFirstChosenWhileItsFileWasAwayIsWatchedOnceItIsBack_data()
{
    QTest::addColumn<bool>("chosenAgain");
    QTest::newRow("chosen again after its fonts were let go") << true;
    QTest::newRow("shown on while its fonts were let go") << false;
}

void tst_FontList::familyFirstChosenWhileItsFileWasAwayIsWatchedOnceItIsBack()
{
    QFETCH(bool, chosenAgain);
    ShownFontFile shown;
    openShownFontFile(shown);
    if (QTest::currentTestFailed()) return;
    const QString &family = shown.family;

    TTyposcopeF *w = m_fixture->openWindow();
    auto *status = m_fixture->control<QLabel>("StatusPanel0");
    auto *release = m_fixture->window()->findChild<QTimer *>(QStringLiteral("FontReleaseT"));
    QVERIFY(release);
    FcConfig *withFile = FcConfigReference(nullptr);
    QVERIFY(withFile);
    const auto restore = qScopeGuard([withFile] {
        FcConfigSetCurrent(withFile);
        FcConfigDestroy(withFile);
    });
    FcConfig *fileAway = FcConfigCreate();
    QVERIFY(FcConfigBuildFonts(fileAway));
    QVERIFY(FcConfigSetCurrent(fileAway));
    FcConfigDestroy(fileAway);
    chooseRow(family);

    QVERIFY(FcConfigSetCurrent(withFile));
    if (chosenAgain) chooseRow(QStringLiteral("DejaVu Serif"));
    release->start(0);
    QTRY_VERIFY(!release->isActive());
    const QString unreadable = QStringLiteral("The font file of %1 cannot be read").arg(family);
    if (chosenAgain) chooseRow(family);
    QVERIFY(status->text() != unreadable);
    QVERIFY(!w->grab().isNull());

    QVERIFY(shown.file.resize(0));
    QTest::keyClick(list(), Qt::Key_Shift);
    QCOMPARE(status->text(), unreadable);
    QVERIFY(!w->grab().isNull());
}

TYPOSCOPE_TEST_MAIN(tst_FontList)
#include "tst_fontlist.moc"
