/*
 * Maps a caught exception to the text and the message box a screen shows. texto picks the words in
 * this order: a refusal's own text, the screen's `outra`, an ErroComMensagem, the DbError kind,
 * then the generic message. relata adds the log line, skipped for refusals, and pings the
 * registered connection when it was lost. mostra calls relata once and picks the box. The
 * exception_ptr overloads rethrow the kept failure through comFalha.
 */
#include "ui/base/falha.h"

#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "db/database.h"
#include "db/dberror.h"
#include "ui/base/mensagem.h"

#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

namespace {

// Null until defineConexao runs; until then a lost connection is still reported but not pinged.
db::Database* g_conexao = nullptr;

bool conexaoPerdida(const std::exception& erro)
{
    const auto* db = dynamic_cast<const db::DbError*>(&erro);
    return db && db->kind() == db::DbErrorKind::ConnectionLost;
}

// The screen's own words stand for every failure but a refusal and a lost connection.
bool usaOutra(const std::exception& erro, const MensagensFalha& mensagens)
{
    return !mensagens.outra.isEmpty() && !dynamic_cast<const Recusa*>(&erro) && !conexaoPerdida(erro);
}

// Runs `uso` on the failure `erro` holds; nothing when it holds none.
template <typename Uso> void comFalha(const std::exception_ptr& erro, Uso&& uso)
{
    // With no failure `uso` never runs, so callers return their defaults: false and an empty text.
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        uso(e);
    }
}

} // namespace

namespace interno {

void registra(const char* onde, const std::exception& erro)
{
    qWarning("%s: %s", onde, erro.what());
}

} // namespace interno

void Falha::defineConexao(db::Database* conexao)
{
    g_conexao = conexao;
}

QString Falha::texto(const std::exception& erro, const MensagensFalha& mensagens)
{
    if (const auto* recusa = dynamic_cast<const Recusa*>(&erro))
        return recusa->mensagem();
    // Checked before the DbError kinds, so when `outra` is set a duplicate or in-use error shows
    // `outra`, not `duplicado` or `emUso`.
    if (usaOutra(erro, mensagens))
        return mensagens.outra;
    if (const auto* propria = dynamic_cast<const ErroComMensagem*>(&erro))
        return propria->message();
    if (const auto* db = dynamic_cast<const db::DbError*>(&erro)) {
        switch (db->kind()) {
        case db::DbErrorKind::ReferenceInUse:
            return mensagens.emUso.isEmpty() ? mensagemEmUso() : mensagens.emUso;
        case db::DbErrorKind::Duplicate:
            return mensagens.duplicado.isEmpty() ? u"Já existe um registro com esses dados"_s
                                                 : mensagens.duplicado;
        case db::DbErrorKind::ConnectionLost:
            return mensagemConexao();
        case db::DbErrorKind::MissingReference:
            return u"Um dos dados escolhidos não existe mais. Escolha-o novamente"_s;
        case db::DbErrorKind::Other:
            break;
        }
    }
    return mensagemErro();
}

QString Falha::relata(const std::exception& erro, const MensagensFalha& mensagens)
{
    const auto* db = dynamic_cast<const db::DbError*>(&erro);
    if (dynamic_cast<const Recusa*>(&erro) == nullptr) {
        // The driver's own text is for whoever fixes it, not for the desk.
        interno::registra("falha", erro);
    }
    if (db && db->kind() == db::DbErrorKind::ConnectionLost && g_conexao)
        g_conexao->ping();
    return texto(erro, mensagens);
}

void Falha::mostra(QWidget* tela, const std::exception& erro, const MensagensFalha& mensagens)
{
    const auto* db = dynamic_cast<const db::DbError*>(&erro);
    const bool recusa = dynamic_cast<const Recusa*>(&erro) != nullptr;
    const QString msg = relata(erro, mensagens);
    // usaOutra excludes a lost connection, so it always reaches the attention box. Other driver
    // errors with no `outra` get the error box.
    if (recusa || usaOutra(erro, mensagens) ||
        (db && (db->kind() == db::DbErrorKind::ReferenceInUse || db->kind() == db::DbErrorKind::Duplicate)))
        Mensagem::aviso(tela, msg);
    else if (db && db->kind() == db::DbErrorKind::ConnectionLost)
        Mensagem::atencao(tela, msg); // nothing failed for good: the next try goes through
    else
        Mensagem::erro(tela, msg);
}

void Falha::mostra(QWidget* tela, const std::exception_ptr& erro, const MensagensFalha& mensagens)
{
    comFalha(erro, [&](const std::exception& e) { mostra(tela, e, mensagens); });
}

bool Falha::conexaoPerdida(const std::exception_ptr& erro)
{
    bool perdida = false;
    // Qualified because, inside the class, the unqualified name finds this member (which takes an
    // exception_ptr) instead of the file's helper.
    comFalha(erro, [&](const std::exception& e) { perdida = tervano::ui::conexaoPerdida(e); });
    return perdida;
}

QString Falha::detalhe(const std::exception_ptr& erro)
{
    QString texto;
    comFalha(erro, [&](const std::exception& e) {
        const auto* db = dynamic_cast<const db::DbError*>(&e);
        // A DbError gives its own message rather than what().
        texto = db ? db->message() : QString::fromUtf8(e.what());
    });
    return texto;
}

} // namespace tervano::ui
