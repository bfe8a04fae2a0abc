/*
 * Registers the payment-receiving screen and the installment-reopening screen under their class
 * names, each with a factory that builds it from the context.
 */
#include "finance/registrorecebimento.h"

#include "finance/tfrmreaberturaparcela.h"
#include "finance/tfrmrecebimento.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraRecebimento(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmRecebimento"), [](ui::Contexto& c) -> ui::Tela* { return new TFrmRecebimento(c); });
    registro.registra(QStringLiteral("TFrmReaberturaParcela"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmReaberturaParcela(c); });
}

} // namespace tervano::finance
