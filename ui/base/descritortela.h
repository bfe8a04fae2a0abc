#pragma once

#include <functional>
#include <optional>
#include <QString>

namespace tervano::ui {

class Tela;
struct Contexto;

// Pages of the main window's PgcMenu, in their order.
enum class PaginaNavegacao
{
    CadastrosPrincipais,
    CadastrosBasicos,
    Documentos,
    Financeiro,
    Movimentacao,
    Relatorios,
    Administracao
};

// Top-level menus of the main window, in their order (positions 0 to 8).
enum class MenuNavegacao
{
    CadastrosPrincipais,
    CadastrosBasicos,
    Localizacao,
    Documentos,
    Financeiro,
    Movimentacao,
    Relatorios,
    Administracao,
    Usuario
};

// A screen's button on a page of the main window.
struct BotaoTela
{
    PaginaNavegacao pagina;
    QString texto;
    QString dica;
    QString nome; // the objectName where the system names one; else the main window builds it
};

// A screen's item in a menu of the main window.
struct ItemMenuTela
{
    MenuNavegacao menu;
    QString texto;  // with its accelerator
    QString atalho; // e.g. "Ctrl+F2"; empty = none
};

// Everything the program knows of one screen, declared once, beside its factory, in its
// subsystem's registration file: the main window builds its buttons and menu items from the
// registered descriptors, and the access codes are checked against the seed of `tela`.
struct DescritorTela
{
    using Fabrica = std::function<Tela*(Contexto&)>;

    QString classe; // the system's class name; a list and its edit screen find each other by it
    int codigo = 0; // screen code checked against tela_acesso; 0 = opened without the check
    QString titulo; // the screen's caption; its access row's description is read from it
    Fabrica fabrica;
    // Order of its button among the page's buttons and of its item among the menu's items.
    int posicao = 0;
    std::optional<BotaoTela> botao;
    std::optional<ItemMenuTela> itemMenu;

    DescritorTela& naPagina(PaginaNavegacao pagina, int ordem, const char* texto, const char* dica,
                            const char* nome = "");
    // After `naPagina` the item takes the button's position; alone it gives its own.
    DescritorTela& noMenu(MenuNavegacao menu, const char* texto, const char* atalho = "");
    DescritorTela& noMenu(MenuNavegacao menu, int ordem, const char* texto, const char* atalho = "");

    // The `descricao` of its row in `tela`: the caption in capitals without accents.
    QString descricaoAcesso() const;
};

// A screen built from the context alone: `new T(contexto)`.
template <typename T> DescritorTela descritor(const char* classe, int codigo = 0, const char* titulo = "")
{
    return DescritorTela{QString::fromUtf8(classe), codigo, QString::fromUtf8(titulo),
                         [](Contexto& c) -> Tela* { return new T(c); }};
}

// A screen whose construction needs more than the context.
DescritorTela descritor(const char* classe, DescritorTela::Fabrica fabrica, int codigo = 0,
                        const char* titulo = "");

} // namespace tervano::ui
