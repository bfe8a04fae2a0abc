/*
 * Registers the plan screens with the screen registry under their class names: the listing, the
 * entry form and the plan change. Each gets a factory that builds it from the context.
 */
#include "finance/registrocombos.h"

#include "finance/tfrmalteracombo.h"
#include "finance/tfrmcombocadastro.h"
#include "finance/tfrmcombolistagem.h"
#include "finance/tfrmgeranovocarne.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCombos(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmComboListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmComboListagem(c); });
    registro.registra(QStringLiteral("TFrmComboCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmComboCadastro(c); });
    registro.registra(QStringLiteral("TFrmAlteraCombo"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlteraCombo(c); });
    // The screen that generates new booklets is registered here, with the plan screens, and not in
    // `registraCarnes`.
    registro.registra(QStringLiteral("TFrmGeraNovoCarne"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmGeraNovoCarne(c); });
}

} // namespace tervano::finance
