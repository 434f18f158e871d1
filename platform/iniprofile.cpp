#include "platform/iniprofile.h"

#include "platform/integertext.h"

#include "platform/codepage.h"
#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringView>

#include <fcntl.h>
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

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Names match without regard to case or to blanks around them, in the file and in a lookup alike.
bool sameName(QStringView a, QStringView b)
{
    return trimmedBlanks(a).compare(trimmedBlanks(b), Qt::CaseInsensitive) == 0;
}

// "[name]" with blanks allowed around the brackets and the name; the last ']' closes it.
std::optional<QStringView> sectionName(QStringView content)
{
    const QStringView text = trimmedBlanks(content);
    if (!text.startsWith(u'[')) return std::nullopt;
    const qsizetype close = text.lastIndexOf(u']');
    if (close < 1) return std::nullopt;
    return trimmedBlanks(text.sliced(1, close - 1));
}

bool isComment(QStringView content)
{
    return trimmedBlanks(content).startsWith(u';');
}

// The position of the '=' of a "key=value" line, or -1 for any other line.
qsizetype keyEquals(QStringView content)
{
    if (isComment(content) || sectionName(content)) return -1;
    return content.indexOf(u'=');
}

// Blanks around the value go, then one pair of matching quotes around it.
QString valueText(QStringView afterEquals)
{
    QStringView value = trimmedBlanks(afterEquals);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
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

// The file, decoded line by line, and where a section and a key stand in it.
class Profile
{
public:
    explicit Profile(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_lines(splitLines(bytes))
    {
        m_contents.reserve(m_lines.size());
        for (const Line &line : std::as_const(m_lines))
            m_contents.append(fromAnsi(m_bytes.mid(line.begin, line.contentEnd - line.begin)));
    }

    // The first section of that name: the index of its header line, or -1.
    qsizetype findSection(QStringView section) const
    {
        for (qsizetype i = 0; i < m_contents.size(); ++i) {
            const auto name = sectionName(m_contents.at(i));
            if (name && sameName(*name, section)) return i;
        }
        return -1;
    }

    // The line after the last line of the section whose header is at headerIndex.
    qsizetype sectionEnd(qsizetype headerIndex) const
    {
        qsizetype i = headerIndex + 1;
        while (i < m_contents.size() && !sectionName(m_contents.at(i)))
            ++i;
        return i;
    }

    // The first line of the section that holds the key, or -1.
    qsizetype findKey(qsizetype headerIndex, QStringView key) const
    {
        const qsizetype end = sectionEnd(headerIndex);
        for (qsizetype i = headerIndex + 1; i < end; ++i) {
            const QStringView text = m_contents.at(i);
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
            if (keyEquals(m_contents.at(i)) >= 0) after = i + 1;
        }
        return after;
    }

    std::optional<QString> value(QStringView section, QStringView key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0) return std::nullopt;
        const qsizetype index = findKey(header, key);
        if (index < 0) return std::nullopt;
        const QStringView text = m_contents.at(index);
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
            const qsizetype valueBegin = old.begin + keyEquals(m_contents.at(index)) + 1;
            return result.replace(valueBegin, old.contentEnd - valueBegin, toAnsi(storedValue(value)));
        }

        const qsizetype at = insertionLine(header);
        if (at < m_lines.size()) return result.insert(m_lines.at(at).begin, keyLine + kLineBreak);
        if (!result.endsWith('\n')) result += kLineBreak;
        return result + keyLine + kLineBreak;
    }

private:
    QByteArray m_bytes;
    QList<Line> m_lines;
    QStringList m_contents;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const QByteArray bytes = file.readAll();
    // A file that cannot be read whole reads as no file.
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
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
    const QStringView keyName = trimmedBlanks(key);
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

} // namespace

IniProfile::IniProfile(const QString &path)
    : m_path(path)
{ }

QString IniProfile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return Profile(fileBytes(m_path)).value(section, key).value_or(defaultValue);
}

int IniProfile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto value = Profile(fileBytes(m_path)).value(section, key);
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
    const Error failure(QStringLiteral("Unable to write to %1").arg(m_path));
    if (!fitsLayout(section, key, value)) throw failure;

    // A symbolic link stays a link: the file it points to is the one replaced.
    QFileInfo target(m_path);
    for (int depth = 0; depth < 64 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    if (target.isSymLink()) throw failure;

    QByteArray bytes;
    if (target.exists()) {
        // Renaming over a file ignores its permissions; a read-only settings file stays untouched.
        if (!target.isFile() || !target.isWritable()) throw failure;
        QFile file(target.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throw failure;
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) throw failure;
    }

    const QByteArray updated = Profile(bytes).withValue(section, key, value);
    QSaveFile out(target.filePath());
    if (!out.open(QIODevice::WriteOnly)) throw failure;
    if (out.write(updated) != updated.size() || !out.flush()) throw failure;
    // A full disk may show only when the data reaches it, and QSaveFile does not report a failed sync.
    if (::fsync(out.handle()) != 0) throw failure;
    if (!out.commit()) throw failure;
    if (!syncFolder(target.absolutePath())) throw failure;
}

void IniProfile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniProfile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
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
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigitValue(hex.at(i));
        const int low = hexDigitValue(hex.at(i + 1));
        if (high < 0 || low < 0) break;
        bytes.append(char(high << 4 | low));
    }
    return bytes;
}

} // namespace platform
