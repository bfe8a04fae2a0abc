#include "finance/registrocombos.h"

#include "finance/tfrmcombocadastro.h"
#include "finance/tfrmcombolistagem.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCombos(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmComboListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmComboListagem(c); });
    registro.registra(QStringLiteral("TFrmComboCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmComboCadastro(c); });
}

} // namespace tervano::finance
