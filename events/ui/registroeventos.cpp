/*
 * Registers the event, team, passenger-list and ranking screens with the screen registry, each
 * under its class name. Screens given a number and a title can be checked for access. Those that
 * also call naPagina and noMenu get a button on a navigation page and a menu entry. The edit
 * screens and the passenger list are registered by name only and have no number, title, page or
 * menu entry.
 */
#include "events/ui/registroeventos.h"

#include "events/ui/tfrmescalacaocadastro.h"
#include "events/ui/tfrmescalacaolistagem.h"
#include "events/ui/tfrmescalacaorelatorio.h"
#include "events/ui/tfrmeventocadastro.h"
#include "events/ui/tfrmeventolistagem.h"
#include "events/ui/tfrmeventolistapassageiro.h"
#include "events/ui/tfrmrankingrelatorio.h"
#include "ui/base/screenregistry.h"

namespace tervano::events {

void registraEventos(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    // All descriptors go in one registra call. Each chained naPagina gives the page, the position,
    // the button caption, its hint and the button's object name; noMenu adds the menu text with
    // its accelerator.
    registro.registra({
        descritor<TFrmEventoListagem>("TFrmEventoListagem", 34, "Listagem de Eventos")
            .naPagina(Pagina::Movimentacao, 4, "Evento", "Eventos e participantes", "SbCadEvento")
            .noMenu(Menu::Movimentacao, "&Evento"),
        descritor<TFrmEventoCadastro>("TFrmEventoCadastro"),
        descritor<TFrmEscalacaoListagem>("TFrmEscalacaoListagem", 35, "Listagem de Escalação da Equipe")
            .naPagina(Pagina::Movimentacao, 5, "Equipe", "Escalação da equipe", "SbCadEscalacao")
            .noMenu(Menu::Movimentacao, "E&scalação / Equipe"),
        descritor<TFrmEscalacaoCadastro>("TFrmEscalacaoCadastro"),
        // The team report has its code and access check but no control of the main window.
        descritor<TFrmEscalacaoRelatorio>("TFrmEscalacaoRelatorio", 24, "Relatório de Escalação"),
        descritor<TFrmEventoListaPassageiro>("TFrmEventoListaPassageiro"),
        descritor<TFrmRankingRelatorio>("TFrmRankingRelatorio", 43, "Relatório de Ranking")
            .naPagina(Pagina::Relatorios, 7, "Ranking", "Relatório de ranking", "SbRelRanking")
            .noMenu(Menu::Relatorios, "&Ranking"),
    });
}

} // namespace tervano::events
