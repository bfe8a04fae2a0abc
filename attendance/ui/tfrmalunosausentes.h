#pragma once

#include "attendance/store/ausentesstore.h"
#include "ui/base/tela.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
class PainelResumo;
} // namespace tervano::ui

namespace tervano::attendance {

// "Alunos Ausentes": the active students not seen at any roll call in the last days while a
// class of theirs met, with their classes, last presence and the responsible's mobile, to
// print (and, from the preview, to export).
class TFrmAlunosAusentes : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmAlunosAusentes(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The days the dashboard and this list look back: the settings' "CHAMADA"/"DIAS_AUSENCIA"
    // when it is a whole number from 1 to 365, else the default.
    static int dias(const ui::Contexto& contexto);
    // Registers the dashboard's tile: their number, counted in the background, opening this list.
    static void liga(ui::PainelResumo& painel);

    void imprimir();

private:
    ui::Contexto& m_contexto;
    AusentesStore m_store;
    QLabel* m_titulo;
    QTreeWidget* m_lista;
    QPushButton* m_imprimir;
    QPushButton* m_sair;
};

} // namespace tervano::attendance
