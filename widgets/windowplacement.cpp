#include "widgets/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// A stored position far beyond every screen stays far beyond it, within what the window system can
// take: X11 positions are 16-bit and would wrap around; elsewhere the window's far edge, position
// plus size, must still be a 32-bit integer.
int windowPosition(int stored)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return std::clamp(stored, -32768, 32767);
    constexpr int kFarthest = 1 << 30;
    return std::clamp(stored, -kFarthest, kFarthest);
}

} // namespace

WindowPlacement::WindowPlacement(QWidget *window, bool positionsKnown)
    : QObject(window)
    , m_window(window)
    , m_positionsKnown(positionsKnown)
{ }

void WindowPlacement::restore(QPoint position, QSize outerSize)
{
    const QRect frame = m_window->frameGeometry();
    const QSize frameExtra = frame.size() - m_window->size();
    m_storedPosition = position;
    if (m_positionsKnown) {
        m_appliedPosition = QPoint(windowPosition(position.x()), windowPosition(position.y()));
        m_window->move(frame.left(), m_appliedPosition.y());
        m_window->move(m_appliedPosition.x(), m_window->frameGeometry().top());
    }
    // As on a desktop that never makes a window larger than all its screens together: a window of
    // billions of pixels would need as many bytes to be drawn in. A side below zero is shown as the
    // smallest the window system allows, as zero is; the other side is still the outer one.
    const QSize largest = m_window->screen()->virtualSize();
    m_storedOuterSize = QSize(std::clamp(outerSize.width(), 0, largest.width()),
        std::clamp(outerSize.height(), 0, largest.height()));
    m_window->resize(m_storedOuterSize.width() - frameExtra.width(), m_window->height());
    m_window->resize(m_window->width(), m_storedOuterSize.height() - frameExtra.height());
    // The size to restore is the outer one. A window manager adds its frame only after the window
    // is shown, so until the frame's extent is known, the showing and every move or resize look again.
    m_pendingOuterSize = m_storedOuterSize;
    m_window->installEventFilter(this);
}

// Gives the window the stored outer size once its frame's extent is known; true when done.
bool WindowPlacement::applyOuterSize()
{
    const QSize frameExtra = m_window->frameGeometry().size() - m_window->size();
    if (frameExtra.isNull()) return false;
    const QSize outerSize = m_pendingOuterSize;
    m_pendingOuterSize = QSize();
    m_window->resize(outerSize - frameExtra);
    m_appliedSize = m_window->size();
    return true;
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        && m_window->isVisible() && m_pendingOuterSize.isValid() && applyOuterSize())
        m_window->removeEventFilter(this);
    return QObject::eventFilter(watched, event);
}

QPoint WindowPlacement::positionToStore() const
{
    // A position that the window system could not take is kept as it was read, until the window
    // moves; one that it never tells is always kept.
    const QPoint position = m_window->frameGeometry().topLeft();
    const bool moved = m_positionsKnown && position != m_appliedPosition;
    return moved ? position : m_storedPosition;
}

QSize WindowPlacement::outerSizeToStore() const
{
    // The outer frame as it stands: a maximised window's maximised rectangle. A minimised window
    // keeps the frame it is restored to (maximised again when it was maximised).
    // Where the window system never tells where a window is, the frame around it is Qt's own title
    // bar, whose margins are a fraction of a pixel on a scaled screen: the compositor's answer to the
    // size applied can differ from it by a pixel. The size read is kept until the window is resized
    // by more than that, so that it does not creep from run to run.
    const QSize change = m_window->size() - m_appliedSize;
    const bool resized = m_positionsKnown || !m_appliedSize.isValid() || std::abs(change.width()) > 1
        || std::abs(change.height()) > 1;
    return resized ? m_window->frameGeometry().size() : m_storedOuterSize;
}
