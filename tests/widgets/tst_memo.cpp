/*
 * Drives a text editor that keeps its text within an ANSI code page, and checks what it shows,
 * copies and gives back as bytes after typing, composing, pasting or setAnsiText(). init() puts
 * the code page at 1252 and builds a new form before each test; a test that needs another page
 * sets it before it hands over any text. Long paragraphs are held as several document blocks of
 * about Memo::kPieceLength characters, and the tests in the middle check that these joins show
 * neither in ansiText() nor on the clipboard. The last tests load a font and measure grabbed
 * pixels and laid-out lines.
 */
#include "platform/codepage.h"
#include "tests/support/fixture.h"
#include "widgets/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

class tst_Memo : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it makes the application object. That is the last chance to
    // choose the platform plugin, which the object's constructor loads.
    static void initMain()
    {
        // Applies only when the variable is unset or empty, so that a run can still name another
        // platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void init();
    void cleanup();
    void typingHoldsCodePage_data();
    void typingHoldsCodePage();
    void inputMethodCommitHoldsCodePage();
    void pasteHoldsCodePage_data();
    void pasteHoldsCodePage();
    void ansiText_data();
    void ansiText();
    void sameAnsiTextKeepsCursorAndUndo();
    void copyGivesWhatIsShown();
    void tabMovesFocus();
    void longLinesComeBackWhole_data();
    void longLinesComeBackWhole();
    void keysAtAJoin_data();
    void keysAtAJoin();
    void copyAcrossAJoin();
    void pasteLongLine();
    void hiddenCharactersAreDrawn_data();
    void hiddenCharactersAreDrawn();
    void lostCharactersAreReported_data();
    void lostCharactersAreReported();
    void newFontLaysTextOut_data();
    void newFontLaysTextOut();

private:
    void typeText(const QString &text);
    // The handle exists only once the form has been shown, so this is of use from the end of
    // init() onwards.
    QWindow *window() const { return m_form->windowHandle(); }

    // Owns the memo and the line edit as its children; the two plain pointers below are good until
    // cleanup().
    std::unique_ptr<QWidget> m_form;
    Memo *m_memo = nullptr;
    QLineEdit *m_next = nullptr;
};

void tst_Memo::init()
{
    // Fixed here so that the results do not depend on the system's own code page. It is set before
    // the memo is made.
    platform::setAnsiCodePageForTesting(1252);
    m_form = std::make_unique<QWidget>();
    m_form->resize(300, 200);
    m_memo = new Memo(m_form.get());
    m_memo->setGeometry(0, 0, 300, 150);
    // A second widget that takes focus: without one, Tab would have nowhere to go in
    // tabMovesFocus().
    m_next = new QLineEdit(m_form.get());
    m_next->setGeometry(0, 160, 300, 20);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(testsupport::waitUntilActive(m_form.get()));
    m_memo->setFocus();
}

void tst_Memo::cleanup()
{
    // The form goes first, so that the memo is gone before the code page under it changes.
    m_form.reset();
    platform::setAnsiCodePageForTesting(0);
}

// One key press per character, each carrying its character as a keyboard layout would.
void tst_Memo::typeText(const QString &text)
{
    // Goes by 16-bit units, so a character beyond 16 bits would arrive as two halves in two key
    // presses. typingHoldsCodePage() sends such a text as one event instead.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void tst_Memo::typingHoldsCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Code page 1252 holds the accented letter and the euro sign but no Cyrillic. The next case
    // types the same text under 1251, where the accented letter is the one replaced.
    QTest::newRow("Western: a letter the code page lacks shows as a question mark")
        << 1252 << QStringLiteral("é€Ж") << QStringLiteral("é€?");
    QTest::newRow("Cyrillic: the Latin accented letter is the one it lacks")
        << 1251 << QStringLiteral("é€Ж") << QStringLiteral("?€Ж");
    // The character takes two 16-bit units, so replacing unit by unit would give two question
    // marks.
    QTest::newRow("a character beyond 16 bits is one question mark")
        << 1252 << QStringLiteral("a\U0001F600b") << QStringLiteral("a?b");
}

void tst_Memo::typingHoldsCodePage()
{
    QFETCH(int, codePage);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    platform::setAnsiCodePageForTesting(codePage);
    // Looks for the first half of the one such character in the table, and then sends the whole
    // text with a single key press.
    if (typed.contains(QChar::highSurrogate(0x1F600)))
        QTest::sendKeyEvent(QTest::Click, m_memo, Qt::Key_unknown, typed, Qt::NoModifier);
    else
        typeText(typed);
    QCOMPARE(m_memo->toPlainText(), shown);
}

void tst_Memo::inputMethodCommitHoldsCodePage()
{
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("Жé"));
    // Composed text arrives as an input method event and not as key presses, so it needs a check
    // of its own.
    QApplication::sendEvent(m_memo, &compose);
    QCOMPARE(m_memo->toPlainText(), QStringLiteral("?é"));
}

void tst_Memo::pasteHoldsCodePage_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters the code page lacks become question marks")
        << QStringLiteral("é€Ж\nline 2") << QStringLiteral("é€?\nline 2");
    // The length is given because the conversion would otherwise stop at the zero, and the memo
    // would not get to see it.
    QTest::newRow("a zero character ends the pasted text")
        << QString::fromUtf16(u"ab\0cd", 5) << QStringLiteral("ab");
}

void tst_Memo::pasteHoldsCodePage()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_memo->toPlainText(), shown);
}

void tst_Memo::ansiText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // What ansiText() gives back. It differs from the bytes set wherever a lone CR or LF was a
    // line break, since each break is read back as CR LF.
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("CR LF is a line break") << QByteArray("a\r\nb") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("a lone CR is a line break") << QByteArray("a\rb") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("a lone LF is a line break") << QByteArray("a\nb") << "a\nb" << QByteArray("a\r\nb");
    // Only CR followed by LF counts as one break. In this order each stands for itself, which
    // leaves an empty line between the letters.
    QTest::newRow("LF then CR are two line breaks")
        << QByteArray("a\n\rb") << "a\n\nb" << QByteArray("a\r\n\r\nb");
    QTest::newRow("an empty last line is kept") << QByteArray("a\r\n") << "a\n" << QByteArray("a\r\n");
    // The explicit length carries the zero and what follows it into the array; from the bare
    // literal only "ab" would be taken.
    QTest::newRow("a zero byte ends the text") << QByteArray("ab\0cd", 5) << "ab" << QByteArray("ab");
    QTest::newRow("a zero byte first leaves nothing") << QByteArray("\0ab", 3) << "" << QByteArray();
    QTest::newRow("upper bytes, the no-break space among them, come back as they were")
        << QByteArray("\xE9\x80\xA0x") << QStringLiteral("é€\u00A0x") << QByteArray("\xE9\x80\xA0x");
}

void tst_Memo::ansiText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QByteArray, read);
    m_memo->setAnsiText(bytes);
    // Compared through heldText() because Qt's toPlainText() turns a no-break space into an
    // ordinary one, which would hide whether it was kept.
    QCOMPARE(m_memo->heldText(), shown);
    QCOMPARE(m_memo->ansiText(), read);
}

void tst_Memo::sameAnsiTextKeepsCursorAndUndo()
{
    m_memo->setAnsiText("Sample Text\r\nline");
    // Typed so that there is a step to undo, which the second setAnsiText() could then lose.
    typeText(QStringLiteral("!"));
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(3);
    m_memo->setTextCursor(cursor);

    // Setting the text that the memo already holds must leave the document alone: a real
    // replacement would reset the cursor and clear the undo steps.
    m_memo->setAnsiText(m_memo->ansiText());
    QCOMPARE(m_memo->textCursor().position(), 3);
    QVERIFY(m_memo->document()->isUndoAvailable());

    // The counterpart: a text that differs does get in.
    m_memo->setAnsiText("other");
    QCOMPARE(m_memo->toPlainText(), QStringLiteral("other"));
}

void tst_Memo::copyGivesWhatIsShown()
{
    m_memo->setAnsiText("\xE9\xA0x\r\nline");
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    // The no-break space must arrive as itself, not as an ordinary space, and a line break goes to
    // the clipboard as a single LF.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("é\u00A0x\nline"));
}

void tst_Memo::tabMovesFocus()
{
    m_memo->setAnsiText("ab");
    QTest::keyClick(window(), Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    // The text is unchanged, so Tab moved the focus without also leaving a tab character behind.
    QCOMPARE(m_memo->ansiText(), QByteArray("ab"));
}

namespace {

// Words and blanks, a paragraph of about one and a half pieces.
QByteArray wordsOfLength(int length)
{
    // One repeat more than the division gives makes the text long enough before it is cut: for 12
    // that is three repeats, 15 characters, cut to 12.
    return QByteArray("abcd ").repeated(length / 5 + 1).left(length);
}

// The position just after the first join, as the user sees it: the start of the second line.
int firstJoin(const Memo *memo)
{
    // Needs a text of at least two blocks. For a single block Qt gives position 0 for the missing
    // next one, which keysAtAJoin() rules out before it goes on.
    return memo->document()->begin().next().position();
}

int longestBlock(const QTextDocument *document)
{
    int longest = 0;
    // A block's length counts the separator at its end, hence the one taken off.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

} // namespace

void tst_Memo::longLinesComeBackWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const int piece = Memo::kPieceLength;
    // clang-format off
    QTest::newRow("a megabyte of words") << wordsOfLength(1000000);
    // Without blanks there is no word boundary to cut at, yet the length limit has to hold all the
    // same.
    QTest::newRow("a megabyte without a blank") << QByteArray(1000000, 'x');
    // The limit from both sides: this text fits in one block, and the next case is one character
    // too long for it.
    QTest::newRow("exactly one piece") << QByteArray(piece, 'x');
    QTest::newRow("one character more") << QByteArray(piece + 1, 'x');
    QTest::newRow("a blank just past the middle") << QByteArray(piece / 2 + 1, 'x') + ' ' + QByteArray(piece, 'y');
    QTest::newRow("a megabyte of short lines") << QByteArray("abc\r\n").repeated(200000);
    // Half a million lines, each of them empty. With a block for each line this would far exceed
    // the number of blocks allowed below.
    QTest::newRow("a megabyte of line breaks") << QByteArray("\r\n").repeated(500000);
    // A real line break falls just where a full piece ends. It must come back as a break and not
    // be taken for a join.
    QTest::newRow("a line break just past a piece") << QByteArray(piece, 'x') + "\r\n" + QByteArray(piece, 'y');
    QTest::newRow("long and short lines, empty ones between")
        << QByteArray(3 * piece, 'x') + "\r\n\r\nab\r\n" + wordsOfLength(2 * piece) + "\r\n";
    // clang-format on
}

void tst_Memo::longLinesComeBackWhole()
{
    QFETCH(QByteArray, bytes);
    m_memo->setAnsiText(bytes);
    QCOMPARE(m_memo->ansiText(), bytes);
    // The view lays out whole blocks: none may be longer than a piece. Each block costs its own
    // set-up: many short lines share blocks.
    QVERIFY(longestBlock(m_memo->document()) <= Memo::kPieceLength);
    // Allows for blocks that are half full on average, and two more for the rounding. A text of
    // one piece plus one character may have 2 + 2 = 4 blocks.
    QVERIFY(m_memo->document()->blockCount() <= 2 * bytes.size() / Memo::kPieceLength + 2);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    // The clipboard holds LF alone, so CR LF in the expected bytes is reduced to match. A join
    // that was copied as a line break would show up as an extra LF.
    QCOMPARE(platform::toAnsi(QApplication::clipboard()->text()), QByteArray(bytes).replace("\r\n", "\n"));
}

void tst_Memo::keysAtAJoin_data()
{
    // Where the cursor starts, counted from the start of the second piece (-1: the end of the first),
    // the keys, and where in the text (counted from the join) the change must be.
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    // What stands in place of the removed characters. With nothing removed and nothing inserted
    // the text must end up as it was, and "at" then has no effect.
    QTest::addColumn<QByteArray>("inserted");
    using K = QList<QKeyCombination>;
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    // clang-format off
    QTest::newRow("Backspace at the start of a piece") << 0 << K{Qt::Key_Backspace} << -1 << 1 << QByteArray();
    QTest::newRow("Delete at the end of the piece before") << -1 << K{Qt::Key_Delete} << 0 << 1 << QByteArray();
    QTest::newRow("Backspace at the end of the piece before") << -1 << K{Qt::Key_Backspace} << -1 << 1 << QByteArray();
    QTest::newRow("Delete at the start of a piece") << 0 << K{Qt::Key_Delete} << 0 << 1 << QByteArray();
    // The join becomes a real line break: CR LF goes in and no character is lost.
    QTest::newRow("Enter at the start of a piece") << 0 << K{Qt::Key_Return} << 0 << 0 << QByteArray("\r\n");
    QTest::newRow("Enter inside a piece") << 2 << K{Qt::Key_Enter} << 2 << 0 << QByteArray("\r\n");
    // Taking the line break away again must leave the text whole, without removing a letter as
    // well.
    QTest::newRow("Enter at a join, then Backspace") << 0 << K{Qt::Key_Return, Qt::Key_Backspace} << 0 << 0 << QByteArray();
    QTest::newRow("Enter at a join, then Left and Delete")
        << 0 << K{Qt::Key_Return, Qt::Key_Left, Qt::Key_Delete} << 0 << 0 << QByteArray();
    QTest::newRow("Enter twice at a join, then Backspace twice")
        << 0 << K{Qt::Key_Return, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Backspace} << 0 << 0 << QByteArray();
    QTest::newRow("Enter at the end of the piece before, then Backspace")
        << -1 << K{Qt::Key_Return, Qt::Key_Backspace} << 0 << 0 << QByteArray();
    QTest::newRow("Enter twice at a join, then Backspace once")
        << 0 << K{Qt::Key_Return, Qt::Key_Return, Qt::Key_Backspace} << 0 << 0 << QByteArray("\r\n");
    QTest::newRow("Enter at a join, undone") << 0 << K{Qt::Key_Return, QKeyCombination(Qt::ControlModifier, Qt::Key_Z)}
                                             << 0 << 0 << QByteArray();
    QTest::newRow("a key typed at the start of a piece") << 0 << K{Qt::Key_X} << 0 << 0 << QByteArray("x");
    // The end of one piece and the start of the next are the same place in the text. One press of
    // Right must therefore pass a real character, and the "x" lands at 1, not at 0.
    QTest::newRow("Right steps over the join to the next character")
        << -1 << K{Qt::Key_Right, Qt::Key_X} << 1 << 0 << QByteArray("x");
    QTest::newRow("Left steps over the join to the character before")
        << 0 << K{Qt::Key_Left, Qt::Key_X} << -1 << 0 << QByteArray("x");
    // The selection must hold the character and not just the join: typing over it removes one
    // character and puts "x" in its place.
    QTest::newRow("Shift+Left selects the character before the join")
        << 0 << K{QKeyCombination(Qt::ShiftModifier, Qt::Key_Left), Qt::Key_X} << -1 << 1 << QByteArray("x");
    QTest::newRow("Backspace at a join, undone") << 0 << K{Qt::Key_Backspace, undo} << 0 << 0 << QByteArray();
    QTest::newRow("Enter in a piece, undone") << 2 << K{Qt::Key_Return, undo} << 0 << 0 << QByteArray();
    // The "x" lands at 2, which shows that undo puts the cursor back where Enter was pressed.
    QTest::newRow("Enter in a piece, undone and typed over")
        << 2 << K{Qt::Key_Return, undo, Qt::Key_X} << 2 << 0 << QByteArray("x");
    // clang-format on
}

void tst_Memo::keysAtAJoin()
{
    QFETCH(int, from);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QByteArray, inserted);
    // One and a half pieces cannot fit in one block, so there is a join to work at.
    const QByteArray bytes = wordsOfLength(Memo::kPieceLength * 3 / 2);
    m_memo->setAnsiText(bytes);
    const int join = firstJoin(m_memo);
    // Makes sure that there is a second block and a character before it, which the cases starting
    // at -1 or removing one need.
    QVERIFY(join > 1);
    QTextCursor cursor = m_memo->textCursor();
    // The block separator takes up one position in the document, so -1 is the end of the first
    // piece and 0 the start of the second.
    cursor.setPosition(join + from);
    m_memo->setTextCursor(cursor);

    for (const QKeyCombination key : keys)
        QTest::keyClick(window(), key.key(), key.keyboardModifiers());

    // The first piece holds the text before the join: one character less than the second starts at.
    QByteArray expected = bytes;
    // If the first piece holds 100 characters, join is 101: "at" 0 gives byte 100, the first of
    // the second piece, and -1 gives byte 99, the last of the first.
    expected.replace(join - 1 + at, removed, inserted);
    QCOMPARE(m_memo->ansiText(), expected);
}

void tst_Memo::copyAcrossAJoin()
{
    const QByteArray bytes = wordsOfLength(Memo::kPieceLength * 3 / 2);
    m_memo->setAnsiText(bytes);
    const int join = firstJoin(m_memo);
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(join - 3);
    cursor.setPosition(join + 3, QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    // The selection spans six document positions, one of which is the join: two characters before
    // it and three after it make the five expected.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(bytes.mid(join - 3, 5)));
}

void tst_Memo::pasteLongLine()
{
    m_memo->setAnsiText("ab\r\ncd");
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(1);
    m_memo->setTextCursor(cursor);
    // Both paragraphs are longer than a piece, so the paste itself has to be cut up, and the real
    // break between them has to survive.
    const QByteArray pasted
        = QByteArray(Memo::kPieceLength * 5 / 2, 'x') + "\r\n" + wordsOfLength(Memo::kPieceLength * 2);
    QApplication::clipboard()->setText(QString::fromLatin1(pasted));
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_memo->ansiText(), "a" + pasted + "b\r\ncd");
    // A paste may leave a block one character longer than the limit checked after setAnsiText().
    QVERIFY(longestBlock(m_memo->document()) <= Memo::kPieceLength + 1);
    // Enter right after the paste starts a paragraph of its own, although the cursor stands in a piece.
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_memo->ansiText(), "a" + pasted + "\r\nb\r\ncd");
    // Two undo steps suffice: the first takes back Enter, the second the whole paste, however many
    // pieces it was cut into.
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_memo->ansiText(), QByteArray("ab\r\ncd"));
}

void tst_Memo::lostCharactersAreReported_data()
{
    QTest::addColumn<QString>("way"); // typed, composed or pasted
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    // One inner list for each charactersLost() signal expected, holding the characters which that
    // signal names.
    QTest::addColumn<QList<QStringList>>("reports");
    using Reports = QList<QStringList>;
    // Three key presses give two reports: the "a" is in the code page and raises none.
    QTest::newRow("each typed key reports its own loss")
        << "typed" << false << "ЖaЖ" << Reports {{"Ж"}, {"Ж"}};
    // A single report for the whole text, with the repeated letter named once and the letters in
    // the order in which they first appear.
    QTest::newRow("a composed text reports its losses once")
        << "composed" << false << "ЖéЖł" << Reports {{"Ж", "ł"}};
    // The "ó" is in code page 1252 and stays out of the report; the other two accented letters are
    // not.
    QTest::newRow("a pasted text reports its losses once")
        << "pasted" << false << "łódź" << Reports {{"ł", "ź"}};
    QTest::newRow("what the code page holds reports nothing") << "pasted" << false << "€é\n" << Reports {};
    QTest::newRow("a read-only memo takes nothing and reports nothing")
        << "typed" << true << "Ж" << Reports {};
    QTest::newRow("nor does a composed text it does not take") << "composed" << true << "Ж" << Reports {};
}

void tst_Memo::lostCharactersAreReported()
{
    QFETCH(QString, way);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, reports);

    m_memo->setReadOnly(readOnly);
    // Attached after the memo has been made read-only, so that the signals counted come from the
    // text alone.
    QSignalSpy spy(m_memo, &Memo::charactersLost);
    if (way == QLatin1String("typed")) {
        typeText(text);
    } else if (way == QLatin1String("composed")) {
        QInputMethodEvent compose;
        compose.setCommitString(text);
        QApplication::sendEvent(m_memo, &compose);
    } else {
        QApplication::clipboard()->setText(text);
        m_memo->paste();
    }
    QList<QStringList> seen;
    for (const QList<QVariant> &report : std::as_const(spy))
        seen << report.at(0).toStringList();
    // Compares the number of reports as well as their contents and order, so one report split in
    // two would fail.
    QCOMPARE(seen, reports);
}

namespace {

// Pixels darker than the background: the glyphs' ink.
int inkOf(QWidget *view)
{
    // grab() paints the view at once, without waiting for the event loop, so a text that has just
    // been set is in the picture.
    const QImage image = view->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    }
    return ink;
}

// Pixels nearer to this colour than to any other of the view's.
int pixelsOf(QWidget *view, const QColor &color)
{
    const QImage image = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by at most 63, so the paler parts of a glyph's soft edges
            // are left out. The sum grows by one for each pixel that passes.
            count += std::abs(pixel.red() - color.red()) < 64 && std::abs(pixel.green() - color.green()) < 64
                && std::abs(pixel.blue() - color.blue()) < 64;
        }
    }
    return count;
}

} // namespace

// The soft hyphen, the joiners and the direction marks that the code pages hold are drawn with
// the font's own glyphs (the test font gives them visible ones), whether set, pasted or typed,
// and they stay the same bytes.
void tst_Memo::hiddenCharactersAreDrawn_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("byte");
    // The character that the byte stands for in that code page; the test checks this pairing
    // before it relies on it.
    QTest::addColumn<QChar>("character");
    QTest::newRow("soft hyphen, 1252") << 1252 << QByteArray("\xAD") << QChar(0x00AD);
    QTest::newRow("soft hyphen, 1251") << 1251 << QByteArray("\xAD") << QChar(0x00AD);
    QTest::newRow("zero width non-joiner, 1256") << 1256 << QByteArray("\x9D") << QChar(0x200C);
    QTest::newRow("zero width joiner, 1256") << 1256 << QByteArray("\x9E") << QChar(0x200D);
    QTest::newRow("left-to-right mark, 1255") << 1255 << QByteArray("\xFD") << QChar(0x200E);
    QTest::newRow("right-to-left mark, 1256") << 1256 << QByteArray("\xFE") << QChar(0x200F);
}

void tst_Memo::hiddenCharactersAreDrawn()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, byte);
    QFETCH(QChar, character);
    // Qt returns -1 if the font cannot be loaded. Without it another font would be used, and the
    // pixel counts would mean nothing.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(TEST_LATIN1_FONT)) >= 0);
    platform::setAnsiCodePageForTesting(codePage);
    QCOMPARE(platform::ansiChar(uchar(byte[0])), character);
    // A negative height gives the size in pixels, here 40, which makes the glyphs large enough to
    // be counted well.
    m_memo->setFontObject(platform::FontObject(QStringLiteral("Typoscope Test Latin1"), -40));
    // No caret among the glyphs' ink, and a background unlike the selected text's colour.
    m_memo->setCursorWidth(0);
    QPalette palette = m_memo->palette();
    // Yellow has a grey value of about 215, so inkOf() does not count it as ink. It also lacks
    // blue, so pixelsOf() can tell it from white selected text.
    palette.setColor(QPalette::Base, Qt::yellow);
    m_memo->setPalette(palette);

    m_memo->setAnsiText("AA");
    // The measure for what follows: the ink of the two letters alone. What a third glyph adds to
    // it is that glyph's own ink.
    const int plain = inkOf(m_memo->viewport());
    const QByteArray bytes = "A" + byte + "A";
    m_memo->setAnsiText(bytes);
    const int one = inkOf(m_memo->viewport());
    QVERIFY2(one > plain, "set: the character is hidden");
    QCOMPARE(m_memo->ansiText(), bytes);
    m_memo->selectAll();
    m_memo->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A") + character + u'A');
    // Selected, it is drawn as the selected letters are.
    const QColor selected = m_memo->palette().color(QPalette::HighlightedText);
    // Taken with the hidden character in the text. The same count for "AA" is subtracted below,
    // which leaves what the character adds when it is selected.
    const int selectedLetters = pixelsOf(m_memo->viewport(), selected);
    m_memo->setAnsiText("AA");
    m_memo->selectAll();
    const int glyphInk = one - plain;
    // The two counts use different measures, dark pixels and pixels near a colour, so a quarter is
    // enough: for 200 pixels of ink, 50 must appear in the selected colour.
    QVERIFY2(selectedLetters - pixelsOf(m_memo->viewport(), selected) >= glyphInk / 4,
        "selected: the character is veiled");
    m_memo->setAnsiText(bytes);

    // Pasted, then typed at the start: one more glyph.
    m_memo->setAnsiText("AA");
    QApplication::clipboard()->setText(QStringLiteral("A") + character + u'A');
    // With everything selected the paste replaces "AA", so the memo ends up with the same three
    // characters as when they were set.
    m_memo->selectAll();
    m_memo->paste();
    QCOMPARE(m_memo->ansiText(), bytes);
    // Equal to the pixel, because the same characters must be drawn the same way whichever path
    // they came in by.
    QCOMPARE(inkOf(m_memo->viewport()), one);
    m_memo->moveCursor(QTextCursor::Start);
    typeText(QString(character));
    // Typed at the very start, the character stands before the first letter, so its byte is
    // expected in front of the earlier ones.
    QCOMPARE(m_memo->ansiText(), byte + bytes);
    QVERIFY2(inkOf(m_memo->viewport()) > one, "typed: the character is hidden");
}

// A new font goes into the text: its lines are laid out in it, and a text it makes taller than the
// view can be scrolled. The scroll bars show no text and keep their own font.
void tst_Memo::newFontLaysTextOut_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("scrolls");
    // The memo is 150 pixels high: three lines of a 12 pixel font fit in easily, while three of 80
    // pixels need at least 240.
    QTest::newRow("small: the three lines fit") << 12 << false;
    QTest::newRow("large: they do not") << 80 << true;
}

void tst_Memo::newFontLaysTextOut()
{
    QFETCH(int, pixels);
    QFETCH(bool, scrolls);
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(TEST_LATIN1_FONT)) >= 0);
    QScrollBar *bar = m_memo->verticalScrollBar();
    // Taken before the memo's font changes, to be compared at the end.
    const QFont barFont = bar->font();
    m_memo->setAnsiText("A\r\nA\r\nA");
    m_memo->setFontObject(platform::FontObject(QStringLiteral("Typoscope Test Latin1"), -40));
    // The second font meets a text that already has one, so the lines have to be laid out anew and
    // not just for the first time.
    m_memo->setFontObject(platform::FontObject(QStringLiteral("Typoscope Test Latin1"), -pixels));
    const QFont shown = m_memo->font();
    QCOMPARE(shown.pixelSize(), pixels);
    QCOMPARE(m_memo->document()->defaultFont(), shown);
    const QTextLayout *layout = m_memo->document()->firstBlock().layout();
    // Short lines share a block, so the three paragraphs are three lines in the layout of the
    // first block.
    QCOMPARE(layout->lineCount(), 3);
    // The ascent comes from the font the line was laid out in; a line left over from the 40 pixel
    // font would not match.
    QCOMPARE(layout->lineAt(0).ascent(), QFontMetricsF(shown).ascent());
    // Retried for a while, since the scroll bar's range may follow the new layout only later.
    QTRY_COMPARE(bar->maximum() > 0, scrolls);
    QCOMPARE(bar->font(), barFont);
}

QTEST_MAIN(tst_Memo)
#include "tst_memo.moc"
