#pragma once

#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <array>
#include <optional>
#include <QDate>
#include <QString>

namespace tervano::students {

// Monday to Saturday, as the enrolment and class rows keep them (there is no Sunday).
using DiasDeAula = std::array<bool, 6>;

// One enrolment as the enrolment screen shows and writes it; empty keys and invalid dates
// are stored as NULL. Category and weight class are never typed: the store computes them.
struct DadosMatricula
{
    QString idModalidade;
    QString idTurma;
    QString idFederacao;
    QString idEntidade;
    QString idGraduacao;
    QString idPosicao;
    QString codigoAluno;
    QDate dataMatricula;
    QDate dataUltimaGraduacao;
    DiasDeAula dias{};
};

// The enrolments of the active location's students in modalities and classes.
class MatriculaStore : public StoreDaSede
{
public:
    MatriculaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The student's enrolments with the names of modality, class, category, graduation and
    // position.
    db::Consulta matriculas(const QString& idAluno) const;
    // The enrolment `idMatricula` (id_aluno_modalidade) of a student of the location.
    std::optional<DadosMatricula> carrega(const QString& idMatricula) const;
    // The enrolment's field rules, in the order the edit screen checks them; insere and
    // altera refuse an enrolment that breaks one.
    static const RegrasCampos<DadosMatricula>& regras();

    // Refuses a missing modality or class, a class of another modality or location, a day the
    // class does not meet, and the same class of the same modality twice for one student.
    // Returns the new enrolment's key.
    QString insere(const QString& idAluno, const DadosMatricula& dados);
    // May move the enrolment to another class of its modality; no repetition check, as the
    // desk may keep a student twice in one class while moving them around.
    void altera(const QString& idMatricula, const DadosMatricula& dados);
    // The enrolment and every points row of the student in its modality, together.
    void exclui(const QString& idMatricula);

    OpcoesLookup modalidades() const;
    // The location's classes of the modality.
    OpcoesLookup turmas(const QString& idModalidade) const;
    OpcoesLookup federacoes(const QString& idModalidade) const;
    OpcoesLookup entidades(const QString& idFederacao) const;
    OpcoesLookup graduacoes(const QString& idModalidade) const;
    OpcoesLookup posicoes(const QString& idModalidade) const;
    // The days a class of the location meets; none when it is not a class of the modality
    // in this location.
    std::optional<DiasDeAula> diasDaTurma(const QString& idModalidade, const QString& idTurma) const;

    static inline const QString kRepetida = u"Modalidade já cadastrada para esse aluno nessa turma"_s;

private:
    // The student of an enrolment when both belong to the location; empty otherwise.
    QString alunoDaMatricula(const QString& idMatricula) const;
    void confere(const DadosMatricula& dados) const;
    void grava(db::Query& q, const DadosMatricula& dados) const;
};

} // namespace tervano::students
