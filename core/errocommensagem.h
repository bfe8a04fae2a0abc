#pragma once

#include <QString>
#include <stdexcept>

namespace tervano {

// A failure of the program's own whose message is already Portuguese and meant for the
// user (a file that cannot be opened, a template that cannot be read): the error boundary
// shows it as it is, where a driver's text would only be logged.
class ErroComMensagem : public std::runtime_error
{
public:
    explicit ErroComMensagem(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tervano
