/*
 * Runs one function on a QThread created for it. When that thread finishes, the queued finished
 * handler clears the running mark, schedules the thread's deletion and calls `depois` on this
 * object's thread; the destructor waits for a run still going and then deletes its thread.
 */
#include "ui/base/trabalhoemfundo.h"

#include <QThread>

namespace tervano::ui {

TrabalhoEmFundo::TrabalhoEmFundo(QObject* parent) : QObject(parent) {}

TrabalhoEmFundo::~TrabalhoEmFundo()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread.data();
    }
}

bool TrabalhoEmFundo::inicia(std::function<void()> trabalho, std::function<void()> depois)
{
    if (rodando())
        return false;
    QThread* thread = QThread::create(std::move(trabalho));
    connect(thread, &QThread::finished, this, [this, thread, depois = std::move(depois)] {
        m_thread = nullptr;
        thread->deleteLater();
        depois();
    });
    m_thread = thread;
    thread->start();
    return true;
}

} // namespace tervano::ui
