// The Text page on the real window: the sample text with its size and style toggles, and the
// character list with its own size.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::FontStyle;
using platform::FontStyles;
using testsupport::Fixture;

namespace {

// The character list's text as the code page's bytes: 33 to 255, nothing between them.
QByteArray codes33To255()
{
    // Gives 223 bytes. The counter is an int because an unsigned char could never exceed 255 and
    // the loop would not end; codes from 128 up are narrowed to char and keep their bit pattern.
    QByteArray bytes;
    for (int code = 33; code <= 255; ++code)
        bytes.append(char(code));
    return bytes;
}

// One style toggle under test: the action and the tool button that must agree with each other, the
// flag they flip and the key that does it together with Ctrl.
struct StyleAction
{
    const char *action;
    const char *button;
    FontStyle flag;
    Qt::Key shortcut; // Qt::Key_unknown: none
};

// The order matters. Rows of styleToggles refer to these entries by index, and the three with a
// shortcut come first so that a loop over 0 to 2 covers just those.
const StyleAction kStyleActions[] = {
    {"RichEditBold1", "ToolButton1", FontStyle::Bold, Qt::Key_B},
    {"RichEditItalic1", "ToolButton2", FontStyle::Italic, Qt::Key_I},
    {"RichEditUnderline1", "ToolButton3", FontStyle::Underline, Qt::Key_U},
    {"RichEditStrikeOut1", "ToolButton7", FontStyle::StrikeOut, Qt::Key_unknown},
};

// All four flags are compared, so a flag that is on without being asked for fails as well: a bold
// italic font does not show the style Bold.
bool showsStyle(const QFont &font, FontStyles style)
{
    return font.bold() == style.testFlag(FontStyle::Bold)
        && font.italic() == style.testFlag(FontStyle::Italic)
        && font.underline() == style.testFlag(FontStyle::Underline)
        && font.strikeOut() == style.testFlag(FontStyle::StrikeOut);
}

} // namespace

// Drives the Text page by mouse and keyboard and compares the held font and bytes with what the
// views show. Every data row gets a new fixture from init(), and a row that needs another code
// page or font list sets it before the window is opened, because the views are filled from them.
class tst_TextPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void styleToggles_data();
    void styleToggles();
    void strikeOutHasNoShortcut();
    void stylesSurviveFamilyAndSizeChanges();
    void sizeBoxKeySequences_data();
    void sizeBoxKeySequences();
    void charListHoldsCodes33To255_data();
    void charListHoldsCodes33To255();
    void charListIsReadOnly();
    void copyGivesWhatIsShown_data();
    void copyGivesWhatIsShown();
    void defaultSampleText_data();
    void defaultSampleText();
    void typedCharacterOutsideCodePage_data();
    void typedCharacterOutsideCodePage();
    void lostCharactersAreNoticed_data();
    void lostCharactersAreNoticed();
    void hugeSizesLeaveWindowAnswering_data();
    void hugeSizesLeaveWindowAnswering();
    void charListLinesFillTheWidth_data();
    void charListLinesFillTheWidth();
    void sampleInAByteDrawnFamily();
    void sampleShowsTheByteDrawnFamilysGlyphs();

private:
    TTyposcopeF *openActiveWindow();
    Memo *memo(const char *name) const { return m_fixture->control<Memo>(name); }
    SizeBox *box(const char *name) const { return m_fixture->control<SizeBox>(name); }
    // Switches the page directly, without a click on its tab, so the pointer stays where it was.
    void showPage(const char *name) const
    {
        m_fixture->control<PageControl>("MainPC")->setActivePage(m_fixture->controlWidget(name));
    }
    // Empties the box and types the keys into it, as the user does.
    void typeIntoBox(SizeBox *sizeBox, const QString &keys) const;

    void chooseFamily(const QString &family);

    // Rebuilt for each data row, so neither settings nor recorded errors pass from one row to the
    // next.
    std::unique_ptr<Fixture> m_fixture;
};

void tst_TextPage::init()
{
    // 1252 is the starting point whatever the machine's locale; tests on other code pages override
    // it before they open the window.
    platform::setAnsiCodePageForTesting(1252);
    m_fixture = std::make_unique<Fixture>();
}

void tst_TextPage::cleanup()
{
    // The window is deleted while the code page it was built under still holds; only then is the
    // test's choice given up.
    m_fixture.reset();
    platform::setAnsiCodePageForTesting(0);
}

// Opens the window and waits for the activation that shortcuts depend on. QVERIFY cannot be used
// here, since it returns without a value; qFail records the failure and the window is still
// returned, so the caller's own checks go on running.
TTyposcopeF *tst_TextPage::openActiveWindow()
{
    TTyposcopeF *w = m_fixture->openWindow();
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    return w;
}

// Works through real key events, so emptying the box is itself a change: the view goes to size 0
// before the first of the keys arrives. With an empty string for keys the box is simply left
// empty.
void tst_TextPage::typeIntoBox(SizeBox *sizeBox, const QString &keys) const
{
    QLineEdit *editor = sizeBox->editor();
    editor->setFocus();
    QTest::keyClick(editor->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->window()->windowHandle(), Qt::Key_Backspace);
    testsupport::keyClicks(editor, keys);
}

// Makes 28 rows: three shortcuts from eight focus places give 24, and a click on each of the four
// buttons gives the rest. The shortcut rows cover the other pages too, since a toggle has to reach
// the sample text while that is out of sight.
void tst_TextPage::styleToggles_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("style"); // index into kStyleActions
    QTest::addColumn<bool>("byShortcut");

    // A control to hold the focus, with the page that has to be shown before it can take it.
    struct Place
    {
        const char *page;
        const char *focus;
    };
    const Place places[] = {
        {"TextTS", "SampleTextM"},
        {"TextTS", "AllCharsM"},
        {"TextTS", "SampleTextSizeSE"},
        {"TextTS", "AllFontSizeSE"},
        {"TextTS", "FontsLB"},
        {"GridTS", "CharSG"},
        {"GridTS", "GridFontSizeSE"},
        {"AboutTS", "AboutTSTab"},
    };
    // Stops at 3 because strike-out, the last entry, has no shortcut; strikeOutHasNoShortcut
    // covers it.
    for (int style = 0; style < 3; ++style) {
        for (const Place &place : places) {
            const QString name = QStringLiteral("Ctrl+%1 on %2 with the focus in %3")
                                     .arg(QKeySequence(kStyleActions[style].shortcut).toString(),
                                         QLatin1String(place.page), QLatin1String(place.focus));
            QTest::newRow(name.toLatin1()) << place.page << place.focus << style << true;
        }
    }
    // Clicking needs a visible button, so these rows stay on the Text page.
    for (int style = 0; style < 4; ++style) {
        const QString name = QStringLiteral("clicking %1").arg(QLatin1String(kStyleActions[style].button));
        QTest::newRow(name.toLatin1()) << "TextTS"
                                       << "SampleTextM" << style << false;
    }
}

// A toggle flips its own flag on the whole sample text and its button, twice back to regular;
// the focused control takes no key and the character list stays regular.
void tst_TextPage::styleToggles()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(int, style);
    QFETCH(bool, byShortcut);
    const StyleAction &toggle = kStyleActions[style];

    TTyposcopeF *w = openActiveWindow();
    showPage(page.toLatin1());
    Memo *sample = memo("SampleTextM");
    Memo *list = memo("AllCharsM");
    // Part of the text selected: the toggle still acts on the whole text.
    QTextCursor cursor = sample->textCursor();
    // The first call sets the anchor too and the second moves the position alone, which selects
    // "mpl" of "Sample Text".
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    sample->setTextCursor(cursor);
    QWidget *target = m_fixture->controlWidget(focus.toLatin1());
    QVERIFY(target);
    // The keyboard focus in a size box belongs to its inner editor, so that is what the focus
    // check below has to compare with.
    if (auto *sizeBox = qobject_cast<SizeBox *>(target)) target = sizeBox->editor();
    // The texts and the three size boxes are noted now and compared at the end: a shortcut's
    // letter that slipped through to the focused control would change one of them.
    const QByteArray sampleBefore = sample->ansiText();
    const QByteArray listBefore = list->ansiText();
    QStringList boxesBefore;
    for (const char *name : {"SampleTextSizeSE", "AllFontSizeSE", "GridFontSizeSE"})
        boxesBefore << box(name)->text();
    auto *action = w->findChild<QAction *>(QLatin1String(toggle.action));
    auto *button = m_fixture->control<QToolButton>(toggle.button);
    QVERIFY(action && button);

    // The first pass switches the flag on from regular, the second switches it off again through
    // the same route.
    for (const bool on : {true, false}) {
        if (byShortcut) {
            target->setFocus();
            // The shortcut is sent only once the focus has settled; QTRY_COMPARE runs the event
            // loop while it waits.
            QTRY_COMPARE(QApplication::focusWidget(), target);
            QTest::keyClick(w->windowHandle(), toggle.shortcut, Qt::ControlModifier);
        } else {
            testsupport::clickAt(button);
        }
        QCOMPARE(action->isChecked(), on);
        QCOMPARE(button->isChecked(), on);
        // Only this one flag is expected, because every row starts from a new window whose sample
        // text is regular.
        const FontStyles expected = on ? FontStyles(toggle.flag) : FontStyles();
        // fontObject() is the font the view holds and can be checked on any page; font(), checked
        // further down, is the one the widget draws with.
        QCOMPARE(sample->fontObject().style(), expected);
        QCOMPARE(list->fontObject().style(), FontStyles());
        // A view on a page out of sight draws its new font once the page shows.
        showPage("TextTS");
        QVERIFY(showsStyle(sample->font(), expected));
        QVERIFY(showsStyle(list->font(), {}));
        // Back to the row's own page, so that the second pass also toggles from there.
        showPage(page.toLatin1());
    }
    QCOMPARE(sample->ansiText(), sampleBefore);
    QCOMPARE(list->ansiText(), listBefore);
    QStringList boxesAfter;
    for (const char *name : {"SampleTextSizeSE", "AllFontSizeSE", "GridFontSizeSE"})
        boxesAfter << box(name)->text();
    QCOMPARE(boxesAfter, boxesBefore);
    QCOMPARE(
        m_fixture->control<PageControl>("MainPC")->activePage(), m_fixture->controlWidget(page.toLatin1()));
}

// Checks the absence from both sides: the action lists no shortcut, and likely Ctrl keys leave
// both its checked state and the sample's style alone.
void tst_TextPage::strikeOutHasNoShortcut()
{
    TTyposcopeF *w = openActiveWindow();
    auto *strikeOut = w->findChild<QAction *>(QStringLiteral("RichEditStrikeOut1"));
    QVERIFY(strikeOut->shortcuts().isEmpty());
    // Ctrl+S, Ctrl+K, Ctrl+T: none of the keys near the others reaches it.
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_K, Qt::Key_T}) {
        // The focus is set again for each key, in case the one before moved it.
        memo("SampleTextM")->setFocus();
        QTest::keyClick(w->windowHandle(), key, Qt::ControlModifier);
    }
    QVERIFY(!strikeOut->isChecked());
    QCOMPARE(memo("SampleTextM")->fontObject().style(), FontStyles());
}

// Switches all four flags on, then changes the family, then the size, then drops one flag. After
// every step the whole flag set is compared, so a change that rebuilt the font from defaults would
// show at the step that caused it.
void tst_TextPage::stylesSurviveFamilyAndSizeChanges()
{
    TTyposcopeF *w = openActiveWindow();
    Memo *sample = memo("SampleTextM");
    for (const StyleAction &toggle : kStyleActions)
        testsupport::clickAt(m_fixture->control<QToolButton>(toggle.button));
    const FontStyles all = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut;
    QCOMPARE(sample->fontObject().style(), all);

    auto *fonts = m_fixture->control<QListWidget>("FontsLB");
    // If the family is not listed, value(0) is a null item and its row is -1, which the check
    // below catches. That check also demands a row other than the current one, as clicking the
    // current row would change nothing and prove nothing.
    const int serif = fonts->row(fonts->findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly).value(0));
    QVERIFY(serif >= 0 && serif != fonts->currentRow());
    testsupport::clickRow(fonts, serif);
    QCOMPARE(sample->fontObject().name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(sample->fontObject().style(), all);

    // The box passes through size 0 on emptying and 1 on the first digit before it reaches 18, so
    // the flags have to survive those too.
    typeIntoBox(box("SampleTextSizeSE"), QStringLiteral("18"));
    QCOMPARE(sample->fontObject().size(), 18);
    QCOMPARE(sample->fontObject().name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(sample->fontObject().style(), all);
    QVERIFY(showsStyle(sample->font(), all));
    // Points become pixels in the ratio 96 to 72: 18 × 96 / 72 = 24.
    QCOMPARE(sample->font().pixelSize(), 24);

    // Bold off keeps the other three.
    memo("SampleTextM")->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_B, Qt::ControlModifier);
    // Masking one bit out of the full set leaves italic, underline and strike-out.
    QCOMPARE(sample->fontObject().style(), all & ~FontStyles(FontStyle::Bold));
    QVERIFY(showsStyle(sample->font(), all & ~FontStyles(FontStyle::Bold)));
    // The character list took the family but none of the flags.
    QCOMPARE(memo("AllCharsM")->fontObject().name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(memo("AllCharsM")->fontObject().style(), FontStyles());
}

// Makes twelve rows, the same six key sequences for each of the two boxes. The expected list has
// one entry for each change event, not just the final size, so a value applied late or twice
// fails.
void tst_TextPage::sizeBoxKeySequences_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("sizes"); // the view's size after each change event

    // Each box with the view whose size it sets.
    const std::pair<const char *, const char *> boxes[]
        = {{"SampleTextSizeSE", "SampleTextM"}, {"AllFontSizeSE", "AllCharsM"}};
    for (const auto &[boxName, view] : boxes) {
        // Puts the box's name before the description, which keeps the row names of the two boxes
        // apart.
        auto row = [&](const char *what, const QString &keys, const QList<int> &sizes) {
            QTest::newRow(
                QStringLiteral("%1: %2").arg(QLatin1String(boxName), QLatin1String(what)).toLatin1())
                << boxName << view << keys << sizes;
        };
        // The box applies what it holds after every key, so typing 24 passes through 2.
        row("in an emptied box, 2 then 4 apply 2 and 24", QStringLiteral("24"), {2, 24});
        row("1 then 4 apply 1 and 14", QStringLiteral("14"), {1, 14});
        // A minus with no digit after it is accepted as text but has no number yet, so it counts
        // as 0.
        row("a lone minus applies 0", QStringLiteral("-"), {0});
        row("minus then 3 apply 0 and -3", QStringLiteral("-3"), {0, -3});
        // The empty list means that no change event may come at all.
        row("a letter is refused and applies nothing", QStringLiteral("x"), {});
        // The \b travels through keyClicks as a Backspace key: 3, then 30, then 3 again once the
        // zero is deleted.
        row("Backspace after 30 applies 3", QStringLiteral("30\b"), {3, 30, 3});
    }
}

// Each keystroke that changes the box's text applies its value at once, and only to its own view.
void tst_TextPage::sizeBoxKeySequences()
{
    QFETCH(QString, box);
    QFETCH(QString, view);
    QFETCH(QString, keys);
    QFETCH(QList<int>, sizes);

    openActiveWindow();
    // The fetched column is a local variable named box and hides the member function, hence the
    // explicit this.
    SizeBox *sizeBox = this->box(box.toLatin1());
    Memo *shown = memo(view.toLatin1());
    // The view that this box must leave alone.
    Memo *other = memo(view == QLatin1String("SampleTextM") ? "AllCharsM" : "SampleTextM");
    const int otherSize = other->fontObject().size();
    // Emptying comes before the connection below, so its own change events are not counted among
    // the row's. The check that the view is at 0 fixes the starting size for the sequence.
    typeIntoBox(sizeBox, QString());
    QCOMPARE(sizeBox->text(), QString());
    QCOMPARE(shown->fontObject().size(), 0);

    QList<int> applied;
    // The size is read inside the signal, so the list records what the view held at every change
    // event; reading it after the keys would show the last value only.
    connect(sizeBox, &SizeBox::changed, this, [&] { applied << shown->fontObject().size(); });
    testsupport::keyClicks(sizeBox->editor(), keys);
    QCOMPARE(applied, sizes);
    QCOMPARE(other->fontObject().size(), otherSize);
    // A row with no expected sizes has no last one to compare with, and last() must not be called
    // on an empty list.
    if (!sizes.isEmpty()) QCOMPARE(sizeBox->value(), sizes.last());
}

void tst_TextPage::charListHoldsCodes33To255_data()
{
    QTest::addColumn<int>("codePage");
    QTest::newRow("Western code page") << 1252;
    QTest::newRow("Cyrillic code page") << 1251;
    QTest::newRow("Greek code page, with its private-use bytes") << 1253;
    QTest::newRow("Thai code page") << 874;
}

void tst_TextPage::charListHoldsCodes33To255()
{
    QFETCH(int, codePage);
    // Has to come before openWindow(), as the list's characters are made from the bytes of the
    // code page in force.
    platform::setAnsiCodePageForTesting(codePage);
    m_fixture->openWindow();
    Memo *list = memo("AllCharsM");
    QCOMPARE(list->ansiText(), codes33To255());
    const QString shown = list->toPlainText();
    // 255 - 33 + 1 = 223: each byte shows as exactly one UTF-16 unit, so a byte's place in the
    // text is its code minus 33.
    QCOMPARE(shown.size(), 223);
    QVERIFY(shown.startsWith(QStringLiteral("!\"#")));
    // The expected character is asked of the platform layer because it differs by code page: byte
    // 255 is ÿ in 1252 and я in 1251.
    QCOMPARE(shown.back(), platform::ansiChar(255));
    // One block means that the text holds no line break of its own; the lines seen on screen come
    // from wrapping alone.
    QCOMPARE(list->document()->blockCount(), 1);
    QVERIFY(list->isReadOnly());
    // Tab passes the list by, though a click can still focus it, as charListIsReadOnly shows.
    QCOMPARE(list->focusPolicy() & Qt::TabFocus, 0);
}

// Focuses the list with a click, sends it keys that would edit an ordinary memo, and then compares
// all its bytes.
void tst_TextPage::charListIsReadOnly()
{
    TTyposcopeF *w = openActiveWindow();
    Memo *list = memo("AllCharsM");
    testsupport::clickAt(list->viewport(), QPoint(5, 5));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    // The clipboard is filled so that Ctrl+V has something to insert; with an empty one the paste
    // would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(w->windowHandle(), key);
    QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(list->ansiText(), codes33To255());
}

void tst_TextPage::copyGivesWhatIsShown_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("copied");

    // The expected lists are built from the code page tables and not read from the view, so the
    // view and the clipboard cannot be wrong in the same way unnoticed.
    QString westernList;
    QString cyrillicList;
    for (int code = 33; code <= 255; ++code) {
        westernList += QChar(platform::codePageTable(1252)[code]);
        cyrillicList += QChar(platform::codePageTable(1251)[code]);
    }
    QTest::newRow("character list, Western") << 1252 << "AllCharsM" << westernList;
    QTest::newRow("character list, Cyrillic") << 1251 << "AllCharsM" << cyrillicList;
    QTest::newRow("sample text, Cyrillic")
        << 1251 << "SampleTextM" << QStringLiteral("Sample Text\nПросто текст");
    // The Cyrillic words of six and five letters are held as six and five question marks, and the
    // copy must give those and not the letters they came from.
    QTest::newRow("sample text, Western: the question marks it shows")
        << 1252 << "SampleTextM" << QStringLiteral("Sample Text\n?????? ?????");
}

// The clipboard gets the characters the user sees, not the code page's raw bytes.
void tst_TextPage::copyGivesWhatIsShown()
{
    QFETCH(int, codePage);
    QFETCH(QString, view);
    QFETCH(QString, copied);
    platform::setAnsiCodePageForTesting(codePage);
    TTyposcopeF *w = openActiveWindow();
    Memo *shown = memo(view.toLatin1());
    // Text left by an earlier row could otherwise pass for this row's copy.
    QApplication::clipboard()->clear();
    testsupport::clickAt(shown->viewport(), QPoint(5, 5));
    // Ctrl+A and Ctrl+C act on the focused view, so they are not sent before the click has moved
    // the focus.
    QTRY_COMPARE(QApplication::focusWidget(), shown);
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

// Each row gives the text twice: as shown, where lines are parted by \n, and as bytes, where they
// are parted by \r\n. Under 1251 the second line begins with the byte CF for П.
void tst_TextPage::defaultSampleText_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Western locale: the Cyrillic line is question marks")
        << 1252 << QStringLiteral("Sample Text\n?????? ?????") << QByteArray("Sample Text\r\n?????? ?????");
    QTest::newRow("Cyrillic locale: the Cyrillic line as written")
        << 1251 << QStringLiteral("Sample Text\nПросто текст")
        << QByteArray("Sample Text\r\n\xCF\xF0\xEE\xF1\xF2\xEE \xF2\xE5\xEA\xF1\xF2");
}

// With no settings file: the two built-in lines, at 12 points, regular; the list at 10 points.
void tst_TextPage::defaultSampleText()
{
    QFETCH(int, codePage);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    platform::setAnsiCodePageForTesting(codePage);
    // Only state is read here and no input is sent, so there is no need to wait for the window to
    // become active.
    m_fixture->openWindow();
    Memo *sample = memo("SampleTextM");
    QCOMPARE(sample->toPlainText(), shown);
    QCOMPARE(sample->ansiText(), bytes);
    QCOMPARE(sample->fontObject().size(), 12);
    // 12 points at 96 pixels to 72 points are 16 pixels.
    QCOMPARE(sample->font().pixelSize(), 16);
    QCOMPARE(sample->fontObject().style(), FontStyles());
    QCOMPARE(box("SampleTextSizeSE")->text(), QStringLiteral("12"));
    QCOMPARE(memo("AllCharsM")->fontObject().size(), 10);
    QCOMPARE(box("AllFontSizeSE")->text(), QStringLiteral("10"));
}

// Covers both outcomes: a character that the code page lacks becomes one question mark, and one
// that it holds keeps its shape and takes its byte, as Ж takes C6 in 1251 and the euro sign takes
// 80 in 1252.
void tst_TextPage::typedCharacterOutsideCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a Cyrillic letter under the Western code page") << 1252 << "Ж"
                                                                   << "?" << QByteArray("?");
    QTest::newRow("an accented Latin letter under the Cyrillic code page") << 1251 << "é"
                                                                           << "?" << QByteArray("?");
    QTest::newRow("a Cyrillic letter under the Cyrillic code page") << 1251 << "Ж"
                                                                    << "Ж" << QByteArray("\xC6");
    QTest::newRow("the euro sign under the Western code page") << 1252 << "€"
                                                               << "€" << QByteArray("\x80");
}

// What the user types is held as code-page characters at once: the view shows what the file will hold.
void tst_TextPage::typedCharacterOutsideCodePage()
{
    QFETCH(int, codePage);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    platform::setAnsiCodePageForTesting(codePage);
    TTyposcopeF *w = openActiveWindow();
    Memo *sample = memo("SampleTextM");
    testsupport::clickAt(sample->viewport(), QPoint(5, 5));
    QTRY_COMPARE(QApplication::focusWidget(), sample);
    // Everything is selected first, so the typed character replaces the sample and the whole text
    // can be compared.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    // Characters such as Ж have no plain ASCII key to click, so the event carries the text itself
    // with an unknown key code.
    QTest::sendKeyEvent(QTest::Click, w->windowHandle(), Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(sample->toPlainText(), shown);
    QCOMPARE(sample->ansiText(), bytes);
}

// The notice names what was lost and not what is shown: a question mark that the user typed looks
// the same in the text but lost nothing, so its row expects no notice.
void tst_TextPage::lostCharactersAreNoticed_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("pasted"); // false: typed as one key
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notice"); // empty: the hint panel stays as it was
    QTest::newRow("a Polish letter typed under the Western code page")
        << 1252 << false << "ł"
        << "ł is not in code page 1252: kept as ?";
    QTest::newRow("an accented Latin letter typed under the Cyrillic code page")
        << 1251 << false << "é"
        << "é is not in code page 1251: kept as ?";
    QTest::newRow("a Cyrillic letter typed under the Cyrillic code page: no word") << 1251 << false << "Ж"
                                                                                   << "";
    QTest::newRow("a question mark typed: no word") << 1252 << false << "?"
                                                    << "";
    // Of these words ó is in 1252 and stays; ż, ł, ć and ź are lost, and the second ł is not named
    // again. More than one lost character turns "is" into "are".
    QTest::newRow("pasted words: each lost letter once, in order")
        << 1252 << true << "Zażółć łódź"
        << "ż, ł, ć, ź are not in code page 1252: kept as ?";
    // The emoji takes two UTF-16 units, and the notice must not name its halves separately.
    QTest::newRow("a pasted character beyond 16 bits is one character")
        << 1252 << true << "a😀b"
        << "😀 is not in code page 1252: kept as ?";
    QTest::newRow("pasted text the code page holds: no word") << 1252 << true << "Grüße, €5"
                                                              << "";
}

// A character that becomes '?' is named in the hint panel, where it stays until the next hint.
void tst_TextPage::lostCharactersAreNoticed()
{
    QFETCH(int, codePage);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, notice);
    platform::setAnsiCodePageForTesting(codePage);
    TTyposcopeF *w = openActiveWindow();
    Memo *sample = memo("SampleTextM");
    auto *panel = m_fixture->control<QLabel>("StatusPanel0");
    testsupport::clickAt(sample->viewport(), QPoint(5, 5));
    QTRY_COMPARE(QApplication::focusWidget(), sample);
    // Read after the click, since moving the pointer onto the sample may change the hint; a row
    // without a notice must find this same text again.
    const QString hint = panel->text();
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    if (pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::sendKeyEvent(QTest::Click, w->windowHandle(), Qt::Key_unknown, text, Qt::NoModifier);
    }
    // The view must hold what the platform layer's filter makes of the text, whether it came by
    // key or by paste.
    QCOMPARE(sample->toPlainText(), platform::ansiFiltered(text));
    QCOMPARE(panel->text(), notice.isEmpty() ? hint : notice);

    // Pointing at another control brings up that control's hint, which has to replace the notice.
    testsupport::moveTo(box("SampleTextSizeSE"));
    QTRY_COMPARE(panel->text(), QStringLiteral("Saple text font size."));
}

// Makes eight rows, four sizes for each of the two boxes. 2147483647 and -2147483648 are the
// limits of a 32-bit int, so they are the furthest values that toInt() in the test can still read.
void tst_TextPage::hugeSizesLeaveWindowAnswering_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("typed");
    const std::pair<const char *, const char *> boxes[]
        = {{"SampleTextSizeSE", "SampleTextM"}, {"AllFontSizeSE", "AllCharsM"}};
    for (const auto &[boxName, view] : boxes) {
        for (const char *typed : {"99999", "2147483647", "-99999", "-2147483648"}) {
            QTest::newRow(
                QStringLiteral("%1 at %2").arg(QLatin1String(boxName), QLatin1String(typed)).toLatin1())
                << boxName << view << typed;
        }
    }
}

// A size far beyond the screen is kept as typed; the window paints, answers, and takes a normal
// size again.
void tst_TextPage::hugeSizesLeaveWindowAnswering()
{
    QFETCH(QString, box);
    QFETCH(QString, view);
    QFETCH(QString, typed);

    TTyposcopeF *w = openActiveWindow();
    SizeBox *sizeBox = this->box(box.toLatin1());
    Memo *shown = memo(view.toLatin1());
    // Every digit is applied as it is typed, so the view also goes through all the shorter
    // numbers: 9, 99, 999 and so on up to 99999.
    typeIntoBox(sizeBox, typed);
    QCOMPARE(sizeBox->text(), typed);
    QCOMPARE(sizeBox->value(), typed.toInt());
    // grab() draws the whole window into a pixmap at once, so the huge size has to get through a
    // real paint here and not at some later moment.
    QVERIFY(!w->grab().isNull());

    typeIntoBox(sizeBox, QStringLiteral("14"));
    QCOMPARE(shown->fontObject().size(), 14);
    // 14 × 96 / 72 = 18.67, rounded to 19 pixels.
    QCOMPARE(shown->font().pixelSize(), 19);
    // The bold button belongs to the sample text, so this shows that the window still takes clicks
    // whichever box the row used.
    testsupport::clickAt(m_fixture->control<QToolButton>("ToolButton1"));
    QVERIFY(memo("SampleTextM")->font().bold());
    QVERIFY(!w->grab().isNull());
    QVERIFY(w->isVisible());
}

// Picks a family by clicking its row, as the user does. The name must be in the family reports
// before the window is opened. A failed check returns from this helper only, so the test goes on
// with the old family and its own checks fail too.
void tst_TextPage::chooseFamily(const QString &family)
{
    auto *list = m_fixture->control<QListWidget>("FontsLB");
    const QList<QListWidgetItem *> items = list->findItems(family, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    testsupport::clickRow(list, list->row(items.front()));
    QCOMPARE(list->currentItem()->text(), family);
}

// A width of 0 leaves the window as it opened. The widths and sizes vary so that lines end at
// different characters of the list.
void tst_TextPage::charListLinesFillTheWidth_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("size");

    QTest::newRow("1252, the window's first width, 10 points") << 1252 << 0 << 10;
    QTest::newRow("1252, a narrow window, 14 points") << 1252 << 420 << 14;
    QTest::newRow("1251, the window's first width, 10 points") << 1251 << 0 << 10;
    QTest::newRow("1251, a wide window, 12 points") << 1251 << 900 << 12;
}

// The codes hold no blank: every line but the last ends at the last character that fits, not at
// a break opportunity (after "?", after the euro sign, at the soft hyphen).
void tst_TextPage::charListLinesFillTheWidth()
{
    QFETCH(int, codePage);
    QFETCH(int, windowWidth);
    QFETCH(int, size);
    platform::setAnsiCodePageForTesting(codePage);
    // The size is given through the settings file, so the file has to be written before the window
    // is opened.
    m_fixture->writeSettings("[AllChars]\nSize=" + QByteArray::number(size) + "\n");
    TTyposcopeF *w = m_fixture->openWindow();
    if (windowWidth > 0) w->resize(windowWidth, w->height());
    Memo *list = memo("AllCharsM");
    // Waits until the text has been laid out over at least two lines; with a single line the loop
    // below would compare nothing and the test would pass empty.
    QTRY_VERIFY(list->document()->firstBlock().layout()->lineCount() > 1);

    // Taken only after the resize and the wait, so that the lines measured are those of the final
    // width.
    const QTextLayout *layout = list->document()->firstBlock().layout();
    // The last line is left out: it ends where the text ends, however much room remains, and it
    // has no next line to measure.
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QTextLine next = layout->lineAt(i + 1);
        // The first character of the next line did not fit on this one.
        const qreal nextAdvance = next.cursorToX(next.textStart() + 1) - next.cursorToX(next.textStart());
        QVERIFY2(line.naturalTextWidth() + nextAdvance > line.width(),
            qPrintable(QStringLiteral("line %1 ends after %2 characters at %3 of %4 px; the next takes %5")
                           .arg(i + 1)
                           .arg(line.textLength())
                           .arg(line.naturalTextWidth())
                           .arg(line.width())
                           .arg(nextAdvance)));
    }
}

// In a family drawn by byte the sample shows each byte as the list does; typing still goes into the
// code page; the bytes stay the same; copying gives what is shown; a text family shows text again.
void tst_TextPage::sampleInAByteDrawnFamily()
{
    const QString bytesFamily = QStringLiteral("Typoscope Test Bytes");
    // The font file's path is a macro set by the build. addApplicationFont() returns -1 when the
    // file cannot be loaded, and without the font the rest would prove nothing.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(TEST_BYTES_FONT)) >= 0);
    // Replaces the list that the fixture installed. It has to happen before the window is opened,
    // so that the new family is there to be clicked.
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << bytesFamily);
    platform::setAnsiCodePageForTesting(1251);
    TTyposcopeF *w = openActiveWindow();
    Memo *sample = memo("SampleTextM");
    // Kept as the yardstick: changing the family may alter the characters shown, never these
    // bytes.
    const QByteArray bytes = sample->ansiText();
    QCOMPARE(bytes, QByteArray("Sample Text\r\n\xCF\xF0\xEE\xF1\xF2\xEE \xF2\xE5\xEA\xF1\xF2"));

    chooseFamily(bytesFamily);
    // The same bytes read one for one as U+0000 to U+00FF: CF is shown as U+00CF and no longer as
    // П.
    const QString shown
        = u"Sample Text\n\u00CF\u00F0\u00EE\u00F1\u00F2\u00EE \u00F2\u00E5\u00EA\u00F1\u00F2"_s;
    QCOMPARE(sample->toPlainText(), shown);
    QCOMPARE(sample->ansiText(), bytes);
    // The list starts at code 33, so byte CF, which is 207, stands at position 174.
    QCOMPARE(memo("AllCharsM")->toPlainText().mid(0xCF - 33, 1), u"\u00CF"_s);

    // Typed: a Cyrillic letter goes in as its code-page byte, shown as this family shows the byte.
    testsupport::clickAt(sample->viewport(), QPoint(5, 5));
    QTRY_COMPARE(QApplication::focusWidget(), sample);
    // The click near the corner put the cursor somewhere in the first line; Ctrl+End moves it
    // behind the last character, so the typed letter is appended.
    QTest::keyClick(w->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, w->windowHandle(), Qt::Key_unknown, u"Ж"_s, Qt::NoModifier);
    // Ж is byte C6 in 1251, and this family shows that byte as U+00C6.
    QCOMPARE(sample->toPlainText(), shown + u"\u00C6"_s);
    QCOMPARE(sample->ansiText(), bytes + "\xC6");

    QApplication::clipboard()->clear();
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), shown + u"\u00C6"_s);

    chooseFamily(QStringLiteral("DejaVu Sans"));
    // Back in a text family the bytes are read through 1251 again, so the letter typed meanwhile
    // appears as Ж.
    QCOMPARE(sample->toPlainText(), u"Sample Text\nПросто текстЖ"_s);
    QCOMPARE(sample->ansiText(), bytes + "\xC6");
    platform::setFamilyReportsForTesting(std::nullopt);
}

namespace {

// The glyph indexes that a font gives for the text, in layout order. A QTextLayout has no glyph
// runs until a line has been created between beginLayout() and endLayout(), and it may split the
// text into several runs, which are joined here. Indexes have a meaning only within one font, so
// compare results of the same family; the point size does not matter.
QList<quint32> laidOutGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

} // namespace

// Under 1251 the built-in Cyrillic line in a byte-encoded symbol font shows the glyphs the list
// shows for the same bytes, the font's own symbols rather than a row of missing-glyph boxes.
void tst_TextPage::sampleShowsTheByteDrawnFamilysGlyphs()
{
    const QString family = QStringLiteral("Standard Symbols PS");
    // The test depends on a font installed on the machine, unlike the one above that brings its
    // own; without it the test is skipped and not failed.
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");
    platform::setFamilyReportsForTesting(testsupport::fixedFamilyReports() << family);
    platform::setAnsiCodePageForTesting(1251);
    m_fixture->openWindow();
    chooseFamily(family);
    Memo *sample = memo("SampleTextM");
    Memo *list = memo("AllCharsM");
    // The second built-in line as its 1251 bytes: eleven letters and a space.
    const QByteArray line = "\xCF\xF0\xEE\xF1\xF2\xEE \xF2\xE5\xEA\xF1\xF2";
    QString listed; // the list's characters for the line's bytes
    // The list begins at 33, so it has no space, and that one is put in by hand. The cast to uchar
    // is needed where char is signed: CF would otherwise be -49 and not 207, and the position 174
    // would come out negative.
    for (const char byte : line)
        listed += uchar(byte) == ' ' ? QStringLiteral(" ") : list->heldText().mid(uchar(byte) - 33, 1);

    // Section 1 is the sample's second line, the Cyrillic one.
    const QList<quint32> glyphs = laidOutGlyphs(sample->heldText().section(u'\n', 1, 1), sample->font());

    // The sample is at 12 points and the list at 10, which does not disturb the comparison because
    // glyph indexes do not depend on the size.
    QCOMPARE(glyphs, laidOutGlyphs(listed, list->font()));
    // Glyph 0 is a font's missing-glyph box. The comparison above would also hold if both views
    // showed nothing but boxes, so their number is limited here.
    QVERIFY2(glyphs.count(0u) <= 1,
        "the bytes are drawn as missing-glyph boxes"); // 0xF0 is the font's one gap here
    platform::setFamilyReportsForTesting(std::nullopt);
}

// Expands to the program's main function. The include after it brings in the meta-object code of
// the test class, which is needed because a class with Q_OBJECT is defined in this source and not
// in a header.
TYPOSCOPE_TEST_MAIN(tst_TextPage)
#include "tst_textpage.moc"
