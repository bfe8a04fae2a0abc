/*
 * Lists a student's installments for the check screen and turns their one-letter status into the
 * word it shows.
 */
#include "students/store/verificaalunostore.h"

#include "core/texto.h"
#include "db/query.h"

namespace tervano::students {

using db::Query;

QString ParcelaVerificada::situacao() const
{
    if (status == u"A")
        return u"ABERTA"_s;
    if (status == u"L")
        return u"LIQUIDADA"_s;
    if (status == u"C")
        return u"CANCELADA"_s;
    // Any other code is returned as stored, e.g. a status outside A, L and C.
    return status;
}

VerificaAlunoStore::VerificaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

QList<ParcelaVerificada> VerificaAlunoStore::parcelas(const QString& idAluno, bool quitadas,
                                                      bool canceladas) const
{
    // The flags are bound into the WHERE, so one query serves all four combinations: both false
    // gives only 'A' rows, quitadas true adds 'L'; id_contas_receber orders installments of equal
    // due date.
    Query q =
        Query::run(m_db,
                   u"SELECT data_vencimento, data_recebimento, codigo_barras, status FROM contas_receber "
                   "WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
                   "AND (status = 'A' OR (:quitadas AND status = 'L') OR (:canceladas AND status = 'C')) "
                   "ORDER BY data_vencimento, id_contas_receber"_s,
                   {{u":id_aluno"_s, idAluno},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                    {u":quitadas"_s, quitadas},
                    {u":canceladas"_s, canceladas}});
    QList<ParcelaVerificada> lista;
    while (q.next())
        lista.append(
            {q.value(0).toDate(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()});
    return lista;
}

} // namespace tervano::students
