#include "students/store/verificaalunostore.h"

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
    return status;
}

VerificaAlunoStore::VerificaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

QList<ParcelaVerificada> VerificaAlunoStore::parcelas(const QString& idAluno, bool quitadas, bool canceladas) const
{
    Query q = Query::run(m_db,
                         P("SELECT data_vencimento, data_recebimento, codigo_barras, status FROM contas_receber "
                           "WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
                           "AND (status = 'A' OR (:quitadas AND status = 'L') OR (:canceladas AND status = 'C')) "
                           "ORDER BY data_vencimento, id_contas_receber"),
                         {{P(":id_aluno"), idAluno},
                          {P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                          {P(":quitadas"), quitadas},
                          {P(":canceladas"), canceladas}});
    QList<ParcelaVerificada> lista;
    while (q.next())
        lista.append({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()});
    return lista;
}

} // namespace tervano::students
