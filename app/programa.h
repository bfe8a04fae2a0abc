#pragma once

#include "ui/base/painelresumo.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tarefasemfundo.h"

#include <memory>

namespace tervano::ui {
class TDataModulo;
class TFrmPrincipal;
} // namespace tervano::ui

namespace tervano::students {
class AtualizacaoCategorias;
}

namespace tervano::app {

// How the program is put together; the defaults are the real start.
struct Montagem
{
    // The yearly category check a moment after login asks a question; tests of other screens
    // leave it out so that no box they did not expect comes up.
    bool verificaCategoriasAoEntrar = true;
};

// The program, built: the started data module, every subsystem's screens, the shell's
// services with what the subsystems registered into them, and the main window (not shown).
// Members are destroyed from the window up, the data module last.
struct Programa
{
    std::unique_ptr<ui::TDataModulo> dados;
    ui::ScreenRegistry registro;
    ui::PainelResumo painel;
    ui::TarefasEmFundo tarefas;
    std::unique_ptr<ui::TFrmPrincipal> principal;
    // Owned by `tarefas`.
    students::AtualizacaoCategorias* atualizacaoCategorias = nullptr;

    ~Programa();
};

// Builds the program around a data module whose start-up already went through; the real start
// and the tests make it with this one call.
std::unique_ptr<Programa> montaPrograma(std::unique_ptr<ui::TDataModulo> dados,
                                        const Montagem& montagem = {});

// The program entry: captions, data module, main window, splash, event loop.
int runTervano(int argc, char** argv);

} // namespace tervano::app
