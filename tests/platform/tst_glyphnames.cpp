// Glyph names read as characters, and the glyph names of the bytes of fonts drawn by byte.
#include "platform/glyphnames.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QtTest>

// Checks two lookups against fixed tables: a glyph name to its character, and a font family to the
// glyph names of its 256 byte codes. Qt Test runs each private slot as a test, and calls the slot
// with the same name plus _data first to fill its rows. The column names set there must match
// those fetched in the test. The last test needs no rows and no installed font.
class tst_GlyphNames : public QObject
{
    Q_OBJECT

private slots:
    void characterOfGlyphName_data();
    void characterOfGlyphName();
    void byteGlyphNames_data();
    void byteGlyphNames();
    void familyNotInstalledHasNoNames();
};

void tst_GlyphNames::characterOfGlyphName_data()
{
    QTest::addColumn<QByteArray>("name");
    // Zero is the expected value wherever a name gives no character.
    QTest::addColumn<uint>("character");
    QTest::newRow("a letter of the glyph list") << QByteArray("alpha") << 0x03B1u;
    QTest::newRow("the first name of the list") << QByteArray("A") << 0x0041u;
    QTest::newRow("a name of the Zapf Dingbats list") << QByteArray("a118") << 0x2708u;
    QTest::newRow("the Zapf Dingbats list's a1") << QByteArray("a1") << 0x2701u;
    QTest::newRow("a variant's suffix is dropped") << QByteArray("alpha.sc") << 0x03B1u;
    QTest::newRow("uni and four digits") << QByteArray("uni20AC") << 0x20ACu;
    QTest::newRow("u and five digits") << QByteArray("u1F600") << 0x1F600u;
    QTest::newRow("lower-case digits are no such name") << QByteArray("uni20ac") << 0u;
    // D800 opens the surrogate range, D800 to DFFF, so four valid digits still give 0.
    QTest::newRow("a surrogate is no character") << QByteArray("uniD800") << 0u;
    // One past the last code point, 10FFFF.
    QTest::newRow("beyond Unicode") << QByteArray("u110000") << 0u;
    QTest::newRow("a name no list has") << QByteArray("airplane") << 0u;
    QTest::newRow("a sequence of characters is left out") << QByteArray("dalethatafpatah") << 0u;
    QTest::newRow("an empty name") << QByteArray() << 0u;
    QTest::newRow("notdef") << QByteArray(".notdef") << 0u;
}

void tst_GlyphNames::characterOfGlyphName()
{
    QFETCH(QByteArray, name);
    QFETCH(uint, character);
    // QCOMPARE needs both sides to have one type, hence the cast to the column's uint.
    QCOMPARE(uint(platform::characterOfGlyphName(name)), character);
}

void tst_GlyphNames::byteGlyphNames_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("D050000L: the airplane") << QStringLiteral("D050000L") << 0x28 << QByteArray("a118");
    QTest::newRow("D050000L: a byte without a glyph") << QStringLiteral("D050000L") << 0x05 << QByteArray();
    QTest::newRow("Standard Symbols PS: alpha")
        << QStringLiteral("Standard Symbols PS") << 0x61 << QByteArray("alpha");
    QTest::newRow("Standard Symbols PS: the bullet")
        << QStringLiteral("Standard Symbols PS") << 0xB7 << QByteArray("bullet");
}

void tst_GlyphNames::byteGlyphNames()
{
    QFETCH(QString, family);
    QFETCH(int, code);
    QFETCH(QByteArray, name);
    // The skip ends only the current row.
    if (!QFontDatabase::hasFamily(family)) QSKIP("URW's base 35 fonts are missing (fonts-urw-base35)");
    // The code indexes a 256-entry array unchecked, so rows must stay within 0 to 0xFF.
    QCOMPARE(platform::byteGlyphNames(family, false, false)[code], name);
}

void tst_GlyphNames::familyNotInstalledHasNoNames()
{
    const std::array<QByteArray, 256> names
        = platform::byteGlyphNames(QStringLiteral("No Such Family 7"), false, false);
    // isEmpty accepts null and zero-length names alike.
    QVERIFY(std::all_of(names.begin(), names.end(), [](const QByteArray &name) { return name.isEmpty(); }));
}

// Font database calls need a running QGuiApplication, which this main creates before the tests
// run.
QTEST_MAIN(tst_GlyphNames)
#include "tst_glyphnames.moc"
