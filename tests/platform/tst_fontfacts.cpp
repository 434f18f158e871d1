// What the font files say of a family's faces, checked against fontconfig's own listing and the
// fonts' own tables as Qt reads them.
#include "platform/codepage.h"
#include "platform/fontfacts.h"
#include "tests/support/fixture.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QtTest>

// The slots share no state: each asks the platform code for its faces afresh, so one can run alone
// or in another order. Between them they need DejaVu Sans, Liberation Serif and C059 installed.
class tst_FontFacts : public QObject
{
    Q_OBJECT

private slots:
    void facesOfAFamilyAreItsFiles();
    void dejaVuSansSaysWhatItIs();
    void coverageMatchesTheCharacterMap();
    void formatsOfPostScriptFaces_data();
    void formatsOfPostScriptFaces();
    void defaultIsTheGeneralFontsFace();
    void coverageTexts_data();
    void coverageTexts();
    void unreadableFileGivesItsPathOnly();
};

void tst_FontFacts::facesOfAFamilyAreItsFiles()
{
    const QList<platform::FaceFacts> faces = platform::familyFaceFacts(QStringLiteral("DejaVu Sans"));
    QSet<QString> paths;
    for (const platform::FaceFacts &face : faces) {
        QVERIFY2(face.readable, qPrintable(face.path));
        QVERIFY(QFileInfo::exists(face.path));
        paths << face.path;
    }
    // The set drops a repeated path and the list does not, so equal sizes show that no file was
    // reported twice.
    QCOMPARE(paths.size(), faces.size());
    const QStringList listed = testsupport::listedFontFiles(QStringLiteral("DejaVu Sans"));
    // Compared as sets, because the order of the two listings is not what is tested here.
    QCOMPARE(paths, QSet<QString>(listed.begin(), listed.end()));
    // The regular face first.
    QCOMPARE(QFileInfo(faces.constFirst().path).fileName(), QStringLiteral("DejaVuSans.ttf"));
    // The style is the font's own word for it: DejaVu calls its regular weight Book.
    QCOMPARE(faces.constFirst().style, QStringLiteral("Book"));
}

void tst_FontFacts::dejaVuSansSaysWhatItIs()
{
    // A copy, not a reference: the list is a temporary and is gone at the end of this statement.
    // Taking the first face relies on the regular one leading, which facesOfAFamilyAreItsFiles
    // checks.
    const platform::FaceFacts book = platform::familyFaceFacts(QStringLiteral("DejaVu Sans")).constFirst();
    QCOMPARE(book.family, QStringLiteral("DejaVu Sans"));
    QCOMPARE(book.format, QStringLiteral("TrueType"));
    // Just the start is fixed, so that another 2.x release of the font passes too.
    QVERIFY2(book.version.startsWith(QLatin1String("Version 2.")), qPrintable(book.version));
    QVERIFY2(book.copyright.contains(QLatin1String("Bitstream")), qPrintable(book.copyright));
    QVERIFY2(book.licence.startsWith(
                 QLatin1String("Fonts are (c) Bitstream (see below). DejaVu changes are in public domain.")),
        qPrintable(book.licence));
    QCOMPARE(book.licenceUrl, QStringLiteral("http://dejavu.sourceforge.net/wiki/index.php/License"));
    QVERIFY(!book.vendor.isEmpty());
    QVERIFY(book.unicodeMap);
    QCOMPARE(book.glyphs, testsupport::maxpGlyphCount(book.path));
    // Entry 3 is the one for 1252. The text begins with the code page's number, so a change in the
    // order of kCodePageNames shows up here.
    QCOMPARE(platform::coverageText(book.coverage.at(3)), QStringLiteral("1252: all 218 characters"));
}

void tst_FontFacts::coverageMatchesTheCharacterMap()
{
    for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")}) {
        for (const platform::FaceFacts &face : platform::familyFaceFacts(family)) {
            QVERIFY(QRawFont(face.path, 12).isValid());
            QCOMPARE(face.coverage.size(), qsizetype(platform::kCodePageNames.size()));
            for (qsizetype i = 0; i < face.coverage.size(); ++i) {
                // The entries must stand in the order of kCodePageNames, since other tests here
                // pick one by its index.
                QCOMPARE(face.coverage.at(i).codePage, platform::kCodePageNames.at(i).number);
                QCOMPARE(platform::coverageText(face.coverage.at(i)),
                    testsupport::coverageFromCharacterMap(face.path, face.coverage.at(i).codePage));
            }
        }
    }
}

// Both rows read the same family; the suffix picks which of its files a row looks at.
void tst_FontFacts::formatsOfPostScriptFaces_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("format");
    QTest::newRow("OpenType with PostScript outlines") << ".otf"
                                                       << "OpenType CFF";
    QTest::newRow("Type 1") << ".t1"
                            << "Type 1";
}

// The URW fonts come as OpenType and as Type 1; the Type 1 faces have no name table, and say their
// version and copyright in their font info.
void tst_FontFacts::formatsOfPostScriptFaces()
{
    QFETCH(QString, suffix);
    QFETCH(QString, format);
    int seen = 0;
    for (const platform::FaceFacts &face : platform::familyFaceFacts(QStringLiteral("C059"))) {
        if (!face.path.endsWith(suffix)) continue;
        ++seen;
        QCOMPARE(face.format, format);
        QVERIFY2(!face.version.isEmpty(), qPrintable(face.path));
        QVERIFY2(face.copyright.contains(QLatin1String("URW")), qPrintable(face.copyright));
        QVERIFY(face.unicodeMap);
        QCOMPARE(platform::coverageText(face.coverage.at(3)), QStringLiteral("1252: all 218 characters"));
    }
    // Without the count, a family with no file of this suffix would pass with nothing checked.
    QCOMPARE(seen, 4);
}

void tst_FontFacts::defaultIsTheGeneralFontsFace()
{
    const QList<platform::FaceFacts> faces = platform::familyFaceFacts(QStringLiteral("default"));
    // One face, where a family's own name gives all its files: "default" stands for the single
    // face the general font is drawn with.
    QCOMPARE(faces.size(), 1);
    QCOMPARE(faces.constFirst().family, QFontInfo(QGuiApplication::font()).family());
    QVERIFY(testsupport::listedFontFiles(faces.constFirst().family).contains(faces.constFirst().path));
}

void tst_FontFacts::coverageTexts_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1252 << 218 << 0 << "1252: all 218 characters";
    // The wording turns on whether anything is missing: 0 gives "all", 66 of 222 gives the count,
    // and a page with nothing covered is no special case, as 182 of 182 shows.
    QTest::newRow("in part") << 1251 << 222 << 66 << "1251: 66 of 222 missing";
    QTest::newRow("none") << 874 << 182 << 182 << "874: 182 of 182 missing";
}

void tst_FontFacts::coverageTexts()
{
    QFETCH(int, codePage);
    QFETCH(int, characters);
    QFETCH(int, missing);
    QFETCH(QString, text);
    QCOMPARE(platform::coverageText({codePage, characters, missing}), text);
}

void tst_FontFacts::unreadableFileGivesItsPathOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not-a-font.ttf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a font");
    // Closed first, so that the text is in the file when readFaceFacts opens it by its path.
    file.close();
    const platform::FaceFacts facts = platform::readFaceFacts(path, 0);
    QVERIFY(!facts.readable);
    QCOMPARE(facts.path, path);
    // The facts stay empty, while the path is still filled in, so a caller can name the file that
    // failed.
    QVERIFY(facts.format.isEmpty() && facts.coverage.isEmpty());
}

TYPOSCOPE_TEST_MAIN(tst_FontFacts)
#include "tst_fontfacts.moc"
