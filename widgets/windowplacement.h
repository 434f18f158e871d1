#pragma once

#include "platform/windowsystem.h"

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// The place of a top-level window as a settings file keeps it: the outer frame's position and
// size. restore() puts the window there; positionToStore() and outerSizeToStore() say what to keep
// for the next start, so that bounds the window system could not take are kept as they were read.
class WindowPlacement : public QObject
{
public:
    // positionsKnown: whether the window system lets windows read and choose their place.
    explicit WindowPlacement(QWidget *window, bool positionsKnown = platform::windowPositionsKnown());

    // Each bound is applied on its own, as a move or a resize of the outer frame. Where the window
    // system places windows itself, the position is only kept, to be stored back as it was.
    void restore(QPoint position, QSize outerSize);
    QPoint positionToStore() const;
    QSize outerSizeToStore() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool applyOuterSize();

    QWidget *m_window;
    bool m_positionsKnown;
    QSize m_pendingOuterSize; // the stored outer size, until the frame's extent is known
    QSize m_storedOuterSize; // the outer size as it was stored, within the screens
    QSize m_appliedSize; // the window's own size once the stored outer size was applied
    QPoint m_storedPosition; // the position as it was stored
    QPoint m_appliedPosition; // where that put the window, within the window system's range
};
