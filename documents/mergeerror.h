#pragma once

#include <QString>
#include <stdexcept>

namespace tervano::documents {

// A merge that cannot go on; the message is Portuguese and ready to be shown or logged.
class MergeError : public std::runtime_error
{
public:
    explicit MergeError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tervano::documents
