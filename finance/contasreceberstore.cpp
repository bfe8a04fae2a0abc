/*
 * Writes and updates the receivables of the active location. PROInsereContasReceber checks its
 * inputs, confirms the student belongs to the location and sums the plan's detail values. It then
 * inserts the whole series in one multi-row INSERT inside a transaction, each row with its own due
 * date and bar code. aplicaSituacaoAluno moves one student's installments in this location between
 * status 'A' and 'I'.
 */
#include "finance/contasreceberstore.h"

#include "core/codigobarrasparcela.h"
#include "core/money.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::finance {

using db::Query;

ContasReceberStore::ContasReceberStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

QDate ContasReceberStore::proximoVencimento(const QDate& data)
{
    // QDate::addMonths keeps the day, or the month's last day when it is shorter.
    return data.addMonths(1);
}

void ContasReceberStore::PROInsereContasReceber(const QString& idAluno, const QString& idCombo,
                                                const QDate& primeiroVencimento, int quantidade)
{
    // Example: a quantidade of 0 or 100 is refused before the database is touched.
    if (quantidade < 1 || quantidade > 99)
        throw Recusa(RecusaTipo::CampoInvalido, P("A quantidade de parcelas tem que ser maior do que zero"));
    if (!primeiroVencimento.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a data de vencimento"));
    db::Transaction t(m_db);
    confereSede(idAluno);
    // COALESCE turns a plan with no detail rows, or one from another location, into a total of 0
    // rather than null, so the installments are still written with value 0.
    const Money total = Money::fromVariant(
        Query::scalar(m_db, P("SELECT COALESCE(SUM(d.valor), 0) FROM combo_detalhe d JOIN combo c ON c.id_combo = d.id_combo "
                              "WHERE d.id_combo = :id_combo AND c.id_sede = :id_sede"),
                      {{P(":id_combo"), idCombo}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}}));
    // One statement for the whole series: the placeholders are fixed pieces, the values bound.
    QStringList linhas;
    // Example for quantidade 2: two value groups, one using :v0 and :c0 and one using :v1 and :c1,
    // while every row shares :a, :u, :s and :valor.
    for (int i = 0; i < quantidade; ++i)
        linhas << P("(:a, :u, :s, CURRENT_DATE, :v%1, :valor, 'A', :c%1)").arg(i);
    Query q(m_db, P("INSERT INTO contas_receber (id_aluno, id_usuario, id_sede, data_emissao, data_vencimento, valor, "
                    "status, codigo_barras) VALUES ")
                      + linhas.join(P(", ")));
    q.bind({{P(":a"), idAluno}, {P(":u"), m_sessao.AUXIdUsuarioLogado}, {P(":s"), m_sessao.AUXIdSedeAtiva},
            {P(":valor"), total.toSqlText()}});
    QDate vencimento = primeiroVencimento;
    // Each due date is one month after the previous one. Example: 31 Jan gives 29 Feb in a leap
    // year, then 29 Mar, because each step starts from the shortened date.
    for (int i = 0; i < quantidade; ++i) {
        q.bind(P(":v%1").arg(i), vencimento);
        q.bind(P(":c%1").arg(i), codigoBarrasParcela(vencimento, idCombo.toLongLong(), idAluno.toLongLong()));
        vencimento = proximoVencimento(vencimento);
    }
    q.exec();
    t.commit();
}

void ContasReceberStore::aplicaSituacaoAluno(const QString& idAluno, bool ativo)
{
    db::Transaction t(m_db);
    // Reactivation reopens only installments that are not yet due; suspended installments already
    // past due stay 'I'.
    if (ativo)
        Query::execute(m_db,
                       P("UPDATE contas_receber SET status = 'A' WHERE id_aluno = :a AND id_sede = :s AND status = 'I' "
                         "AND data_vencimento >= CURRENT_DATE"),
                       {{P(":a"), idAluno}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
    else
        Query::execute(m_db, P("UPDATE contas_receber SET status = 'I' WHERE id_aluno = :a AND id_sede = :s AND status = 'A'"),
                       {{P(":a"), idAluno}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
    t.commit();
}

} // namespace tervano::finance
