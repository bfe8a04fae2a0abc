#pragma once

#include <QList>
#include <QString>

namespace tervano::ui {

// One control of the main window's navigation: a page button, a menu item, or both.
struct ItemNavegacao
{
    int codigo = 0;          // screen code checked against tela_acesso; 0 = opened without check
    QString classe;          // screen class opened (or an action name of the main window)
    QString titulo;          // the screen's caption
    QString pagina;          // page of PgcMenu holding the button; empty = no button
    QString botao;           // button caption
    QString dica;            // button hint
    int menu = -1;           // top-level menu index holding the item; -1 = no item
    QString itemMenu;        // item caption with its accelerator
    QString atalho;          // shortcut, e.g. "Ctrl+F2"
    QString nomeBotao;       // the button's objectName where the system names it; else built from page and caption
    bool exigeLogin = true;  // disabled while nobody is logged in
};

// Pages of PgcMenu, in order.
QList<QString> paginasNavegacao();
// Top-level menu captions, positions 0 to 8.
QList<QString> menusNavegacao();
// Every control, in page order for the buttons and menu order for the items.
const QList<ItemNavegacao>& itensNavegacao();

// Actions of the main window itself (no screen class).
inline const QString kAcaoLogin = QStringLiteral("Login");
inline const QString kAcaoLogoff = QStringLiteral("Logoff");
inline const QString kAcaoSair = QStringLiteral("Sair");
inline const QString kAcaoAtualizaCategoria = QStringLiteral("AtualizaCategoria");
inline const QString kClasseAlteraSenha = QStringLiteral("TFrmAlteraSenha");
inline const QString kClasseVisualizaArquivos = QStringLiteral("TFrmVisualizaArquivos");

} // namespace tervano::ui
