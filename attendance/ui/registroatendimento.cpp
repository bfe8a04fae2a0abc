#include "attendance/ui/registroatendimento.h"

#include "attendance/ui/tfrmalunosausentes.h"
#include "attendance/ui/tfrmatestadocadastro.h"
#include "attendance/ui/tfrmatestadolistagem.h"
#include "attendance/ui/tfrmchamada.h"
#include "attendance/ui/tfrmchamadadatarelatorio.h"
#include "attendance/ui/tfrmchamadaverifica.h"
#include "ui/base/screenregistry.h"

namespace tervano::attendance {

// Registers the attendance screens by class name. Entries with a number, title, page and menu
// appear in navigation; the certificate edit screen and the absent-students list are registered by
// name only.
void registraAtendimento(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    registro.registra({
        descritor<TFrmChamada>("TFrmChamada", 30, "Chamada")
            .naPagina(Pagina::Movimentacao, 1, "Chamada", "Chamada da turma")
            .noMenu(Menu::Movimentacao, "Chama&da"),
        descritor<TFrmChamadaVerifica>("TFrmChamadaVerifica", 31, "Verifica Chamada")
            .naPagina(Pagina::Movimentacao, 2, "Verifica Chamada", "Conferência da chamada",
                      "SbChamadaVerifica")
            .noMenu(Menu::Movimentacao, "&Verifica Chamada"),
        descritor<TFrmAtestadoListagem>("TFrmAtestadoListagem", 33, "Listagem de Atestados")
            .naPagina(Pagina::Movimentacao, 3, "Atestado", "Atestados médicos", "SbAtestado")
            .noMenu(Menu::Movimentacao, "&Atestado"),
        descritor<TFrmAtestadoCadastro>("TFrmAtestadoCadastro"),
        descritor<TFrmChamadaDataRelatorio>("TFrmChamadaDataRelatorio", 37, "Relatório de Chamada por Data")
            .naPagina(Pagina::Relatorios, 6, "Chamada/Data", "Relatório de chamada por data", "SbChamadaData")
            .noMenu(Menu::Relatorios, "Chamada por &data"),
        // Opened from the dashboard's count, without the access check.
        descritor<TFrmAlunosAusentes>("TFrmAlunosAusentes"),
    });
}

} // namespace tervano::attendance
