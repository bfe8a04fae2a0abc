/*
 * Registers the accounts screens with the screen registry: the payables listing and form, and the
 * receivable, payable and received reports. Each class name is bound to a factory that builds the
 * screen from the context.
 */
#include "finance/registrocontas.h"

#include "finance/tfrmcontaspagarcadastro.h"
#include "finance/tfrmcontaspagarlistagem.h"
#include "finance/tfrmrelatoriosfinanceiros.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

namespace {

// Saves writing a lambda per screen. The string passed is the key the registry uses, and it must
// match the class it builds.
template <typename T>
void registra(ui::ScreenRegistry& registro, const char* classe)
{
    registro.registra(QString::fromLatin1(classe), [](ui::Contexto& c) -> ui::Tela* { return new T(c); });
}

} // namespace

void registraContas(ui::ScreenRegistry& registro)
{
    registra<TFrmContasPagarListagem>(registro, "TFrmContasPagarListagem");
    registra<TFrmContasPagarCadastro>(registro, "TFrmContasPagarCadastro");
    registra<TFrmContasReceberRelatorio>(registro, "TFrmContasReceberRelatorio");
    registra<TFrmContasPagarRelatorio>(registro, "TFrmContasPagarRelatorio");
    registra<TFrmContasPagarReceberRelatorio>(registro, "TFrmContasPagarReceberRelatorio");
    registra<TFrmContasRecebidasRelatorio>(registro, "TFrmContasRecebidasRelatorio");
}

} // namespace tervano::finance
