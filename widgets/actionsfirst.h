#pragma once

#include <QObject>

// Lets a window's action shortcuts win over the focused control's own key bindings.
class ActionsFirst : public QObject
{
public:
    explicit ActionsFirst(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
