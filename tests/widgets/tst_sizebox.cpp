/*
 * Feeds a SizeBox by key, clipboard, mouse and code, and checks its text, the int read from it and
 * the values reported on the way. The changed signal appends value() to m_values, and tests clear
 * that list once their starting text is in place. Reading is separate from typing: the key filter
 * keeps some characters out, while text that is pasted or set from code goes in as it is and reads
 * as 0 when it is no number. init gives a new box with the focus in its editor; cleanup destroys
 * it and puts the default locale back.
 */
#include "tests/support/fixture.h"
#include "widgets/sizebox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <limits>

class tst_SizeBox : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsValue_data();
    void readsValue();
    void typing_data();
    void typing();
    void decimalSeparatorFollowsLocale();
    void pasteIsUnchecked_data();
    void pasteIsUnchecked();
    void cutReportsOnce();
    void setValueReportsOnlyChanges();
    void upButtonOnEmptyBox();
    void clickStepsOnReleaseOnly();
    void holdingDownButtonRepeats();
    void stepStopsAtRangeEnd();
    void leavingKeepsText();

private:
    QWindow *window() const { return m_form->windowHandle(); }
    QPoint centreOf(QWidget *child) const { return child->mapTo(m_form.get(), child->rect().center()); }

    std::unique_ptr<QWidget> m_form; // a bare parent, as the tool bar panels are
    SizeBox *m_box = nullptr;
    QList<int> m_values; // the value read at each change event
};

void tst_SizeBox::initTestCase()
{
    // The rows with a decimal separator expect the point, whatever locale the machine uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_SizeBox::init()
{
    m_form = std::make_unique<QWidget>();
    m_form->resize(100, 40);
    m_box = new SizeBox(m_form.get());
    m_box->move(36, 1);
    m_values.clear();
    connect(m_box, &SizeBox::changed, this, [this] { m_values << m_box->value(); });
    m_form->show();
    m_form->activateWindow();
    QVERIFY(testsupport::waitUntilActive(m_form.get()));
    // Keys sent to the window go to the focus widget, so the paste, cut and step tests rely on
    // this.
    m_box->editor()->setFocus();
}

void tst_SizeBox::cleanup()
{
    m_form.reset();
    // One test switches the default to German; cleanup runs after a failed test too, so the next
    // one starts from US English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Pins the grammar of readValue: leading blanks, at most one sign, an optional hex prefix ($, 0x,
// x or X), then digits up to the end of the text. Anything else reads as 0, so 0 can mean a number
// or an unreadable text. The row with two blanks, a plus and $A runs through all the parts and
// gives 10.
void tst_SizeBox::readsValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain number") << "12" << 12;
    QTest::newRow("leading blank skipped") << " 12" << 12;
    QTest::newRow("several leading blanks skipped") << "   7" << 7;
    QTest::newRow("trailing blank reads as 0") << "12 " << 0;
    QTest::newRow("empty text reads as 0") << "" << 0;
    QTest::newRow("lone minus reads as 0") << "-" << 0;
    QTest::newRow("lone plus reads as 0") << "+" << 0;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("negative number") << "-12" << -12;
    QTest::newRow("two signs read as 0") << "--3" << 0;
    QTest::newRow("blank after the sign reads as 0") << "- 3" << 0;
    QTest::newRow("decimal fraction reads as 0") << "1.5" << 0;
    QTest::newRow("letters after digits read as 0") << "12a" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("hex after dollar") << "$1F" << 31;
    QTest::newRow("hex after 0x") << "0x10" << 16;
    QTest::newRow("hex after x") << "x10" << 16;
    QTest::newRow("hex after capital X") << "X1f" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("hex after blanks and plus") << "  +$A" << 10;
    QTest::newRow("dollar alone reads as 0") << "$" << 0;
    QTest::newRow("0x alone reads as 0") << "0x" << 0;
    // A capital X counts without the zero, as in X1f above, but not after it.
    QTest::newRow("0X is no hex prefix here") << "0X10" << 0;
    QTest::newRow("hex letter without prefix reads as 0") << "1F" << 0;
    // Decimal numbers must fit a signed 32-bit int; one past either end gives 0, neither wrapped
    // nor cut to the limit.
    QTest::newRow("largest number") << "2147483647" << 2147483647;
    QTest::newRow("smallest number") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("beyond 32 bits reads as 0") << "2147483648" << 0;
    QTest::newRow("below 32 bits reads as 0") << "-2147483649" << 0;
    QTest::newRow("far beyond 32 bits reads as 0") << "99999999999999999999" << 0;
    QTest::newRow("zeros before a large number still fit") << "0002147483647" << 2147483647;
    // Hex digits fill the 32 bits directly, so the top bit makes the number negative: all bits set
    // is -1. Leading zeros do not count towards the eight digits.
    QTest::newRow("eight hex digits are a 32-bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("hex top bit set") << "$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("nine hex digits read as 0") << "$100000000" << 0;
    QTest::newRow("zeros before eight hex digits still fit") << "$00FFFFFFFF" << -1;
    // These are digits to QChar::isDigit, but the reader accepts ASCII digits.
    QTest::newRow("non-ASCII digits read as 0") << QStringLiteral("\u0661\u0662") << 0;
    QTest::newRow("tab is not a blank") << "\t5" << 0;
}

void tst_SizeBox::readsValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(SizeBox::readValue(text), value);
    // setText does not pass through the key filter, so texts that could not be typed reach value()
    // too.
    m_box->editor()->setText(text);
    QCOMPARE(m_box->value(), value);
}

void tst_SizeBox::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("text");

    // A list records key events, and typing() replays them on the editor. The values column holds
    // one entry for each change of the text, whether or not the number changed.
    QTestEventList digits;
    digits.addKeyClicks(QStringLiteral("24"));
    QTest::newRow("emptied box, typing 2 then 4 reports 2 and 24")
        << "" << digits << QList<int> {2, 24} << "24";

    QTestEventList letter;
    letter.addKeyClick(Qt::Key_A);
    QTest::newRow("a letter is refused") << "12" << letter << QList<int> {} << "12";

    QTestEventList blank;
    blank.addKeyClick(Qt::Key_Space);
    QTest::newRow("a blank is refused") << "12" << blank << QList<int> {} << "12";

    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick(Qt::Key_Enter);
    QTest::newRow("Enter is refused") << "12" << enter << QList<int> {} << "12";

    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("Backspace edits") << "12" << backspace << QList<int> {1} << "1";

    QTestEventList minus;
    minus.addKeyClicks(QStringLiteral("-5"));
    // The empty text and the lone minus both read as 0, yet the minus is reported: what counts is
    // a change of text.
    QTest::newRow("a minus alone reads as 0, then the number") << "" << minus << QList<int> {0, -5} << "-5";

    QTestEventList plus;
    plus.addKeyClicks(QStringLiteral("+3"));
    QTest::newRow("a plus sign goes in") << "" << plus << QList<int> {0, 3} << "+3";

    QTestEventList signAfter;
    signAfter.addKeyClick(Qt::Key_End);
    signAfter.addKeyClick(Qt::Key_Minus);
    QTest::newRow("a sign after the digits goes in and reads as 0")
        << "12" << signAfter << QList<int> {0} << "12-";

    QTestEventList point;
    point.addKeyClicks(QStringLiteral("1.5"));
    QTest::newRow("the decimal separator goes in and reads as 0")
        << "" << point << QList<int> {1, 0, 0} << "1.5";

    QTestEventList mixed;
    mixed.addKeyClicks(QStringLiteral("1x.5-"));
    // Five keys give four reports: 1, then 1. and 1.5 and 1.5- each read as 0, and the x changes
    // nothing.
    QTest::newRow("only the letter is dropped from mixed typing")
        << "" << mixed << QList<int> {1, 0, 0, 0} << "1.5-";

    QTestEventList up;
    up.addKeyClick(Qt::Key_Up);
    QTest::newRow("Up key steps up") << "5" << up << QList<int> {6} << "6";

    QTestEventList down;
    down.addKeyClick(Qt::Key_Down);
    down.addKeyClick(Qt::Key_Down);
    // abc gets in through setText in typing(), reads as 0, and so steps to -1 and -2.
    QTest::newRow("Down key from a text that reads as 0 steps below 0")
        << "abc" << down << QList<int> {-1, -2} << "-2";

    QTestEventList selectAll;
    selectAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    selectAll.addKeyClick(Qt::Key_7);
    // The selection itself is not reported, and replacing it is one change, with no stop at an
    // empty text.
    QTest::newRow("Ctrl+A selects, then a digit replaces the text")
        << "12" << selectAll << QList<int> {7} << "7";

    QTestEventList undo;
    undo.addKeyClick(Qt::Key_9);
    undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("Ctrl+Z undoes") << "12" << undo << QList<int> {129, 12} << "12";
}

void tst_SizeBox::typing()
{
    QFETCH(QString, start);
    QFETCH(QTestEventList, keys);
    QFETCH(QList<int>, values);
    QFETCH(QString, text);

    // setText also clears the undo history, so undo in the Ctrl+Z row goes back to this text at
    // most. It can raise a report as well, hence the clear below.
    m_box->editor()->setText(start);
    m_box->editor()->end(false);
    m_values.clear();
    keys.simulate(m_box->editor());
    QCOMPARE(m_values, values);
    QCOMPARE(m_box->text(), text);
}

void tst_SizeBox::decimalSeparatorFollowsLocale()
{
    // The box was built under the US locale, so the separator has to be looked up after that, not
    // kept from construction.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_box->editor()->clear();
    QTest::keyClicks(m_box->editor(), QStringLiteral("1.,5"));
    QCOMPARE(m_box->text(), QStringLiteral("1,5"));
    QCOMPARE(m_box->value(), 0);
}

void tst_SizeBox::pasteIsUnchecked_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("value");
    QTest::newRow("pasted leading blank reads") << " 12" << 12;
    QTest::newRow("pasted trailing blank reads as 0") << "12 " << 0;
    QTest::newRow("pasted hex reads") << "x10" << 16;
    QTest::newRow("pasted letters stay and read as 0") << "abc" << 0;
}

void tst_SizeBox::pasteIsUnchecked()
{
    QFETCH(QString, pasted);
    QFETCH(int, value);
    m_box->editor()->clear();
    m_values.clear();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), pasted);
    // The whole paste counts as one change, even when the new text reads as 0.
    QCOMPARE(m_values, QList<int> {value});
}

void tst_SizeBox::cutReportsOnce()
{
    m_box->setValue(42);
    m_values.clear();
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QString());
    QCOMPARE(m_values, QList<int> {0});
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("42"));
}

void tst_SizeBox::setValueReportsOnlyChanges()
{
    QCOMPARE(m_box->text(), QStringLiteral("0"));
    m_box->setValue(0);
    QCOMPARE(m_values, QList<int> {});

    m_box->setValue(-5);
    QCOMPARE(m_box->text(), QStringLiteral("-5"));
    QCOMPARE(m_values, QList<int> {-5});

    m_box->setValue(-5);
    QCOMPARE(m_values, QList<int> {-5});

    m_box->setValue(std::numeric_limits<int>::min());
    // This number has no positive counterpart in an int, so turning it into text by negating it
    // would overflow.
    QCOMPARE(m_box->text(), QStringLiteral("-2147483648"));
    QCOMPARE(m_values.size(), 2);

    // A text that reads as the value is still another text.
    m_box->editor()->setText(QStringLiteral(" 7"));
    m_values.clear();
    m_box->setValue(7);
    QCOMPARE(m_box->text(), QStringLiteral("7"));
    QCOMPARE(m_values, QList<int> {7});
}

void tst_SizeBox::upButtonOnEmptyBox()
{
    // Emptying the box reports a 0, which is dropped before the click; the step then counts from
    // the 0 that an empty text reads as.
    m_box->editor()->clear();
    m_values.clear();
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(m_box->upButton()));
    QCOMPARE(m_box->text(), QStringLiteral("1"));
    QCOMPARE(m_values, QList<int> {1});
    QVERIFY(m_box->editor()->hasFocus());
}

void tst_SizeBox::clickStepsOnReleaseOnly()
{
    m_box->setValue(3);
    m_values.clear();
    const QPoint at = centreOf(m_box->downButton());
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    QCOMPARE(m_values, QList<int> {});
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QCOMPARE(m_values, QList<int> {2});
}

void tst_SizeBox::holdingDownButtonRepeats()
{
    m_box->setValue(1);
    m_values.clear();
    QElapsedTimer clock;
    qint64 firstStep = -1;
    connect(m_box, &SizeBox::changed, this, [&] {
        if (firstStep < 0) firstStep = clock.elapsed();
    });
    const QPoint at = centreOf(m_box->downButton());
    // Started before the press, so the measured time cannot come out shorter than the real delay.
    clock.start();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    QVERIFY(m_values.isEmpty());

    // Only lower bounds on time: a loaded machine may be late, never early. Qt's coarse timers
    // may fire up to 5% early, hence the margin below the 400 ms delay.
    QTRY_VERIFY_WITH_TIMEOUT(m_values.size() >= 1, 5000);
    QVERIFY2(firstStep >= 350, qPrintable(QStringLiteral("first repeat after %1 ms").arg(firstStep)));
    QTRY_VERIFY_WITH_TIMEOUT(m_values.size() >= 4, 10000);

    const qsizetype held = m_values.size();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    // Letting go adds the same single step that ends a click.
    QCOMPARE(m_values.size(), held + 1);
    // One step at a time, through 0 into negative values.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        QCOMPARE(m_values.at(i), 0 - int(i));
}

void tst_SizeBox::stepStopsAtRangeEnd()
{
    m_box->setValue(std::numeric_limits<int>::max());
    m_values.clear();
    QTest::keyClick(window(), Qt::Key_Up);
    QCOMPARE(m_box->text(), QStringLiteral("2147483647"));
    QCOMPARE(m_values, QList<int> {});

    m_box->setValue(std::numeric_limits<int>::min());
    m_values.clear();
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(m_box->downButton()));
    QCOMPARE(m_box->text(), QStringLiteral("-2147483648"));
    QCOMPARE(m_values, QList<int> {});
}

void tst_SizeBox::leavingKeepsText()
{
    // Needs a second widget that can take the focus, so it uses its own form; box and other are
    // children and go with it.
    QWidget form;
    form.resize(100, 60);
    auto *box = new SizeBox(&form);
    auto *other = new QLineEdit(&form);
    other->move(0, 30);
    form.show();
    form.activateWindow();
    QVERIFY(testsupport::waitUntilActive(&form));
    box->setFocus();
    box->editor()->setText(QStringLiteral("-"));
    // Created after the text is set, so it counts just what leaving the box raises.
    QSignalSpy changes(box, &SizeBox::changed);
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->text(), QStringLiteral("-"));
    QCOMPARE(box->value(), 0);
    QCOMPARE(changes.size(), 0);
}

QTEST_MAIN(tst_SizeBox)
#include "tst_sizebox.moc"
