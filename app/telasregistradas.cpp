#include "app/telasregistradas.h"

#include "attendance/registroatendimento.h"
#include "events/registroeventos.h"
#include "documents/browser/tfrmvisualizaarquivos.h"
#include "finance/registrocaixa.h"
#include "finance/registrocontas.h"
#include "finance/registrocarnes.h"
#include "finance/registrocombos.h"
#include "finance/registrorecebimento.h"
#include "registers/professoresturmas.h"
#include "registers/registros.h"
#include "students/registroalunos.h"
#include "ui/base/contexto.h"
#include "ui/main/navegacao.h"
#include "ui/base/screenregistry.h"
#include "ui/main/tfrmalterasenha.h"

namespace tervano::app {

void registraTelas(ui::ScreenRegistry& registro)
{
    registers::registraRegistros(registro);
    registers::registraProfessoresETurmas(registro);
    finance::registraCombos(registro);
    finance::registraRecebimento(registro);
    finance::registraCarnes(registro);
    finance::registraCaixa(registro);
    finance::registraContas(registro);
    students::registraAlunos(registro);
    attendance::registraAtendimento(registro);
    events::registraEventos(registro);
    registro.registra(ui::kClasseAlteraSenha,
                      [](ui::Contexto& c) -> ui::Tela* { return new ui::TFrmAlteraSenha(c.conexao, c.sessao); });
    registro.registra(ui::kClasseVisualizaArquivos, [](ui::Contexto& c) -> ui::Tela* {
        return new documents::TFrmVisualizaArquivos(c.pastaSistema, c.AUXTipoArquivos);
    });
}

} // namespace tervano::app
