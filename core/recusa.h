#pragma once

#include <QString>
#include <stdexcept>

namespace tervano {

// What a store refuses because the system forbids it, whatever screen asked. The kind lets
// a caller react without comparing texts; the message is the system's own, shown as it is.
enum class RecusaTipo
{
    SedePrincipal,       // the main location cannot be deleted
    SedeAtiva,           // nor the one the user is working in
    UsuarioProtegido,    // the administrator, and the user who is logged in, cannot be deleted
    ForaDaSede,          // a key that is not a row of the active location
    ModalidadeRepetida,  // a modality twice in one plan
    JaCadastrado,        // a row the register keeps only once (an enrolment, points of one kind)
    LoginInvalido,       // unknown login, wrong password, inactive user, no access to the location
    CampoInvalido,       // a value the store cannot keep as it was typed
    ParcelaIndisponivel, // the installment is no longer open (or paid) for this operation
    ModeloAusente,       // the document template the settings name is not there
    SemDados,            // nothing to build from what was asked (a class without students)
};

class Recusa : public std::runtime_error
{
public:
    Recusa(RecusaTipo tipo, const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_tipo(tipo), m_mensagem(mensagem)
    {
    }

    RecusaTipo tipo() const { return m_tipo; }
    QString mensagem() const { return m_mensagem; }

private:
    RecusaTipo m_tipo;
    QString m_mensagem;
};

} // namespace tervano
