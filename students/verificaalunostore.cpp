/*
 * Reads for the student check, each filtered by the session's active location (AUXIdSedeAtiva), so
 * a student or installment of another location is never returned. ParcelaVerificada::situacao
 * turns the installments' one-letter status codes into words for the screen's Status column.
 */
#include "students/verificaalunostore.h"

#include "core/recusa.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::students {

using db::Query;

QString ParcelaVerificada::situacao() const
{
    if (status == u"A")
        return P("ABERTA");
    if (status == u"L")
        return P("LIQUIDADA");
    if (status == u"C")
        return P("CANCELADA");
    // Any other code, the empty one included, is returned as stored; for example, "X" shows as X.
    return status;
}

VerificaAlunoStore::VerificaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

OpcoesLookup VerificaAlunoStore::alunosAtivos(const QString& digitado, int limite) const
{
    // Ordering by id after name keeps students with equal names in a fixed order, so the limit
    // cuts the list at the same place on each call.
    return opcoesDaConsulta(m_db,
                            P("SELECT id_aluno, nome_aluno FROM aluno WHERE ativo = 'SIM' AND id_sede = :id_sede "
                              "AND nome_aluno LIKE :pesquisa ORDER BY nome_aluno, id_aluno LIMIT :limite"),
                            {{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                             {P(":pesquisa"), padraoPesquisa(digitado)},
                             {P(":limite"), limite}});
}

AlunoVerificado VerificaAlunoStore::aluno(const QString& idAluno) const
{
    Query q = Query::run(m_db,
                         P("SELECT data_cadastro, data_nascimento, nome_responsavel, img_foto FROM aluno "
                           "WHERE id_aluno = :id_aluno AND id_sede = :id_sede"),
                         {{P(":id_aluno"), idAluno}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    // No row means the id is unknown or belongs to another location; both cases raise the same
    // Recusa.
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, P("O aluno %1 não pertence à sede ativa").arg(idAluno));
    // Values are read by position, in the SELECT's column order, which matches the struct's field
    // order.
    return {q.value(0).toDate(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toByteArray()};
}

QList<ParcelaVerificada> VerificaAlunoStore::parcelas(const QString& idAluno, bool quitadas, bool canceladas) const
{
    // Open installments always pass. The two flags are bound as booleans, so one statement covers
    // all four combinations; for example, quitadas true and canceladas false yields the A and L
    // rows.
    Query q = Query::run(m_db,
                         P("SELECT data_vencimento, data_recebimento, codigo_barras, status FROM contas_receber "
                           "WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
                           "AND (status = 'A' OR (:quitadas AND status = 'L') OR (:canceladas AND status = 'C')) "
                           "ORDER BY data_vencimento, id_contas_receber"),
                         {{P(":id_aluno"), idAluno},
                          {P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                          {P(":quitadas"), quitadas},
                          {P(":canceladas"), canceladas}});
    // Rows come back by due date, with id_contas_receber breaking ties between installments due on
    // the same day.
    QList<ParcelaVerificada> lista;
    while (q.next())
        lista.append({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()});
    return lista;
}

} // namespace tervano::students
