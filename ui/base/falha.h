#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// What a screen says for the failures it expects; empty texts take the program's defaults.
struct MensagensFalha
{
    QString duplicado; // the screen's own duplicate message
    QString emUso;     // a delete refused because other rows use the record
};

// The one error boundary of the screens: every store call a screen makes runs through
// `protege`, which turns an exception into the system's message and never lets it reach
// the event loop.
//   refusal (tervano::Recusa)   -> its own text
//   reference in use            -> "O dado está sendo usado em outra tabela. Impossível excluí-lo"
//   duplicate                   -> the screen's duplicate message
//   connection lost             -> that the connection was lost and is being reopened (it pings)
//   anything else               -> a Portuguese message; the detail goes to the log
class Falha
{
public:
    static void mostra(QWidget* tela, const std::exception& erro, const MensagensFalha& mensagens = {});
    // The text `mostra` would show, for screens that put it elsewhere (a status line).
    static QString texto(const std::exception& erro, const MensagensFalha& mensagens = {});

    static QString mensagemEmUso() { return QStringLiteral("O dado está sendo usado em outra tabela. Impossível excluí-lo"); }
    static QString mensagemConexao()
    {
        return QStringLiteral("A conexão com o banco de dados foi perdida e está sendo restabelecida.\n"
                              "Aguarde alguns instantes e tente novamente.");
    }
    static QString mensagemErro()
    {
        return QStringLiteral("Não foi possível concluir a operação.\nContate o Administrador do Sistema");
    }

    // Who reopens the connection after a loss; the main window sets it once.
    static void defineConexao(db::Database* conexao);
};

// Runs `acao`; true when it finished, false when it failed and the user was told why.
template <typename Acao>
bool protege(QWidget* tela, Acao&& acao, const MensagensFalha& mensagens = {})
{
    try {
        std::forward<Acao>(acao)();
        return true;
    } catch (const std::exception& e) {
        Falha::mostra(tela, e, mensagens);
        return false;
    }
}

} // namespace tervano::ui
