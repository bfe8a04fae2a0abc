#pragma once

#include "db/connectionsettings.h"
#include "ui/base/trabalhoemfundo.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QStringList>

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// One round of the dashboard's background counts at a time, run on a thread of its own with
// a connection of its own (opened from the working connection's settings), so a slow server
// never holds the window. The figures come back on the window's thread; a failed count is
// only logged (its figures stay as they were and the next round tries again).
class ContagemEmFundo : public QObject
{
    Q_OBJECT
public:
    using Contagem = std::function<QStringList(db::Database& conexao)>;

    explicit ContagemEmFundo(QObject* parent = nullptr);

    bool rodando() const { return m_trabalho.rodando(); }
    // Runs `contagens` in turn; `pronta` gets the figures of each one that succeeded, by its
    // index. Does nothing while a round runs.
    void inicia(QList<Contagem> contagens, const db::ConnectionSettings& conexao,
                std::function<void(int indice, const QStringList& figuras)> pronta);

signals:
    // The count ended, well or not.
    void terminou();

private:
    TrabalhoEmFundo m_trabalho;
};

} // namespace tervano::ui
