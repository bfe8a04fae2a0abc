#pragma once

#include "events/store/escalacaorelatoriostore.h"
#include "reports/ui/tfrmrelatoriocriterios.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::events {

// "Relatório de Escalação": a tournament's numbered line-up sheet, chosen from the students
// of a category (and class) and printed; nothing of it is stored.
class TFrmEscalacaoRelatorio : public reports::TFrmRelatorioCriterios
{
    Q_OBJECT
public:
    explicit TFrmEscalacaoRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void limpar();
    void insereUnidade();
    void retiraUnidade();
    void retiraTotal();

protected:
    Impressao impressao() override;
    void showEvent(QShowEvent* event) override;

private:
    // The candidates, the selection and the buttons that move students between them.
    QWidget* montaSelecao();
    void mostraSelecao();

    EscalacaoRelatorioStore m_store;
    QLineEdit* m_titulo;
    QLineEdit* m_data;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_turma;
    QTreeWidget* m_candidatos;
    QToolButton* m_insere;
    QToolButton* m_retira;
    QToolButton* m_retiraTodos;
    QTreeWidget* m_selecionados;
};

} // namespace tervano::events
