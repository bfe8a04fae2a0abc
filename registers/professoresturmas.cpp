/*
 * Registers factories for the teacher and class screens, each under its class name, so the screen
 * registry can build any of them by name from the shared context. Only the teacher edit screen
 * also receives the registry itself.
 */
#include "registers/professoresturmas.h"

#include "registers/tfrmprofessorcadastro.h"
#include "registers/tfrmprofessorlistagem.h"
#include "registers/tfrmturmacadastro.h"
#include "registers/tfrmturmalistagem.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

void registraProfessoresETurmas(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmProfessorListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmProfessorListagem(c); });
    // The registry is captured by reference, so it must still exist whenever this factory is
    // called.
    registro.registra(QStringLiteral("TFrmProfessorCadastro"),
                      [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmProfessorCadastro(c, registro); });
    registro.registra(QStringLiteral("TFrmTurmaListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmTurmaListagem(c); });
    registro.registra(QStringLiteral("TFrmTurmaCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmTurmaCadastro(c); });
}

} // namespace tervano::registers
