#pragma once

#include "db/connectionsettings.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QThread;

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// One count of the dashboard at a time, run on a thread of its own with a connection of its
// own (opened from the working connection's settings), so a slow server never holds the
// window. The figure comes back on the window's thread; a failed count is only logged (the
// figure stays as it was and the next count tries again).
class ContagemEmFundo : public QObject
{
    Q_OBJECT
public:
    using Contagem = std::function<int(db::Database& conexao)>;

    explicit ContagemEmFundo(QObject* parent = nullptr);
    ~ContagemEmFundo() override;

    bool rodando() const { return !m_thread.isNull(); }
    // Starts `conta`; `pronta` gets its figure when it succeeds. Does nothing while one runs.
    void inicia(Contagem conta, const db::ConnectionSettings& conexao, std::function<void(int)> pronta);

signals:
    // The count ended, well or not.
    void terminou();

private:
    QPointer<QThread> m_thread;
};

} // namespace tervano::ui
