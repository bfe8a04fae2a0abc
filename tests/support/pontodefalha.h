#pragma once

#include "db/pontosdefalha.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QString>

namespace tervano::test {

// The fault-point routine for one scope: defined when made, cleared when gone, so a check
// that fails midway never leaves it acting on the next case. Made on the test's own thread,
// before any desk thread starts and ended after they all end: every connection reads it.
class PontoDeFalha
{
public:
    explicit PontoDeFalha(db::pontosdefalha::AntesDeExecutar rotina)
    {
        db::pontosdefalha::define(std::move(rotina));
    }
    ~PontoDeFalha() { db::pontosdefalha::define({}); }
    PontoDeFalha(const PontoDeFalha&) = delete;
    PontoDeFalha& operator=(const PontoDeFalha&) = delete;
};

// A routine that runs `acao` once, right after the first statement starting with `escrita`
// has run: before the next statement or commit on the same connection, so between that write
// and the next step of its transaction. `acao` throws to break the write there, or waits to
// hold it there. Other connections (a window's own background reads) pass untouched.
inline db::pontosdefalha::AntesDeExecutar aposEscrita(const QString& escrita, std::function<void()> acao)
{
    struct Estado
    {
        std::atomic<const db::Database*> escreveu{nullptr};
        std::atomic<bool> agiu{false};
    };
    auto estado = std::make_shared<Estado>();
    return [escrita, acao = std::move(acao), estado](db::Database& conexao, const QString& sql) {
        const db::Database* escreveu = estado->escreveu.load();
        if (!escreveu) {
            if (sql.startsWith(escrita))
                estado->escreveu.compare_exchange_strong(escreveu, &conexao);
        } else if (escreveu == &conexao && !estado->agiu.exchange(true)) {
            acao();
        }
    };
}

} // namespace tervano::test
