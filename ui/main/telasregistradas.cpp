#include "ui/main/telasregistradas.h"

#include "ui/base/contexto.h"
#include "ui/main/navegacao.h"
#include "ui/main/screenregistry.h"
#include "ui/main/tfrmalterasenha.h"

namespace tervano::ui {

void registraTelas(ScreenRegistry& registro)
{
    registro.registra(kClasseAlteraSenha,
                      [](Contexto& c) -> Tela* { return new TFrmAlteraSenha(c.conexao, c.sessao); });
}

} // namespace tervano::ui
