#include "registers/registros.h"

#include "registers/tfrmregistrocadastro.h"
#include "registers/tfrmregistrolistagem.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

void registraRegistros(ui::ScreenRegistry& registro)
{
    for (const EspecRegistro& espec : especRegistros()) {
        registro.registra(espec.classeListagem,
                          [&espec](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroListagem(c, espec); });
        registro.registra(espec.classeCadastro,
                          [&espec](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroCadastro(c, espec); });
    }
}

} // namespace tervano::registers
