#include "ui/base/falha.h"

#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "db/database.h"
#include "db/dberror.h"
#include "ui/base/mensagem.h"

#include <QtGlobal>

namespace tervano::ui {

namespace {

db::Database* g_conexao = nullptr;

} // namespace

void Falha::defineConexao(db::Database* conexao)
{
    g_conexao = conexao;
}

QString Falha::texto(const std::exception& erro, const MensagensFalha& mensagens)
{
    if (const auto* recusa = dynamic_cast<const Recusa*>(&erro))
        return recusa->mensagem();
    if (const auto* propria = dynamic_cast<const ErroComMensagem*>(&erro))
        return propria->message();
    if (const auto* db = dynamic_cast<const db::DbError*>(&erro)) {
        switch (db->kind()) {
        case db::DbErrorKind::ReferenceInUse:
            return mensagens.emUso.isEmpty() ? mensagemEmUso() : mensagens.emUso;
        case db::DbErrorKind::Duplicate:
            return mensagens.duplicado.isEmpty() ? QStringLiteral("Já existe um registro com esses dados") : mensagens.duplicado;
        case db::DbErrorKind::ConnectionLost:
            return mensagemConexao();
        case db::DbErrorKind::MissingReference:
            return QStringLiteral("Um dos dados escolhidos não existe mais. Escolha-o novamente");
        case db::DbErrorKind::Other:
            break;
        }
    }
    return mensagemErro();
}

void Falha::mostra(QWidget* tela, const std::exception& erro, const MensagensFalha& mensagens)
{
    const auto* db = dynamic_cast<const db::DbError*>(&erro);
    const bool recusa = dynamic_cast<const Recusa*>(&erro) != nullptr;
    if (!recusa) {
        // The driver's own text is for whoever fixes it, not for the desk.
        qWarning("falha: %s", erro.what());
    }
    if (db && db->kind() == db::DbErrorKind::ConnectionLost && g_conexao)
        g_conexao->ping();
    const QString msg = texto(erro, mensagens);
    if (recusa || (db && (db->kind() == db::DbErrorKind::ReferenceInUse || db->kind() == db::DbErrorKind::Duplicate)))
        Mensagem::aviso(tela, msg);
    else if (db && db->kind() == db::DbErrorKind::ConnectionLost)
        Mensagem::atencao(tela, msg); // nothing failed for good: the next try goes through
    else
        Mensagem::erro(tela, msg);
}

} // namespace tervano::ui
