#include "platform/fontfiles.h"

#include "platform/fontobject.h"
#include "platform/installedfaces.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>

#include <sys/stat.h>

namespace platform {

QStringList familyFontFiles(const QString &family)
{
    QStringList files;
    for (const InstalledFace &face : facesNamed(family)) {
        if (!face.path.isEmpty() && !files.contains(face.path)) files.append(face.path);
    }
    return files;
}

FontFilesState fontFilesState(const QStringList &files)
{
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.exists()) return FontFilesState::Gone;
        // Asked at every choice of a family: the files are looked at, not read.
        if (!info.isReadable() || info.size() == 0) return FontFilesState::Unreadable;
    }
    return FontFilesState::Readable;
}

FontFileWatch::FontFileWatch(QObject *parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FontFileWatch::fileChanged);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FontFileWatch::folderChanged);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] { m_knownFiles.clear(); });
    QCoreApplication::instance()->installEventFilter(this);
}

bool FontFileWatch::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Timer:
    case QEvent::MetaCall:
        if (filesLookChanged()) emit changed();
        break;
    default:
        break;
    }
    return false;
}

FontFileWatch::Look FontFileWatch::lookAt(const QByteArray &file)
{
    struct stat info = {};
    if (::stat(file.constData(), &info) != 0) return {};
    const auto nanoseconds
        = [](const timespec &time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return {true, qint64(info.st_size), qint64(info.st_ino), qint64(info.st_dev), nanoseconds(info.st_mtim),
        nanoseconds(info.st_ctim)};
}

bool FontFileWatch::filesLookChanged()
{
    bool any = false;
    for (auto it = m_looks.begin(); it != m_looks.end(); ++it) {
        const Look now = lookAt(it.key());
        if (now == it.value()) continue;
        it.value() = now;
        any = true;
    }
    return any;
}

QStringList FontFileWatch::watchFamily(const QString &family)
{
    const QString drawn = isDefaultFaceName(family) ? QString() : installedFamilyFor(family);
    if (drawn.isEmpty()) {
        m_looks.clear();
        return {};
    }
    auto it = m_familyFiles.constFind(drawn);
    if (it == m_familyFiles.constEnd()) {
        it = m_familyFiles.insert(drawn, filesOf(drawn));
        for (const QString &file : *it) {
            if (!m_watcher->files().contains(file)) m_watcher->addPath(file);
            // The folder tells when a file that went away is back.
            const QString folder = QFileInfo(file).absolutePath();
            if (!m_watcher->directories().contains(folder)) m_watcher->addPath(folder);
        }
    }
    // Only the family asked for last, the one the views draw, is looked at before each event: a
    // look costs a system call per file.
    QHash<QByteArray, Look> looks;
    for (const QString &file : *it) {
        const QByteArray name = QFile::encodeName(file);
        const auto seen = m_looks.constFind(name);
        looks.insert(name, seen == m_looks.constEnd() ? lookAt(name) : *seen);
    }
    m_looks = std::move(looks);
    return *it;
}

// Listing a family's files walks every installed face; a run down the list meets each family once,
// so there are never more of them kept than families installed. fontconfig reads the installed
// fonts anew on its own (when they changed, at most every 30 seconds), into a new configuration, and
// Qt is not told: the files known hold while the configuration they were listed from is current. A
// family chosen while its file was away is drawn from the file once it is back and its fonts were
// let go, and so must have it watched.
const QStringList &FontFileWatch::filesOf(const QString &family)
{
    FcInitBringUptoDate();
    // Held, so that no later configuration can come to its address.
    if (FcConfigGetCurrent() != m_listedFrom.get()) {
        m_knownFiles.clear();
        m_listedFrom.reset(FcConfigReference(nullptr));
    }
    auto it = m_knownFiles.constFind(family);
    if (it == m_knownFiles.constEnd()) it = m_knownFiles.insert(family, familyFontFiles(family));
    return *it;
}

QStringList FontFileWatch::watchOnly(const QString &family)
{
    m_familyFiles.clear();
    if (!m_watcher->files().isEmpty()) m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
    return watchFamily(family);
}

void FontFileWatch::fileChanged(const QString &path)
{
    // A file replaced by a rename, or removed and written anew, is no longer watched: the new one is.
    if (!m_watcher->files().contains(path) && QFileInfo::exists(path)) m_watcher->addPath(path);
    filesLookChanged();
    emit changed();
}

void FontFileWatch::folderChanged()
{
    bool back = false;
    for (const QStringList &files : std::as_const(m_familyFiles)) {
        for (const QString &file : files) {
            if (m_watcher->files().contains(file) || !QFileInfo::exists(file)) continue;
            m_watcher->addPath(file);
            back = true;
        }
    }
    if (back) {
        filesLookChanged();
        emit changed();
    }
}

} // namespace platform
