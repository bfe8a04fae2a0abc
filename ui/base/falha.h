#pragma once

#include "core/recusa.h"
#include "core/texto.h"

#include <exception>
#include <optional>
#include <QString>
#include <type_traits>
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
    // The screen's own words for every failure but a refusal or a lost connection, shown as
    // a plain message (the detail still goes to the log).
    QString outra;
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
    // What `mostra` does but the message box: the log line and the reconnection; the text.
    static QString relata(const std::exception& erro, const MensagensFalha& mensagens = {});
    // A failure kept by `guardaFalha` on another thread, shown on the window's thread.
    static void mostra(QWidget* tela, const std::exception_ptr& erro, const MensagensFalha& mensagens = {});
    // What a kept failure is, for a piece that tells its screen by a signal (the lazy grid).
    static bool conexaoPerdida(const std::exception_ptr& erro);
    static QString detalhe(const std::exception_ptr& erro);

    static QString mensagemEmUso()
    {
        return u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s;
    }
    static QString mensagemConexao()
    {
        return u"A conexão com o banco de dados foi perdida e está sendo restabelecida.\n"
               "Aguarde alguns instantes e tente novamente."_s;
    }
    static QString mensagemErro()
    {
        return u"Não foi possível concluir a operação.\nContate o Administrador do Sistema"_s;
    }

    // Who reopens the connection after a loss; the main window sets it once.
    static void defineConexao(db::Database* conexao);
};

// Runs `acao`; true when it finished, false when it failed and the user was told why.
template <typename Acao> bool protege(QWidget* tela, Acao&& acao, const MensagensFalha& mensagens = {})
{
    try {
        std::forward<Acao>(acao)();
        return true;
    } catch (const std::exception& e) {
        Falha::mostra(tela, e, mensagens);
        return false;
    }
}

// As `protege`; after a refusal's message `aoRecusar(recusa)` runs, for screens that move
// the focus or reset fields by the refusal's kind.
template <typename Acao, typename AoRecusar>
bool protege(QWidget* tela, Acao&& acao, const MensagensFalha& mensagens, AoRecusar&& aoRecusar)
{
    try {
        std::forward<Acao>(acao)();
        return true;
    } catch (const Recusa& r) {
        Falha::mostra(tela, r, mensagens);
        std::forward<AoRecusar>(aoRecusar)(r);
        return false;
    } catch (const std::exception& e) {
        Falha::mostra(tela, e, mensagens);
        return false;
    }
}

// As `protege`, for a screen that must never stop on a message box: at the door's check-in
// the scanner's next Enter would only close the box, and that student's scan would be lost.
// Nothing when `acao` finished; else the text `protege` would have shown, for the screen to
// show in its own place (the failure logged and the connection reopened as `protege` does).
template <typename Acao>
std::optional<QString> protegeEmLinha(Acao&& acao, const MensagensFalha& mensagens = {})
{
    try {
        std::forward<Acao>(acao)();
        return std::nullopt;
    } catch (const std::exception& e) {
        return Falha::relata(e, mensagens);
    }
}

namespace interno {
void registra(const char* onde, const std::exception& erro);
} // namespace interno

// Runs `acao` without a word to the desk: a read whose failure must not interrupt (a figure
// of the dashboard, a picture that cannot be drawn, a start-up step that has its own
// message). The failure goes to the log under `onde`. True (or the value `acao` returned)
// when it finished, false (or nothing) when it failed. Safe on any thread.
template <typename Acao> auto emSilencio(const char* onde, Acao&& acao)
{
    using Valor = std::invoke_result_t<Acao>;
    if constexpr (std::is_void_v<Valor>) {
        try {
            std::forward<Acao>(acao)();
            return true;
        } catch (const std::exception& e) {
            interno::registra(onde, e);
            return false;
        }
    } else {
        try {
            return std::optional<Valor>(std::forward<Acao>(acao)());
        } catch (const std::exception& e) {
            interno::registra(onde, e);
            return std::optional<Valor>();
        }
    }
}

// Runs `acao` on a worker thread, which must not throw across threads: the failure is kept
// (null when it finished) for `Falha::mostra` on the window's thread.
template <typename Acao> std::exception_ptr guardaFalha(Acao&& acao)
{
    try {
        std::forward<Acao>(acao)();
        return nullptr;
    } catch (const std::exception&) {
        return std::current_exception();
    }
}

} // namespace tervano::ui
