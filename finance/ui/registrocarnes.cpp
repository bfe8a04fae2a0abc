/*
 * Registers the booklet screens, generation and reprint, each on the Financeiro page and in the
 * Financeiro menu.
 */
#include "finance/ui/registrocarnes.h"

#include "finance/ui/tfrmgeracarne.h"
#include "finance/ui/tfrmreimpressaocarne.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCarnes(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Only the generation screen has a keyboard shortcut (Ctrl+F3); the reprint screen is reached
    // through the page or the menu.
    registro.registra({
        descritor<TFrmGeraCarne>("TFrmGeraCarne", 17, "Geração de Carnê")
            .naPagina(Pagina::Financeiro, 2, "Imprime Carnê", "Impressão de carnês")
            .noMenu(Menu::Financeiro, "Imprime &Carnê", "Ctrl+F3"),
        descritor<TFrmReimpressaoCarne>("TFrmReimpressaoCarne", 27, "Reimpressão de Carnê de Pagamento")
            .naPagina(Pagina::Financeiro, 7, "Reimprime Carnê", "Reimpressão de carnê")
            .noMenu(Menu::Financeiro, "&Reimprime Carnê"),
    });
}

} // namespace tervano::finance
