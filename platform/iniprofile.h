#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A settings file in the Windows profile layout: "[Section]" lines and "key=value" lines,
// names matched without regard to case. Each write rewrites the whole file atomically and
// keeps every other line as it was; values are read whole.
class IniProfile
{
public:
    explicit IniProfile(const QString &path);
    QString path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Throws platform::Error "Unable to write to <path>" when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

private:
    QString m_path;
};

// The integer rule of profile values: blanks, one sign, decimal or hex ($, x, X, 0x), 32 bits.
std::optional<int> parseProfileInteger(const QString &text);
// Upper-case hex digits of the bytes, high half first.
QString bytesToHex(const QByteArray &bytes);
// Pairs of hex digits to bytes; a lone last digit is ignored, decoding stops at the first bad pair.
QByteArray hexToBytes(const QString &hex);

} // namespace platform
