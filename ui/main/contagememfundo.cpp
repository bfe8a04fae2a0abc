/*
 * Runs a list of count functions as one background job over a connection of its own, then hands
 * each successful result back by its index. One shared result list links the two steps: the worker
 * fills it, and the finishing step reads it after the work ends.
 */
#include "ui/main/contagememfundo.h"

#include "db/database.h"
#include "ui/base/falha.h"

#include <memory>
#include <optional>

namespace tervano::ui {

ContagemEmFundo::ContagemEmFundo(QObject* parent) : QObject(parent) {}

void ContagemEmFundo::inicia(QList<Contagem> contagens, const db::ConnectionSettings& conexao,
                             std::function<void(int indice, const QStringList& figuras)> pronta)
{
    auto resultados = std::make_shared<QList<std::optional<QStringList>>>();
    m_trabalho.inicia(
        [contagens = std::move(contagens), conexao, resultados] {
            emSilencio("painel", [&] {
                db::Database propria;
                propria.open(conexao);
                for (const Contagem& conta : contagens)
                    resultados->append(emSilencio("painel", [&] { return conta(propria); }));
            });
        },
        [this, resultados, pronta = std::move(pronta)] {
            // Empty entries are skipped, yet `terminou` is emitted whatever the outcome.
            for (int i = 0; i < resultados->size(); ++i)
                if (resultados->at(i))
                    pronta(i, *resultados->at(i));
            emit terminou();
        });
}

} // namespace tervano::ui
