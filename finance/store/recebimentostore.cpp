/*
 * Settles and reopens installments found by bar code at the desk, and lists a student's paid ones.
 * The private search serves both lookups for the active location. It returns the open row due
 * first, or the paid row paid last. Settling and reopening then act on that row's key inside one
 * transaction: they lock it, recheck its status, update it and write the matching cash-book line
 * through CaixaStore before committing. Atraso::calcula supplies the interest and fine that
 * settling stores and charges.
 */
#include "finance/store/recebimentostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/caixastore.h"

namespace tervano::finance {

using db::Query;

// Interest is the per-day amount times whole calendar days late. Example: amount 100.00 due 10
// March and paid 15 March, with porDia 0.50 and fine 2.00, gives dias 5, juros 2.50 and total
// 104.50.
Atraso Atraso::calcula(Money valor, const QDate& vencimento, const QDate& pagamento, Money multa,
                       Money porDia)
{
    Atraso a;
    a.total = valor;
    // A payment on or before the due date, or either date invalid, leaves dias 0, no interest and
    // no fine, and a total equal to the amount.
    if (!vencimento.isValid() || !pagamento.isValid() || pagamento <= vencimento)
        return a;
    a.dias = static_cast<int>(vencimento.daysTo(pagamento));
    a.juros = porDia * a.dias;
    a.multa = multa;
    a.total = valor + a.juros + a.multa;
    return a;
}

RecebimentoStore::RecebimentoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"contas_receber"_s, u"A parcela"_s)
{
}

// The code is trimmed before matching, and the status filter is "L" for a paid search and "A"
// otherwise. Columns are read back by position, so the SELECT list and the reads below must stay
// in the same order.
std::optional<ParcelaDoCodigo> RecebimentoStore::procura(const QString& codigo, bool paga) const
{
    // Codes repeat (they carry no year): the desk gets the open one due first, or the paid
    // one paid last, and the write acts on that row's key.
    Query q =
        Query::run(m_db,
                   u"SELECT cr.id_contas_receber, cr.codigo_barras, cr.data_vencimento, cr.data_recebimento, "
                   "cr.valor, cr.desconto, al.nome_aluno, al.img_foto FROM contas_receber cr "
                   "JOIN aluno al ON al.id_aluno = cr.id_aluno "
                   "WHERE cr.codigo_barras = :codigo AND cr.id_sede = :id_sede AND cr.status = :status "_s +
                       (paga ? u"AND cr.data_recebimento IS NOT NULL "
                               "ORDER BY cr.data_recebimento DESC, cr.id_contas_receber DESC LIMIT 1"_s
                             : u"ORDER BY cr.data_vencimento, cr.id_contas_receber LIMIT 1"_s),
                   {{u":codigo"_s, codigo.trimmed()},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                    {u":status"_s, paga ? u"L"_s : u"A"_s}});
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

Atraso RecebimentoStore::recebe(const QString& id, const QDate& pagamento, Money multa, Money porDia,
                                Money desconto, const QString& formaPagamento)
{
    // The method is checked before the transaction opens, so an unknown method throws with nothing
    // written.
    CaixaStore::confereForma(formaPagamento);
    db::Transaction t(m_db);
    // The row is locked until the commit: a second desk settling the same coupon waits and
    // then finds it paid.
    Query q = Query::run(
        m_db,
        u"SELECT cr.valor, cr.data_vencimento, cr.codigo_barras, al.nome_aluno FROM contas_receber cr "
        "JOIN aluno al ON al.id_aluno = cr.id_aluno "
        "WHERE cr.id_contas_receber = :id AND cr.id_sede = :id_sede AND cr.status = 'A' FOR UPDATE"_s,
        {{u":id"_s, id}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row means the key belongs to another location or is no longer open, for example after
    // another desk settled it while this one waited on the lock.
    if (!q.next())
        throw Recusa(RecusaTipo::ParcelaIndisponivel, kSemParcelaAberta);
    const Atraso a =
        Atraso::calcula(Money::fromVariant(q.value(0)), q.value(1).toDate(), pagamento, multa, porDia);
    // The discount is bounded by the total including interest and fine, not by the bare amount.
    // With total 104.50, a discount of 104.50 is accepted and the cash entry is zero.
    if (desconto.cents() < 0 || desconto.cents() > a.total.cents())
        throw Recusa(RecusaTipo::CampoInvalido, kDescontoMaior);
    const QString codigo = q.value(2).toString();
    const QString nome = q.value(3).toString();
    Query::execute(
        m_db,
        u"UPDATE contas_receber SET status = 'L', data_recebimento = :data, juros = :juros, multa = :multa, "
        "desconto = :desconto WHERE id_contas_receber = :id AND status = 'A'"_s,
        {{u":data"_s, pagamento},
         {u":juros"_s, a.juros.toSqlText()},
         {u":multa"_s, a.multa.toSqlText()},
         {u":desconto"_s, desconto.toSqlText()},
         {u":id"_s, id}});
    // The description text is what reabre later searches the cash book for to find the payment
    // method, so both strings must keep the same format.
    CaixaStore(m_db, m_funcoes, m_sessao)
        .lancaAutomatico(u"E"_s, u"RECEBIMENTO ALUNO %1 / CÓDIGO DE BARRAS %2"_s.arg(nome, codigo),
                         a.total - desconto, formaPagamento);
    // The commit comes only after the cash line, so the settled row and its entry land together.
    t.commit();
    return a;
}

Money RecebimentoStore::reabre(const QString& id)
{
    db::Transaction t(m_db);
    Query q = Query::run(
        m_db,
        u"SELECT cr.valor, cr.desconto, cr.codigo_barras, al.nome_aluno FROM contas_receber cr "
        "JOIN aluno al ON al.id_aluno = cr.id_aluno WHERE cr.id_contas_receber = :id "
        "AND cr.id_sede = :id_sede AND cr.status = 'L' AND cr.data_recebimento IS NOT NULL FOR UPDATE"_s,
        {{u":id"_s, id}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ParcelaIndisponivel, kSemParcelaPaga);
    // The refund ignores the stored interest and fine. Example: amount 100.00, discount 10.00 and
    // interest 2.50 give a refund of 90.00, although 92.50 was taken in.
    const Money estorno = Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1));
    const QString codigo = q.value(2).toString();
    const QString nome = q.value(3).toString();
    // The receipt fields are cleared so that a later settlement recomputes them from the new
    // payment day.
    Query::execute(
        m_db,
        u"UPDATE contas_receber SET status = 'A', data_recebimento = NULL, juros = NULL, multa = NULL, "
        "desconto = NULL WHERE id_contas_receber = :id AND status = 'L'"_s,
        {{u":id"_s, id}});
    // The amount goes back the way the payment came in (its cash line, the newest with this
    // coupon's description); cash when that line cannot be found (a name changed since).
    Query forma =
        Query::run(m_db,
                   u"SELECT forma_pagamento FROM caixa WHERE id_sede = :id_sede AND tipo = 'E' "
                   "AND descricao = :descricao ORDER BY id_caixa DESC LIMIT 1"_s,
                   {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                    {u":descricao"_s, u"RECEBIMENTO ALUNO %1 / CÓDIGO DE BARRAS %2"_s.arg(nome, codigo)}});
    const QString formaPagamento = forma.next() ? forma.value(0).toString() : u"D"_s;
    CaixaStore(m_db, m_funcoes, m_sessao)
        .lancaAutomatico(u"S"_s, u"REABERTURA PARCELA %1 / CÓDIGO DE BARRAS %2"_s.arg(nome, codigo), estorno,
                         formaPagamento);
    t.commit();
    return estorno;
}

// Only "L" rows are listed, so "N" rows that keep a receipt after a new booklet do not appear
// here. The values are appended in the field order of ParcelaPaga.
QList<ParcelaPaga> RecebimentoStore::parcelasPagas(const QString& idAluno) const
{
    Query q = Query::run(
        m_db,
        u"SELECT id_contas_receber, data_recebimento, data_vencimento, valor, juros, multa, desconto "
        "FROM contas_receber WHERE id_aluno = :id_aluno AND id_sede = :id_sede AND status = 'L' "
        "ORDER BY data_recebimento, id_contas_receber"_s,
        {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    QList<ParcelaPaga> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toDate(), q.value(2).toDate(),
                      Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4)),
                      Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6))});
    return lista;
}

} // namespace tervano::finance
