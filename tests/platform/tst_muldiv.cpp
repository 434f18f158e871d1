/*
 * Checks integer arithmetic against tables of worked results: scaling by a fraction, division with
 * halves to even, the margin of a cell and clamping to int. Each slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name without that ending once per row. QFETCH picks
 * a value by the column's name and type, so the values streamed into a row must follow the order
 * and types of the columns declared before it. The slots share no state and can run in any order.
 */
#include "platform/muldiv.h"

#include <QTest>

#include <climits>
#include <limits>

class tst_MulDiv : public QObject
{
    Q_OBJECT

private slots:
    void mulDiv_data();
    void mulDiv();
    void divideRoundingToEven_data();
    void divideRoundingToEven();
    void cellMargin_data();
    void cellMargin();
    void saturated_data();
    void saturated();
};

void tst_MulDiv::mulDiv_data()
{
    // The expected result is a * b / c rounded to the nearest integer, with exact halves going
    // away from zero: 8 * 96 / 72 is 10.67 and gives 11.
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");

    QTest::newRow("8 points at 96 ppi are 11 px") << 8 << 96 << 72 << 11;
    QTest::newRow("9 points at 96 ppi are 12 px") << 9 << 96 << 72 << 12;
    QTest::newRow("10 points at 96 ppi are 13 px") << 10 << 96 << 72 << 13;
    QTest::newRow("11 points at 96 ppi are 15 px") << 11 << 96 << 72 << 15;
    QTest::newRow("11 px at 96 ppi are 8 points") << 11 << 72 << 96 << 8;

    QTest::newRow("an exact half goes up") << 3 << 1 << 2 << 2;
    QTest::newRow("a negative exact half goes down") << -3 << 1 << 2 << -2;
    // The sign of the whole quotient decides where a half goes, not that of one operand: 3 * 1 /
    // -2 is -1.5 and gives -2, while 3 * -1 / -2 is 1.5 and gives 2.
    QTest::newRow("a half over a negative divisor goes down") << 3 << 1 << -2 << -2;
    QTest::newRow("a half of two negatives goes up") << -3 << -1 << 2 << 2;
    QTest::newRow("a negative half over a negative divisor goes up") << 3 << -1 << -2 << 2;
    QTest::newRow("less than a half rounds toward zero") << 7 << 1 << 5 << 1;
    QTest::newRow("less than a negative half rounds toward zero") << -7 << 1 << 5 << -1;
    QTest::newRow("more than a half rounds away from zero") << 8 << 1 << 5 << 2;
    QTest::newRow("more than a negative half rounds away from zero") << -8 << 1 << 5 << -2;
    QTest::newRow("a third rounds down") << 1 << 1 << 3 << 0;
    QTest::newRow("two thirds round up") << 2 << 1 << 3 << 1;
    // -1 * 96 / 72 is -1.33, so this -1 is a real result. The value alone does not tell it from
    // the -1 that reports a zero divisor or an overflow.
    QTest::newRow("a negative small quotient is a true -1") << -1 << 96 << 72 << -1;
    QTest::newRow("zero over a negative divisor") << 0 << 5 << -3 << 0;

    QTest::newRow("division by zero") << 1 << 1 << 0 << -1;
    QTest::newRow("zero over zero") << 0 << 0 << 0 << -1;

    QTest::newRow("the product is formed in 64 bits") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    // The product, 3,000,000,000,000, is far beyond 32 bits; only the final quotient has to fit.
    QTest::newRow("a 64-bit product back into range") << 1000000 << 3000000 << 2000000 << 1500000;
    QTest::newRow("the most negative result that fits") << -INT_MAX << 1 << 1 << -INT_MAX;
    QTest::newRow("a quotient beyond 32 bits overflows") << INT_MAX << 2 << 1 << -1;
    QTest::newRow("a negative quotient beyond 32 bits overflows") << INT_MIN << 2 << 1 << -1;
    // -2147483648 would fit an int, yet it is reported as an overflow, so the lowest result
    // returned as itself is -INT_MAX.
    QTest::newRow("minus 2 to the 31 counts as an overflow") << INT_MIN << 1 << 1 << -1;
    QTest::newRow("2 to the 31 overflows") << INT_MIN << -1 << 1 << -1;
    // 1431655765 * 3 / 2 is 2147483647.5. The limit applies to the rounded value: the half goes up
    // to 2147483648, one above INT_MAX, and the answer is -1.
    QTest::newRow("a half above the largest int rounds out of range") << 1431655765 << 3 << 2 << -1;
    QTest::newRow("the smallest int halved fits") << INT_MIN << 1 << 2 << -1073741824;
    QTest::newRow("a huge size at 96 ppi overflows") << INT_MAX << 96 << 72 << -1;
}

void tst_MulDiv::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);

    QCOMPARE(platform::mulDiv(a, b, c), result);
}

void tst_MulDiv::divideRoundingToEven_data()
{
    // The casts in the rows keep each value's type equal to that of its column, which Qt Test
    // requires.
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint64>("d");
    QTest::addColumn<qint64>("result");
    QTest::newRow("an exact quotient") << qint64(144) << qint64(72) << qint64(2);
    QTest::newRow("below the half rounds down") << qint64(35) << qint64(72) << qint64(0);
    QTest::newRow("above the half rounds up") << qint64(37) << qint64(72) << qint64(1);
    // 36 / 72 is 0.5 and goes to the even 0, where mulDiv would go away from zero to 1.
    QTest::newRow("a half goes down to an even 0") << qint64(36) << qint64(72) << qint64(0);
    QTest::newRow("a half goes up to an even 2") << qint64(108) << qint64(72) << qint64(2);
    QTest::newRow("a negative half goes to an even 0") << qint64(-36) << qint64(72) << qint64(0);
    QTest::newRow("a negative half goes to an even -2") << qint64(-108) << qint64(72) << qint64(-2);
    QTest::newRow("a negative value below the half") << qint64(-37) << qint64(72) << qint64(-1);
    QTest::newRow("size 13 at 96 ppi is 17 px") << qint64(-13 * 96) << qint64(72) << qint64(-17);
    // The exact quotient is about -29826161.78, so the nearest integer is the one further from
    // zero.
    QTest::newRow("the most negative int over 72") << qint64(INT_MIN) << qint64(72) << qint64(-29826162);
}

void tst_MulDiv::divideRoundingToEven()
{
    QFETCH(qint64, n);
    QFETCH(qint64, d);
    QFETCH(qint64, result);
    QCOMPARE(platform::divideRoundingToEven(n, d), result);
}

// Expected values: 0.3 held with a 64-bit significand (a little above 0.3), the product rounded to
// 64 bits, then to the nearest integer with halves to even.
void tst_MulDiv::cellMargin_data()
{
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("margin");
    QTest::newRow("no height, no margin") << qint64(0) << qint64(0);
    QTest::newRow("0.3 rounds down") << qint64(1) << qint64(0);
    QTest::newRow("3 exactly") << qint64(10) << qint64(3);
    QTest::newRow("1.5 goes to an even 2") << qint64(5) << qint64(2);
    QTest::newRow("4.5 goes to an even 4") << qint64(15) << qint64(4);
    QTest::newRow("7.5 goes to an even 8") << qint64(25) << qint64(8);
    QTest::newRow("10.5 goes to an even 10") << qint64(35) << qint64(10);
    QTest::newRow("13.5 goes to an even 14") << qint64(45) << qint64(14);
    // By the even rule 28.5 would give 28. The excess in the stored 0.3, multiplied by 95, is
    // large enough to survive the rounding to 64 bits, so the value lies above the half. For 115
    // the excess is lost in that rounding, which leaves exactly 34.5 and gives 34.
    QTest::newRow("28.5 is tipped above the half to 29") << qint64(95) << qint64(29);
    QTest::newRow("34.5 goes to an even 34") << qint64(115) << qint64(34);
    QTest::newRow("58.5 is tipped above the half to 59") << qint64(195) << qint64(59);
    QTest::newRow("301.5 goes to an even 302") << qint64(1005) << qint64(302);
    QTest::newRow("a height beyond 2 to the 20") << qint64(1048581) << qint64(314574);
    QTest::newRow("the largest int") << qint64(INT_MAX) << qint64(644245094);
}

void tst_MulDiv::cellMargin()
{
    QFETCH(qint64, height);
    QFETCH(qint64, margin);
    QCOMPARE(platform::cellMargin(height), margin);
}

void tst_MulDiv::saturated_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("result");
    QTest::newRow("within range") << qint64(-17) << -17;
    QTest::newRow("the largest int") << qint64(INT_MAX) << INT_MAX;
    QTest::newRow("the smallest int") << qint64(INT_MIN) << INT_MIN;
    // INT_MAX is widened before the 1 is added, because the sum would overflow in int. The + binds
    // tighter than <<, so the sum is streamed as one value.
    QTest::newRow("above the range") << qint64(INT_MAX) + 1 << INT_MAX;
    QTest::newRow("below the range") << qint64(INT_MIN) - 1 << INT_MIN;
    QTest::newRow("far above") << std::numeric_limits<qint64>::max() << INT_MAX;
}

void tst_MulDiv::saturated()
{
    QFETCH(qint64, value);
    QFETCH(int, result);
    QCOMPARE(platform::saturated(value), result);
}

QTEST_APPLESS_MAIN(tst_MulDiv)
#include "tst_muldiv.moc"
