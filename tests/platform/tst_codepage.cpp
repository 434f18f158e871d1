/*
 * Checks the byte-to-Unicode tables, the choice of code page from locale and environment, and the
 * text conversions built on both. Expected table values are written out by hand, with glibc's
 * iconv as a second witness for bytes it knows. The current code page is shared process-wide
 * state: a test sets it or the locale variables first, then calls the conversions, which take no
 * code page of their own. Tests therefore depend on init() and cleanup(), which run around every
 * data row, to put back the environment and drop the page that was set.
 */
#include "platform/codepage.h"

#include <QSet>
#include <QTest>

#include <iconv.h>

#include <initializer_list>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Adding a page here extends the completeness, glibc and round-trip tests at once, since all three
// take their rows from this list. The rows of byteToUnicode are written by hand and have to be
// extended separately.
const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
// Every variable a test changes has to be listed here, or its test value leaks into the tests that
// follow. LC_MESSAGES is in the list because codePageFromEnvironment writes it, although it must
// not affect the result.
const char *const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG", "LC_MESSAGES"};

// What glibc makes of one byte on its own, when it knows the byte at all.
std::optional<char16_t> glibcChar(int codePage, unsigned char byte)
{
    // iconv_open takes the target first and the source second. Naming the byte order in UTF-16LE
    // keeps a byte order mark out of the output, which would otherwise be counted as a second
    // character.
    iconv_t cd = iconv_open("UTF-16LE", QByteArray("CP" + QByteArray::number(codePage)).constData());
    // A missing converter looks just like an unknown byte to the caller, which tells the two apart
    // by counting the known bytes.
    if (cd == iconv_t(-1)) return std::nullopt;
    char in = char(byte);
    char *inPtr = &in;
    size_t inLeft = 1;
    // Room for four units, 8 bytes. The byte counts as known only if 6 bytes are left at the end,
    // that is, if exactly one unit was written.
    char16_t out[4] = {};
    char *outPtr = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    // The flush matters: glibc's CP1255 and CP1258 hold a letter back for a combining mark.
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)
        && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 2;
    // The descriptor is closed whether or not the conversion succeeded; that is why the result is
    // kept in ok rather than returned at once.
    iconv_close(cd);
    return ok ? std::optional<char16_t>(out[0]) : std::nullopt;
}

} // namespace

class tst_CodePage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just once per test function.
    void init();
    void cleanup();

    // Qt Test pairs slots by name: the one ending in _data fills a table, then its partner runs
    // once for each row.
    void byteToUnicode_data();
    void byteToUnicode();
    void tableIsComplete_data();
    void tableIsComplete();
    void agreesWithGlibcWhereGlibcKnowsTheByte_data();
    void agreesWithGlibcWhereGlibcKnowsTheByte();
    void unknownCodePageReadsAs1252();

    void codePageForLocale_data();
    void codePageForLocale();
    void codePageFromEnvironment_data();
    void codePageFromEnvironment();
    void environmentIsReadOnce();

    void everyByteSurvivesARoundTrip_data();
    void everyByteSurvivesARoundTrip();
    void toAnsi_data();
    void toAnsi();
    void ansiCharFollowsTheCodePage();
    void chosenCodePageOverridesTheSystems();
    void undefinedBytes_data();
    void undefinedBytes();

private:
    // An empty optional means the variable was not set, which differs from set to an empty value.
    // The names point into kLocaleVariables, so they outlive the list.
    QList<std::pair<const char *, std::optional<QByteArray>>> m_savedEnvironment;
};

void tst_CodePage::init()
{
    // One test object serves all rows, so without this the list would grow by four entries each
    // time.
    m_savedEnvironment.clear();
    for (const char *name : kLocaleVariables) {
        // qgetenv() alone gives an empty array both for an unset variable and for an empty one,
        // hence the separate question.
        m_savedEnvironment.append({name,
            qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
    }
}

void tst_CodePage::cleanup()
{
    for (const auto &[name, value] : std::as_const(m_savedEnvironment)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Comes after the variables are restored, so that a page worked out from here on reflects the
    // real environment. Zero drops the page a test forced, and with it any page chosen through
    // chooseCodePage().
    platform::setAnsiCodePageForTesting(0);
}

void tst_CodePage::byteToUnicode_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    // Bytes a code page leaves undefined show as the control character of the same value.
    const auto undefined = [](int codePage, std::initializer_list<int> bytes) {
        for (int byte : bytes)
            QTest::addRow("cp%d undefined 0x%02X is U+%04X", codePage, byte, byte)
                << codePage << byte << byte;
    };
    // Holes outside C1 get Windows' private-use (or, for 0xCA of 1255, its own) characters.
    const auto special = [](int codePage, std::initializer_list<std::pair<int, int>> bytes) {
        for (auto [byte, unicode] : bytes)
            QTest::addRow("cp%d hole 0x%02X is U+%04X", codePage, byte, unicode)
                << codePage << byte << unicode;
    };
    // Ordinary characters as fixed points: 0x41 for the ASCII half, 0x80 for the start of the
    // upper half and, where it is no hole, 0xFF for the end.
    const auto plain = [](int codePage, std::initializer_list<std::pair<int, int>> bytes) {
        for (auto [byte, unicode] : bytes)
            QTest::addRow("cp%d byte 0x%02X is U+%04X", codePage, byte, unicode)
                << codePage << byte << unicode;
    };

    // What this list omits between 0x80 and 0x9F, namely 0x80, 0x85 and 0x91 to 0x97, has a proper
    // character in 874.
    undefined(874,
        {0x81, 0x82, 0x83, 0x84, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x99,
            0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F});
    // The private-use values run on without a gap across the two groups of bytes: 0xDE ends at
    // U+F8C4 and 0xFC continues with U+F8C5.
    special(874,
        {{0xDB, 0xF8C1}, {0xDC, 0xF8C2}, {0xDD, 0xF8C3}, {0xDE, 0xF8C4}, {0xFC, 0xF8C5}, {0xFD, 0xF8C6},
            {0xFE, 0xF8C7}, {0xFF, 0xF8C8}});
    plain(874, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xA1, 0x0E01}});

    undefined(1250, {0x81, 0x83, 0x88, 0x90, 0x98});
    plain(1250, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x02D9}});

    undefined(1251, {0x98});
    plain(1251, {{0x41, 0x0041}, {0x80, 0x0402}, {0xFF, 0x044F}});

    undefined(1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D});
    plain(1252, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x00FF}});

    undefined(1253, {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F});
    special(1253, {{0xAA, 0xF8F9}, {0xD2, 0xF8FA}, {0xFF, 0xF8FB}});
    plain(1253, {{0x41, 0x0041}, {0x80, 0x20AC}});

    undefined(1254, {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E});
    plain(1254, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x00FF}});

    undefined(1255, {0x81, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F});
    // 0xCA is the exception with a Hebrew point. The rest count up from U+F88D in byte order,
    // skipping 0xFD and 0xFE, which are defined: 0xFC gives U+F895 and 0xFF gives U+F896.
    special(1255,
        {{0xCA, 0x05BA}, {0xD9, 0xF88D}, {0xDA, 0xF88E}, {0xDB, 0xF88F}, {0xDC, 0xF890}, {0xDD, 0xF891},
            {0xDE, 0xF892}, {0xDF, 0xF893}, {0xFB, 0xF894}, {0xFC, 0xF895}, {0xFF, 0xF896}});
    plain(1255, {{0x41, 0x0041}, {0x80, 0x20AC}});

    // No undefined or special rows here, because 1256 assigns a character to all 256 bytes.
    plain(1256, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x06D2}});

    undefined(1257, {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F});
    // These values follow directly on the last one of 1253, U+F8FB, so the two pages share no
    // private-use character.
    special(1257, {{0xA1, 0xF8FC}, {0xA5, 0xF8FD}});
    plain(1257, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x02D9}});

    undefined(1258, {0x81, 0x8A, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9D, 0x9E});
    plain(1258, {{0x41, 0x0041}, {0x80, 0x20AC}, {0xFF, 0x00FF}});
}

void tst_CodePage::byteToUnicode()
{
    QFETCH(int, codePage);
    QFETCH(int, byte);
    QFETCH(int, unicode);

    // The index is not range-checked, so rows must keep byte within 0 to 255. The cast matches the
    // int column and makes a failure print numbers.
    QCOMPARE(int(platform::codePageTable(codePage)[byte]), unicode);
}

void tst_CodePage::tableIsComplete_data()
{
    QTest::addColumn<int>("codePage");
    for (int codePage : kCodePages)
        QTest::addRow("cp%d", codePage) << codePage;
}

void tst_CodePage::tableIsComplete()
{
    QFETCH(int, codePage);

    const std::array<char16_t, 256> &table = platform::codePageTable(codePage);
    // The ASCII half must map to itself in every page; only the upper 128 entries may differ.
    for (int byte = 0; byte < 0x80; ++byte)
        QCOMPARE(int(table[byte]), byte);
    // No two bytes may share a character, or the way back from Unicode to a byte would be
    // ambiguous. This also finds a forgotten entry: left at zero, it would coincide with byte 0x00
    // and leave at most 255 distinct values.
    const QSet<char16_t> distinct(table.begin(), table.end());
    QCOMPARE(distinct.size(), 256);
}

void tst_CodePage::agreesWithGlibcWhereGlibcKnowsTheByte_data()
{
    tableIsComplete_data();
}

void tst_CodePage::agreesWithGlibcWhereGlibcKnowsTheByte()
{
    QFETCH(int, codePage);

    const std::array<char16_t, 256> &table = platform::codePageTable(codePage);
    int known = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // Bytes glibc rejects are passed over, not counted as disagreement; the holes have their
        // own expectations in byteToUnicode.
        if (const std::optional<char16_t> glibc = glibcChar(codePage, uchar(byte))) {
            ++known;
            QVERIFY2(table[byte] == *glibc,
                qPrintable(u"byte 0x%1: U+%2, glibc says U+%3"_s.arg(byte, 2, 16)
                               .arg(int(table[byte]), 4, 16, QLatin1Char('0'))
                               .arg(int(*glibc), 4, 16, QLatin1Char('0'))));
        }
    }
    // Without this, a system lacking the converter would report a pass although nothing had been
    // compared.
    if (known == 0) QSKIP("glibc has no converter for this code page here");
}

void tst_CodePage::unknownCodePageReadsAs1252()
{
    // 437 serves as a page number without a table of its own. The arrays are compared by content,
    // so it does not matter whether the fallback returns the same object or an equal one.
    QCOMPARE(platform::codePageTable(437), platform::codePageTable(1252));
}

void tst_CodePage::codePageForLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("codePage");

    QTest::newRow("Thai") << "th_TH.UTF-8"_ba << 874;
    QTest::newRow("Czech") << "cs_CZ.UTF-8"_ba << 1250;
    QTest::newRow("Polish without territory") << "pl"_ba << 1250;
    // The modifier after @ overrides the language's default script, and it has to be found both
    // directly after the territory and behind a code set.
    QTest::newRow("Serbian in Latin letters") << "sr_RS@latin"_ba << 1250;
    QTest::newRow("Serbian in Latin letters with a code set") << "sr_RS.UTF-8@latin"_ba << 1250;
    QTest::newRow("Serbian defaults to Cyrillic") << "sr_RS.UTF-8"_ba << 1251;
    QTest::newRow("Russian") << "ru_RU.UTF-8"_ba << 1251;
    // The code set in the locale name has no say: the language alone leads to 1251 here.
    QTest::newRow("Russian in KOI8-R is still 1251") << "ru_RU.KOI8-R"_ba << 1251;
    QTest::newRow("Ukrainian") << "uk_UA.UTF-8"_ba << 1251;
    // The reverse of Serbian: for Uzbek and Azerbaijani the default is Latin, 1254, and @cyrillic
    // switches to 1251.
    QTest::newRow("Uzbek in Cyrillic") << "uz_UZ.UTF-8@cyrillic"_ba << 1251;
    QTest::newRow("Uzbek defaults to Latin") << "uz_UZ.UTF-8"_ba << 1254;
    QTest::newRow("Azerbaijani in Cyrillic") << "az_AZ@cyrillic"_ba << 1251;
    QTest::newRow("Azerbaijani defaults to Latin") << "az_AZ.UTF-8"_ba << 1254;
    QTest::newRow("Greek") << "el_GR.UTF-8"_ba << 1253;
    QTest::newRow("Turkish") << "tr_TR.UTF-8"_ba << 1254;
    QTest::newRow("Hebrew") << "he_IL.UTF-8"_ba << 1255;
    QTest::newRow("Hebrew by its old code") << "iw_IL"_ba << 1255;
    QTest::newRow("Arabic") << "ar_EG.UTF-8"_ba << 1256;
    QTest::newRow("Persian") << "fa_IR"_ba << 1256;
    QTest::newRow("Lithuanian") << "lt_LT.UTF-8"_ba << 1257;
    QTest::newRow("Vietnamese") << "vi_VN"_ba << 1258;
    QTest::newRow("English") << "en_US.UTF-8"_ba << 1252;
    QTest::newRow("German with the euro modifier") << "de_DE@euro"_ba << 1252;
    // From here on the rows exercise the fallback: languages without a page in the list, the C and
    // POSIX locales and an empty name all end at 1252.
    QTest::newRow("Japanese has no single-byte code page") << "ja_JP.UTF-8"_ba << 1252;
    QTest::newRow("C") << "C"_ba << 1252;
    QTest::newRow("C with UTF-8") << "C.UTF-8"_ba << 1252;
    QTest::newRow("POSIX") << "POSIX"_ba << 1252;
    QTest::newRow("empty") << QByteArray() << 1252;
}

void tst_CodePage::codePageForLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(int, codePage);

    QCOMPARE(platform::codePageForLocale(locale), codePage);
}

void tst_CodePage::codePageFromEnvironment_data()
{
    // The first three columns stand in order of precedence. In rows where several variables are
    // set, they lead to different pages, so reading the wrong one shows up as a wrong number.
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCtype");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<int>("codePage");

    QTest::newRow("LANG alone") << ""_ba
                                << ""_ba
                                << "ru_RU.UTF-8"_ba
                                << ""_ba << 1251;
    QTest::newRow("LC_ALL over LANG") << "ru_RU.UTF-8"_ba
                                      << ""_ba
                                      << "de_DE.UTF-8"_ba
                                      << ""_ba << 1251;
    QTest::newRow("LC_CTYPE over LANG") << ""_ba
                                        << "pl_PL.UTF-8"_ba
                                        << "en_US.UTF-8"_ba
                                        << ""_ba << 1250;
    QTest::newRow("LC_ALL over LC_CTYPE") << "el_GR.UTF-8"_ba
                                          << "pl_PL.UTF-8"_ba
                                          << ""_ba
                                          << ""_ba << 1253;
    QTest::newRow("LC_MESSAGES plays no part") << ""_ba
                                               << ""_ba
                                               << "de_DE.UTF-8"_ba
                                               << "ru_RU.UTF-8"_ba << 1252;
    QTest::newRow("Serbian Latin from LANG") << ""_ba
                                             << ""_ba
                                             << "sr_RS@latin"_ba
                                             << ""_ba << 1250;
    // A C locale in LC_ALL is an answer in itself, 1252; the search must not go on to LANG, which
    // would give 1251.
    QTest::newRow("C.UTF-8 over a Russian LANG") << "C.UTF-8"_ba
                                                 << ""_ba
                                                 << "ru_RU.UTF-8"_ba
                                                 << ""_ba << 1252;
    QTest::newRow("nothing set") << ""_ba
                                 << ""_ba
                                 << ""_ba
                                 << ""_ba << 1252;
}

void tst_CodePage::codePageFromEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCtype);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, lcMessages);
    QFETCH(int, codePage);

    // Set but empty counts as not set.
    qputenv("LC_ALL", lcAll);
    qputenv("LC_CTYPE", lcCtype);
    qputenv("LANG", lang);
    qputenv("LC_MESSAGES", lcMessages);
    // Has to follow the four writes: the page is worked out once and then kept, so one held from
    // earlier would hide the new values.
    platform::setAnsiCodePageForTesting(0);

    QCOMPARE(platform::ansiCodePage(), codePage);
}

void tst_CodePage::environmentIsReadOnce()
{
    // Both outrank LANG, so a value inherited from the developer's shell would decide the result
    // instead.
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "ru_RU.UTF-8");
    platform::setAnsiCodePageForTesting(0);
    QCOMPARE(platform::ansiCodePage(), 1251);

    // Greek would give 1253, but the page already worked out stays at 1251 until it is reset.
    qputenv("LANG", "el_GR.UTF-8");
    QCOMPARE(platform::ansiCodePage(), 1251);

    platform::setAnsiCodePageForTesting(1257);
    QCOMPARE(platform::ansiCodePage(), 1257);
    // Returning to zero reads the environment again, and now the Greek LANG set above takes
    // effect, giving 1253.
    platform::setAnsiCodePageForTesting(0);
    QCOMPARE(platform::ansiCodePage(), 1253);
}

void tst_CodePage::everyByteSurvivesARoundTrip_data()
{
    tableIsComplete_data();
}

void tst_CodePage::everyByteSurvivesARoundTrip()
{
    QFETCH(int, codePage);
    platform::setAnsiCodePageForTesting(codePage);

    QByteArray all;
    // The zero byte comes first, so a conversion that stopped at a terminator would return nothing
    // and fail the size check.
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    const QString text = platform::fromAnsi(all);

    QCOMPARE(text.size(), 256);
    QCOMPARE(platform::toAnsi(text), all);
    QCOMPARE(platform::ansiFiltered(text), text);
}

void tst_CodePage::toAnsi_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // What is left of the text after a trip through the code page. Both fromAnsi(bytes) and
    // ansiFiltered(text) have to produce it, which ties the three functions together.
    QTest::addColumn<QString>("filtered");

    QTest::newRow("Cyrillic under 1251")
        << 1251 << u"Просто текст"_s << "\xCF\xF0\xEE\xF1\xF2\xEE \xF2\xE5\xEA\xF1\xF2"_ba
        << u"Просто текст"_s;
    QTest::newRow("Cyrillic under 1252 becomes question marks")
        << 1252 << u"Просто текст"_s << "?????? ?????"_ba << u"?????? ?????"_s;
    QTest::newRow("Greek under 1253") << 1253 << u"Ωμέγα"_s << "\xD9\xEC\xDD\xE3\xE1"_ba << u"Ωμέγα"_s;
    QTest::newRow("the euro sign under 1252") << 1252 << u"5 €"_s << "5 \x80"_ba << u"5 €"_s;
    QTest::newRow("line breaks and tabs stay themselves")
        << 1252 << u"a\r\nb\tc"_s << "a\r\nb\tc"_ba << u"a\r\nb\tc"_s;
    // The length is given explicitly because a QByteArray made from a plain C string would end
    // before the zero.
    QTest::newRow("a zero stays a zero")
        << 1252 << QString(QChar(0)) << QByteArray(1, '\0') << QString(QChar(0));
    QTest::newRow("no best fit: A with macron is a question mark") << 1252 << u"Ā"_s << "?"_ba << u"?"_s;
    QTest::newRow("no best fit: fullwidth A is a question mark") << 1252 << u"Ａ"_s << "?"_ba << u"?"_s;
    QTest::newRow("a character beyond the BMP is one question mark")
        << 1252 << u"x\U0001F600y"_s << "x?y"_ba << u"x?y"_s;
    QTest::newRow("a lone surrogate is a question mark")
        << 1252 << QString(QChar(0xD800)) << "?"_ba << u"?"_s;
    QTest::newRow("an undefined byte's control character comes back")
        << 1252 << QString(QChar(0x81)) << "\x81"_ba << QString(QChar(0x81));
    QTest::newRow("a private-use character comes back")
        << 1253 << QString(QChar(0xF8F9)) << "\xAA"_ba << QString(QChar(0xF8F9));
    // The same character as in the row before, where 1253 has it at 0xAA. 1252 has no such entry,
    // so private-use characters are not let through wholesale.
    QTest::newRow("a private-use character another code page lacks")
        << 1252 << QString(QChar(0xF8F9)) << "?"_ba << u"?"_s;
}

void tst_CodePage::toAnsi()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filtered);
    platform::setAnsiCodePageForTesting(codePage);

    QCOMPARE(platform::toAnsi(text), bytes);
    QCOMPARE(platform::fromAnsi(bytes), filtered);
    QCOMPARE(platform::ansiFiltered(text), filtered);
}

void tst_CodePage::ansiCharFollowsTheCodePage()
{
    // One byte read under two pages in turn: 0xC0 is a Cyrillic letter in 1251 and a Latin one in
    // 1252, so nothing may be remembered across the switch.
    platform::setAnsiCodePageForTesting(1251);
    QCOMPARE(platform::ansiChar(0xC0), QChar(0x0410));
    platform::setAnsiCodePageForTesting(1252);
    QCOMPARE(platform::ansiChar(0xC0), QChar(0x00C0));
    platform::setAnsiCodePageForTesting(1255);
    QCOMPARE(platform::ansiChar(0xE0), QChar(0x05D0));
}

void tst_CodePage::chosenCodePageOverridesTheSystems()
{
    // Sets the system's page to 1252 so that the choice of 1251 can be told apart from it.
    // Conversions must follow the choice while systemCodePage() keeps its value.
    platform::setAnsiCodePageForTesting(1252);
    platform::chooseCodePage(1251);
    QCOMPARE(platform::ansiCodePage(), 1251);
    QCOMPARE(platform::systemCodePage(), 1252);
    QCOMPARE(platform::toAnsi(QStringLiteral("\u0416")), QByteArray("\xC6"));
    QCOMPARE(platform::fromAnsi("\xC0"), QStringLiteral("\u0410"));
    // 1251 contains U+0416 but not U+00E9, so only the latter is listed.
    QCOMPARE(platform::charactersNotInCodePage(QStringLiteral("\u0416\u00E9")),
        QStringList {QStringLiteral("\u00E9")});
    // Zero withdraws the choice, and the system's 1252 shows through again.
    platform::chooseCodePage(0);
    QCOMPARE(platform::ansiCodePage(), 1252);
    // A test's system page starts without a choice.
    platform::chooseCodePage(1253);
    // If the choice of 1253 survived this call, the result would be 1253 instead of 1250.
    // cleanup() relies on the same effect, as it never calls chooseCodePage() itself.
    platform::setAnsiCodePageForTesting(1250);
    QCOMPARE(platform::ansiCodePage(), 1250);
}

void tst_CodePage::undefinedBytes_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("undefined");
    QTest::newRow("1252: 81 is a hole") << 1252 << 0x81 << true;
    QTest::newRow("1252: 80 is the euro sign") << 1252 << 0x80 << false;
    QTest::newRow("1252: A0 is the no-break space") << 1252 << 0xA0 << false;
    QTest::newRow("1251: 98 is a hole") << 1251 << 0x98 << true;
    QTest::newRow("1251: 88 is the euro sign") << 1251 << 0x88 << false;
    // The table does hold a character for this byte, U+F8C1, so a hole cannot be recognised merely
    // by a control character in the table.
    QTest::newRow("874: DB is a hole Windows fills with a private-use character") << 874 << 0xDB << true;
    QTest::newRow("874: E0 is Thai sara e") << 874 << 0xE0 << false;
    QTest::newRow("1253: AA is a hole") << 1253 << 0xAA << true;
    QTest::newRow("ASCII is always defined") << 1252 << 0x41 << false;
}

void tst_CodePage::undefinedBytes()
{
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(bool, undefined);
    // The page is passed in, so this test needs no current code page to be set.
    QCOMPARE(platform::isUndefinedByte(codePage, uchar(code)), undefined);
}

// No application object is created; nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(tst_CodePage)
#include "tst_codepage.moc"
