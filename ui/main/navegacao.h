#pragma once

#include "core/texto.h"
#include "ui/base/descritortela.h"

#include <optional>
#include <QList>
#include <QString>

namespace tervano::ui {

class ScreenRegistry;

// One control of the main window's navigation: a page button, a menu item, or both. It opens
// a registered screen, or runs an action of the main window itself.
struct ItemNavegacao
{
    const DescritorTela* tela = nullptr; // the screen opened; null for an action
    QString acao;                        // the action's name when there is no screen
    int posicao = 0;                     // order among its page's buttons and its menu's items
    std::optional<BotaoTela> botao;
    std::optional<ItemMenuTela> itemMenu;
    bool exigeLogin = true; // disabled while nobody is logged in

    // What the button and the item of one screen or action share (they are enabled together).
    QString chave() const { return tela ? tela->classe : acao; }
};

// Pages of PgcMenu, in the order of `PaginaNavegacao`.
QList<QString> paginasNavegacao();
// Top-level menu captions, in the order of `MenuNavegacao` (positions 0 to 8).
QList<QString> menusNavegacao();
// Every control: the registered screens that have a button or a menu item, and the main
// window's own actions, ordered by position (so in page order within each page and in menu
// order within each menu).
QList<ItemNavegacao> itensNavegacao(const ScreenRegistry& registro);

// Actions of the main window itself (no screen class).
inline const QString kAcaoLogin = u"Login"_s;
inline const QString kAcaoLogoff = u"Logoff"_s;
inline const QString kAcaoSair = u"Sair"_s;
inline const QString kAcaoAtualizaCategoria = u"AtualizaCategoria"_s;

} // namespace tervano::ui
