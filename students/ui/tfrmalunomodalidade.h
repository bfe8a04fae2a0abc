#pragma once

#include "students/store/matriculastore.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTableView;

namespace tervano::ui {
class LazyQueryModel;
class LookupCombo;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::students {

// "Cadastro de Modalidades por Aluno": one enrolment of the student chosen in the student
// list. The class decides the weekdays that can be ticked; what the modality has
// (federations, graduations, positions) decides which look-ups open. Below, read only, the
// student's promotions in the enrolment's modality.
class TFrmAlunoModalidade : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmAlunoModalidade(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The student whose enrolment is added or changed; set before `inicia`.
    void defineAluno(const QString& idAluno) { m_idAluno = idAluno; }
    // "Novo" (no key) or "Editar" with the enrolment's key.
    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    bool FNCValidaCampos() override;
    QString grava() override;
    void gravacaoFalhou(std::optional<RecusaTipo> recusa) override;
    bool enterNoCampo(QWidget* controle) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DadosMatricula leTela() const;
    void limpaDependentesDaModalidade();
    // The modality's classes, federations, graduations and positions; each look-up opens
    // only when its list has entries.
    void carregaListasDaModalidade();
    void carregaEntidades();
    // The class's days: only those can be ticked; `marcaTodos` ticks them all (a class just
    // chosen), otherwise `marcados` are kept where the class meets.
    void aplicaDiasDaTurma(const DiasDeAula& diasTurma, const DiasDeAula& marcados);
    bool escolheTurma();
    void limpaDias(bool habilitaGrupo);
    std::optional<QDate> data(QLineEdit* campo) const;
    // The promotions of the student in `idModalidade`; none for a new enrolment.
    void mostraHistorico(const QString& idModalidade);

    MatriculaStore m_store;
    QString m_idAluno;

    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_turma;
    QLineEdit* m_dataMatricula;
    QGroupBox* m_gbDiasDeAula;
    std::array<QCheckBox*, 6> m_dias{};
    ui::LookupCombo* m_federacao;
    ui::LookupCombo* m_entidade;
    ui::UpperLineEdit* m_codigoAluno;
    ui::LookupCombo* m_graduacao;
    QLineEdit* m_dataUltimaGraduacao;
    ui::LookupCombo* m_posicao;
    ui::LazyQueryModel* m_historico;
    QTableView* m_grdHistorico;
};

} // namespace tervano::students
