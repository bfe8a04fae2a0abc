#include "graduations/ui/registrograduacoes.h"

#include "graduations/ui/tfrmgraduacaoregra.h"
#include "graduations/ui/tfrmpromocao.h"
#include "ui/base/screenregistry.h"

namespace tervano::graduations {

void registraGraduacoes(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // Beside the graduation register and beside the roll call: the same positions, registered
    // after them, so each comes right after its neighbour.
    registro.registra({
        descritor<TFrmGraduacaoRegra>("TFrmGraduacaoRegra", 46, "Regras de Graduação")
            .naPagina(Pagina::CadastrosBasicos, 7, "Regras de Graduação", "Regras de promoção de graduação",
                      "SbCadRegraGraduacao")
            .noMenu(Menu::CadastrosBasicos, "&Regras de Graduação"),
        descritor<TFrmPromocao>("TFrmPromocao", 47, "Promoção de Graduação")
            .naPagina(Pagina::Movimentacao, 2, "Promoção", "Promoção de graduação", "SbMovPromocao")
            .noMenu(Menu::Movimentacao, "&Promoção de Graduação"),
    });
}

} // namespace tervano::graduations
