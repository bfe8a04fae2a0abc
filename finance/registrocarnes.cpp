/*
 * Registers the screens that generate booklets and reprint them, each under its class name, with a
 * factory that builds the screen from the context.
 */
#include "finance/registrocarnes.h"

#include "finance/tfrmgeracarne.h"
#include "finance/tfrmreimpressaocarne.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCarnes(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmGeraCarne"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmGeraCarne(c); });
    registro.registra(QStringLiteral("TFrmReimpressaoCarne"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmReimpressaoCarne(c); });
}

} // namespace tervano::finance
