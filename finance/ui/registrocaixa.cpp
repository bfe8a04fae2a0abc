/*
 * Registers the cash book screens. The list and the period report each get a navigation page entry
 * and a menu entry. The edit screen is registered by name only, and the list reaches it through
 * the name "TFrmCaixaCadastro" that it passes to its base.
 */
#include "finance/ui/registrocaixa.h"

#include "finance/ui/tfrmcaixacadastro.h"
#include "finance/ui/tfrmcaixalistagem.h"
#include "finance/ui/tfrmcaixarelatorio.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCaixa(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // TFrmCaixaCadastro has no page or menu entry, so it can only be opened from the list.
    registro.registra({
        descritor<TFrmCaixaListagem>("TFrmCaixaListagem", 44, "Listagem do Caixa")
            .naPagina(Pagina::Financeiro, 10, "Caixa", "Movimento do caixa")
            .noMenu(Menu::Financeiro, "Cai&xa"),
        descritor<TFrmCaixaCadastro>("TFrmCaixaCadastro"),
        descritor<TFrmCaixaRelatorio>("TFrmCaixaRelatorio", 45, "Relatorio de Caixa")
            .naPagina(Pagina::Relatorios, 8, "Caixa", "Relatório do caixa")
            .noMenu(Menu::Relatorios, "&Caixa"),
    });
}

} // namespace tervano::finance
