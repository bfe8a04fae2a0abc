#pragma once

#include "students/store/atualizacaocategoriasstore.h"

#include <QObject>

namespace tervano::ui {
struct Contexto;
class TarefasEmFundo;
} // namespace tervano::ui

namespace tervano::students {

// The yearly category and weight-class update: asked for a moment after login when no run
// completed this year, and always from "Atualiza Categoria"; run as a background job (its
// own thread and connection, one transaction) with the main window's progress panel moving.
class AtualizacaoCategorias : public QObject
{
    Q_OBJECT
public:
    // Hands the job service the window action `acao` and, with `perguntaAoEntrar`, the check
    // after login; the new instance is owned by the service.
    static AtualizacaoCategorias* liga(ui::Contexto& contexto, ui::TarefasEmFundo& tarefas,
                                       const QString& acao, bool perguntaAoEntrar = true);

    AtualizacaoCategorias(ui::Contexto& contexto, ui::TarefasEmFundo& tarefas);

    // The check after login: asks only when the parameter row is missing or of another year.
    void verificaAoEntrar();
    // The button: always asks.
    void atualizaAgora();

    // What the next run does to the parameter row: INSERIR or ATUALIZAR.
    QString AUXFuncaoCategorias;

    // The reads on the working connection, and the slice size every run takes: a run goes
    // through a store of its own, on its own connection.
    AtualizacaoCategoriasStore& store() { return m_store; }

private:
    void perguntaEExecuta(const std::optional<QString>& ultimoAno);
    void executa();

    ui::TarefasEmFundo& m_tarefas;
    AtualizacaoCategoriasStore m_store;
};

} // namespace tervano::students
