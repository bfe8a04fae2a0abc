#include "registers/ui/cadastrorapido.h"

#include "registers/ui/tfrmregistrocadastro.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

// Both references are captured, so the registry and context must outlive the returned function.
ui::EnderecoLookups::AbreCadastro cadastroRapido(ui::ScreenRegistry& registro, ui::Contexto& contexto)
{
    return [&registro, &contexto](const QString& classe, const QString& controlePai,
                                  const QString& chavePai) -> ui::TFrmPadraoCadastro* {
        ui::Tela* tela = registro.cria(classe, contexto);
        // A class that is not a register edit screen is deleted here and gives nullptr, so the
        // caller owns only a real TFrmRegistroCadastro.
        auto* cadastro = qobject_cast<TFrmRegistroCadastro*>(tela);
        if (!cadastro) {
            delete tela;
            return nullptr;
        }
        cadastro->inicia(ui::ModoEdicao::Novo, {});
        // The parent look-up is fixed only when both its control name and key are non-empty.
        if (!controlePai.isEmpty() && !chavePai.isEmpty())
            cadastro->predefine(controlePai, chavePai);
        return cadastro;
    };
}

} // namespace tervano::registers
