// A character's identity as the Grid page names it.
#include "platform/unicodename.h"

#include <QtTest>

// Whole strings are compared: "U+", the number in upper-case hexadecimal, a blank, then a name or
// a kind.
class tst_UnicodeName : public QObject
{
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
};

void tst_UnicodeName::identity_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<QString>("identity");
    QTest::newRow("the euro sign") << 0x20ACu << QStringLiteral("U+20AC EURO SIGN");
    // 0x41 is padded to 0041, while 0x1F600 keeps its five digits.
    QTest::newRow("four digits at least") << 0x41u << QStringLiteral("U+0041 LATIN CAPITAL LETTER A");
    QTest::newRow("beyond the basic plane") << 0x1F600u << QStringLiteral("U+1F600 GRINNING FACE");
    // Controls and private-use characters have no name in Unicode, so a label in angle brackets
    // that repeats the number stands in its place.
    QTest::newRow("a control by its kind") << 0x81u << QStringLiteral("U+0081 <control-0081>");
    QTest::newRow("private use by its kind") << 0xF041u << QStringLiteral("U+F041 <private use area-F041>");
    QTest::newRow("a soft hyphen") << 0xADu << QStringLiteral("U+00AD SOFT HYPHEN");
}

void tst_UnicodeName::identity()
{
    QFETCH(uint, character);
    QFETCH(QString, identity);
    QCOMPARE(platform::unicodeIdentity(character), identity);
}

QTEST_APPLESS_MAIN(tst_UnicodeName)
#include "tst_unicodename.moc"
