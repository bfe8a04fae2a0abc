#include "attendance/store/atestadostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::attendance {

using db::Query;

AtestadoStore::AtestadoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("atestado"), P("O atestado"))
{
}

db::Consulta AtestadoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT atestado.*, al.nome_aluno FROM atestado JOIN aluno al ON al.id_aluno = atestado.id_aluno "
                     "WHERE atestado.id_sede = :id_sede"),
                   P("data_final"), P("id_atestado"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" AND al.nome_aluno LIKE :pesquisa");
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosAtestado> AtestadoStore::carrega(const QString& idAtestado) const
{
    Query q = Query::run(m_db,
                         P("SELECT a.id_aluno, al.nome_aluno, a.data_inicial, a.data_final FROM atestado a "
                           "JOIN aluno al ON al.id_aluno = a.id_aluno WHERE a.id_atestado = :id AND a.id_sede = :id_sede"),
                         {{P(":id"), idAtestado}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    return DadosAtestado{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate()};
}

const RegrasCampos<DadosAtestado>& AtestadoStore::regras()
{
    static const RegrasCampos<DadosAtestado> r{
        {P("DblCbNomeAluno"), [](const DadosAtestado& d) { return !d.idAluno.isEmpty(); }, P("Preencha o nome do aluno")},
        {P("MeDataInicial"), [](const DadosAtestado& d) { return d.inicial.isValid(); }, P("Preencha a data inicial")},
        {P("MeDataFinal"), [](const DadosAtestado& d) { return d.final.isValid(); }, P("Preencha a data final")},
    };
    return r;
}

QString AtestadoStore::confereDados(const DadosAtestado& d) const
{
    regras().confere(d);
    Query q = Query::run(m_db, P("SELECT nome_aluno FROM aluno WHERE id_aluno = :id_aluno AND id_sede = :id_sede"),
                         {{P(":id_aluno"), d.idAluno}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, P("O aluno %1 não pertence à sede ativa").arg(d.idAluno));
    return q.value(0).toString();
}

QString AtestadoStore::insere(const DadosAtestado& d)
{
    db::Transaction t(m_db);
    const QString nome = confereDados(d);
    const QString chave = QString::number(Query::insert(
        m_db,
        P("INSERT INTO atestado (id_sede, id_aluno, data_inicial, data_final) "
          "VALUES (:id_sede, :id_aluno, :data_inicial, :data_final)"),
        {{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
         {P(":id_aluno"), d.idAluno},
         {P(":data_inicial"), d.inicial},
         {P(":data_final"), d.final}}));
    gravaLog(P("INCLUSÃO DO ATESTADO ") + chave + P(" - ") + nome);
    t.commit();
    return chave;
}

void AtestadoStore::altera(const QString& idAtestado, const DadosAtestado& d)
{
    db::Transaction t(m_db);
    const QString nome = confereDados(d);
    confereSede(idAtestado);
    Query::execute(m_db,
                   P("UPDATE atestado SET id_aluno = :id_aluno, data_inicial = :data_inicial, data_final = :data_final "
                     "WHERE id_atestado = :id AND id_sede = :id_sede"),
                   {{P(":id_aluno"), d.idAluno},
                    {P(":data_inicial"), d.inicial},
                    {P(":data_final"), d.final},
                    {P(":id"), idAtestado},
                    {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("ALTERAÇÃO DO ATESTADO ") + idAtestado + P(" - ") + nome);
    t.commit();
}

void AtestadoStore::exclui(const QString& idAtestado)
{
    db::Transaction t(m_db);
    const QVariantMap linha = linhaDaSede(idAtestado);
    if (linha.isEmpty())
        confereSede(idAtestado);
    Query::execute(m_db, P("DELETE FROM atestado WHERE id_atestado = :id AND id_sede = :id_sede"),
                   {{P(":id"), idAtestado}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    // This log line names the student by key, not by name.
    gravaLog(P("EXCLUSÃO DO ATESTADO ") + idAtestado + P(" - ") + linha.value(P("id_aluno")).toString());
    t.commit();
}

} // namespace tervano::attendance
