/*
 * Tests what IniProfile reads, writes and saves, byte for byte on disk, together with the free
 * functions that parse integers and convert hex text. init() gives a test a fresh temporary folder
 * and a fixed ANSI code page, and cleanup() removes the folder again. A typical test puts raw
 * bytes at settingsPath(), goes through IniProfile and compares the raw bytes or the value that
 * comes back. Tests of refused or failing writes run the write in a forked child without root
 * rights; the parent then judges the exit code and what is left on disk.
 */
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/iniprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniProfile;

namespace {

// Serves as user id and as group id, so files handed over with chown belong to the child once
// runWriteInChild() has switched to the same numbers.
constexpr uid_t kNobody = 65534;

// Exit codes of a write run in a child process.
enum WriteOutcome { ThrewExpectedError = 0, Wrote = 1, ThrewOtherError = 2, CouldNotPrepare = 3 };

// Root ignores permission bits, so when the tests run as root the write runs in a child that has
// become 'nobody'; a file size limit stands in for a full disk. The child reports by exit code.
int runWriteInChild(const std::function<void()> &write, const QString &expectedMessage, rlim_t fileSizeLimit)
{
    // The child works on a copy of the memory, so references captured by the write stay valid in
    // it. What it changes in memory is lost to the parent; files and the exit code are the way
    // back.
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Real, effective and saved ids are set together so that root rights cannot be
        // taken back. A run that does not start as root skips this, since permission bits already
        // apply to it.
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0
                || setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(CouldNotPrepare);
        // A limit of 0 stands for no limit here. Growing a file past RLIMIT_FSIZE raises SIGXFSZ,
        // which by default ends the process; with the signal ignored, the write call fails with an
        // error instead, and the code under test has to deal with it.
        if (fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit {fileSizeLimit, fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(CouldNotPrepare);
        }
        // The child leaves through _exit() on these paths. Returning or calling exit() would let
        // it carry on with the parent's test run, flush copied output buffers a second time or
        // remove the temporary folder the parent still needs.
        try {
            write();
        } catch (const platform::Error &error) {
            _exit(error.message() == expectedMessage ? ThrewExpectedError : ThrewOtherError);
        }
        _exit(Wrote);
    }
    // -1 covers a failed fork, a failed wait and a child ended by a signal. It equals no
    // WriteOutcome, so a caller that compares with the outcome it expects fails in these cases
    // too.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// One value written and saved, as a close does.
void saveValue(const QString &path, const QString &section, const QString &key, const QString &value)
{
    // Nothing is caught here: an error from loading, writing or saving reaches the caller, which
    // is what runWriteInChild() turns into an exit code.
    IniProfile profile(path);
    profile.writeString(section, key, value);
    profile.save();
}

// Hidden and system entries are listed so that a temporary file left behind shows up even under a
// dot name. Sorting by name gives a fixed order, so two lists can be compared directly.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test calls the private slots by way of the meta-object. A slot ending in _data is no test of
// its own but fills the table for the slot it is named after. init() and cleanup() run around each
// row of such a table, not just around each function, so no row sees the file of another.
class tst_IniProfile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void integerRule_data();
    void integerRule();
    void integersInFile_data();
    void integersInFile();
    void booleans_data();
    void booleans();
    void hexDecoding_data();
    void hexDecoding();
    void hexEncoding_data();
    void hexEncoding();

    void readsValues_data();
    void readsValues();
    void readsValuesWhole();
    void readingNeverCreatesTheFile();
    void readsAndWritesInTheAnsiCodePage();

    void placesWrites_data();
    void placesWrites();
    void newFileHoldsSectionsInWriteOrder();
    void keepsOtherLinesByteForByte();
    void quotesValuesReadingWouldChange_data();
    void quotesValuesReadingWouldChange();

    void refusesTextTheLayoutCannotHold_data();
    void refusesTextTheLayoutCannotHold();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writesInPlaceOrInNewPrivateFolders();
    void unreadableFileIsNotReplaced();
    void replacesTheFileAsAWhole();
    void keepsPermissions();
    void writesThroughASymbolicLink();

private:
    // Gives the path without creating the file, so a test can start with no file there. It may be
    // called between init() and cleanup() only, as m_dir is null outside them.
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("typoscope.ini")); }
    // Replaces the whole file with these bytes.
    void writeFile(const QByteArray &bytes) const;
    QByteArray readFile() const;

    // Held by pointer so that init() can make a new folder for each run; destroying the object
    // deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_IniProfile::init()
{
    // A fixed code page keeps the expected bytes independent of the machine the tests run on. A
    // test that needs another one sets it after this.
    platform::setAnsiCodePageForTesting(1252);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_IniProfile::cleanup()
{
    // Removing the folder needs write permission in it and its subfolders, which is why tests that
    // make a subfolder read-only set its mode back before their first check.
    m_dir.reset();
    platform::setAnsiCodePageForTesting(0);
}

void tst_IniProfile::writeFile(const QByteArray &bytes) const
{
    QFile file(settingsPath());
    // Opened without the Text flag, so CR and LF reach the disk exactly as given. The file closes
    // when the helper returns, and the bytes are then on disk for the IniProfile a test creates
    // next.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray tst_IniProfile::readFile() const
{
    QFile file(settingsPath());
    // A missing file and an empty one give the same result here. A test that has to tell them
    // apart checks for existence itself.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// In rows that must not read, the value column is a filler that integerRule() does not look at.
// Hex and decimal follow different range rules: hex fills a 32-bit pattern, so $80000000 is
// accepted and negative, while decimal must fit the signed range, so 2147483648 is refused.
void tst_IniProfile::integerRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("value");

    QTest::newRow("0x introduces hex") << "0x10" << true << 16;
    QTest::newRow("0X introduces hex") << "0X1f" << true << 31;
    QTest::newRow("x introduces hex") << "x10" << true << 16;
    QTest::newRow("X introduces hex") << "X1F" << true << 31;
    QTest::newRow("dollar introduces hex") << "$10" << true << 16;
    QTest::newRow("eight F digits are the pattern of -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("top bit set reads negative") << "$80000000" << true << INT_MIN;
    // This is 2 to the power of 32, one more than 32 bits can hold.
    QTest::newRow("nine significant hex digits are too many") << "$100000000" << false << 0;
    // Nine digits, but just the last two are significant, so the value is 16. A limit on the plain
    // length of the text would refuse it.
    QTest::newRow("leading zeros of hex do not count") << "$000000010" << true << 16;
    QTest::newRow("many leading zeros of hex do not count") << "$00000000000000FFFFFFFF" << true << -1;
    QTest::newRow("minus before dollar negates") << "-$10" << true << -16;
    QTest::newRow("minus before 0x negates") << "-0x10" << true << -16;
    // The pattern stands for -1, and negating that gives 1.
    QTest::newRow("minus wraps the hex pattern") << "-$FFFFFFFF" << true << 1;
    // In 32 bits, 0 minus 0x80000000 is 0x80000000 again. Negating a signed int of this value
    // would overflow, so the wrap has to happen in unsigned or wider arithmetic.
    QTest::newRow("minus on the lowest pattern stays lowest") << "-$80000000" << true << INT_MIN;
    QTest::newRow("plus before hex") << "+x10" << true << 16;
    QTest::newRow("blanks before hex") << "  0x10" << true << 16;
    QTest::newRow("introducer without digits") << "$" << false << 0;
    QTest::newRow("0x without digits") << "0x" << false << 0;
    QTest::newRow("sign after the introducer") << "$-10" << false << 0;
    QTest::newRow("G is no hex digit") << "$1G" << false << 0;

    QTest::newRow("plain decimal") << "12" << true << 12;
    QTest::newRow("leading blanks skipped") << "  12" << true << 12;
    QTest::newRow("leading blank before minus") << " -12" << true << -12;
    QTest::newRow("plus sign") << "+12" << true << 12;
    QTest::newRow("leading zeros of decimal") << "0000000000012" << true << 12;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("largest value") << "2147483647" << true << INT_MAX;
    QTest::newRow("lowest value") << "-2147483648" << true << INT_MIN;
    QTest::newRow("one beyond the largest") << "2147483648" << false << 0;
    QTest::newRow("one beyond the lowest") << "-2147483649" << false << 0;
    // Guards the range check itself: a sum that is checked only after the last digit would have
    // overflowed even in 64 bits and could land on a value that looks valid.
    QTest::newRow("far beyond 64 bits") << "123456789012345678901234567890" << false << 0;

    QTest::newRow("letters after the digits") << "12abc" << false << 0;
    QTest::newRow("two signs") << "+-12" << false << 0;
    // The rule takes blanks before the number but not after it. A value in a file may still end in
    // blanks, because reading strips them before the rule is applied; integersInFile() covers
    // that.
    QTest::newRow("blank after the digits") << "12 " << false << 0;
    QTest::newRow("blank between sign and digits") << "- 12" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("empty value") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("lone sign") << "-" << false << 0;
    QTest::newRow("word") << "twelve" << false << 0;
    // Unicode classes these characters as decimal digits, so a check by QChar::isDigit() would let
    // them through. The rule counts '0' to '9' and nothing else.
    QTest::newRow("full-width digits are no digits") << QStringLiteral("\uFF11\uFF12") << false << 0;
    QTest::newRow("Arabic-Indic digits are no digits") << QStringLiteral("\u0661\u0662") << false << 0;
}

void tst_IniProfile::integerRule()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, value);

    const std::optional<int> result = platform::parseProfileInteger(text);
    // Compared before the value is touched, since dereferencing an empty optional is undefined.
    QCOMPARE(result.has_value(), reads);
    if (reads) QCOMPARE(*result, value);
}

// The default passed by integersInFile() is 13, which no row stores, so a result of 13 proves the
// fallback and 20 proves the value came from the file.
void tst_IniProfile::integersInFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("value");

    QTest::newRow("a value reads") << QByteArray("[Grid]\r\nSize=20\r\n") << 20;
    QTest::newRow("blanks around the value go before the rule")
        << QByteArray("[Grid]\r\nSize =  20 \t\r\n") << 20;
    // 0x14 is 20, so this row passes only if the quotes are gone before the text is parsed as hex.
    QTest::newRow("quotes around the value go before the rule")
        << QByteArray("[Grid]\r\nSize=\"0x14\"\r\n") << 20;
    QTest::newRow("no integer reads as the default") << QByteArray("[Grid]\r\nSize=20px\r\n") << 13;
    QTest::newRow("an empty value reads as the default") << QByteArray("[Grid]\r\nSize=\r\n") << 13;
    QTest::newRow("a missing key reads as the default") << QByteArray("[Grid]\r\nAutoFeet=1\r\n") << 13;
    // Size=20 does stand in the file, but under another section, and must not be picked up from
    // there.
    QTest::newRow("a missing section reads as the default") << QByteArray("[SampleT]\r\nSize=20\r\n") << 13;
}

void tst_IniProfile::integersInFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, value);

    writeFile(file);
    QCOMPARE(
        IniProfile(settingsPath()).readInteger(QStringLiteral("Grid"), QStringLiteral("Size"), 13), value);
}

// In the rows with a number the default is the opposite of the expected result, so a fallback
// cannot pass for a value that was read. In the rows with words the default is the opposite of
// what the word says: "true" with a default of false gives false, since booleans go by the integer
// rule.
void tst_IniProfile::booleans_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("value");

    QTest::newRow("1 is true") << QByteArray("Bold=1") << false << true;
    QTest::newRow("2 is true") << QByteArray("Bold=2") << false << true;
    QTest::newRow("-1 is true") << QByteArray("Bold=-1") << false << true;
    QTest::newRow("0 is false") << QByteArray("Bold=0") << true << false;
    QTest::newRow("hex zero is false") << QByteArray("Bold=0x0") << true << false;
    QTest::newRow("the word true reads as a false default") << QByteArray("Bold=true") << false << false;
    QTest::newRow("the word false reads as a true default") << QByteArray("Bold=false") << true << true;
    QTest::newRow("an empty value reads as the default") << QByteArray("Bold=") << true << true;
    QTest::newRow("a missing key reads as the default") << QByteArray("Italic=0") << true << true;
}

void tst_IniProfile::booleans()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, value);

    writeFile("[SampleT]\r\n" + line + "\r\n");
    QCOMPARE(
        IniProfile(settingsPath()).readBool(QStringLiteral("SampleT"), QStringLiteral("Bold"), defaultValue),
        value);
}

// Decoding goes pair by pair and keeps what it has when a pair fails. "414G42" gives 41, which is
// "A", then stops at "4G"; the good pair 42 behind it is not picked up again.
void tst_IniProfile::hexDecoding_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("upper-case digits") << "410D0A42" << QByteArray("A\r\nB");
    QTest::newRow("lower-case digits read the same") << "410d0a42" << QByteArray("A\r\nB");
    QTest::newRow("high bytes") << "FF80" << QByteArray("\xFF\x80");
    // The length is passed because a QByteArray built from a plain char pointer ends at the first
    // zero byte, which would make the expected value empty.
    QTest::newRow("a zero byte") << "004100" << QByteArray("\0A\0", 3);
    // The pairs 41 and 42 give "AB"; the single 4 that remains is dropped.
    QTest::newRow("odd length loses the last digit") << "41424" << QByteArray("AB");
    QTest::newRow("one lone digit gives nothing") << "4" << QByteArray();
    QTest::newRow("a bad first half stops decoding") << "41G2" << QByteArray("A");
    QTest::newRow("a bad second half stops decoding") << "414G42" << QByteArray("A");
    // Blanks are not skipped: after 41 the next pair is a blank and a 4, which ends decoding.
    QTest::newRow("a blank stops decoding") << "41 4242" << QByteArray("A");
    QTest::newRow("a bad first pair gives nothing") << "ZZ41" << QByteArray();
    QTest::newRow("full-width digits are no digits") << QStringLiteral("41\uFF14\uFF11") << QByteArray("A");
    QTest::newRow("empty value") << "" << QByteArray();
}

void tst_IniProfile::hexDecoding()
{
    QFETCH(QString, hex);
    QFETCH(QByteArray, bytes);

    QCOMPARE(platform::hexToBytes(hex), bytes);
}

void tst_IniProfile::hexEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");

    QTest::newRow("two lines") << QByteArray("A\r\nB") << "410D0A42";
    // Bytes with unequal halves show the order of the digits: with the halves swapped, the result
    // would be F00FBA.
    QTest::newRow("upper-case digits, high half first") << QByteArray("\x0F\xF0\xAB") << "0FF0AB";
    QTest::newRow("a zero byte") << QByteArray("\0", 1) << "00";
    QTest::newRow("empty text is an empty value") << QByteArray() << "";
}

void tst_IniProfile::hexEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);

    QCOMPARE(platform::bytesToHex(bytes), hex);
}

// The default "-" differs from an empty string, so the rows can tell a key that was not found from
// one that was found with an empty value.
void tst_IniProfile::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");

    // Every row looks up section "SampleT", key "Text"; "-" is the default.
    QTest::newRow("a plain value") << QByteArray("[SampleT]\r\nText=41\r\n") << "41";
    QTest::newRow("section and key match without case") << QByteArray("[SAMPLEt]\r\ntEXT=41\r\n") << "41";
    QTest::newRow("blanks around names") << QByteArray("  [ SampleT ]  \r\n\t Text \t=41\r\n") << "41";
    QTest::newRow("blanks around the value go") << QByteArray("[SampleT]\r\nText=  4 1 \t\r\n") << "4 1";
    // Blanks outside the quotes are stripped, but those inside are part of the value. This is what
    // lets a write keep outer blanks by adding quotes.
    QTest::newRow("double quotes around the value go")
        << QByteArray("[SampleT]\r\nText=\" 41 \"\r\n") << " 41 ";
    QTest::newRow("single quotes around the value go") << QByteArray("[SampleT]\r\nText='41'\r\n") << "41";
    // One quote goes from each end: ""41"" becomes "41", still in quotes, and is not stripped a
    // second time.
    QTest::newRow("only one pair of quotes goes")
        << QByteArray("[SampleT]\r\nText=\"\"41\"\"\r\n") << "\"41\"";
    QTest::newRow("unmatched quotes stay") << QByteArray("[SampleT]\r\nText=\"41'\r\n") << "\"41'";
    // The single character is both the first and the last of the value, so a check that merely
    // compares both ends would remove it. A pair needs at least two characters.
    QTest::newRow("a lone quote stays") << QByteArray("[SampleT]\r\nText=\"\r\n") << "\"";
    QTest::newRow("everything after the first equals sign")
        << QByteArray("[SampleT]\r\nText=a=b\r\n") << "a=b";
    QTest::newRow("an empty value is no default") << QByteArray("[SampleT]\r\nText=\r\n") << "";
    QTest::newRow("LF line breaks") << QByteArray("[A]\nx=1\n[SampleT]\nText=41\n") << "41";
    QTest::newRow("last line without a line break") << QByteArray("[SampleT]\r\nText=41") << "41";
    QTest::newRow("text after a section's bracket is no part of its name")
        << QByteArray("[SampleT] ; sample\r\nText=41\r\n") << "41";
    QTest::newRow("first of two equal keys wins")
        << QByteArray("[SampleT]\r\nText=41\r\ntext=42\r\n") << "41";
    QTest::newRow("first of two equal sections wins")
        << QByteArray("[SampleT]\r\nText=41\r\n[sampleT]\r\nText=42\r\n") << "41";
    QTest::newRow("a key of another section is not read")
        << QByteArray("[Grid]\r\nText=41\r\n[SampleT]\r\nSize=12\r\n") << "-";
    // Lines above the first header are in no section, so a search must not begin to match keys
    // before it has met the header.
    QTest::newRow("a key before every section belongs to none")
        << QByteArray("Text=41\r\n[SampleT]\r\n") << "-";
    QTest::newRow("a commented key is no key") << QByteArray("[SampleT]\r\n;Text=41\r\n") << "-";
    QTest::newRow("a line without equals sign is no key") << QByteArray("[SampleT]\r\nText\r\n") << "-";
    QTest::newRow("a key whose name only starts alike") << QByteArray("[SampleT]\r\nTextual=41\r\n") << "-";
    QTest::newRow("an empty file") << QByteArray() << "-";
}

void tst_IniProfile::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);

    writeFile(file);
    QCOMPARE(IniProfile(settingsPath())
                 .readString(QStringLiteral("SampleT"), QStringLiteral("Text"), QStringLiteral("-")),
        value);
}

void tst_IniProfile::readsValuesWhole()
{
    // 200000 characters go far beyond a small fixed buffer. The repeating digits make a cut, a gap
    // or a shifted piece show up in the comparison.
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QLatin1Char("0123456789ABCDEF"[i % 16]);

    IniProfile profile(settingsPath());
    profile.writeString(QStringLiteral("SampleT"), QStringLiteral("Text"), text);
    // Written after the long value, to show that a key behind such a line is still found.
    profile.writeInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), 12);
    profile.save();
    // A new IniProfile is made for each check, so the values come from the disk and not from the
    // memory of the object that wrote them.
    QCOMPARE(
        IniProfile(settingsPath()).readString(QStringLiteral("SampleT"), QStringLiteral("Text"), {}), text);
    QCOMPARE(
        IniProfile(settingsPath()).readInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), 0), 12);
}

void tst_IniProfile::readingNeverCreatesTheFile()
{
    const IniProfile profile(settingsPath());
    QCOMPARE(profile.readString(QStringLiteral("SampleT"), QStringLiteral("Text"), QStringLiteral("none")),
        QStringLiteral("none"));
    QCOMPARE(profile.readInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), 12), 12);
    QCOMPARE(profile.readBool(QStringLiteral("Grid"), QStringLiteral("AutoFeet"), true), true);
    QVERIFY(!QFileInfo::exists(settingsPath()));
    // An empty folder also rules out a temporary or lock file left by reading, which the check of
    // the one path would miss.
    QCOMPARE(folderEntries(m_dir->path()), QStringList());
}

void tst_IniProfile::readsAndWritesInTheAnsiCodePage()
{
    // Set before the profile is made, so that the file is decoded and encoded with the same code
    // page. It overrides the 1252 of init().
    platform::setAnsiCodePageForTesting(1251);
    writeFile("[\xD1\xEA\xE0\xEB]\r\nK=\xC0\xE1\r\n");
    IniProfile profile(settingsPath());

    // The section name is matched as decoded text: the bytes D1 EA E0 EB in the header are these
    // four Cyrillic letters in code page 1251, and C0 E1 are the two of the value.
    QCOMPARE(profile.readString(QStringLiteral("\u0421\u043A\u0430\u043B"), QStringLiteral("K"), {}),
        QStringLiteral("\u0410\u0431"));
    profile.writeString(
        QStringLiteral("\u0421\u043A\u0430\u043B"), QStringLiteral("K"), QStringLiteral("\u0416\u00E9"));
    // The name passed to the write has to match the existing header as well, or a second section
    // would be added at the end of the file.
    profile.save();
    // 1251 has no e acute: it is stored as '?'.
    QCOMPARE(readFile(), QByteArray("[\xD1\xEA\xE0\xEB]\r\nK=\xC6?\r\n"));
}

// Each row gives the whole file before and after one write, so a change to a line that should stay
// fails the row too. Names match as they do in reading: without case, and without the blanks
// around them.
void tst_IniProfile::placesWrites_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The new key follows the last key and not the last line of the section, so the blank line
    // that sets off the next section keeps its place.
    QTest::newRow("a new key goes after the last key of its section")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "A"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("a new key goes before a comment that closes its section")
        << QByteArray("[A]\r\nx=1\r\n; B follows\r\n[B]\r\n") << "A"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n; B follows\r\n[B]\r\n");
    QTest::newRow("a new key of a section without keys goes under its header")
        << QByteArray("[A]\r\n\r\n[B]\r\ny=2\r\n") << "A"
        << "z"
        << "3" << QByteArray("[A]\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    // The section is given as "a" while the file has "[A]". A comparison with case would add a
    // second section.
    QTest::newRow("a new key of the last section goes at the end")
        << QByteArray("[A]\r\nx=1\r\n") << "a"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n");
    // The old last line gets a line break first; otherwise both keys would run together as x=1z=3.
    QTest::newRow("a new key after a last line without line break")
        << QByteArray("[A]\r\nx=1") << "A"
        << "z"
        << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n");
    QTest::newRow("a new key under a last header without line break") << QByteArray("[A]") << "A"
                                                                      << "z"
                                                                      << "3" << QByteArray("[A]\r\nz=3\r\n");
    QTest::newRow("a new section goes at the end") << QByteArray("[A]\r\nx=1\r\n") << "B"
                                                   << "y"
                                                   << "2" << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    QTest::newRow("a new section after a last line without line break")
        << QByteArray("[A]\r\nx=1") << "B"
        << "y"
        << "2" << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    QTest::newRow("a new section in an empty file") << QByteArray() << "B"
                                                    << "y"
                                                    << "2" << QByteArray("[B]\r\ny=2\r\n");
    QTest::newRow("a key of the same name in another section is left alone")
        << QByteArray("[B]\r\nx=1\r\n[A]\r\n") << "A"
        << "x"
        << "2" << QByteArray("[B]\r\nx=1\r\n[A]\r\nx=2\r\n");
    // What stands before the equals sign stays as it is, with its indent, spelling and blank. All
    // that follows it up to the line break is replaced, so the blanks around "old" go, and the
    // line keeps its LF where new lines get CRLF.
    QTest::newRow("replacing keeps the key's spelling and its LF")
        << QByteArray("[a]\n  X = old  \nnext\n") << "A"
        << "x"
        << "new" << QByteArray("[a]\n  X =new\nnext\n");
    QTest::newRow("blanks around the names of a write do not count") << QByteArray("[A]\r\nx=1\r\n") << " a "
                                                                     << "\tX "
                                                                     << "2" << QByteArray("[A]\r\nx=2\r\n");
    QTest::newRow("replacing an empty value") << QByteArray("[A]\r\nx=\r\n") << "A"
                                              << "X"
                                              << "5" << QByteArray("[A]\r\nx=5\r\n");
    QTest::newRow("replacing with an empty value") << QByteArray("[A]\r\nx=5\r\n") << "A"
                                                   << "x"
                                                   << "" << QByteArray("[A]\r\nx=\r\n");
    // Replacing a value leaves the end of the line alone, so no line break is added here, unlike
    // when a new line follows.
    QTest::newRow("replacing the value of a last line without line break") << QByteArray("[A]\r\nx=1") << "A"
                                                                           << "x"
                                                                           << "2" << QByteArray("[A]\r\nx=2");
    QTest::newRow("only the first of two equal keys changes") << QByteArray("[A]\r\nx=1\r\nX=2\r\n") << "A"
                                                              << "x"
                                                              << "5" << QByteArray("[A]\r\nx=5\r\nX=2\r\n");
    // The key in the second section is ignored and a new one goes into the first. Since reading
    // stops at the first of two equal keys or sections, changing the later x would leave a value
    // that a read does not find.
    QTest::newRow("the first of two equal sections takes the key")
        << QByteArray("[A]\r\n[B]\r\n[a]\r\nx=1\r\n") << "A"
        << "x"
        << "5" << QByteArray("[A]\r\nx=5\r\n[B]\r\n[a]\r\nx=1\r\n");
    QTest::newRow("lines before every section stay") << QByteArray("; top\r\nx=1\r\n[A]\r\n") << "A"
                                                     << "x"
                                                     << "5" << QByteArray("; top\r\nx=1\r\n[A]\r\nx=5\r\n");
}

void tst_IniProfile::placesWrites()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    writeFile(before);
    IniProfile profile(settingsPath());
    profile.writeString(section, key, value);
    profile.save();
    QCOMPARE(readFile(), after);
    // Asked of the same object after its save, so what it holds in memory has to agree with the
    // bytes just compared on disk.
    QCOMPARE(profile.readString(section, key, QStringLiteral("-")), value);
}

void tst_IniProfile::newFileHoldsSectionsInWriteOrder()
{
    IniProfile profile(settingsPath());
    // A null string is stored as an empty value: the key is written and not left out, so a later
    // read finds it and does not use its default.
    profile.writeString(QStringLiteral("SampleT"), QStringLiteral("Text"), QString());
    profile.writeInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), -12);
    profile.writeBool(QStringLiteral("SampleT"), QStringLiteral("Bold"), true);
    profile.writeInteger(QStringLiteral("AllChars"), QStringLiteral("Size"), 10);
    profile.writeBool(QStringLiteral("Grid"), QStringLiteral("AutoFeet"), false);
    // INT_MIN has no positive counterpart in an int, so formatting by negating first would
    // overflow.
    profile.writeInteger(QStringLiteral("Window"), QStringLiteral("Top"), INT_MIN);
    profile.save();

    QCOMPARE(readFile(),
        QByteArray("[SampleT]\r\nText=\r\nSize=-12\r\nBold=1\r\n"
                   "[AllChars]\r\nSize=10\r\n"
                   "[Grid]\r\nAutoFeet=0\r\n"
                   "[Window]\r\nTop=-2147483648\r\n"));
}

void tst_IniProfile::keepsOtherLinesByteForByte()
{
    // The file mixes LF and CRLF, odd spacing, bytes above 7F and lines that are no key, so a save
    // that parsed the lines and formatted them anew would show. The line that starts with # has an
    // equals sign and counts as a key, because a semicolon is what opens a comment.
    const QByteArray before = ";\xE9t\xE9 notes \n"
                              "[Other]\n"
                              "Key = \xFF\xFE raw \r\n"
                              "  a line without equals sign\r\n"
                              "\r\n"
                              "[SampleT]\r\n"
                              "Unknown =  keep me  \r\n"
                              "Size=12\r\n"
                              "\t\r\n"
                              "# not a comment here=1\r\n"
                              "; closing comment\r\n";
    writeFile(before);

    IniProfile profile(settingsPath());
    // Three kinds of change in one save: Size is replaced where it stands, Bold goes behind the
    // last key of its section, which is the # line, and Window is added as a new section at the
    // end.
    profile.writeInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), 14);
    profile.writeBool(QStringLiteral("SampleT"), QStringLiteral("Bold"), true);
    profile.writeInteger(QStringLiteral("Window"), QStringLiteral("Top"), 100);
    profile.save();

    QCOMPARE(readFile(),
        QByteArray(";\xE9t\xE9 notes \n"
                   "[Other]\n"
                   "Key = \xFF\xFE raw \r\n"
                   "  a line without equals sign\r\n"
                   "\r\n"
                   "[SampleT]\r\n"
                   "Unknown =  keep me  \r\n"
                   "Size=14\r\n"
                   "\t\r\n"
                   "# not a comment here=1\r\n"
                   "Bold=1\r\n"
                   "; closing comment\r\n"
                   "[Window]\r\n"
                   "Top=100\r\n"));
}

// A value gets double quotes when reading it bare would strip something from it, which is the case
// with blanks or a tab at an end or a matching pair of quotes around it. Reading removes the added
// pair and leaves the inner text, so '41' in its own quotes comes back complete.
void tst_IniProfile::quotesValuesReadingWouldChange_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("blanks around a value") << "  4 1 " << QByteArray("Text=\"  4 1 \"");
    QTest::newRow("a tab at the end") << "41\t" << QByteArray("Text=\"41\t\"");
    QTest::newRow("a value in quotes of its own") << "'41'" << QByteArray("Text=\"'41'\"");
    // Reading leaves a lone quote as it is, so the bare form already comes back unchanged.
    QTest::newRow("a lone quote needs none") << "\"" << QByteArray("Text=\"");
    QTest::newRow("inner blanks need none") << "4 1" << QByteArray("Text=4 1");
}

void tst_IniProfile::quotesValuesReadingWouldChange()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);

    IniProfile profile(settingsPath());
    profile.writeString(QStringLiteral("SampleT"), QStringLiteral("Text"), value);
    profile.save();
    QCOMPARE(readFile(), "[SampleT]\r\n" + line + "\r\n");
    // Together with the comparison of the bytes this shows the round trip: the added quotes are in
    // the file but not in the value.
    QCOMPARE(profile.readString(QStringLiteral("SampleT"), QStringLiteral("Text"), {}), value);
}

// Each row would change the structure of the file or come back as something else. "1\r\n[B]", for
// one, would start a new section in the middle of the value.
void tst_IniProfile::refusesTextTheLayoutCannotHold_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("a value with a line break") << "A"
                                               << "x"
                                               << "1\r\n[B]";
    QTest::newRow("a value with a lone CR") << "A"
                                            << "x"
                                            << "1\r2";
    QTest::newRow("a key with an equals sign") << "A"
                                               << "x=y"
                                               << "1";
    // Blanks around a key are stripped, so a check of the first character has to come after that:
    // " ;x" becomes ";x", which would read back as a comment.
    QTest::newRow("a key that would read as a comment") << "A"
                                                        << " ;x"
                                                        << "1";
    QTest::newRow("a key that would read as a section") << "A"
                                                        << "[x]"
                                                        << "1";
    QTest::newRow("a section with a closing bracket") << "A]"
                                                      << "x"
                                                      << "1";
    QTest::newRow("a section with a line break") << "A\nB"
                                                 << "x"
                                                 << "1";
}

void tst_IniProfile::refusesTextTheLayoutCannotHold()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QByteArray before("[A]\r\nx=0\r\n");
    writeFile(before);
    try {
        // save() is not called: the refusal has to come from writeString() itself, before the file
        // is touched. Its message is the one a failed save gives.
        IniProfile(settingsPath()).writeString(section, key, value);
        QFAIL("the write went through");
    } catch (const platform::Error &error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to %1").arg(settingsPath()));
    }
    QCOMPARE(readFile(), before);
}

// The modes repeat one digit for owner, group and others, so they mean the same whether the child
// is 'nobody' or the user who owns the files. The file mode is unused in the row without a file,
// and a size limit of 0 means none.
void tst_IniProfile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("fileSizeLimit");

    QTest::newRow("a new file in a read-only folder") << false << 0555 << 0 << 0;
    // A writable folder alone would allow a new file to be renamed over the read-only one. The
    // write must be refused all the same.
    QTest::newRow("a read-only file in a writable folder") << true << 0777 << 0444 << 0;
    QTest::newRow("a disk that fills up") << true << 0777 << 0666 << 4096;
    // With no room for a temporary file beside it, the file itself is written to, and its old
    // bytes must still be there after the write has failed.
    QTest::newRow("a disk that fills up, the file written in place in a read-only folder")
        << true << 0555 << 0666 << 4096;
}

void tst_IniProfile::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, fileExists);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(int, fileSizeLimit);

    // The child may be 'nobody', who has to reach the folder.
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    // A folder of its own lets the test change the mode without touching the temporary folder
    // above it, which has to stay open to the child.
    const QString folder = m_dir->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/typoscope.ini");
    const QByteArray before("; mine\r\n[SampleT]\r\nText=41\r\n");
    // The file is filled before its mode is set, and the folder's mode comes last: an ordinary
    // user could not open a 0444 file for writing, nor create a file in a 0555 folder.
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    const QStringList entriesBefore = folderEntries(folder);

    // 200000 characters, against a limit of 4096 bytes in the rows for a full disk, so the limit
    // is reached well before the end of the value.
    const QString longText(200000, u'7');
    const int outcome = runWriteInChild(
        [&] { saveValue(path, QStringLiteral("SampleT"), QStringLiteral("Text"), longText); },
        QStringLiteral("Unable to write to %1").arg(path), rlim_t(fileSizeLimit));

    // Set back before the first check after the write, because a failing check or a skip leaves
    // the function at once, and cleanup() has to be able to empty the folder.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    if (outcome == CouldNotPrepare)
        QSKIP("cannot run the write as an unprivileged user or limit its file size");
    QCOMPARE(outcome, int(ThrewExpectedError));
    // The same entries as before: no temporary file is left, and where there was no file, no
    // partial one has appeared.
    QCOMPARE(folderEntries(folder), entriesBefore);
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

// Where no temporary file can be made beside a file that may be written, the file is written in
// place; folders made for a new file are private to their user.
void tst_IniProfile::writesInPlaceOrInNewPrivateFolders()
{
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    const QString folder = m_dir->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkdir(folder));
    const QString inPlace = folder + QStringLiteral("/typoscope.ini");
    const QString inNewFolders = folder + QStringLiteral("/config/typoscope/typoscope.ini");
    {
        QFile file(inPlace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("; mine\r\n[SampleT]\r\nSize=12\r\n") > 0);
    }
    // Both are given to 'nobody', so the child may create folders here and, as the owner, may
    // change the mode of the folder itself.
    QCOMPARE(::chown(QFile::encodeName(inPlace).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);

    // As 'nobody': the folder is the user's, then made read-only for the in-place write.
    const int outcome = runWriteInChild(
        [&] {
            // This comes first because it creates the folders config and typoscope, which would be
            // refused once the next step has made their parent read-only.
            saveValue(inNewFolders, QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("13"));
            if (::chmod(QFile::encodeName(folder).constData(), 0555) != 0) _exit(CouldNotPrepare);
            // In the read-only folder an existing writable file can be saved, but a new one cannot
            // be created. ThrewOtherError serves here as a mark for a wrong answer; the parent
            // accepts nothing but Wrote.
            if (!IniProfile::canSave(inPlace) || IniProfile::canSave(folder + QStringLiteral("/new.ini")))
                _exit(ThrewOtherError);
            saveValue(inPlace, QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("14"));
        },
        {}, 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QCOMPARE(outcome, int(Wrote));

    QFile file(inPlace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("; mine\r\n[SampleT]\r\nSize=14\r\n"));
    // Neither new.ini nor a temporary file may be there: asking canSave() must not leave anything
    // behind.
    QCOMPARE(folderEntries(folder), QStringList({QStringLiteral("config"), QStringLiteral("typoscope.ini")}));
    // Both levels are checked, as a mode given to the innermost folder alone would leave config
    // open to others.
    for (const QString &made :
        {folder + QStringLiteral("/config"), folder + QStringLiteral("/config/typoscope")}) {
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(made).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }
    QCOMPARE(IniProfile(inNewFolders).readInteger(QStringLiteral("SampleT"), QStringLiteral("Size"), 0), 13);
}

// A file that stands there but cannot be read is not replaced: its other lines would be lost.
void tst_IniProfile::unreadableFileIsNotReplaced()
{
    writeFile("; mine\r\n[SampleT]\r\nSize=12\r\n");
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(settingsPath()).constData(), kNobody, kNobody), 0);
    // The owner may write but not read, so permission to write is there and the refusal has to
    // come from the failed read.
    QCOMPARE(::chmod(QFile::encodeName(settingsPath()).constData(), 0200), 0);
    const int outcome = runWriteInChild(
        [&] {
            saveValue(
                settingsPath(), QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("14"));
        },
        QStringLiteral("Unable to write to %1").arg(settingsPath()), 0);
    QCOMPARE(outcome, int(ThrewExpectedError));
    // Made readable again, because readFile() answers with an empty array for a file it cannot
    // open.
    QCOMPARE(::chmod(QFile::encodeName(settingsPath()).constData(), 0600), 0);
    QCOMPARE(readFile(), QByteArray("; mine\r\n[SampleT]\r\nSize=12\r\n"));
}

void tst_IniProfile::replacesTheFileAsAWhole()
{
    const QByteArray before("[SampleT]\r\nSize=12\r\n");
    writeFile(before);
    const QString oldName = m_dir->filePath(QStringLiteral("old.ini"));
    // A hard link gives the same file a second name. Writing in place would change the bytes under
    // both names, while putting a new file under the first name leaves the old one reachable
    // through old.ini.
    QCOMPARE(
        ::link(QFile::encodeName(settingsPath()).constData(), QFile::encodeName(oldName).constData()), 0);

    saveValue(settingsPath(), QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("14"));

    // A second name of the old file still sees the old bytes: the new file took its place whole.
    QFile old(oldName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    QCOMPARE(readFile(), QByteArray("[SampleT]\r\nSize=14\r\n"));
    // Two names and nothing else, so the temporary file used for the replacement is gone.
    QCOMPARE(folderEntries(m_dir->path()),
        QStringList({QStringLiteral("old.ini"), QStringLiteral("typoscope.ini")}));
}

void tst_IniProfile::keepsPermissions()
{
    writeFile("[SampleT]\r\nSize=12\r\n");
    // A file that replaces another starts with a mode of its own, so the old mode has to be
    // carried over. 0640 differs from the 0600 and 0644 that new files commonly get, so it would
    // not come out right by chance.
    QCOMPARE(::chmod(QFile::encodeName(settingsPath()).constData(), 0640), 0);

    saveValue(settingsPath(), QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("14"));

    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(settingsPath()).constData(), &info), 0);
    // The mask drops the file type and keeps the set-id and sticky bits, so these must not appear
    // on the new file either.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void tst_IniProfile::writesThroughASymbolicLink()
{
    // The target lies in a different folder from the link, so a save that worked beside the link
    // instead of beside the target would be noticed.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString target = m_dir->filePath(QStringLiteral("real/settings.ini"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[SampleT]\r\nSize=12\r\n") > 0);
    }
    // A relative link is resolved from the folder that holds it and not from the working
    // directory, so a save has to resolve it the same way.
    QCOMPARE(::symlink("real/settings.ini", QFile::encodeName(settingsPath()).constData()), 0);

    saveValue(settingsPath(), QStringLiteral("SampleT"), QStringLiteral("Size"), QStringLiteral("14"));

    // Renaming a new file onto the path of the link would replace the link with a regular file and
    // leave the target with its old bytes.
    QVERIFY(QFileInfo(settingsPath()).isSymLink());
    QCOMPARE(QFileInfo(settingsPath()).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[SampleT]\r\nSize=14\r\n"));
    // The folder of the target is the one to search for leftovers, since a temporary file has to
    // be in the same file system as the file it replaces.
    QCOMPARE(
        folderEntries(m_dir->filePath(QStringLiteral("real"))), QStringList(QStringLiteral("settings.ini")));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code is included after it, where the full definition is visible.
QTEST_MAIN(tst_IniProfile)
#include "tst_iniprofile.moc"
