#pragma once

#include <functional>
#include <QObject>
#include <QPointer>

class QThread;

namespace tervano::ui {

// One piece of work at a time away from the window's thread. The work opens its own
// connection there (a connection belongs to the thread that opened it); `depois` runs back on
// this object's thread once it ended. The owner waits for a run still going when destroyed:
// the work may hold a transaction.
class TrabalhoEmFundo : public QObject
{
    Q_OBJECT
public:
    explicit TrabalhoEmFundo(QObject* parent = nullptr);
    ~TrabalhoEmFundo() override;

    bool rodando() const { return !m_thread.isNull(); }
    // False, and nothing started, while a run goes on.
    bool inicia(std::function<void()> trabalho, std::function<void()> depois);

private:
    QPointer<QThread> m_thread;
};

} // namespace tervano::ui
