/*
 * Fills the screen registry: the registers and finance subsystems add their own screens, then the
 * password-change and file-viewer screens are registered here as factories keyed by class name.
 */
#include "ui/main/telasregistradas.h"

#include "documents/browser/tfrmvisualizaarquivos.h"
#include "finance/registrocombos.h"
#include "registers/professoresturmas.h"
#include "registers/registros.h"
#include "ui/base/contexto.h"
#include "ui/main/navegacao.h"
#include "ui/base/screenregistry.h"
#include "ui/main/tfrmalterasenha.h"

namespace tervano::ui {

void registraTelas(ScreenRegistry& registro)
{
    registers::registraRegistros(registro);
    registers::registraProfessoresETurmas(registro);
    finance::registraCombos(registro);
    // The factory gets the context only when it is called, so the screen is handed the connection
    // and session that are current then.
    registro.registra(kClasseAlteraSenha,
                      [](Contexto& c) -> Tela* { return new TFrmAlteraSenha(c.conexao, c.sessao); });
    registro.registra(kClasseVisualizaArquivos, [](Contexto& c) -> Tela* {
        return new documents::TFrmVisualizaArquivos(c.pastaSistema, c.AUXTipoArquivos);
    });
}

} // namespace tervano::ui
