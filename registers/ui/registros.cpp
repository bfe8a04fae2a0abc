/*
 * Fills the screen registry: each register definition gets a list screen, placed by lista, and an
 * edit screen, both built from that definition. Then it adds the user, location, access,
 * parameter, skin and about screens with their page and menu spots. Factories keep references to
 * the definitions and the registry, so these must outlive the registered screens.
 */
#include "registers/ui/registros.h"

#include "registers/ui/tfrmacessocadastro.h"
#include "registers/ui/tfrmalteraskin.h"
#include "registers/ui/tfrmparametrocadastro.h"
#include "registers/ui/tfrmregistrocadastro.h"
#include "registers/ui/tfrmregistrolistagem.h"
#include "registers/ui/tfrmsedecadastro.h"
#include "registers/ui/tfrmsedelistagem.h"
#include "registers/ui/tfrmusuariocadastro.h"
#include "registers/ui/tfrmusuariolistagem.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

namespace {

using Pagina = ui::PaginaNavegacao;
using Menu = ui::MenuNavegacao;

// A reference register's list as the definition names it, with its button and menu item.
ui::DescritorTela lista(const DefinicaoRegistro& definicao)
{
    // The factory captures the definition by reference, so the definition object must live as long
    // as the registry.
    ui::DescritorTela d{
        definicao.classeListagem, definicao.codigo, definicao.tituloListagem,
        [&definicao](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroListagem(c, definicao); }};
    // The register code picks the page button and menu item; Localizacao entries get only a menu
    // item with a position.
    switch (definicao.codigo) {
    case 4:
        return d.noMenu(Menu::Localizacao, 1, "&Estado");
    case 5:
        return d.noMenu(Menu::Localizacao, 2, "&Cidade");
    case 6:
        return d.noMenu(Menu::Localizacao, 3, "&Bairro");
    case 7:
        return d.naPagina(Pagina::CadastrosBasicos, 1, "Modalidade", "Cadastro de Modalidades")
            .noMenu(Menu::CadastrosBasicos, "&Modalidade");
    case 38:
        return d.naPagina(Pagina::CadastrosBasicos, 2, "Federação", "Cadastro de Federações")
            .noMenu(Menu::CadastrosBasicos, "&Federação");
    case 40:
        return d.naPagina(Pagina::CadastrosBasicos, 3, "Entidade", "Cadastro de Entidades")
            .noMenu(Menu::CadastrosBasicos, "E&ntidade");
    case 41:
        return d.naPagina(Pagina::CadastrosBasicos, 4, "Posição", "Cadastro de Posições")
            .noMenu(Menu::CadastrosBasicos, "&Posição");
    case 8:
        return d.naPagina(Pagina::CadastrosBasicos, 5, "Categoria", "Cadastro de Categorias")
            .noMenu(Menu::CadastrosBasicos, "C&ategoria");
    case 39:
        return d.naPagina(Pagina::CadastrosBasicos, 6, "Tabela de Peso", "Cadastro da Tabela de Peso")
            .noMenu(Menu::CadastrosBasicos, "&Tabela de Peso");
    case 9:
        return d.naPagina(Pagina::CadastrosBasicos, 7, "Graduação", "Cadastro de Graduações")
            .noMenu(Menu::CadastrosBasicos, "&Graduação");
    case 42:
        return d.naPagina(Pagina::CadastrosBasicos, 8, "Pontuação", "Cadastro de Pontuações")
            .noMenu(Menu::CadastrosBasicos, "P&ontuação");
    // An unlisted code is still registered, only without a button or menu item.
    default:
        return d;
    }
}

} // namespace

void registraRegistros(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    for (const DefinicaoRegistro& definicao : definicoesRegistros()) {
        registro.registra(lista(definicao));
        // Edit screens get code 0 and no button or menu, so they are reached only from their lists
        // or by class name.
        registro.registra(ui::DescritorTela{
            definicao.classeCadastro, 0, definicao.tituloCadastro,
            [&definicao](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroCadastro(c, definicao); }});
    }
    registro.registra({
        descritor<TFrmUsuarioListagem>("TFrmUsuarioListagem", 2, "Listagem de Usuários")
            .naPagina(Pagina::Administracao, 3, "Usuário", "Cadastro de Usuários")
            .noMenu(Menu::Administracao, "Usuário"),
        descritor<TFrmUsuarioCadastro>("TFrmUsuarioCadastro"),
        descritor<TFrmSedeListagem>("TFrmSedeListagem", 36, "Listagem de Sedes")
            .naPagina(Pagina::CadastrosPrincipais, 5, "Sede", "Cadastro de Sedes")
            .noMenu(Menu::CadastrosPrincipais, "&Sede"),
        descritor("TFrmSedeCadastro",
                  [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmSedeCadastro(c, registro); }),
        descritor<TFrmAcessoCadastro>("TFrmAcessoCadastro", 10, "Cadastro de Controle de Acesso")
            .naPagina(Pagina::Administracao, 1, "Acesso", "Controle de acesso")
            .noMenu(Menu::Administracao, "Acesso"),
        descritor<TFrmParametroCadastro>("TFrmParametroCadastro", 12, "Cadastro de Parâmetros do Sistema")
            .naPagina(Pagina::Administracao, 4, "Parâmetro", "Parâmetros do sistema")
            .noMenu(Menu::Administracao, "Parâmetro"),
        descritor<TFrmAlteraSkin>("TFrmAlteraSkin")
            .naPagina(Pagina::Administracao, 2, "Altera Skin", "Aparência do sistema")
            .noMenu(Menu::Administracao, "Altera Skin"),
        descritor("TFrmSobre", [](ui::Contexto&) -> ui::Tela* { return new TFrmSobre; })
            .naPagina(Pagina::Administracao, 6, "Sobre", "Sobre o sistema")
            .noMenu(Menu::Administracao, "Sobre"),
    });
}

} // namespace tervano::registers
