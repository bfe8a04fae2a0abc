#pragma once

#include "finance/store/combostore.h"
#include "reports/ui/tfrmrelatoriocriterios.h"
#include "students/store/alunorelatoriostore.h"
#include "students/store/matriculastore.h"

namespace tervano::students {

// "Relatório de Alunos - Agrupado": the enrolments of one modality in the location, narrowed
// by category, position, class, plan, weight class, graduation, sex and status, with the
// chosen grouping in the page header.
class TFrmAlunoRelatorio : public reports::TFrmRelatorioCriterios
{
    Q_OBJECT
public:
    explicit TFrmAlunoRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    bool enterEmCriterio(QWidget* controle) override;
    Impressao impressao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What hangs on the modality (or, for the weight classes, on the category) means nothing
    // once it changes.
    void limpaDependentesDaModalidade();
    void carregaListasDaModalidade();
    void limpaPesos();
    void carregaPesos();

    AlunoRelatorioStore m_store;
    MatriculaStore m_matriculas;
    finance::ComboStore m_combos;
    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_posicao;
    ui::LookupCombo* m_turma;
    ui::LookupCombo* m_combo;
    ui::LookupCombo* m_peso;
    ui::LookupCombo* m_graduacao;
};

} // namespace tervano::students
