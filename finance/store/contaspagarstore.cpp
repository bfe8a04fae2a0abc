#include "finance/store/contaspagarstore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::finance {

using db::Query;

namespace {

// DECIMAL(15,2): thirteen digits before the comma.
constexpr qint64 kLimiteCentavos = 1'000'000'000'000'000;

const QString kSim = P("SIM");
const QString kNao = P("NAO");

} // namespace

ContasPagarStore::ContasPagarStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("contas_pagar"), P("A conta a pagar"))
{
}

bool ContasPagarStore::valorAceito(Money valor)
{
    return valor.cents() > 0 && valor.cents() < kLimiteCentavos;
}

db::Consulta ContasPagarStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT contas_pagar.* FROM contas_pagar WHERE id_sede = :id_sede"), P("data_vencimento"),
                   P("id_contas_pagar"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" AND descricao LIKE :pesquisa");
        c.ordem.clear();
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosContaPagar> ContasPagarStore::carrega(const QString& idConta) const
{
    const QVariantMap l = linhaDaSede(idConta);
    if (l.isEmpty())
        return std::nullopt;
    return DadosContaPagar{l.value(P("descricao")).toString(),
                           l.value(P("data_vencimento")).toDate(),
                           Money::fromVariant(l.value(P("valor"))),
                           l.value(P("paga")).toString() == kSim,
                           l.value(P("observacao")).toString(),
                           l.value(P("data_pagamento")).toDate()};
}

const RegrasCampos<DadosContaPagar>& ContasPagarStore::regras()
{
    static const RegrasCampos<DadosContaPagar> r{
        {P("DbEdtDescricao"), [](const DadosContaPagar& d) { return preenchido(d.descricao); },
         P("Preencha a descrição")},
        {P("DbEdtValor"), [](const DadosContaPagar& d) { return valorAceito(d.valor); },
         P("Preencha o valor")},
        {P("DbEdtDataVencimento"), [](const DadosContaPagar& d) { return d.vencimento.isValid(); },
         P("Preencha a data de vencimento")},
    };
    return r;
}

DadosContaPagar ContasPagarStore::contaDaSede(const QString& idConta) const
{
    std::optional<DadosContaPagar> d = carrega(idConta);
    if (!d)
        throw Recusa(RecusaTipo::ForaDaSede, P("A conta a pagar %1 não pertence à sede ativa").arg(idConta));
    return *d;
}

QString ContasPagarStore::insere(const DadosContaPagar& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    const QString chave = QString::number(Query::insert(
        m_db,
        P("INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, observacao) "
          "VALUES (:id_sede, :descricao, :data_vencimento, :valor, :paga, :observacao)"),
        {{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
         {P(":descricao"), toStoredText(d.descricao.trimmed())},
         {P(":data_vencimento"), d.vencimento},
         {P(":valor"), d.valor.toSqlText()},
         {P(":paga"), kNao},
         {P(":observacao"), toStoredText(d.observacao.trimmed())}}));
    gravaLog(P("INCLUSÃO DA CONTA A PAGAR ") + chave + P(" - ") + d.descricao.trimmed());
    t.commit();
    return chave;
}

void ContasPagarStore::altera(const QString& idConta, const DadosContaPagar& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    const DadosContaPagar atual = contaDaSede(idConta);
    QVariant pagamento{QMetaType(QMetaType::QDate)};
    if (d.paga)
        pagamento = atual.paga && atual.pagamento.isValid() ? atual.pagamento : QDate::currentDate();
    Query::execute(m_db,
                   P("UPDATE contas_pagar SET descricao = :descricao, data_vencimento = :data_vencimento, valor = :valor, "
                     "paga = :paga, data_pagamento = :data_pagamento, observacao = :observacao "
                     "WHERE id_contas_pagar = :id AND id_sede = :id_sede"),
                   {{P(":descricao"), toStoredText(d.descricao.trimmed())},
                    {P(":data_vencimento"), d.vencimento},
                    {P(":valor"), d.valor.toSqlText()},
                    {P(":paga"), d.paga ? kSim : kNao},
                    {P(":data_pagamento"), pagamento},
                    {P(":observacao"), toStoredText(d.observacao.trimmed())},
                    {P(":id"), idConta},
                    {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("ALTERAÇÃO DA CONTA A PAGAR ") + idConta + P(" - ") + d.descricao.trimmed());
    t.commit();
}

void ContasPagarStore::exclui(const QString& idConta)
{
    db::Transaction t(m_db);
    const DadosContaPagar atual = contaDaSede(idConta);
    Query::execute(m_db, P("DELETE FROM contas_pagar WHERE id_contas_pagar = :id AND id_sede = :id_sede"),
                   {{P(":id"), idConta}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("EXCLUSÃO DA CONTA A PAGAR ") + idConta + P(" - ") + FNCRemoveAcentos(atual.descricao));
    t.commit();
}

} // namespace tervano::finance
