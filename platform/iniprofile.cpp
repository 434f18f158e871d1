#include "platform/iniprofile.h"

#include "platform/integertext.h"

#include "platform/codepage.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Windows profile files break lines with CR LF; lines already in the file keep their own break.
constexpr char kLineBreak[] = "\r\n";

// One line of the file as byte offsets: its text, then its line break (CR LF, LF or none).
struct Line
{
    qsizetype begin = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        Line line;
        line.begin = begin;
        const qsizetype lf = bytes.indexOf('\n', begin);
        if (lf < 0) {
            line.contentEnd = line.end = bytes.size();
        } else {
            line.end = lf + 1;
            line.contentEnd = (lf > begin && bytes.at(lf - 1) == '\r') ? lf - 1 : lf;
        }
        lines.append(line);
        begin = line.end;
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The file's structure is read from its bytes: brackets, '=', ';' and blanks are the same byte in
// every single-byte code page, and each byte is one character. Only names and the values asked
// for are decoded, so a long value costs no more than its bytes.
// The text without the blanks at its ends: the file's bytes and the names asked for alike.
template <class View> View trimmedBlanks(View text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Names match without regard to case or to blanks around them, in the file and in a lookup alike.
bool sameName(QByteArrayView inFile, QStringView name)
{
    const QString decoded = fromAnsi(trimmedBlanks(inFile));
    return QStringView(decoded).compare(trimmedBlanks(name), Qt::CaseInsensitive) == 0;
}

// "[name]" with blanks allowed around the brackets and the name; the last ']' closes it.
std::optional<QByteArrayView> sectionName(QByteArrayView content)
{
    const QByteArrayView text = trimmedBlanks(content);
    if (!text.startsWith('[')) return std::nullopt;
    const qsizetype close = text.lastIndexOf(']');
    if (close < 1) return std::nullopt;
    return trimmedBlanks(text.sliced(1, close - 1));
}

bool isComment(QByteArrayView content)
{
    return trimmedBlanks(content).startsWith(';');
}

// The position of the '=' of a "key=value" line, or -1 for any other line.
qsizetype keyEquals(QByteArrayView content)
{
    if (isComment(content) || sectionName(content)) return -1;
    return content.indexOf('=');
}

// Blanks around the value go, then one pair of matching quotes around it.
QString valueText(QByteArrayView afterEquals)
{
    QByteArrayView value = trimmedBlanks(afterEquals);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return fromAnsi(value);
}

// Quotes keep the blanks around a value, or quotes of its own, that reading would strip.
QString storedValue(const QString &value)
{
    if (value.isEmpty()) return value;
    const bool blankEdge = isBlank(value.front()) || isBlank(value.back());
    const bool quotedEdge = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    if (blankEdge || quotedEdge) return u'"' + value + u'"';
    return value;
}

} // namespace

// The file's bytes, split into lines, and where a section and a key stand in it.
class Profile
{
public:
    explicit Profile(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_lines(splitLines(bytes))
    { }

    const QByteArray &bytes() const { return m_bytes; }

    // The first section of that name: the index of its header line, or -1.
    qsizetype findSection(QStringView section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const auto name = sectionName(content(i));
            if (name && sameName(*name, section)) return i;
        }
        return -1;
    }

    // The line after the last line of the section whose header is at headerIndex.
    qsizetype sectionEnd(qsizetype headerIndex) const
    {
        qsizetype i = headerIndex + 1;
        while (i < m_lines.size() && !sectionName(content(i)))
            ++i;
        return i;
    }

    // The first line of the section that holds the key, or -1.
    qsizetype findKey(qsizetype headerIndex, QStringView key) const
    {
        const qsizetype end = sectionEnd(headerIndex);
        for (qsizetype i = headerIndex + 1; i < end; ++i) {
            const QByteArrayView text = content(i);
            const qsizetype equals = keyEquals(text);
            if (equals >= 0 && sameName(text.first(equals), key)) return i;
        }
        return -1;
    }

    // The line after the section's last key line, or after its header when it has no keys.
    qsizetype insertionLine(qsizetype headerIndex) const
    {
        qsizetype after = headerIndex + 1;
        const qsizetype end = sectionEnd(headerIndex);
        for (qsizetype i = headerIndex + 1; i < end; ++i) {
            if (keyEquals(content(i)) >= 0) after = i + 1;
        }
        return after;
    }

    std::optional<QString> value(QStringView section, QStringView key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0) return std::nullopt;
        const qsizetype index = findKey(header, key);
        if (index < 0) return std::nullopt;
        const QByteArrayView text = content(index);
        return valueText(text.sliced(keyEquals(text) + 1));
    }

    // The file with the key set; every other line keeps its bytes and its line break.
    QByteArray withValue(const QString &section, const QString &key, const QString &value) const
    {
        const QByteArray keyLine = toAnsi(key + u'=' + storedValue(value));
        QByteArray result = m_bytes;

        const qsizetype header = findSection(section);
        if (header < 0) {
            if (!result.isEmpty() && !result.endsWith('\n')) result += kLineBreak;
            result += toAnsi(u'[' + section + u']') + kLineBreak + keyLine + kLineBreak;
            return result;
        }

        const qsizetype index = findKey(header, key);
        if (index >= 0) {
            // The key keeps its spelling; only what follows its '=' changes.
            const Line &old = m_lines.at(index);
            const qsizetype valueBegin = old.begin + keyEquals(content(index)) + 1;
            return result.replace(valueBegin, old.contentEnd - valueBegin, toAnsi(storedValue(value)));
        }

        const qsizetype at = insertionLine(header);
        if (at < m_lines.size()) return result.insert(m_lines.at(at).begin, keyLine + kLineBreak);
        if (!result.endsWith('\n')) result += kLineBreak;
        return result + keyLine + kLineBreak;
    }

private:
    QByteArrayView content(qsizetype i) const
    {
        const Line &line = m_lines.at(i);
        return QByteArrayView(m_bytes).sliced(line.begin, line.contentEnd - line.begin);
    }

    QByteArray m_bytes;
    QList<Line> m_lines;
};

namespace {

// Far above any settings file that a person or the program writes: a file beyond it is not read,
// as /dev/zero behind a link would be read until memory runs out. Each line is held apart while
// the file is edited, so the lines have a bound too: a file of nothing but line breaks within the
// size bound would take gigabytes.
constexpr qint64 kMaxFileBytes = qint64(256) << 20;
constexpr qsizetype kMaxFileLines = qsizetype(1) << 20;

enum class FileState { Missing, Whole, Unreadable, TooLarge, TooManyLines };

struct FileRead
{
    QByteArray bytes;
    FileState state;
};

// A regular file's bytes. Nothing else is opened: a FIFO would block the start for ever, and a
// device or socket is no settings file. Such a file reads as one that cannot be read.
FileRead fileBytes(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return {{}, errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable};
    if (!S_ISREG(info.st_mode)) return {{}, FileState::Unreadable};
    if (info.st_size > kMaxFileBytes) return {{}, FileState::TooLarge};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {{}, FileState::Unreadable};
    // The name may have been given to something else since it was looked at.
    FileRead read {{}, FileState::Whole};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) read.state = FileState::Unreadable;
    if (read.state == FileState::Whole)
        read.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, kMaxFileBytes)));
    // A file that grows while it is read stops at the bound too.
    char chunk[65536];
    while (read.state == FileState::Whole) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0)
            read.state = FileState::Unreadable;
        else if (read.bytes.size() + count > kMaxFileBytes)
            read.state = FileState::TooLarge;
        else
            read.bytes.append(chunk, count);
    }
    ::close(fd);
    if (read.state == FileState::Whole) {
        // A last line without a break is a line too.
        const qsizetype lines = read.bytes.count('\n') + (read.bytes.endsWith('\n') ? 0 : 1);
        if (lines > kMaxFileLines) read.state = FileState::TooManyLines;
    }
    if (read.state != FileState::Whole) read.bytes.clear();
    return read;
}

// Makes the missing folders of a path private to their user, as configuration folders are.
bool makeFolders(const QString &folder)
{
    if (QFileInfo(folder).isDir()) return true;
    if (!makeFolders(QFileInfo(folder).absolutePath())) return false;
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || QFileInfo(folder).isDir();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Names and values that the layout could not hold: they would read back as other lines.
bool fitsLayout(const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.contains(u']') || key.contains(u'=')) return false;
    const QStringView keyName = trimmedBlanks(QStringView(key));
    return !keyName.startsWith(u';') && !keyName.startsWith(u'[');
}

// The renamed file's entry is made durable too; a folder that cannot be opened is left as it is.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// A symbolic link stays a link: the file it points to is the one read and replaced. Empty for a
// chain of links that does not end.
QString linkTarget(const QString &path)
{
    QFileInfo target(path);
    for (int depth = 0; depth < 64 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target.isSymLink() ? QString() : target.filePath();
}

// The replacement takes the old file's owner, group and mode, as far as this process may set them:
// a save run as root leaves a user's file that user's.
void keepOwnership(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    (void)!::fchmod(fd, old.st_mode & 07777);
}

std::function<void(SaveStep)> &saveStepHook()
{
    static std::function<void(SaveStep)> hook;
    return hook;
}

void reached(SaveStep step)
{
    if (saveStepHook()) saveStepHook()(step);
}

// Writes a file over its old bytes. The new length is reserved before a byte changes, so a full
// disk or a size limit fails with the old file whole; only a crash during the write can cut it.
// Writes the bytes from the file's start; false at the first write that fails.
bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += count;
    }
    return true;
}

bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool written = bytes.isEmpty() || ::posix_fallocate(fd, 0, bytes.size()) == 0;
    if (written) reached(SaveStep::Created);
    written = written && writeAll(fd, bytes);
    written = written && ::ftruncate(fd, bytes.size()) == 0;
    if (written) reached(SaveStep::Written);
    written = written && ::fsync(fd) == 0;
    if (written) reached(SaveStep::Synced);
    return ::close(fd) == 0 && written;
}

// A save's temporary file is named after the file, the machine and the process that writes it,
// "<file>.<host>.<process id>.tmp", so that one left by a save that was killed before its rename
// can be told from one whose save is still running.
QString temporaryFilePrefix(const QString &target)
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return target + u'.' + QString::fromLocal8Bit(host).replace(u'/', u'_') + u'.';
}

QString temporaryFilePath(const QString &target)
{
    return temporaryFilePrefix(target) + QString::number(::getpid()) + QStringLiteral(".tmp");
}

// Removes the temporary files that saves on this machine left beside the file when they were
// killed: those whose process is gone. This process saves one file at a time, so one with its
// own number was left by an earlier process that had the same number.
void removeStaleTemporaryFiles(const QString &target)
{
    const QFileInfo prefix(temporaryFilePrefix(target));
    const QString start = prefix.fileName();
    const QString end = QStringLiteral(".tmp");
    const QDir folder = prefix.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!name.startsWith(start) || !name.endsWith(end)) continue;
        // Only a number as the save writes it: decimal digits, no sign, blank or leading zero.
        const QStringView digits
            = QStringView(name).sliced(start.size(), name.size() - start.size() - end.size());
        const bool isPid = !digits.isEmpty() && digits.size() <= 10 && digits.front() != u'0'
            && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 pid = isPid ? digits.toLongLong() : 0;
        if (pid <= 0 || pid > INT_MAX) continue;
        const bool gone = pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
        if (gone) QFile::remove(folder.filePath(name));
    }
}

} // namespace

void setSaveStepHookForTesting(std::function<void(SaveStep)> hook)
{
    saveStepHook() = std::move(hook);
}

IniProfile::IniProfile(const QString &path)
    : m_path(path)
{
    const QString target = linkTarget(path);
    const FileRead read = target.isEmpty() ? FileRead {{}, FileState::Unreadable} : fileBytes(target);
    m_profile = std::make_unique<Profile>(read.bytes);
    m_readWhole = read.state == FileState::Missing || read.state == FileState::Whole;
    if (read.state == FileState::TooLarge)
        m_readError = QStringLiteral("Unable to read %1: the file is larger than 256 MB").arg(path);
    if (read.state == FileState::TooManyLines)
        m_readError = QStringLiteral("Unable to read %1: the file has more than %2 lines")
                          .arg(path)
                          .arg(kMaxFileLines);
}

IniProfile::~IniProfile() = default;

void IniProfile::raiseReadError() const
{
    if (!m_readError.isEmpty()) throw Error(m_readError);
}

bool IniProfile::canSave(const QString &path)
{
    const QString target = linkTarget(path);
    if (target.isEmpty()) return false;
    const QFileInfo file(target);
    // A file that cannot be read is never saved over: the values it holds would be lost.
    if (file.exists()) {
        if (!file.isFile() || !file.isWritable() || !file.isReadable() || file.size() > kMaxFileBytes)
            return false;
        // Only a file of a megabyte or more can hold too many lines: it alone is read to count them.
        return file.size() <= kMaxFileLines || fileBytes(target).state != FileState::TooManyLines;
    }
    // A new file is made in its folder, or in a folder made for it.
    QString folder = file.absolutePath();
    while (!QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath();
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString IniProfile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_profile->value(section, key).value_or(defaultValue);
}

int IniProfile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto value = m_profile->value(section, key);
    if (!value) return defaultValue;
    return parseProfileInteger(*value).value_or(defaultValue);
}

bool IniProfile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const int fallback = defaultValue ? 1 : 0;
    return readInteger(section, key, fallback) != 0;
}

void IniProfile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!fitsLayout(section, key, value)) throw Error(QStringLiteral("Unable to write to %1").arg(m_path));
    m_profile = std::make_unique<Profile>(m_profile->withValue(section, key, value));
}

void IniProfile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniProfile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniProfile::save() const
{
    const Error failure(QStringLiteral("Unable to write to %1").arg(m_path));
    const QString target = linkTarget(m_path);
    if (target.isEmpty()) throw failure;
    const QFileInfo file(target);
    struct stat old = {};
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    // Renaming over a file ignores its permissions; a read-only settings file stays untouched.
    if (existed && (!file.isFile() || !file.isWritable())) throw failure;
    if (existed && !m_readWhole) throw failure; // its other lines would be lost
    if (!makeFolders(file.absolutePath())) throw failure;

    const QByteArray &bytes = m_profile->bytes();
    removeStaleTemporaryFiles(target);
    const QByteArray temporary = QFile::encodeName(temporaryFilePath(target));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // No temporary file can be made beside a file that may be written: the settings stay where
        // they are, written in place.
        if (!existed || !writeInPlace(target, bytes)) throw failure;
        return;
    }
    if (existed) keepOwnership(fd, old);
    reached(SaveStep::Created);
    bool written = writeAll(fd, bytes);
    if (written) reached(SaveStep::Written);
    // A full disk may show only when the data reaches it.
    written = written && ::fsync(fd) == 0;
    if (written) reached(SaveStep::Synced);
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary.constData());
        throw failure;
    }
    reached(SaveStep::Renamed);
    if (!syncFolder(file.absolutePath())) throw failure;
    reached(SaveStep::FolderSynced);
}

std::optional<int> parseProfileInteger(const QString &text)
{
    return readInteger(text, ZeroXPrefix::AnyCase);
}

QString bytesToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray hexToBytes(const QString &hex)
{
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigitValue(hex.at(i));
        const int low = hexDigitValue(hex.at(i + 1));
        if (high < 0 || low < 0) break;
        *out++ = char(high << 4 | low);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace platform
