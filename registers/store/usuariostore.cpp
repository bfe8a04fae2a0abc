/*
 * Reads and writes the usuario table for the user screens, and decides which users may be deleted
 * or lose their accesses. Each write checks the field rules before opening a transaction, and
 * writes its log line under the logged user's key before committing. Passwords are never read
 * back. insere stores hashPassword of the given password, and altera replaces the hash only when a
 * new password is given. User 1 and the logged user are protected by confereExclusao, which exclui
 * calls first.
 */
#include "registers/store/usuariostore.h"

#include "core/funcoes.h"
#include "core/passwordhash.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QDateTime>

namespace tervano::registers {

using db::Query;

namespace {

// User 1 is the administrator the installation creates: never deleted, never without access.
bool administrador(const QString& id)
{
    // The key is compared as text against "1".
    return id == u"1";
}

} // namespace

UsuarioStore::UsuarioStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado)
    : m_db(db), m_funcoes(funcoes), m_idUsuarioLogado(std::move(idUsuarioLogado))
{
}

db::Consulta UsuarioStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{
        u"SELECT id_usuario, nome, login, telefone, celular, email, data_cadastro, data_ultimo_acesso "
        "FROM usuario"_s,
        u"nome"_s,
        u"id_usuario"_s,
        {}};
    // As in the location list, search mode filters nome with padraoPesquisa's pattern and clears
    // the order by name.
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" WHERE nome LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<UsuarioStore::Dados> UsuarioStore::carrega(const QString& id) const
{
    Query q = Query::run(m_db,
                         u"SELECT login, nome, telefone, celular, email, ativo, observacao, data_cadastro, "
                         "data_ultimo_acesso FROM usuario WHERE id_usuario = :id"_s,
                         {{u":id"_s, id}});
    if (!q.next())
        return std::nullopt;
    // Values are read by their position in the select list and fill Dados's members in declaration
    // order, so the two lists must stay aligned.
    return Dados{q.value(0).toString(), q.value(1).toString(),   q.value(2).toString(),
                 q.value(3).toString(), q.value(4).toString(),   q.value(5).toString(),
                 q.value(6).toString(), q.value(7).toDateTime(), q.value(8).toDateTime()};
}

bool UsuarioStore::loginExiste(const QString& login) const
{
    // The login is compared in its stored form, as insere writes it.
    return Query::scalar(m_db, u"SELECT COUNT(*) FROM usuario WHERE login = :login"_s,
                         {{u":login"_s, toStoredText(login)}})
               .toInt() > 0;
}

const RegrasCampos<UsuarioStore::Dados>& UsuarioStore::regras()
{
    // The ativo rule accepts only the exact texts SIM or NÃO, with no trimming or case change, so
    // " sim" is refused.
    static const RegrasCampos<Dados> r{
        {u"DbEdtNome"_s, [](const Dados& d) { return preenchido(d.nome); }, u"Preencha o nome do usuário"_s},
        {u"DbEdtLogin"_s, [](const Dados& d) { return preenchido(d.login); },
         u"Preencha o login do usuário"_s},
        // Enter says this one in an error box: the screen asks it there itself.
        {.campo = u"DbCbAtivo"_s,
         .valido = [](const Dados& d) { return d.ativo == u"SIM" || d.ativo == u"NÃO"_s; },
         .mensagem = u"Preencha com SIM ou NÃO"_s,
         .noEnter = false},
    };
    return r;
}

QString UsuarioStore::insere(const Dados& d, const QString& senha)
{
    regras().confere(d);
    db::Transaction t(m_db);
    // login and data_cadastro are written only here; altera changes neither of them.
    const qint64 id = Query::insert(
        m_db,
        u"INSERT INTO usuario (login, senha, nome, telefone, celular, email, ativo, observacao, "
        u"data_cadastro) "
        "VALUES (:login, :senha, :nome, :telefone, :celular, :email, :ativo, :observacao, :data_cadastro)"_s,
        {{u":login"_s, toStoredText(d.login)},
         {u":senha"_s, hashPassword(senha)},
         {u":nome"_s, toStoredText(d.nome)},
         {u":telefone"_s, d.telefone},
         {u":celular"_s, d.celular},
         {u":email"_s, toStoredText(d.email)},
         {u":ativo"_s, d.ativo},
         {u":observacao"_s, toStoredText(d.observacao)},
         {u":data_cadastro"_s, QDateTime::currentDateTime()}});
    // The new key appears in the log as a number and is returned as text.
    m_funcoes.PROGravaLog(nullptr, u"INCLUSÃO DO USUÁRIO %1 - %2"_s.arg(id).arg(d.nome), m_idUsuarioLogado,
                          true);
    t.commit();
    return QString::number(id);
}

void UsuarioStore::altera(const QString& id, const Dados& d, const QString& senha)
{
    regras().confere(d);
    db::Transaction t(m_db);
    Query::execute(
        m_db,
        u"UPDATE usuario SET nome = :nome, telefone = :telefone, celular = :celular, email = :email, "
        "ativo = :ativo, observacao = :observacao WHERE id_usuario = :id"_s,
        {{u":nome"_s, toStoredText(d.nome)},
         {u":telefone"_s, d.telefone},
         {u":celular"_s, d.celular},
         {u":email"_s, toStoredText(d.email)},
         {u":ativo"_s, d.ativo},
         {u":observacao"_s, toStoredText(d.observacao)},
         {u":id"_s, id}});
    // An empty password keeps the stored hash. Any other text replaces it within the same
    // transaction.
    if (!senha.isEmpty())
        Query::execute(m_db, u"UPDATE usuario SET senha = :senha WHERE id_usuario = :id"_s,
                       {{u":senha"_s, hashPassword(senha)}, {u":id"_s, id}});
    m_funcoes.PROGravaLog(nullptr, u"ALTERAÇÃO DO USUÁRIO %1 - %2"_s.arg(id, d.nome), m_idUsuarioLogado,
                          true);
    t.commit();
}

void UsuarioStore::confereExclusao(const QString& id) const
{
    // The own-user check comes first, so an administrator deleting himself gets the own-user
    // message.
    if (id == m_idUsuarioLogado)
        throw Recusa(RecusaTipo::UsuarioProtegido, u"Você não pode excluir seu próprio usuário"_s);
    if (administrador(id))
        throw Recusa(RecusaTipo::UsuarioProtegido, u"Você não pode excluir esse usuário"_s);
}

void UsuarioStore::confereRemocaoAcessos(const QString& id)
{
    // Only user 1's accesses are protected; the logged user may remove his own.
    if (administrador(id))
        throw Recusa(RecusaTipo::UsuarioProtegido, u"Você não pode excluir o acesso desse usuário"_s);
}

void UsuarioStore::exclui(const QString& id, const QString& nome)
{
    confereExclusao(id);
    db::Transaction t(m_db);
    // The user's log rows and tela_acesso rows are deleted before the user row, all in one
    // transaction.
    for (const char* sql :
         {"DELETE FROM log WHERE id_usuario = :id", "DELETE FROM tela_acesso WHERE id_usuario = :id",
          "DELETE FROM usuario WHERE id_usuario = :id"})
        Query::execute(m_db, P(sql), {{u":id"_s, id}});
    // This log line is written after the user's own log rows are deleted, so it remains, recorded
    // under the logged user's key.
    m_funcoes.PROGravaLog(nullptr, u"EXCLUSÃO DO USUÁRIO %1 - %2"_s.arg(id, FNCRemoveAcentos(nome)),
                          m_idUsuarioLogado, true);
    t.commit();
}

} // namespace tervano::registers
