#pragma once

#include "core/texto.h"
#include <QString>
#include <stdexcept>

namespace tervano {

// A failure of the program's own whose message is already Portuguese and meant for the
// user (a file that cannot be opened, a template that cannot be read): the error boundary
// shows it as it is, where a driver's text would only be logged.
class ErroComMensagem : public std::runtime_error
{
public:
    explicit ErroComMensagem(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    // `detalhe` is what went wrong underneath, for whoever fixes it: what() carries it to
    // the log, the message shown stays as given.
    ErroComMensagem(const QString& message, const QString& detalhe)
        : std::runtime_error((message + u" ["_s + detalhe + u']').toStdString()), m_message(message),
          m_detalhe(detalhe)
    {
    }
    const QString& message() const { return m_message; }
    const QString& detalhe() const { return m_detalhe; }

private:
    QString m_message;
    QString m_detalhe;
};

} // namespace tervano
