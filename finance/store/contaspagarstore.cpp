/*
 * Keeps the bills (contas_pagar) of the active location. `listagem` and `carrega` read them, and
 * `insere`, `altera` and `exclui` write them, each inside a transaction with a log line. `regras`
 * validates fields before any transaction opens. `contaDaSede` reads a bill inside the
 * transaction, refusing one of another location. This gives `altera` the previous paid state and
 * `exclui` the stored description. `insere` always stores the bill unpaid. Only `altera` sets
 * `paga` and decides `data_pagamento` from the old and new state.
 */
#include "finance/store/contaspagarstore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::finance {

using db::Query;

namespace {

// DECIMAL(15,2): thirteen digits before the comma.
constexpr qint64 kLimiteCentavos = 1'000'000'000'000'000;

// The `paga` column holds these texts. `carrega` compares against kSim exactly, so any other
// stored value reads as unpaid.
const QString kSim = u"SIM"_s;
const QString kNao = u"NAO"_s;

} // namespace

ContasPagarStore::ContasPagarStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"contas_pagar"_s, u"A conta a pagar"_s)
{
}

bool ContasPagarStore::valorAceito(Money valor)
{
    // The value must be between 1 cent and one cent below kLimiteCentavos. Zero and
    // 1'000'000'000'000'000 cents are refused, while 999'999'999'999'999 cents passes.
    return valor.cents() > 0 && valor.cents() < kLimiteCentavos;
}

db::Consulta ContasPagarStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // Every column of the bill, ordered by due date, with `id_contas_pagar` as the key column.
    db::Consulta c{u"SELECT contas_pagar.* FROM contas_pagar WHERE id_sede = :id_sede"_s,
                   u"data_vencimento"_s,
                   u"id_contas_pagar"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    // Search narrows on the description with the pattern from `padraoPesquisa` and drops the
    // due-date order.
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND descricao LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosContaPagar> ContasPagarStore::carrega(const QString& idConta) const
{
    const QVariantMap l = linhaDaSede(idConta);
    if (l.isEmpty())
        return std::nullopt;
    // A NULL `data_pagamento` reads as an invalid QDate, i.e. unpaid or never dated.
    return DadosContaPagar{l.value(u"descricao"_s).toString(),      l.value(u"data_vencimento"_s).toDate(),
                           Money::fromVariant(l.value(u"valor"_s)), l.value(u"paga"_s).toString() == kSim,
                           l.value(u"observacao"_s).toString(),     l.value(u"data_pagamento"_s).toDate()};
}

const RegrasCampos<DadosContaPagar>& ContasPagarStore::regras()
{
    // Checked in this order. The value rule uses `valorAceito`, so zero, negative and oversized
    // amounts all get "Preencha o valor".
    static const RegrasCampos<DadosContaPagar> r{
        {u"DbEdtDescricao"_s, [](const DadosContaPagar& d) { return preenchido(d.descricao); },
         u"Preencha a descrição"_s},
        {u"DbEdtValor"_s, [](const DadosContaPagar& d) { return valorAceito(d.valor); },
         u"Preencha o valor"_s},
        {u"DbEdtDataVencimento"_s, [](const DadosContaPagar& d) { return d.vencimento.isValid(); },
         u"Preencha a data de vencimento"_s},
    };
    return r;
}

DadosContaPagar ContasPagarStore::contaDaSede(const QString& idConta) const
{
    // A missing bill becomes a Recusa here, so callers never get an empty result.
    std::optional<DadosContaPagar> d = carrega(idConta);
    if (!d)
        throw Recusa(RecusaTipo::ForaDaSede, u"A conta a pagar %1 não pertence à sede ativa"_s.arg(idConta));
    return *d;
}

QString ContasPagarStore::insere(const DadosContaPagar& d)
{
    // Validation comes before the transaction, so a refused bill never reaches the database.
    regras().confere(d);
    db::Transaction t(m_db);
    // `paga` is always bound as kNao and `data_pagamento` is not in the INSERT, whatever `d`
    // holds.
    const QString chave = QString::number(Query::insert(
        m_db,
        u"INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, observacao) "
        "VALUES (:id_sede, :descricao, :data_vencimento, :valor, :paga, :observacao)"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
         {u":descricao"_s, toStoredText(d.descricao.trimmed())},
         {u":data_vencimento"_s, d.vencimento},
         {u":valor"_s, d.valor.toSqlText()},
         {u":paga"_s, kNao},
         {u":observacao"_s, toStoredText(d.observacao.trimmed())}}));
    gravaLog(u"INCLUSÃO DA CONTA A PAGAR "_s + chave + u" - "_s + d.descricao.trimmed());
    t.commit();
    return chave;
}

void ContasPagarStore::altera(const QString& idConta, const DadosContaPagar& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    // The current row is read inside the transaction, and that read is what refuses a foreign bill
    // before any write.
    const DadosContaPagar atual = contaDaSede(idConta);
    // A null QVariant of type QDate binds SQL NULL, which is what clears the day when unticked. If
    // the bill was already paid on 03/05 and stays ticked, it keeps 03/05. If it was unpaid, or
    // paid with no date, it gets today.
    QVariant pagamento{QMetaType(QMetaType::QDate)};
    if (d.paga)
        pagamento = atual.paga && atual.pagamento.isValid() ? atual.pagamento : QDate::currentDate();
    // The WHERE also carries `id_sede`, so the UPDATE itself never reaches another location's row.
    Query::execute(m_db,
                   u"UPDATE contas_pagar SET descricao = :descricao, data_vencimento = :data_vencimento, "
                   u"valor = :valor, "
                   "paga = :paga, data_pagamento = :data_pagamento, observacao = :observacao "
                   "WHERE id_contas_pagar = :id AND id_sede = :id_sede"_s,
                   {{u":descricao"_s, toStoredText(d.descricao.trimmed())},
                    {u":data_vencimento"_s, d.vencimento},
                    {u":valor"_s, d.valor.toSqlText()},
                    {u":paga"_s, d.paga ? kSim : kNao},
                    {u":data_pagamento"_s, pagamento},
                    {u":observacao"_s, toStoredText(d.observacao.trimmed())},
                    {u":id"_s, idConta},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"ALTERAÇÃO DA CONTA A PAGAR "_s + idConta + u" - "_s + d.descricao.trimmed());
    t.commit();
}

void ContasPagarStore::exclui(const QString& idConta)
{
    db::Transaction t(m_db);
    // The bill is read before deletion; its stored description is what the log uses, and the read
    // refuses a foreign bill.
    const DadosContaPagar atual = contaDaSede(idConta);
    Query::execute(m_db, u"DELETE FROM contas_pagar WHERE id_contas_pagar = :id AND id_sede = :id_sede"_s,
                   {{u":id"_s, idConta}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"EXCLUSÃO DA CONTA A PAGAR "_s + idConta + u" - "_s + FNCRemoveAcentos(atual.descricao));
    t.commit();
}

} // namespace tervano::finance
