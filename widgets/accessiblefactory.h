#pragma once

#include <QAccessible>

// Makes every control of class Control use the accessibility interface Interface, made from the
// control. Installs its factory once; later calls do nothing.
template <class Interface, class Control> void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Control::staticMetaObject.className()) && object
                && object->isWidgetType())
                return new Interface(static_cast<Control *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
