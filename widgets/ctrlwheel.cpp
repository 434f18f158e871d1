/*
 * Turns Ctrl+wheel movement over watched views into whole steps, summing the turn per view, so
 * that a view's viewport and scroll bars share one count.
 */
#include "widgets/ctrlwheel.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kNotch = 120; // eighths of a degree: one notch of a standard wheel

} // namespace

CtrlWheel::CtrlWheel(QObject *parent)
    : QObject(parent)
{ }

void CtrlWheel::watch(QAbstractScrollArea *view)
{
    for (QObject *part :
        {static_cast<QObject *>(view->viewport()), static_cast<QObject *>(view->verticalScrollBar()),
            static_cast<QObject *>(view->horizontalScrollBar())}) {
        m_views.insert(part, view);
        part->installEventFilter(this);
    }
}

bool CtrlWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel) return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QAbstractScrollArea *view = m_views.value(watched);
    if (!view || !(wheel->modifiers() & Qt::ControlModifier)) return false;
    const QPoint delta = wheel->angleDelta();
    int &turned = m_turned[view];
    // A wheel event may carry only a horizontal turn, which then counts instead.
    turned += delta.y() != 0 ? delta.y() : delta.x();
    // The remainder stays for the next event: 100 and then 150 make 250, which gives two steps and
    // leaves 10.
    while (turned >= kNotch || turned <= -kNotch) {
        const int direction = turned > 0 ? 1 : -1;
        turned -= direction * kNotch;
        emit stepped(view, direction);
    }
    return true;
}
