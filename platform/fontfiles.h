#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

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
class FontFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit FontFileWatch(QObject *parent = nullptr);
    // The family's files join the watched ones; its files as they were when it was first watched.
    QStringList watchFamily(const QString &family);
    // Only this family's files stay watched: the fonts of the others have been let go.
    void watchOnly(const QString &family);

signals:
    void changed(); // a watched file was written, cut, replaced or removed

private:
    void fileChanged(const QString &path);
    void folderChanged();
    QFileSystemWatcher *m_watcher;
    QHash<QString, QStringList> m_familyFiles;
};

} // namespace platform
