#include "platform/muldiv.h"

#include <QTest>

#include <climits>

class tst_MulDiv : public QObject
{
    Q_OBJECT

private slots:
    void mulDiv_data();
    void mulDiv();
};

void tst_MulDiv::mulDiv_data()
{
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
    QTest::newRow("a half over a negative divisor goes down") << 3 << 1 << -2 << -2;
    QTest::newRow("a half of two negatives goes up") << -3 << -1 << 2 << 2;
    QTest::newRow("a negative half over a negative divisor goes up") << 3 << -1 << -2 << 2;
    QTest::newRow("less than a half rounds toward zero") << 7 << 1 << 5 << 1;
    QTest::newRow("less than a negative half rounds toward zero") << -7 << 1 << 5 << -1;
    QTest::newRow("more than a half rounds away from zero") << 8 << 1 << 5 << 2;
    QTest::newRow("more than a negative half rounds away from zero") << -8 << 1 << 5 << -2;
    QTest::newRow("a third rounds down") << 1 << 1 << 3 << 0;
    QTest::newRow("two thirds round up") << 2 << 1 << 3 << 1;
    QTest::newRow("a negative small quotient is a true -1") << -1 << 96 << 72 << -1;
    QTest::newRow("zero over a negative divisor") << 0 << 5 << -3 << 0;

    QTest::newRow("division by zero") << 1 << 1 << 0 << -1;
    QTest::newRow("zero over zero") << 0 << 0 << 0 << -1;

    QTest::newRow("the product is formed in 64 bits") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("a 64-bit product back into range") << 1000000 << 3000000 << 2000000 << 1500000;
    QTest::newRow("the most negative result that fits") << -INT_MAX << 1 << 1 << -INT_MAX;
    QTest::newRow("a quotient beyond 32 bits overflows") << INT_MAX << 2 << 1 << -1;
    QTest::newRow("a negative quotient beyond 32 bits overflows") << INT_MIN << 2 << 1 << -1;
    QTest::newRow("minus 2 to the 31 counts as an overflow") << INT_MIN << 1 << 1 << -1;
    QTest::newRow("2 to the 31 overflows") << INT_MIN << -1 << 1 << -1;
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

QTEST_APPLESS_MAIN(tst_MulDiv)
#include "tst_muldiv.moc"
