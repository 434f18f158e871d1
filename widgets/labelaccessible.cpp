#include "widgets/labelaccessible.h"

#include "widgets/label.h"

namespace {

QAccessibleInterface *labelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Label") && object && object->isWidgetType())
        return new LabelAccessible(static_cast<Label *>(object));
    return nullptr;
}

} // namespace

LabelAccessible::LabelAccessible(Label *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{ }

void LabelAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString LabelAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<Label *>(widget())->caption();
    return QAccessibleWidget::text(type);
}
