#pragma once

#include <QString>
#include <stdexcept>

namespace tervano::reports {

// A template that cannot be read or a report that cannot be prepared (unknown field,
// variable or band, bad expression). The message names the culprit, in Portuguese, because
// the person adjusting a template at a client's site reads it.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tervano::reports
