#pragma once

#include "core/money.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QList>
#include <QString>

namespace tervano::graduations {

// Which students of a modality the eligibility list shows. `hoje` is the day the list is
// computed for (the grading day); the pace is the student's presences in the modality over
// the last `diasRitmo` days.
struct FiltroElegibilidade
{
    QString idModalidade; // required
    QString idTurma;      // empty: every class of the location
    QString idGraduacao;  // empty: every graduation
    QDate hoje;
    // Only students eligible on this date or before (give `hoje` for "apto" only).
    std::optional<QDate> aptosAte;
    int diasRitmo = 90;
    // The last day with roll calls; invalid: today. A grading day ahead counts the presences
    // up to it and projects the missing classes from it.
    QDate contadoAte;
};

// One row of the list: an active student's enrolment whose graduation is on its modality's
// path (at the last one, `idProxima` is empty and the situation "ÚLTIMA GRADUAÇÃO").
struct LinhaElegibilidade
{
    QString idAlunoModalidade;
    QString idAluno;
    QString nomeAluno;
    QString nomeTurma;
    QString idGraduacao;
    QString nomeGraduacao;
    QString idProxima;
    QString nomeProxima;
    QDate desde;   // date of the last graduation (or of the enrolment); null when neither
    int meses = 0; // whole months at the graduation on `hoje`
    int aulas = 0; // presences in the modality since `desde`
    int mesesMinimos = 0;
    int aulasMinimas = 0;
    std::optional<int> idadeMinima;
    QDate dataApto;   // null when it cannot be told (no pace, no birth date, no date)
    QString situacao; // "APTO", "APTO EM dd/mm/aaaa", "ÚLTIMA GRADUAÇÃO" or what is missing
    std::optional<Money> taxa;

    bool apto(const QDate& hoje) const { return dataApto.isValid() && dataApto <= hoje; }
};

// The eligibility list of the active location, in one set-based statement.
class ElegibilidadeStore : public StoreDaSede
{
public:
    ElegibilidadeStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The statement, for a grid or a report. Columns as LinhaElegibilidade, by the names
    // id_aluno_modalidade, id_aluno, nome_aluno, nome_turma, id_graduacao, nome_graduacao,
    // id_graduacao_proxima, nome_proxima, desde, meses, aulas, meses_minimos, aulas_minimas,
    // idade_minima, data_apto, situacao, valor_taxa; ordered by student name. Refuses
    // (Recusa) a filter without a modality or date.
    db::Consulta consulta(const FiltroElegibilidade& filtro) const;
    // Every row of the statement, read at once.
    QList<LinhaElegibilidade> linhas(const FiltroElegibilidade& filtro) const;
};

} // namespace tervano::graduations
