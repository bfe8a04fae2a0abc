#include "checkin/ui/registrocheckin.h"

#include "checkin/ui/tfrmcheckin.h"
#include "ui/base/screenregistry.h"

namespace tervano::checkin {

void registraCheckin(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Registered after the graduations, at the promotion's position: it comes right after it.
    registro.registra({
        descritor<TFrmCheckin>("TFrmCheckin", 48, "Check-in")
            .naPagina(Pagina::Movimentacao, 2, "Check-in", "Check-in dos alunos na entrada", "SbMovCheckin")
            .noMenu(Menu::Movimentacao, "&Check-in"),
    });
}

} // namespace tervano::checkin
