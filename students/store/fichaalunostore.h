#pragma once

#include "core/store/storedasede.h"
#include "db/consulta.h"

namespace tervano::students {

// What the student sheet ("RELATÓRIO DE ALUNOS") prints: the student, its enrolments, its
// points and its promotions, each read only when the student belongs to the active location.
class FichaAlunoStore : public StoreDaSede
{
public:
    FichaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // Every column of the student with the names of its city, state, neighbourhood and
    // plan, and AUXSexo ("FEMININO", "MASCULINO"). One row, or none for a student of
    // another location.
    db::Consulta aluno(const QString& idAluno) const;
    // One row per enrolment: its code, dates and weekday flags with the names of modality,
    // federation, graduation, class, position, category, weight class and entity (empty
    // where the enrolment has none).
    db::Consulta modalidades(const QString& idAluno) const;
    // One row per points entry: nome_pontuacao, data_pontuacao, valor.
    db::Consulta pontuacoes(const QString& idAluno) const;
    // The student's promotions, undone ones too, newest first: data_promocao, nome_modalidade,
    // graduacao_de, graduacao_para and situacao ("DESFEITA" or empty).
    db::Consulta graduacoes(const QString& idAluno) const;
};

} // namespace tervano::students
