#include "finance/store/relatoriosfinanceirosstore.h"

#include "core/texto.h"
#include "db/query.h"

namespace tervano::finance {

using db::Query;

RelatoriosFinanceirosStore::RelatoriosFinanceirosStore(db::Database& db, const Session& sessao)
    : m_db(db), m_sessao(sessao)
{
}

db::Consulta RelatoriosFinanceirosStore::contasReceber(const QDate& inicial, const QDate& final) const
{
    // The location is the student's. Students never move and their installments are written
    // in their location, so the installment's own location says the same and lets its index
    // find the period's rows, from which the students are joined: the screen reads a long
    // period a few days at a time, and a scan of the students for each of those would cost
    // more than the rows themselves.
    return {
        u"SELECT al.nome_aluno, cr.data_vencimento, cr.data_recebimento, cr.valor, cr.data_emissao, "
        u"cr.status, "
        "cr.id_contas_receber FROM contas_receber cr FORCE INDEX (idx_contas_receber_sede_vencimento) "
        "STRAIGHT_JOIN aluno al ON al.id_aluno = cr.id_aluno "
        "WHERE cr.data_vencimento >= :data_inicial AND cr.data_vencimento <= :data_final "
        "AND al.ativo = 'SIM' AND cr.status = 'A' AND al.id_sede = :id_sede AND cr.id_sede = :id_sede"_s,
        u"cr.data_vencimento, al.nome_aluno"_s,
        u"cr.id_contas_receber"_s,
        {{u"data_inicial"_s, inicial}, {u"data_final"_s, final}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

db::Consulta RelatoriosFinanceirosStore::contasPagar(const QDate& inicial, const QDate& final,
                                                     bool pagas) const
{
    return {u"SELECT contas_pagar.* FROM contas_pagar WHERE data_vencimento >= :data_inicial "
            "AND data_vencimento <= :data_final AND paga = :paga AND id_sede = :id_sede"_s,
            u"data_vencimento, descricao"_s,
            u"id_contas_pagar"_s,
            {{u"data_inicial"_s, inicial},
             {u"data_final"_s, final},
             {u"paga"_s, pagas ? u"SIM"_s : u"NAO"_s},
             {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

db::Consulta RelatoriosFinanceirosStore::contasPagarReceber(const QDate& inicial, const QDate& final)
{
    // A temporary table of the same name hides the shared one from this connection only.
    // Made anew each run: dropping it costs nothing, deleting a long earlier run's rows
    // seconds. Neither ends the caller's transaction.
    Query::execute(m_db, u"DROP TEMPORARY TABLE IF EXISTS tmp_contas"_s);
    Query::execute(m_db, u"CREATE TEMPORARY TABLE tmp_contas ("
                         "id_tmp_contas INT NOT NULL AUTO_INCREMENT PRIMARY KEY, data_vencimento DATE NULL, "
                         "id_aluno INT NULL, descricao VARCHAR(80) NULL, valor_cr DECIMAL(15,2) NULL, "
                         "valor_cp DECIMAL(15,2) NULL, KEY idx_tmp_contas_vencimento (data_vencimento)) "
                         "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"_s);
    const db::Params periodo{
        {u":data_inicial"_s, inicial}, {u":data_final"_s, final}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}};
    // One statement per side; the receivables go in first, so within a day they come first.
    Query::execute(
        m_db,
        u"INSERT INTO tmp_contas (data_vencimento, valor_cr, id_aluno) "
        "SELECT data_vencimento, valor, id_aluno FROM contas_receber "
        "WHERE data_vencimento >= :data_inicial AND data_vencimento <= :data_final AND status = 'A' "
        "AND id_sede = :id_sede ORDER BY data_vencimento, id_contas_receber"_s,
        periodo);
    Query::execute(
        m_db,
        u"INSERT INTO tmp_contas (data_vencimento, valor_cp, descricao) "
        "SELECT data_vencimento, valor, descricao FROM contas_pagar "
        "WHERE data_vencimento >= :data_inicial AND data_vencimento <= :data_final AND paga = 'NAO' "
        "AND id_sede = :id_sede ORDER BY data_vencimento, id_contas_pagar"_s,
        periodo);
    return {u"SELECT t.id_tmp_contas, t.data_vencimento, t.id_aluno, al.nome_aluno, t.descricao, t.valor_cr, "
            u"t.valor_cp "
            "FROM tmp_contas t LEFT JOIN aluno al ON al.id_aluno = t.id_aluno"_s,
            u"t.data_vencimento"_s,
            u"t.id_tmp_contas"_s,
            {}};
}

db::Consulta RelatoriosFinanceirosStore::contasRecebidas(const QDate& inicial, const QDate& final,
                                                         bool porRecebimento) const
{
    const QString coluna = porRecebimento ? u"cr.data_recebimento"_s : u"cr.data_vencimento"_s;
    return {
        u"SELECT al.nome_aluno, cr.data_vencimento, cr.data_recebimento, cr.valor, cr.juros, cr.multa, "
        u"cr.desconto, "
        "cr.data_emissao, cr.status, "
        "COALESCE(cr.valor, 0) + COALESCE(cr.juros, 0) + COALESCE(cr.multa, 0) - COALESCE(cr.desconto, 0) "
        "AS valor_recebido, %1 AS data_grupo, cr.id_contas_receber "
        "FROM aluno al JOIN contas_receber cr ON cr.id_aluno = al.id_aluno "
        "WHERE (cr.status = 'L' OR (cr.status = 'N' AND cr.data_recebimento IS NOT NULL)) "
        "AND cr.id_sede = :id_sede AND %1 >= :data_inicial AND %1 <= :data_final"_s.arg(coluna),
        coluna + u", al.nome_aluno"_s,
        u"cr.id_contas_receber"_s,
        {{u"data_inicial"_s, inicial}, {u"data_final"_s, final}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

} // namespace tervano::finance
