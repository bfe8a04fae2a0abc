#pragma once

#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>

namespace tervano::students {

// One row of points: a kind of points (its value lives in `pontuacao`) earned on a date in
// a modality the student is enrolled in.
struct DadosPontuacao
{
    QString idModalidade;
    QString idPontuacao;
    QDate data;
};

// The points of the active location's students.
class PontuacaoAlunoStore : public StoreDaSede
{
public:
    PontuacaoAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The student's points with the names of their kind and modality.
    db::Consulta pontuacoes(const QString& idAluno) const;
    std::optional<DadosPontuacao> carrega(const QString& idPontuacaoAluno) const;
    // The points row's field rules, in the order the edit screen checks them; insere and
    // altera refuse a row that breaks one.
    static const RegrasCampos<DadosPontuacao>& regras();

    // Refuses a missing modality, kind or date, a modality the student is not enrolled in, a
    // kind of another modality, and a kind the student already has in that modality.
    QString insere(const QString& idAluno, const DadosPontuacao& dados);
    // Kind and date of one row; only inserts are checked for repetition.
    void altera(const QString& idPontuacaoAluno, const DadosPontuacao& dados);
    // Every row of the student with that modality and kind, whatever its date.
    void exclui(const QString& idAluno, const QString& idModalidade, const QString& idPontuacao);

    // The modalities the student is enrolled in.
    OpcoesLookup modalidadesDoAluno(const QString& idAluno) const;
    OpcoesLookup tipos(const QString& idModalidade) const;

    static inline const QString kRepetida = u"Pontuacao já cadastrada para esse aluno"_s;

private:
    void confere(const QString& idAluno, const DadosPontuacao& dados) const;
};

} // namespace tervano::students
