#include "platform/iniprofile.h"

#include "platform/integertext.h"

#include "platform/codepage.h"
#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringView>

#include <algorithm>
#include <cerrno>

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

// The file's bytes; nothing, and false, for a file that cannot be read whole (it reads as no file).
std::pair<QByteArray, bool> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {QByteArray(), !file.exists()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {QByteArray(), false};
    return {bytes, true};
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
bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool written = bytes.isEmpty() || ::posix_fallocate(fd, 0, bytes.size()) == 0;
    if (written) reached(SaveStep::Created);
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t count = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        done += std::max<ssize_t>(count, 0);
    }
    written = written && ::ftruncate(fd, bytes.size()) == 0;
    if (written) reached(SaveStep::Written);
    written = written && ::fsync(fd) == 0;
    if (written) reached(SaveStep::Synced);
    return ::close(fd) == 0 && written;
}

} // namespace

void setSaveStepHookForTesting(std::function<void(SaveStep)> hook)
{
    saveStepHook() = std::move(hook);
}

IniProfile::IniProfile(const QString &path)
    : m_path(path)
{
    auto [bytes, whole] = fileBytes(linkTarget(path));
    m_profile = std::make_unique<Profile>(bytes);
    m_readWhole = whole;
}

IniProfile::~IniProfile() = default;

bool IniProfile::canSave(const QString &path)
{
    const QString target = linkTarget(path);
    if (target.isEmpty()) return false;
    const QFileInfo file(target);
    if (file.exists()) return file.isFile() && file.isWritable();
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
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        // No temporary file can be made beside a file that may be written: the settings stay where
        // they are, written in place.
        if (!existed || !writeInPlace(target, bytes)) throw failure;
        return;
    }
    if (existed) keepOwnership(out.handle(), old);
    reached(SaveStep::Created);
    if (out.write(bytes) != bytes.size() || !out.flush()) throw failure;
    reached(SaveStep::Written);
    // A full disk may show only when the data reaches it, and QSaveFile does not report a failed sync.
    if (::fsync(out.handle()) != 0) throw failure;
    reached(SaveStep::Synced);
    if (!out.commit()) throw failure;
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
