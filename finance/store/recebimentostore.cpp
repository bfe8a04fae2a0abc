#include "finance/store/recebimentostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/caixastore.h"

namespace tervano::finance {

using db::Query;

Atraso Atraso::calcula(Money valor, const QDate& vencimento, const QDate& pagamento, Money multa, Money porDia)
{
    Atraso a;
    a.total = valor;
    if (!vencimento.isValid() || !pagamento.isValid() || pagamento <= vencimento)
        return a;
    a.dias = static_cast<int>(vencimento.daysTo(pagamento));
    a.juros = porDia * a.dias;
    a.multa = multa;
    a.total = valor + a.juros + a.multa;
    return a;
}

RecebimentoStore::RecebimentoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("contas_receber"), P("A parcela"))
{
}

std::optional<ParcelaDoCodigo> RecebimentoStore::procura(const QString& codigo, bool paga) const
{
    // Codes repeat (they carry no year): the desk gets the open one due first, or the paid
    // one paid last, and the write acts on that row's key.
    Query q = Query::run(m_db,
                         P("SELECT cr.id_contas_receber, cr.codigo_barras, cr.data_vencimento, cr.data_recebimento, "
                           "cr.valor, cr.desconto, al.nome_aluno, al.img_foto FROM contas_receber cr "
                           "JOIN aluno al ON al.id_aluno = cr.id_aluno "
                           "WHERE cr.codigo_barras = :codigo AND cr.id_sede = :id_sede AND cr.status = :status ")
                             + (paga ? P("AND cr.data_recebimento IS NOT NULL "
                                         "ORDER BY cr.data_recebimento DESC, cr.id_contas_receber DESC LIMIT 1")
                                     : P("ORDER BY cr.data_vencimento, cr.id_contas_receber LIMIT 1")),
                         {{P(":codigo"), codigo.trimmed()},
                          {P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                          {P(":status"), paga ? P("L") : P("A")}});
    if (!q.next())
        return std::nullopt;
    ParcelaDoCodigo p;
    p.id = q.value(0).toString();
    p.codigoBarras = q.value(1).toString();
    p.vencimento = q.value(2).toDate();
    p.recebimento = q.value(3).toDate();
    p.valor = Money::fromVariant(q.value(4));
    p.desconto = Money::fromVariant(q.value(5));
    p.nomeAluno = q.value(6).toString();
    p.foto = q.value(7).toByteArray();
    return p;
}

std::optional<ParcelaDoCodigo> RecebimentoStore::procuraAberta(const QString& codigo) const
{
    return procura(codigo, false);
}

std::optional<ParcelaDoCodigo> RecebimentoStore::procuraPaga(const QString& codigo) const
{
    return procura(codigo, true);
}

Atraso RecebimentoStore::recebe(const QString& id, const QDate& pagamento, Money multa, Money porDia, Money desconto,
                                const QString& formaPagamento)
{
    CaixaStore::confereForma(formaPagamento);
    db::Transaction t(m_db);
    // The row is locked until the commit: a second desk settling the same coupon waits and
    // then finds it paid.
    Query q = Query::run(m_db,
                         P("SELECT cr.valor, cr.data_vencimento, cr.codigo_barras, al.nome_aluno FROM contas_receber cr "
                           "JOIN aluno al ON al.id_aluno = cr.id_aluno "
                           "WHERE cr.id_contas_receber = :id AND cr.id_sede = :id_sede AND cr.status = 'A' FOR UPDATE"),
                         {{P(":id"), id}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ParcelaIndisponivel, kSemParcelaAberta);
    const Atraso a = Atraso::calcula(Money::fromVariant(q.value(0)), q.value(1).toDate(), pagamento, multa, porDia);
    if (desconto.cents() < 0 || desconto.cents() > a.total.cents())
        throw Recusa(RecusaTipo::CampoInvalido, kDescontoMaior);
    const QString codigo = q.value(2).toString();
    const QString nome = q.value(3).toString();
    Query::execute(m_db,
                   P("UPDATE contas_receber SET status = 'L', data_recebimento = :data, juros = :juros, multa = :multa, "
                     "desconto = :desconto WHERE id_contas_receber = :id AND status = 'A'"),
                   {{P(":data"), pagamento},
                    {P(":juros"), a.juros.toSqlText()},
                    {P(":multa"), a.multa.toSqlText()},
                    {P(":desconto"), desconto.toSqlText()},
                    {P(":id"), id}});
    if (entreEscritas)
        entreEscritas();
    CaixaStore(m_db, m_funcoes, m_sessao)
        .lancaAutomatico(P("E"), P("RECEBIMENTO ALUNO %1 / CÓDIGO DE BARRAS %2").arg(nome, codigo), a.total - desconto,
                         formaPagamento);
    t.commit();
    return a;
}

Money RecebimentoStore::reabre(const QString& id)
{
    db::Transaction t(m_db);
    Query q = Query::run(m_db,
                         P("SELECT cr.valor, cr.desconto, cr.codigo_barras, al.nome_aluno FROM contas_receber cr "
                           "JOIN aluno al ON al.id_aluno = cr.id_aluno WHERE cr.id_contas_receber = :id "
                           "AND cr.id_sede = :id_sede AND cr.status = 'L' AND cr.data_recebimento IS NOT NULL FOR UPDATE"),
                         {{P(":id"), id}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ParcelaIndisponivel, kSemParcelaPaga);
    const Money estorno = Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1));
    const QString codigo = q.value(2).toString();
    const QString nome = q.value(3).toString();
    Query::execute(m_db,
                   P("UPDATE contas_receber SET status = 'A', data_recebimento = NULL, juros = NULL, multa = NULL, "
                     "desconto = NULL WHERE id_contas_receber = :id AND status = 'L'"),
                   {{P(":id"), id}});
    // The amount goes back the way the payment came in (its cash line, the newest with this
    // coupon's description); cash when that line cannot be found (a name changed since).
    Query forma = Query::run(m_db,
                             P("SELECT forma_pagamento FROM caixa WHERE id_sede = :id_sede AND tipo = 'E' "
                               "AND descricao = :descricao ORDER BY id_caixa DESC LIMIT 1"),
                             {{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                              {P(":descricao"), P("RECEBIMENTO ALUNO %1 / CÓDIGO DE BARRAS %2").arg(nome, codigo)}});
    const QString formaPagamento = forma.next() ? forma.value(0).toString() : P("D");
    if (entreEscritas)
        entreEscritas();
    CaixaStore(m_db, m_funcoes, m_sessao)
        .lancaAutomatico(P("S"), P("REABERTURA PARCELA %1 / CÓDIGO DE BARRAS %2").arg(nome, codigo), estorno,
                         formaPagamento);
    t.commit();
    return estorno;
}

QList<ParcelaPaga> RecebimentoStore::parcelasPagas(const QString& idAluno) const
{
    Query q = Query::run(m_db,
                         P("SELECT id_contas_receber, data_recebimento, data_vencimento, valor, juros, multa, desconto "
                           "FROM contas_receber WHERE id_aluno = :id_aluno AND id_sede = :id_sede AND status = 'L' "
                           "ORDER BY data_recebimento, id_contas_receber"),
                         {{P(":id_aluno"), idAluno}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    QList<ParcelaPaga> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toDate(), q.value(2).toDate(), Money::fromVariant(q.value(3)),
                      Money::fromVariant(q.value(4)), Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6))});
    return lista;
}

} // namespace tervano::finance
