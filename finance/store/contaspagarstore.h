#pragma once

#include "core/money.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>

namespace tervano::finance {

// One bill of a location. `pagamento` is the stored payment day (empty while unpaid); it
// is read, never written from here: the store decides it.
struct DadosContaPagar
{
    QString descricao;
    QDate vencimento;
    Money valor;
    bool paga = false;
    QString observacao;
    QDate pagamento;
};

// The bills of the active location. A new bill is stored unpaid; it becomes paid only by an
// edit, which records the day it was first marked paid. Nothing here touches the cash book.
class ContasPagarStore : public StoreDaSede
{
public:
    ContasPagarStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // By due date; a search matches the description, accents removed, in key order.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    std::optional<DadosContaPagar> carrega(const QString& idConta) const;
    // The bill's field rules, in the order the edit screen checks them; insere and altera
    // refuse a bill that breaks one.
    static const RegrasCampos<DadosContaPagar>& regras();
    // Stored unpaid whatever `paga` says; returns the key the insert gave.
    QString insere(const DadosContaPagar& dados);
    // Ticked on an unpaid bill: paid today. Ticked on a paid bill: it keeps its payment day.
    // Unticked: unpaid, the day cleared.
    void altera(const QString& idConta, const DadosContaPagar& dados);
    void exclui(const QString& idConta);

    // Whether a typed amount can be kept: more than zero and within the column's size.
    static bool valorAceito(Money valor);

private:
    DadosContaPagar contaDaSede(const QString& idConta) const;
};

} // namespace tervano::finance
