#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The one error the platform layer raises; the application's event dispatch shows it.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace platform
