#pragma once

#include "core/session.h"
#include "db/consulta.h"

#include <QDate>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::finance {

// The rows of the period reports of the active location. Each returns the statement with
// its values bound, ordered as its report groups them; an empty result is the screen's
// "no data" message. A period whose start comes after its end simply finds nothing.
class RelatoriosFinanceirosStore
{
public:
    RelatoriosFinanceirosStore(db::Database& db, const Session& sessao);

    // Open installments of the location's active students due in the period, by due date
    // and name.
    db::Consulta contasReceber(const QDate& inicial, const QDate& final) const;
    // The location's bills due in the period, paid ("SIM") or not ("NAO"), by due date and
    // description.
    db::Consulta contasPagar(const QDate& inicial, const QDate& final, bool pagas) const;
    // Open installments (students active or not) and unpaid bills due in the period, day by
    // day: the receivables of a day first, then its bills. Fills `tmp_contas` first, a table
    // private to this connection, so two desks running it at once never mix their rows.
    db::Consulta contasPagarReceber(const QDate& inicial, const QDate& final);
    // Paid installments, and those paid then superseded by a new booklet, received (or due,
    // when `porRecebimento` is false) in the period, with what was received
    // (amount + interest + fine - discount); `data_grupo` is the date the report groups by.
    db::Consulta contasRecebidas(const QDate& inicial, const QDate& final, bool porRecebimento) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::finance
