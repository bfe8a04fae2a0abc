#pragma once

#include "events/escalacaorelatoriostore.h"
#include "ui/base/tela.h"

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
class TFrmEscalacaoRelatorio : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmEscalacaoRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void limpar();
    void insereUnidade();
    void retiraUnidade();
    void retiraTotal();
    void gerar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    bool confere();
    void mostraSelecao();

    ui::Contexto& m_contexto;
    EscalacaoRelatorioStore m_store;
    QLineEdit* m_titulo;
    QLineEdit* m_data;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_turma;
    QPushButton* m_pesquisar;
    QPushButton* m_limpar;
    QTreeWidget* m_candidatos;
    QToolButton* m_insere;
    QToolButton* m_retira;
    QToolButton* m_retiraTodos;
    QTreeWidget* m_selecionados;
    QPushButton* m_gerar;
    QPushButton* m_sair;
};

} // namespace tervano::events
