#include "widgets/sizeboxaccessible.h"

#include "widgets/sizebox.h"

#include <limits>

namespace {

QAccessibleInterface *sizeBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SizeBox") && object && object->isWidgetType())
        return new SizeBoxAccessible(static_cast<SizeBox *>(object));
    return nullptr;
}

} // namespace

SizeBoxAccessible::SizeBoxAccessible(SizeBox *box)
    : QAccessibleWidget(box, QAccessible::SpinBox)
{ }

void SizeBoxAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(sizeBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void *SizeBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SizeBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(type);
}

QVariant SizeBoxAccessible::currentValue() const
{
    return box()->value();
}

void SizeBoxAccessible::setCurrentValue(const QVariant &value)
{
    box()->setValue(value.toInt());
}

QVariant SizeBoxAccessible::maximumValue() const
{
    return std::numeric_limits<int>::max();
}

QVariant SizeBoxAccessible::minimumValue() const
{
    return std::numeric_limits<int>::min();
}

SizeBox *SizeBoxAccessible::box() const
{
    return static_cast<SizeBox *>(widget());
}
