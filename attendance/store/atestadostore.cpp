/*
 * Stores, reads, checks and logs the medical certificates of the session's active location. Every
 * statement filters on m_sessao.AUXIdSedeAtiva, so a key from another location behaves as if
 * absent. Writes open a db::Transaction, check the data through confereDados, change the row, call
 * gravaLog and commit last. A Recusa thrown on the way therefore leaves before commit.
 */
#include "attendance/store/atestadostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::attendance {

using db::Query;

AtestadoStore::AtestadoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"atestado"_s, u"O atestado"_s)
{
}

// The base statement always binds id_sede. Search mode appends a LIKE on the student's name and
// binds the pattern from padraoPesquisa. Any other mode lists every certificate of the location.
db::Consulta AtestadoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{
        u"SELECT atestado.*, al.nome_aluno FROM atestado JOIN aluno al ON al.id_aluno = atestado.id_aluno "
        "WHERE atestado.id_sede = :id_sede"_s,
        u"data_final"_s,
        u"id_atestado"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND al.nome_aluno LIKE :pesquisa"_s;
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

// The id_sede filter means a certificate of another location returns nullopt, just as a missing
// key does. Columns map in order to idAluno, nomeAluno, inicial and final.
std::optional<DadosAtestado> AtestadoStore::carrega(const QString& idAtestado) const
{
    Query q = Query::run(
        m_db,
        u"SELECT a.id_aluno, al.nome_aluno, a.data_inicial, a.data_final FROM atestado a "
        "JOIN aluno al ON al.id_aluno = a.id_aluno WHERE a.id_atestado = :id AND a.id_sede = :id_sede"_s,
        {{u":id"_s, idAtestado}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    return DadosAtestado{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate(),
                         q.value(3).toDate()};
}

// Built once on first call and shared by every caller. The date rules test only that each date is
// valid, never that the first is before the last.
const RegrasCampos<DadosAtestado>& AtestadoStore::regras()
{
    static const RegrasCampos<DadosAtestado> r{
        {u"DblCbNomeAluno"_s, [](const DadosAtestado& d) { return !d.idAluno.isEmpty(); },
         u"Preencha o nome do aluno"_s},
        {u"MeDataInicial"_s, [](const DadosAtestado& d) { return d.inicial.isValid(); },
         u"Preencha a data inicial"_s},
        {u"MeDataFinal"_s, [](const DadosAtestado& d) { return d.final.isValid(); },
         u"Preencha a data final"_s},
    };
    return r;
}

// The field rules run first, so an empty idAluno is refused before any query. The student lookup
// is bounded by the active location, and the name it returns is used only for the log line.
QString AtestadoStore::confereDados(const DadosAtestado& d) const
{
    regras().confere(d);
    Query q =
        Query::run(m_db, u"SELECT nome_aluno FROM aluno WHERE id_aluno = :id_aluno AND id_sede = :id_sede"_s,
                   {{u":id_aluno"_s, d.idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(d.idAluno));
    return q.value(0).toString();
}

QString AtestadoStore::insere(const DadosAtestado& d)
{
    // The transaction is opened before confereDados, so the check and the insert share one
    // transaction.
    db::Transaction t(m_db);
    const QString nome = confereDados(d);
    // The new key comes back from Query::insert as a number and is turned into the string that is
    // logged and returned.
    const QString chave =
        QString::number(Query::insert(m_db,
                                      u"INSERT INTO atestado (id_sede, id_aluno, data_inicial, data_final) "
                                      "VALUES (:id_sede, :id_aluno, :data_inicial, :data_final)"_s,
                                      {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                                       {u":id_aluno"_s, d.idAluno},
                                       {u":data_inicial"_s, d.inicial},
                                       {u":data_final"_s, d.final}}));
    gravaLog(u"INCLUSÃO DO ATESTADO "_s + chave + u" - "_s + nome);
    t.commit();
    return chave;
}

void AtestadoStore::altera(const QString& idAtestado, const DadosAtestado& d)
{
    db::Transaction t(m_db);
    const QString nome = confereDados(d);
    // After the data check, confereSede is run on the certificate key; the UPDATE itself also
    // repeats the id_sede filter.
    confereSede(idAtestado);
    Query::execute(
        m_db,
        u"UPDATE atestado SET id_aluno = :id_aluno, data_inicial = :data_inicial, data_final = :data_final "
        "WHERE id_atestado = :id AND id_sede = :id_sede"_s,
        {{u":id_aluno"_s, d.idAluno},
         {u":data_inicial"_s, d.inicial},
         {u":data_final"_s, d.final},
         {u":id"_s, idAtestado},
         {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"ALTERAÇÃO DO ATESTADO "_s + idAtestado + u" - "_s + nome);
    t.commit();
}

void AtestadoStore::exclui(const QString& idAtestado)
{
    db::Transaction t(m_db);
    // The row is read before the DELETE so the log can still name its student key. An empty map,
    // when no row of this location has that key, sends the key to confereSede before anything is
    // deleted.
    const QVariantMap linha = linhaDaSede(idAtestado);
    if (linha.isEmpty())
        confereSede(idAtestado);
    Query::execute(m_db, u"DELETE FROM atestado WHERE id_atestado = :id AND id_sede = :id_sede"_s,
                   {{u":id"_s, idAtestado}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // This log line names the student by key, not by name.
    gravaLog(u"EXCLUSÃO DO ATESTADO "_s + idAtestado + u" - "_s + linha.value(u"id_aluno"_s).toString());
    t.commit();
}

} // namespace tervano::attendance
