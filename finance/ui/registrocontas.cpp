/*
 * Registers the payables screens and the financial reports. The payables list sits on the
 * Financeiro page with the shortcut Ctrl+F7. The payables edit screen is registered by name only,
 * for the list to open. The four reports (receivables, payables, payables against receivables, and
 * amounts received) go on the Relatorios page and in the Relatorios menu.
 */
#include "finance/ui/registrocontas.h"

#include "finance/ui/tfrmcontaspagarcadastro.h"
#include "finance/ui/tfrmcontaspagarlistagem.h"
#include "finance/ui/tfrmrelatoriosfinanceiros.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraContas(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Apart from TFrmContasPagarCadastro, each descriptor gets a page position and an ampersand
    // marking its menu accelerator letter. The report positions run 2 to 5 on the Relatorios page
    // in the order listed.
    registro.registra({
        descritor<TFrmContasPagarListagem>("TFrmContasPagarListagem", 20, "Listagem de Contas a Pagar")
            .naPagina(Pagina::Financeiro, 5, "Contas a Pagar", "Contas a pagar")
            .noMenu(Menu::Financeiro, "Co&ntas a Pagar", "Ctrl+F7"),
        descritor<TFrmContasPagarCadastro>("TFrmContasPagarCadastro"),
        descritor<TFrmContasReceberRelatorio>("TFrmContasReceberRelatorio", 22,
                                              "Relatório de Contas a Receber")
            .naPagina(Pagina::Relatorios, 2, "Contas Receber", "Relatório de contas a receber")
            .noMenu(Menu::Relatorios, "Contas a &Receber"),
        descritor<TFrmContasPagarRelatorio>("TFrmContasPagarRelatorio", 23, "Relatório de Contas a Pagar")
            .naPagina(Pagina::Relatorios, 3, "Contas Pagar", "Relatório de contas a pagar")
            .noMenu(Menu::Relatorios, "Contas a &Pagar"),
        descritor<TFrmContasPagarReceberRelatorio>("TFrmContasPagarReceberRelatorio", 25,
                                                   "Relatório de Pagar x Receber")
            .naPagina(Pagina::Relatorios, 4, "Pagar/Receber", "Relatório de pagar x receber")
            .noMenu(Menu::Relatorios, "Contas a Pagar &x Receber"),
        descritor<TFrmContasRecebidasRelatorio>("TFrmContasRecebidasRelatorio", 32,
                                                "Relatório de Contas Recebidas")
            .naPagina(Pagina::Relatorios, 5, "Contas Recebidas", "Relatório de contas recebidas")
            .noMenu(Menu::Relatorios, "Contas Rece&bidas"),
    });
}

} // namespace tervano::finance
