#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Profile; // the file's bytes and where its sections and keys stand

// A settings file in the Windows profile layout: "[Section]" lines and "key=value" lines,
// names matched without regard to case; values are read whole. The file is read once, when the
// object is made; writes change that copy, keeping every other line as it was, and save()
// replaces the file with it in one atomic step.
class IniProfile
{
public:
    // A missing or unreadable file reads as empty. Only a regular file is read, and only up to
    // 256 MB: a FIFO, a device or a socket reads as a file that cannot be read.
    explicit IniProfile(const QString &path);
    ~IniProfile();
    QString path() const { return m_path; }
    // Throws platform::Error "Unable to read <path>: the file is larger than 256 MB" when the file
    // was too large to be read; its values read as their defaults all the same.
    void raiseReadError() const;

    // True when save() could write the file at this path: an existing regular file that may be read
    // and written and is not too large to be read, or a new one in a folder that may be written
    // (missing folders are made).
    static bool canSave(const QString &path);

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // A name or value that the layout cannot hold throws platform::Error "Unable to write to <path>".
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Replaces the file (or creates it, with its folders) in one atomic step, keeping the old file's
    // owner, group and mode as far as this process may; where its folder cannot take a temporary
    // file, the file is written in place. A failure throws platform::Error "Unable to write to
    // <path>" and leaves the old file whole, as does an old file that could not be read. The
    // temporary file names its machine and process; a save removes those that saves killed on this
    // machine left behind, and no other.
    void save() const;

private:
    QString m_path;
    std::unique_ptr<Profile> m_profile;
    bool m_readWhole = true; // false when a file stood there that could not be read
    QString m_readError; // what is said of a file too large to be read; empty for any other
};

// The steps of a save, in order; a save stopped after any of them leaves the old file or the new
// one whole, and at most one temporary file beside it.
enum class SaveStep { Created, Written, Synced, Renamed, FolderSynced };
// Tests only: called as each step of a save is done; pass {} to remove.
void setSaveStepHookForTesting(std::function<void(SaveStep)> hook);

// The integer rule of profile values: blanks, one sign, decimal or hex ($, x, X, 0x), 32 bits.
std::optional<int> parseProfileInteger(const QString &text);
// Upper-case hex digits of the bytes, high half first.
QString bytesToHex(const QByteArray &bytes);
// Pairs of hex digits to bytes; a lone last digit is ignored, decoding stops at the first bad pair.
QByteArray hexToBytes(const QString &hex);

} // namespace platform
