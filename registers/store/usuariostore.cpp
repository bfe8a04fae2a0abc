#include "registers/store/usuariostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/passwordhash.h"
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
    return id == u"1";
}

} // namespace

UsuarioStore::UsuarioStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado)
    : m_db(db), m_funcoes(funcoes), m_idUsuarioLogado(std::move(idUsuarioLogado))
{
}

db::Consulta UsuarioStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT id_usuario, nome, login, telefone, celular, email, data_cadastro, data_ultimo_acesso "
                     "FROM usuario"),
                   P("nome"), P("id_usuario"), {}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" WHERE nome LIKE :pesquisa");
        c.ordem.clear();
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<UsuarioStore::Dados> UsuarioStore::carrega(const QString& id) const
{
    Query q = Query::run(m_db,
                         P("SELECT login, nome, telefone, celular, email, ativo, observacao, data_cadastro, "
                           "data_ultimo_acesso FROM usuario WHERE id_usuario = :id"),
                         {{P(":id"), id}});
    if (!q.next())
        return std::nullopt;
    return Dados{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toDateTime(),
                 q.value(8).toDateTime()};
}

bool UsuarioStore::loginExiste(const QString& login) const
{
    return Query::scalar(m_db, P("SELECT COUNT(*) FROM usuario WHERE login = :login"), {{P(":login"), toStoredText(login)}})
               .toInt() > 0;
}

const RegrasCampos<UsuarioStore::Dados>& UsuarioStore::regras()
{
    static const RegrasCampos<Dados> r{
        {P("DbEdtNome"), [](const Dados& d) { return preenchido(d.nome); }, P("Preencha o nome do usuário")},
        {P("DbEdtLogin"), [](const Dados& d) { return preenchido(d.login); },
         P("Preencha o login do usuário")},
        // Enter says this one in an error box: the screen asks it there itself.
        {.campo = P("DbCbAtivo"),
         .valido = [](const Dados& d) { return d.ativo == u"SIM" || d.ativo == P("NÃO"); },
         .mensagem = P("Preencha com SIM ou NÃO"),
         .noEnter = false},
    };
    return r;
}

QString UsuarioStore::insere(const Dados& d, const QString& senha)
{
    regras().confere(d);
    db::Transaction t(m_db);
    const qint64 id = Query::insert(
        m_db,
        P("INSERT INTO usuario (login, senha, nome, telefone, celular, email, ativo, observacao, data_cadastro) "
          "VALUES (:login, :senha, :nome, :telefone, :celular, :email, :ativo, :observacao, :data_cadastro)"),
        {{P(":login"), toStoredText(d.login)}, {P(":senha"), hashPassword(senha)}, {P(":nome"), toStoredText(d.nome)},
         {P(":telefone"), d.telefone}, {P(":celular"), d.celular}, {P(":email"), toStoredText(d.email)},
         {P(":ativo"), d.ativo}, {P(":observacao"), toStoredText(d.observacao)},
         {P(":data_cadastro"), QDateTime::currentDateTime()}});
    m_funcoes.PROGravaLog(nullptr, P("INCLUSÃO DO USUÁRIO %1 - %2").arg(id).arg(d.nome), m_idUsuarioLogado, true);
    t.commit();
    return QString::number(id);
}

void UsuarioStore::altera(const QString& id, const Dados& d, const QString& senha)
{
    regras().confere(d);
    db::Transaction t(m_db);
    Query::execute(m_db,
                   P("UPDATE usuario SET nome = :nome, telefone = :telefone, celular = :celular, email = :email, "
                     "ativo = :ativo, observacao = :observacao WHERE id_usuario = :id"),
                   {{P(":nome"), toStoredText(d.nome)}, {P(":telefone"), d.telefone}, {P(":celular"), d.celular},
                    {P(":email"), toStoredText(d.email)}, {P(":ativo"), d.ativo},
                    {P(":observacao"), toStoredText(d.observacao)}, {P(":id"), id}});
    if (!senha.isEmpty())
        Query::execute(m_db, P("UPDATE usuario SET senha = :senha WHERE id_usuario = :id"),
                       {{P(":senha"), hashPassword(senha)}, {P(":id"), id}});
    m_funcoes.PROGravaLog(nullptr, P("ALTERAÇÃO DO USUÁRIO %1 - %2").arg(id, d.nome), m_idUsuarioLogado, true);
    t.commit();
}

void UsuarioStore::confereExclusao(const QString& id) const
{
    if (id == m_idUsuarioLogado)
        throw Recusa(RecusaTipo::UsuarioProtegido, P("Você não pode excluir seu próprio usuário"));
    if (administrador(id))
        throw Recusa(RecusaTipo::UsuarioProtegido, P("Você não pode excluir esse usuário"));
}

void UsuarioStore::confereRemocaoAcessos(const QString& id)
{
    if (administrador(id))
        throw Recusa(RecusaTipo::UsuarioProtegido, P("Você não pode excluir o acesso desse usuário"));
}

void UsuarioStore::exclui(const QString& id, const QString& nome)
{
    confereExclusao(id);
    db::Transaction t(m_db);
    for (const char* sql : {"DELETE FROM log WHERE id_usuario = :id", "DELETE FROM tela_acesso WHERE id_usuario = :id",
                            "DELETE FROM usuario WHERE id_usuario = :id"})
        Query::execute(m_db, P(sql), {{P(":id"), id}});
    m_funcoes.PROGravaLog(nullptr, P("EXCLUSÃO DO USUÁRIO %1 - %2").arg(id, FNCRemoveAcentos(nome)), m_idUsuarioLogado,
                          true);
    t.commit();
}

} // namespace tervano::registers
