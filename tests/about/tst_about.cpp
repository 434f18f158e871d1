// The About page as a user meets it: the centred panel, the raised title in the chosen family, the
// version label, the About button and the two links.
#include "app/typoscopef.h"
#include "resources/icons.h"
#include "tests/support/fixture.h"
#include "widgets/label.h"
#include "widgets/pagecontrol.h"

#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using testsupport::Fixture;

namespace {

// One of the labels that together draw the raised title; pos is its top left corner within the
// panel.
struct TitleCopy
{
    const char *name;
    QPoint pos;
};

// Shadow, highlight and main copy, in drawing order, where each one lies in the panel.
constexpr TitleCopy kTitleCopies[]
    = {{"AbCapShadowL", {63, 13}}, {"AbCapHilightL", {60, 11}}, {"AbCapTextL", {61, 12}}};

// Counts exact matches of the RGB value, alpha left out. Smoothed glyph edges are blends of two
// colours and so don't count; the figures cover solid ink alone.
int countPixels(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

} // namespace

class tst_About : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, so every row starts with a fixture of
    // its own and no window or recorded link carries over.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void panelIsCentredAcrossThePage_data();
    void panelIsCentredAcrossThePage();
    void titleCopiesStayInRegister_data();
    void titleCopiesStayInRegister();
    void titleLooksRaised_data();
    void titleLooksRaised();
    void versionLabelOfAProgramWithItsRecord_data();
    void versionLabelOfAProgramWithItsRecord();
    void versionLabelWithoutARecordIsVAlone();
    void aboutButtonShowsThePageQuietly();
    void linkClicks_data();
    void linkClicks();
    void linksReadOnThePalette_data();
    void linksReadOnThePalette();
    void pointingAtTheLinks_data();
    void pointingAtTheLinks();

private:
    PageControl *pages() const { return m_fixture->control<PageControl>("MainPC"); }
    void chooseFamily(const QString &family) const;
    std::unique_ptr<Fixture> m_fixture;
};

// Picks a family by clicking its row as a user would, rather than by setting the current item, so
// that the window reacts as it does to a real click.
void tst_About::chooseFamily(const QString &family) const
{
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> items = list->findItems(family, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    testsupport::clickRow(list, list->row(items.first()));
    QCOMPARE(list->currentItem(), items.first());
}

// The expected left edge is (pageWidth - 385) / 2 in integer arithmetic, 385 being the panel's
// width. For 300 that is -85 / 2 = -42, for 504 it is 119 / 2 = 59, and for 384 it is -1 / 2 = 0,
// where rounding down would give -1.
void tst_About::panelIsCentredAcrossThePage_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("left");
    QTest::newRow("a page narrower than the panel cuts it equally on both sides") << 300 << -42;
    QTest::newRow("the design's page leaves an odd difference, truncated") << 504 << 59;
    QTest::newRow("a page one pixel narrower than the panel truncates toward zero, not down") << 384 << 0;
    QTest::newRow("a page as wide as the panel") << 385 << 0;
    QTest::newRow("a wide page") << 900 << 257;
}

void tst_About::panelIsCentredAcrossThePage()
{
    QFETCH(int, pageWidth);
    QFETCH(int, left);

    // A wide font pane, so that the page can be narrower than the panel within the window's minimum width.
    m_fixture->writeSettings("[Window]\r\nFontPWidth=300\r\n");
    TTyposcopeF *w = m_fixture->openWindow();
    // The page must be showing before its width is measured; a hidden page need not have been laid
    // out.
    m_fixture->trigger("AboutA");
    QWidget *page = m_fixture->controlWidget("AboutTS");
    QTRY_VERIFY(page->isVisible());
    // The window's width beyond the page's: the font pane, its splitter and the page frame.
    const int besidePage = w->width() - page->width();
    // The page can't be sized directly, so the window is. This relies on the parts beside the page
    // keeping their width while the window changes.
    w->resize(pageWidth + besidePage, w->height());
    // The layout may settle only after the event loop has run, hence the retrying comparison
    // before the fixed ones below.
    QTRY_COMPARE(page->width(), pageWidth);
    QCOMPARE(m_fixture->controlWidget("AboutBxMainP")->geometry(), QRect(left, 16, 385, 288));
    QCOMPARE(m_fixture->controlWidget("Bevel1")->geometry(), QRect(0, 0, pageWidth, 14));
}

// Two families are chosen in turn, so that the labels must be refitted from a size that suited
// another font.
void tst_About::titleCopiesStayInRegister_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnIn");
    QTest::newRow("a serif family after a sans one") << "DejaVu Sans"
                                                     << "DejaVu Serif"
                                                     << "DejaVu Serif";
    QTest::newRow("a monospaced family after a serif one") << "Liberation Serif"
                                                           << "Liberation Mono"
                                                           << "Liberation Mono";
    // QFontInfo names the family really used, which can differ from the one the application font
    // asks for.
    QTest::newRow("Default draws the desktop's general font")
        << "Liberation Sans"
        << "Default" << QFontInfo(QApplication::font()).family();
}

void tst_About::titleCopiesStayInRegister()
{
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(QString, drawnIn);

    m_fixture->openWindow();
    chooseFamily(first);
    chooseFamily(family);
    m_fixture->trigger("AboutA"); // the title is measured where it can be seen
    const auto *main = m_fixture->control<Label>("AbCapTextL");
    QVERIFY(main);
    // The main copy fits its caption in the new family.
    QCOMPARE(main->size(), main->sizeHint());
    // Glyph by glyph, each at its own advance, as the original platform drew text: no kerning; a
    // few pixels more where a glyph's ink reaches beyond its advance.
    const QRawFont raw = QRawFont::fromFont(main->font());
    qreal advance = 0;
    for (const QPointF &glyphAdvance :
        raw.advancesForGlyphIndexes(raw.glyphIndexesForString(QStringLiteral("Typoscope"))))
        advance += glyphAdvance.x();
    // With advances summing to 180.4, widths from 180 to 184 pass: the sum rounded down at the low
    // end, rounded up plus 3 at the high end.
    QVERIFY2(main->width() >= qFloor(advance) && main->width() <= qCeil(advance) + 3,
        qPrintable(QStringLiteral("width %1, advances %2").arg(main->width()).arg(advance)));
    for (const TitleCopy &copy : kTitleCopies) {
        const auto *label = m_fixture->control<Label>(copy.name);
        QVERIFY(label);
        QCOMPARE(label->caption(), QStringLiteral("Typoscope"));
        QCOMPARE(label->pos(), copy.pos);
        // Equal sizes and fonts mean the copies differ in place alone, which keeps the glyphs in
        // register.
        QCOMPARE(label->size(), main->size());
        const QFontInfo drawn(label->font());
        QCOMPARE(drawn.family(), drawnIn);
        QCOMPARE(drawn.pixelSize(), 37);
        QVERIFY(!drawn.bold() && !drawn.italic() && !drawn.underline() && !drawn.strikeOut());
    }
}

void tst_About::titleLooksRaised_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("in a sans family") << "DejaVu Sans";
    QTest::newRow("in a serif family") << "DejaVu Serif";
}

// The copies beneath show where the main copy has no ink: a highlight rim up and left, a shadow down
// and right, and the main copy drawn over both.
void tst_About::titleLooksRaised()
{
    QFETCH(QString, family);

    m_fixture->openWindow();
    chooseFamily(family);
    m_fixture->trigger("AboutA");
    QWidget *panel = m_fixture->controlWidget("AboutBxMainP");
    QTRY_VERIFY(panel->isVisible());
    // The union of the three copies: they start at x 60, 61 and 63 and at y 11, 12 and 13, so it
    // is 3 pixels wider and 2 higher than one copy.
    QRect title;
    for (const TitleCopy &copy : kTitleCopies)
        title |= m_fixture->controlWidget(copy.name)->geometry();
    // Grabbing the panel draws its child labels too, stacked as on the screen; grabbing a single
    // label would miss the overlap.
    const QImage image = panel->grab(title).toImage();

    const QPalette colours = panel->palette();
    const QColor ground = colours.color(QPalette::Window);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor highlight = colours.color(QPalette::Light);
    const QColor ink = colours.color(QPalette::WindowText);
    // Were any of these equal to the ground, its count would take in the background and the checks
    // below would prove nothing.
    QVERIFY(shadow != ground && highlight != ground && ink != ground);
    const int shadowPixels = countPixels(image, shadow);
    const int highlightPixels = countPixels(image, highlight);
    const int inkPixels = countPixels(image, ink);
    // More than 20 solid pixels of each rim must show; fewer would mean that the main copy hides
    // it.
    QVERIFY2(shadowPixels > 20, qPrintable(QString::number(shadowPixels)));
    QVERIFY2(highlightPixels > 20, qPrintable(QString::number(highlightPixels)));
    // The rims are narrow: the main copy is on top and shows whole.
    QVERIFY2(inkPixels > 2 * (shadowPixels + highlightPixels),
        qPrintable(QStringLiteral("%1 ink, %2 shadow, %3 highlight")
                       .arg(inkPixels)
                       .arg(shadowPixels)
                       .arg(highlightPixels)));
}

// The program paths are macros set by the build. 65535 is the largest value of an unsigned 16-bit
// field; read as signed it would show as -1.
void tst_About::versionLabelOfAProgramWithItsRecord_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("label");
    QTest::newRow("the release's record reads v 1.0.1.6")
        << QStringLiteral(VERSION_LABEL_PROBE_RELEASE) << "v 1.0.1.6";
    QTest::newRow("the numbers are unsigned: 65535 shows as 65535")
        << QStringLiteral(VERSION_LABEL_PROBE_UNSIGNED) << "v 1.2.3.65535";
}

// Small programs that carry a version record open the window and print the label.
void tst_About::versionLabelOfAProgramWithItsRecord()
{
    QFETCH(QString, program);
    QFETCH(QString, label);
    // The record is part of a program's own image, so each version needs a separate process.
    QProcess probe;
    probe.start(program, QStringList());
    QVERIFY2(probe.waitForFinished(60000), qPrintable(probe.errorString()));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    // The whole output must be the label: a trailing line break would fail.
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()), label);
}

// This test program is built without a version record.
void tst_About::versionLabelWithoutARecordIsVAlone()
{
    m_fixture->openWindow(false);
    QCOMPARE(m_fixture->control<Label>("VersionST")->caption(), QStringLiteral("v "));
}

void tst_About::aboutButtonShowsThePageQuietly()
{
    TTyposcopeF *w = m_fixture->openWindow();
    // The spy is attached before the click, and its count is read after the page has switched, so
    // a signal sent during the switch is caught.
    QSignalSpy pageChanges(pages(), &PageControl::changed);
    testsupport::clickAt(m_fixture->control<QToolButton>("ToolButton8"));
    QTRY_COMPARE(pages()->activePage(), m_fixture->controlWidget("AboutTS"));
    QVERIFY(pages()->tabButton(2)->isChecked());
    QCOMPARE(pageChanges.count(), 0);
    QVERIFY(w->isVisible());
    QVERIFY(!QFile::exists(m_fixture->settingsPath()));
}

// The last column lists the addresses the click must hand over, in order; an empty list means that
// nothing may be opened.
void tst_About::linkClicks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("releasedInside");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("a click on the web link opens the web site")
        << "MyWebST" << true << QStringList(QStringLiteral("http://") + QLatin1String(kAuthorWebHost));
    QTest::newRow("a click on the mail link starts a new mail")
        << "MyMailST" << true << QStringList(QStringLiteral("mailto:") + QLatin1String(kAuthorMail));
    QTest::newRow("a click on the caption beside a link opens nothing") << "Label6" << true << QStringList();
    QTest::newRow("a press on the web link released outside it opens nothing")
        << "MyWebST" << false << QStringList();
    QTest::newRow("a press on the mail link released outside it opens nothing")
        << "MyMailST" << false << QStringList();
}

void tst_About::linkClicks()
{
    QFETCH(QString, control);
    QFETCH(bool, releasedInside);
    QFETCH(QStringList, opened);

    TTyposcopeF *w = m_fixture->openWindow();
    m_fixture->trigger("AboutA");
    QWidget *target = m_fixture->controlWidget(control.toLatin1());
    QTRY_VERIFY(target->isVisible());
    if (releasedInside) {
        testsupport::clickAt(target);
    } else {
        // The events go to the window instead of the label, so that Qt routes them: the label
        // pressed keeps the mouse grab and receives the release although the pointer has left it.
        // The positions are therefore mapped to window coordinates.
        const QPoint pressed = target->mapTo(w, target->rect().center());
        // The label's last row is height() - 1, so this point lies below it, outside the label.
        const QPoint below = target->mapTo(w, QPoint(target->width() / 2, target->height() + 6));
        QTest::mouseMove(w->windowHandle(), pressed);
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, pressed);
        QTest::mouseMove(w->windowHandle(), below);
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, below);
    }
    QCOMPARE(m_fixture->urls, opened);
    QVERIFY(m_fixture->errors.isEmpty());
}

// The last column tells whether the designed colour stays. Navy has a contrast of about 16:1 on
// white but only about 1.3:1 on #353535 and on black, far below the 4.5:1 that text needs.
void tst_About::linksReadOnThePalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("navy");
    QTest::newRow("Qt's own light palette") << QColor(0xEF, 0xEF, 0xEF) << QColor(Qt::black) << true;
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black) << true;
    QTest::newRow("Adwaita dark") << QColor(0x35, 0x35, 0x35) << QColor(0xEE, 0xEE, 0xEC) << false;
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white) << false;
}

// The links are navy where navy reads; on a dark palette they are lightened until they read as text
// does, and stay blue.
void tst_About::linksReadOnThePalette()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(bool, navy);
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    // Set before the window opens, so that the window is built on this palette.
    QApplication::setPalette(palette);
    // A failed check returns from the function at once; the guard puts the palette back even then,
    // or later tests would run on this one.
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    m_fixture->openWindow();
    for (const char *name : {"MyWebST", "MyMailST"}) {
        const QColor ink = m_fixture->controlWidget(name)->palette().color(QPalette::WindowText);
        if (navy) {
            QCOMPARE(ink, QColor(0, 0, 128));
        } else {
            QVERIFY2(resources::contrastRatio(ink, window) >= 4.5, qPrintable(ink.name()));
            // Contrast alone would accept a plain grey or white; blue must lead red by more than
            // 16 for the ink to still look blue.
            QVERIFY2(ink.blue() > ink.red() + 16, qPrintable(ink.name()));
        }
    }
}

void tst_About::pointingAtTheLinks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<Qt::CursorShape>("pointer");
    QTest::newRow("the web link") << "MyWebST"
                                  << "Varnholt's web site" << Qt::PointingHandCursor;
    QTest::newRow("the mail link") << "MyMailST"
                                   << "Mail to Varnholt" << Qt::PointingHandCursor;
    QTest::newRow("the title shows the page's hint") << "AbCapTextL"
                                                     << "About Typoscope by Varnholt" << Qt::ArrowCursor;
}

void tst_About::pointingAtTheLinks()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QFETCH(Qt::CursorShape, pointer);

    m_fixture->openWindow();
    m_fixture->trigger("AboutA");
    QWidget *target = m_fixture->controlWidget(control.toLatin1());
    QTRY_VERIFY(target->isVisible());
    // The pointer is parked on the status bar first, so that the next move enters the label from
    // outside and the hint has to change.
    testsupport::moveTo(m_fixture->controlWidget("StatusB"));
    testsupport::moveTo(target, QPoint(2, 2));
    QTRY_COMPARE(m_fixture->control<QLabel>("StatusPanel0")->text(), hint);
    // A label that isn't a link keeps the ordinary arrow.
    QCOMPARE(target->cursor().shape(), pointer);
    QVERIFY(m_fixture->urls.isEmpty());
}

TYPOSCOPE_TEST_MAIN(tst_About)
#include "tst_about.moc"
