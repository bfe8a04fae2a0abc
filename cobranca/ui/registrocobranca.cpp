/*
 * Adds the two collection screens to the screen registry. Each descriptor ties a screen class to
 * its name, a number and a title, then to a place on the finance navigation page and an entry in
 * the finance menu.
 */
#include "cobranca/ui/registrocobranca.h"

#include "cobranca/ui/tfrminadimplencia.h"
#include "cobranca/ui/tfrmlembretes.h"
#include "ui/base/screenregistry.h"

namespace tervano::cobranca {

void registraCobranca(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Last on the finance page: collecting follows the booklets and the desk's payments.
    registro.registra({
        descritor<TFrmLembretes>("TFrmLembretes", 49, "Lembretes de Cobrança")
            .naPagina(Pagina::Financeiro, 11, "Lembretes", "Lembretes de cobrança por WhatsApp e e-mail",
                      "SbFinLembretes")
            .noMenu(Menu::Financeiro, "&Lembretes de Cobrança"),
        descritor<TFrmInadimplencia>("TFrmInadimplencia", 50, "Inadimplência por Idade")
            .naPagina(Pagina::Financeiro, 12, "Inadimplência",
                      "Parcelas vencidas por responsável e faixa de atraso", "SbFinInadimplencia")
            .noMenu(Menu::Financeiro, "&Inadimplência por Idade"),
    });
}

} // namespace tervano::cobranca
