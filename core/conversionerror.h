#pragma once

#include <QString>
#include <stdexcept>

namespace tervano {

// A typed value that cannot be read as what the routine needs (a digit, a date). The caller
// decides whether to show the message or to treat the value as wrong.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tervano
