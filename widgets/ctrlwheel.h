#pragma once

#include <QHash>
#include <QObject>

class QAbstractScrollArea;

// Reports the wheel turned with Ctrl held over a view (its viewport or its scroll bars): one
// stepped() per notch, +1 away from the user, -1 towards; high-resolution wheels add up to whole
// notches. The view never sees these events; the plain wheel keeps its meaning.
class CtrlWheel : public QObject
{
    Q_OBJECT
public:
    explicit CtrlWheel(QObject *parent = nullptr);
    void watch(QAbstractScrollArea *view);

signals:
    void stepped(QAbstractScrollArea *view, int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, QAbstractScrollArea *> m_views; // each watched part, with its view
    QHash<QAbstractScrollArea *, int> m_turned; // the part of a notch turned so far
};
