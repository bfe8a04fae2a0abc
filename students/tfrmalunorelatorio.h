#pragma once

#include "finance/combostore.h"
#include "students/alunorelatoriostore.h"
#include "students/matriculastore.h"
#include "ui/base/tela.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::students {

// "Relatório de Alunos - Agrupado": the enrolments of one modality in the location, narrowed
// by category, position, class, plan, weight class, graduation, sex and status, with the
// chosen grouping in the page header.
class TFrmAlunoRelatorio : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmAlunoRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void gerar();

protected:
    bool enterEm(QWidget* controle) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What hangs on the modality (or, for the weight classes, on the category) means nothing
    // once it changes.
    void limpaDependentesDaModalidade();
    void carregaListasDaModalidade();
    void limpaPesos();
    void carregaPesos();
    SexoRelatorio sexo() const;
    StatusRelatorio status() const;

    ui::Contexto& m_contexto;
    AlunoRelatorioStore m_store;
    MatriculaStore m_matriculas;
    finance::ComboStore m_combos;
    QGroupBox* m_rgSexo;
    QGroupBox* m_rgStatus;
    QList<QRadioButton*> m_sexos;
    QList<QRadioButton*> m_status;
    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_posicao;
    ui::LookupCombo* m_turma;
    ui::LookupCombo* m_combo;
    ui::LookupCombo* m_peso;
    ui::LookupCombo* m_graduacao;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::students
