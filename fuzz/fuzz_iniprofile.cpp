// Arbitrary bytes as a settings file: every lookup reads, and a write changes exactly one value.
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/iniprofile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

const QStringList kSections
    = {QStringLiteral("SampleT"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral(" Grid ")};
const QStringList kKeys
    = {QStringLiteral("Text"), QStringLiteral("x"), QStringLiteral("Y"), QStringLiteral("")};

// Settles which lookups the write may alter: names differing only in case or outer spaces count as
// one, so " Grid " equals "grid".
bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Values come section by section with the keys innermost, an order the final comparison relies on
// to get the names back from an index.
QStringList readAll(const platform::IniProfile &profile)
{
    QStringList values;
    for (const QString &section : kSections) {
        for (const QString &key : kKeys) {
            // The marked fallback keeps an absent key distinct from one that is present but empty.
            values += profile.readString(section, key, QStringLiteral("\x01missing"));
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid()) std::abort();
    const QString path = dir.filePath(QStringLiteral("typoscope.ini"));
    if (size < 2) return 0;

    // The first byte picks the key to write, the second splits the rest into file and value.
    const int target = data[0];
    // Capped so the file's length cannot wrap below zero: with size 10, a second byte of 3 gives 5
    // file bytes and 3 value bytes, while 200 gives no file bytes and 8 value bytes.
    const size_t valueSize = std::min<size_t>(data[1], size - 2);
    const QByteArray file(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2 - valueSize));
    QByteArray valueBytes(reinterpret_cast<const char *>(data) + size - valueSize, qsizetype(valueSize));
    // A value has to stay on one line of the file.
    valueBytes.replace('\r', ' ').replace('\n', ' ');

    {
        // The inner scope closes the file, so its bytes are written out before the profile opens
        // it.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) std::abort();
    }

    platform::IniProfile profile(path);
    const QStringList before = readAll(profile);

    const QString &section = kSections.at(target % kSections.size());
    // With four sections and four keys, target 6 picks section 2, "b", and key 1, "x".
    const QString &key = kKeys.at((target / kSections.size()) % kKeys.size());
    const QString value = platform::fromAnsi(valueBytes);
    profile.readInteger(section, key, 7);
    profile.readBool(section, key, true);
    profile.writeString(section, key, value);
    profile.save();

    // What the file now holds, read back as the next start reads it.
    const platform::IniProfile saved(path);
    if (saved.readString(section, key, {}) != value) std::abort();
    const QStringList after = readAll(saved);
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Undoes the order of readAll: index 6 is section 1, "A", with key 2, "Y".
        const QString &s = kSections.at(i / kKeys.size());
        const QString &k = kKeys.at(i % kKeys.size());
        if (!(sameName(s, section) && sameName(k, key)) && before.at(i) != after.at(i)) std::abort();
    }
    return 0;
}
