#pragma once

class QPushButton;
class QTreeWidget;
class QWidget;

namespace tervano::ui {
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::attendance {

// What the roll call and its check start with: the location's class look-up (F12 empties
// it), Pesquisar and Limpar, and the read-only grid of students they fill.
struct FiltroTurma
{
    ui::LookupCombo* turma;
    QPushButton* pesquisar;
    QPushButton* limpar;
    QTreeWidget* lista;
};

FiltroTurma criaFiltroTurma(QWidget* tela, ui::Contexto& contexto, int largura);

} // namespace tervano::attendance
