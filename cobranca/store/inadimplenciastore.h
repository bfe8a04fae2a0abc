#pragma once

#include "core/money.h"
#include "core/session.h"

#include <array>
#include <QDate>
#include <QList>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::cobranca {

// The overdue ageing buckets: 1–30, 31–60, 61–90 and over 90 days past the due date.
constexpr int kFaixas = 4;

// The totals of the location's overdue installments on a day, per bucket and overall.
struct TotaisInadimplencia
{
    std::array<Money, kFaixas> faixas{};
    Money total;
    int responsaveis = 0;
    int parcelas = 0;
};

// One responsible person's overdue installments, in buckets.
struct LinhaInadimplencia
{
    QString familia; // the grouping key (see `Responsavel`)
    QString responsavel;
    QString telefone;   // as typed in the record
    QString alunos;     // the students' names, joined by ", "
    qint64 idAluno = 0; // the first student by name, to open his record
    int parcelas = 0;
    std::array<Money, kFaixas> faixas{};
    Money total;
};

// Who owes what and for how long: the active location's open installments past their due date
// on a day (status 'A', due before the day: the rule the door and the desk use), by the person
// who pays them (see `Responsavel` in lembretestore.h).
class InadimplenciaStore
{
public:
    InadimplenciaStore(db::Database& db, const Session& sessao);

    // The bucket (0 to 3) of an installment `diasAtraso` days past due; -1 when not overdue.
    static int faixa(int diasAtraso);
    static QString tituloFaixa(int faixa); // "1 a 30 dias" … "Mais de 90 dias"

    // One row per responsible person, the largest total first, in one statement.
    QList<LinhaInadimplencia> linhas(const QDate& dia) const;
    static TotaisInadimplencia totais(const QList<LinhaInadimplencia>& linhas);

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::cobranca
