/*
 * Registers the desk's payment screens: receiving an installment, reopening a paid one and
 * reprinting a receipt. All three go on the Financeiro page and in the Financeiro menu.
 */
#include "finance/ui/registrorecebimento.h"

#include "finance/ui/tfrmreaberturaparcela.h"
#include "finance/ui/tfrmrecebimento.h"
#include "finance/ui/tfrmreimpressaorecibo.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraRecebimento(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Only the receiving screen carries a shortcut (Ctrl+F4); its positions 3, 4 and 6 set where
    // these entries fall among the other Financeiro screens.
    registro.registra({
        descritor<TFrmRecebimento>("TFrmRecebimento", 18, "Recebimento de Valores")
            .naPagina(Pagina::Financeiro, 3, "Recebimento", "Recebimento de parcelas")
            .noMenu(Menu::Financeiro, "R&ecebimento", "Ctrl+F4"),
        descritor<TFrmReaberturaParcela>("TFrmReaberturaParcela", 19, "Reabertura de Parcela Paga")
            .naPagina(Pagina::Financeiro, 4, "Reabrir Parcela", "Reabertura de parcela paga")
            .noMenu(Menu::Financeiro, "Reabrir &Parcela"),
        descritor<TFrmReimpressaoRecibo>("TFrmReimpressaoRecibo", 26, "Reimpressão de Recibo de Pagamento")
            .naPagina(Pagina::Financeiro, 6, "Reimprime Recibo", "Reimpressão de recibo")
            .noMenu(Menu::Financeiro, "Re&imprime Recibo"),
    });
}

} // namespace tervano::finance
