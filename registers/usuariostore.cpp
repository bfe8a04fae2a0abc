/*
 * Reads and writes the usuario table. Each insert, update and delete runs in a db::Transaction
 * that is committed only after PROGravaLog writes the log line, tagged with the logged-in user's
 * id. The change and its log entry are therefore written together. Login, name, email and notes
 * pass through toStoredText, and passwords pass through hashPassword.
 */
#include "registers/usuariostore.h"

#include "core/funcoes.h"
#include "core/passwordhash.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QDateTime>

namespace tervano::registers {

using db::Query;

namespace {

// Turns UTF-8 literals into QString, which the accented log texts need.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

UsuarioStore::UsuarioStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado)
    : m_db(db), m_funcoes(funcoes), m_idUsuarioLogado(std::move(idUsuarioLogado))
{
}

QString UsuarioStore::sqlListagem(bool pesquisa)
{
    const QString base = P("SELECT id_usuario, nome, login, telefone, celular, email, data_cadastro, data_ultimo_acesso "
                           "FROM usuario");
    // The search form filters by name with no ORDER BY; the plain form lists every user ordered by
    // name.
    return pesquisa ? base + P(" WHERE nome LIKE :pesquisa") : base + P(" ORDER BY nome");
}

QVariantMap UsuarioStore::carrega(const QString& id) const
{
    Query q = Query::run(m_db,
                         P("SELECT id_usuario, login, nome, telefone, celular, email, ativo, observacao, data_cadastro, "
                           "data_ultimo_acesso FROM usuario WHERE id_usuario = :id"),
                         {{P(":id"), id}});
    // An unknown id gives an empty map.
    return q.next() ? q.linha() : QVariantMap();
}

bool UsuarioStore::loginExiste(const QString& login) const
{
    // The login goes through the same toStoredText as in insere, so the comparison matches the
    // stored form.
    return Query::scalar(m_db, P("SELECT COUNT(*) FROM usuario WHERE login = :login"), {{P(":login"), toStoredText(login)}})
               .toInt() > 0;
}

QString UsuarioStore::insere(const Dados& d, const QString& senha)
{
    db::Transaction t(m_db);
    // data_cadastro is set to the current time here; altera never changes it.
    const qint64 id = Query::insert(
        m_db,
        P("INSERT INTO usuario (login, senha, nome, telefone, celular, email, ativo, observacao, data_cadastro) "
          "VALUES (:login, :senha, :nome, :telefone, :celular, :email, :ativo, :observacao, :data_cadastro)"),
        {{P(":login"), toStoredText(d.login)}, {P(":senha"), hashPassword(senha)}, {P(":nome"), toStoredText(d.nome)},
         {P(":telefone"), d.telefone}, {P(":celular"), d.celular}, {P(":email"), toStoredText(d.email)},
         {P(":ativo"), d.ativo}, {P(":observacao"), toStoredText(d.observacao)},
         {P(":data_cadastro"), QDateTime::currentDateTime()}});
    // The log text gets the new id and the name as typed, before toStoredText.
    m_funcoes.PROGravaLog(nullptr, P("INCLUSÃO DO USUÁRIO %1 - %2").arg(id).arg(d.nome), m_idUsuarioLogado, true);
    t.commit();
    return QString::number(id);
}

void UsuarioStore::altera(const QString& id, const Dados& d, const QString& senha)
{
    db::Transaction t(m_db);
    // The login and data_cadastro are left untouched.
    Query::execute(m_db,
                   P("UPDATE usuario SET nome = :nome, telefone = :telefone, celular = :celular, email = :email, "
                     "ativo = :ativo, observacao = :observacao WHERE id_usuario = :id"),
                   {{P(":nome"), toStoredText(d.nome)}, {P(":telefone"), d.telefone}, {P(":celular"), d.celular},
                    {P(":email"), toStoredText(d.email)}, {P(":ativo"), d.ativo},
                    {P(":observacao"), toStoredText(d.observacao)}, {P(":id"), id}});
    // An empty password keeps the stored hash. Otherwise a separate UPDATE writes the new hash
    // inside the same transaction.
    if (!senha.isEmpty())
        Query::execute(m_db, P("UPDATE usuario SET senha = :senha WHERE id_usuario = :id"),
                       {{P(":senha"), hashPassword(senha)}, {P(":id"), id}});
    m_funcoes.PROGravaLog(nullptr, P("ALTERAÇÃO DO USUÁRIO %1 - %2").arg(id, d.nome), m_idUsuarioLogado, true);
    t.commit();
}

void UsuarioStore::exclui(const QString& id, const QString& nome)
{
    db::Transaction t(m_db);
    // The user's log and tela_acesso rows are removed first and the usuario row last, all in one
    // transaction.
    for (const char* sql : {"DELETE FROM log WHERE id_usuario = :id", "DELETE FROM tela_acesso WHERE id_usuario = :id",
                            "DELETE FROM usuario WHERE id_usuario = :id"})
        Query::execute(m_db, P(sql), {{P(":id"), id}});
    // The name is logged with its accents removed by FNCRemoveAcentos.
    m_funcoes.PROGravaLog(nullptr, P("EXCLUSÃO DO USUÁRIO %1 - %2").arg(id, FNCRemoveAcentos(nome)), m_idUsuarioLogado,
                          true);
    t.commit();
}

} // namespace tervano::registers
