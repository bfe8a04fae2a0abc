#pragma once

#include "core/filtrosexostatus.h"
#include "core/opcaolookup.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <QList>
#include <QString>
#include <utility>

namespace tervano::students {

// The sex and status choices shared by the reports over students, by the grouped student report's names.
using SexoRelatorio = FiltroSexo;
using StatusRelatorio = FiltroStatus;

// What the grouped student report narrows the enrolments of one modality by; an empty key
// leaves that filter out.
struct FiltroAlunoRelatorio
{
    QString idModalidade;
    QString idCategoria;
    QString idPosicao;
    QString idTurma;
    QString idCombo;
    QString idPeso;
    QString idGraduacao;
    SexoRelatorio sexo = SexoRelatorio::Todos;
    StatusRelatorio status = StatusRelatorio::Todos;
};

// The names of the chosen filters as the page header shows them; an empty name is a filter
// left out.
struct AgrupamentoEscolhido
{
    QString modalidade;
    QString categoria;
    QString graduacao;
    QString posicao;
    QString turma;
    QString combo;
    QString tabela;
    SexoRelatorio sexo = SexoRelatorio::Todos;
    StatusRelatorio status = StatusRelatorio::Todos;
};

// The reads of the grouped student report: the look-ups that hang on the modality and the
// category, and the enrolments of the location's students that the filters let through.
class AlunoRelatorioStore : public StoreDaSede
{
public:
    AlunoRelatorioStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    OpcoesLookup categorias(const QString& idModalidade) const;
    // The weight classes of the category, of one sex unless `sexo` is Todos.
    OpcoesLookup pesos(const QString& idCategoria, const QString& idModalidade, SexoRelatorio sexo) const;

    // One row per enrolment of the location's students in the modality (a student in two
    // classes twice), students without a plan left out, by student name. Recusa without a
    // modality.
    db::Consulta relatorio(const FiltroAlunoRelatorio& filtro) const;

    // The report's variables: each filter's name, or its all-values text ("TODAS AS
    // CATEGORIAS", ...), and the texts of the sex and status choices.
    static QList<std::pair<QString, QString>> variaveis(const AgrupamentoEscolhido& escolha);
    static QString texto(SexoRelatorio sexo);
    static QString texto(StatusRelatorio status);
};

} // namespace tervano::students
