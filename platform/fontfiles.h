#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>

class QFileSystemWatcher;

namespace platform {

// The files that hold a family's faces, as fontconfig lists them (the application's own fonts too).
QStringList familyFontFiles(const QString &family);

// What became of the files a family's faces were loaded from: all there, one empty or not to be
// read (a copy over it has cut it short), or one gone.
enum class FontFilesState { Readable, Unreadable, Gone };
FontFilesState fontFilesState(const QStringList &files);

// Watches the files of the families shown. Type designers replace a font file in place while it is
// shown, and the font engine maps the files it reads: a file cut short under a loaded font ends
// the program at its next glyph, so the fonts must be let go before anything is drawn again.
// The file system's notice comes a turn of the event loop late, while keys and paints already
// queued would reach the font first: before each input, paint, layout, timer or queued call the
// application handles, the size, times and inode of the files of the family watched last (the one
// the views draw) are looked at, and a change is told then.
class FontFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit FontFileWatch(QObject *parent = nullptr);
    // The family's files join the watched ones; its files as they were when it was first watched.
    QStringList watchFamily(const QString &family);
    // Only this family's files stay watched: the fonts of the others have been let go. Its files as
    // they are listed now.
    QStringList watchOnly(const QString &family);

signals:
    void changed(); // a watched file was written, cut, replaced or removed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a file looked like when last seen: any write, cut, replacement or removal changes it.
    struct Look
    {
        bool exists = false;
        qint64 size = 0, inode = 0, device = 0, modified = 0, changed = 0;
        bool operator==(const Look &) const = default;
    };
    static Look lookAt(const QByteArray &file);
    bool filesLookChanged(); // and they are remembered as they look now
    void fileChanged(const QString &path);
    void folderChanged();
    const QStringList &filesOf(const QString &family);
    QFileSystemWatcher *m_watcher;
    QHash<QString, QStringList> m_familyFiles; // the families watched
    // The files of families met so far, watched or not: a family chosen again after its fonts were
    // let go is not looked up again, until the installed fonts change or fontconfig reads them anew.
    QHash<QString, QStringList> m_knownFiles;
    struct ConfigRelease
    {
        void operator()(FcConfig *config) const { FcConfigDestroy(config); }
    };
    std::unique_ptr<FcConfig, ConfigRelease> m_listedFrom; // the configuration they were listed from
    QHash<QByteArray, Look> m_looks; // the last family's files, by their names as the system spells them
};

} // namespace platform
