/*
 * Registers the three cash-book screens (listing, entry form and report) with the screen registry,
 * each under its class name, and gives each a factory that builds the screen from the shared
 * context.
 */
#include "finance/registrocaixa.h"

#include "finance/tfrmcaixacadastro.h"
#include "finance/tfrmcaixalistagem.h"
#include "finance/tfrmcaixarelatorio.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCaixa(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmCaixaListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmCaixaListagem(c); });
    registro.registra(QStringLiteral("TFrmCaixaCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmCaixaCadastro(c); });
    registro.registra(QStringLiteral("TFrmCaixaRelatorio"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmCaixaRelatorio(c); });
}

} // namespace tervano::finance
