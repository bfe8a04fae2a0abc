/*
 * Builds the main window's navigation list: one entry per registered screen that has a button or
 * menu item, plus the window's own actions, all stably sorted by position. Page and menu captions
 * are fixed lists.
 */
#include "ui/main/navegacao.h"

#include "core/texto.h"
#include "ui/base/screenregistry.h"

#include <algorithm>

namespace tervano::ui {

namespace {

// An entry with no screen, identified by its action name, which `chave()` then returns.
ItemNavegacao acao(const QString& nome, int posicao)
{
    ItemNavegacao i;
    i.acao = nome;
    i.posicao = posicao;
    return i;
}

// The controls that open no screen: the category update on request, and the user menu (the
// access row has buttons of its own for these three).
QList<ItemNavegacao> acoes()
{
    // Position 7 on the administration page; `exigeLogin` keeps its default, so the action stays
    // disabled while logged out.
    ItemNavegacao atualiza = acao(kAcaoAtualizaCategoria, 7);
    atualiza.botao = BotaoTela{PaginaNavegacao::Administracao, u"Atualiza Categoria"_s,
                               u"Atualiza as categorias dos alunos"_s, u"SbAtualizaCategoria"_s};
    QList<ItemNavegacao> itens{atualiza};
    int posicao = 0;
    for (const auto& [nome, texto] :
         {std::pair{kAcaoLogin, "&Login"}, {kAcaoLogoff, "&Logoff"}, {kAcaoSair, "Sai&r"}}) {
        // The pre-increment gives Login, Logoff and Sair positions 1, 2 and 3 in the user menu.
        ItemNavegacao i = acao(nome, ++posicao);
        i.itemMenu = ItemMenuTela{MenuNavegacao::Usuario, P(texto), {}};
        // These stay enabled with nobody logged in.
        i.exigeLogin = false;
        itens << i;
    }
    return itens;
}

} // namespace

QList<QString> paginasNavegacao()
{
    return {u"Cadastros Principais"_s, u"Cadastros Básicos"_s, u"Documentos"_s,   u"Financeiro"_s,
            u"Movimentação"_s,         u"Relatórios"_s,        u"Administração"_s};
}

QList<QString> menusNavegacao()
{
    return {u"&Cadastros Principais"_s, u"Cadastros &Básicos"_s, u"&Localização"_s,
            u"&Documentos"_s,           u"&Financeiro"_s,        u"&Movimentação"_s,
            u"&Relatórios"_s,           u"&Administração"_s,     u"&Usuário"_s};
}

QList<ItemNavegacao> itensNavegacao(const ScreenRegistry& registro)
{
    QList<ItemNavegacao> itens;
    for (const DescritorTela& d : registro.descritores()) {
        if (!d.botao && !d.itemMenu)
            continue;
        ItemNavegacao i;
        i.tela = &d;
        i.posicao = d.posicao;
        i.botao = d.botao;
        i.itemMenu = d.itemMenu;
        itens << i;
    }
    itens << acoes();
    // The stable sort keeps insertion order on equal positions: screens keep registry order and
    // come before an action at the same position, for example a screen at 1 before Login.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemNavegacao& a, const ItemNavegacao& b) { return a.posicao < b.posicao; });
    return itens;
}

} // namespace tervano::ui
