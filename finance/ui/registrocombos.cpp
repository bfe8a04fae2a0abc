/*
 * Registers the plan screens. The plan list goes on the main registrations page. The plan change
 * and new-booklet screens go under Financeiro. The plan edit screen is registered by name only, so
 * the list can open it.
 */
#include "finance/ui/registrocombos.h"

#include "finance/ui/tfrmalteracombo.h"
#include "finance/ui/tfrmcombocadastro.h"
#include "finance/ui/tfrmcombolistagem.h"
#include "finance/ui/tfrmgeranovocarne.h"
#include "ui/base/screenregistry.h"

namespace tervano::finance {

void registraCombos(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // TFrmComboCadastro has no page or menu entry, so its only way in is the plan list. The list
    // and the plan change screen carry the shortcuts Ctrl+F1 and Ctrl+F6.
    registro.registra({
        descritor<TFrmComboListagem>("TFrmComboListagem", 13, "Listagem de Combos")
            .naPagina(Pagina::CadastrosPrincipais, 3, "Combo", "Cadastro de Combos")
            .noMenu(Menu::CadastrosPrincipais, "Com&bo", "Ctrl+F1"),
        descritor<TFrmComboCadastro>("TFrmComboCadastro"),
        descritor<TFrmAlteraCombo>("TFrmAlteraCombo", 16, "Alteração de Combo")
            .naPagina(Pagina::Financeiro, 1, "Altera Combo", "Alteração do combo do aluno")
            .noMenu(Menu::Financeiro, "&Altera Combo", "Ctrl+F6"),
        descritor<TFrmGeraNovoCarne>("TFrmGeraNovoCarne", 28, "Geração de Novos Carnês")
            .naPagina(Pagina::Financeiro, 8, "Gera Novo Carnê", "Geração de novos carnês")
            .noMenu(Menu::Financeiro, "Gera Novo Car&nê"),
    });
}

} // namespace tervano::finance
