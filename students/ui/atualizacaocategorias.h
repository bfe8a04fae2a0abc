#pragma once

#include "students/store/atualizacaocategoriasstore.h"

#include <QObject>

namespace tervano::ui {
class TFrmPrincipal;
}

namespace tervano::students {

// The yearly category and weight-class update on the main window: asked for 3 seconds
// after login when no run completed this year, and always from "Atualiza Categoria"; run
// with the main window's progress panel moving, in one transaction.
class AtualizacaoCategorias : public QObject
{
    Q_OBJECT
public:
    // Hooks a new instance, owned by the main window, to its timer and button.
    static AtualizacaoCategorias* liga(ui::TFrmPrincipal& principal);

    explicit AtualizacaoCategorias(ui::TFrmPrincipal& principal);

    // The check after login: asks only when the parameter row is missing or of another year.
    void verificaAoEntrar();
    // The button: always asks.
    void atualizaAgora();

    // The store the runs go through (tests make a run fail midway with its hooks).
    AtualizacaoCategoriasStore& store() { return m_store; }

private:
    void perguntaEExecuta(const std::optional<QString>& ultimoAno);
    void executa();

    ui::TFrmPrincipal& m_principal;
    AtualizacaoCategoriasStore m_store;
};

} // namespace tervano::students
