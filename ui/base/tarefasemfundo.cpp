/*
 * Runs one background job at a time. inicia copies the working connection's settings, and the job
 * opens its own connection from them on the worker. It posts progress back through the event queue
 * and stores any exception for the completion step. On success the bar resets, and after a second
 * terminou is emitted and then concluida runs. The service also stores named window actions and
 * post-login checks.
 */
#include "ui/base/tarefasemfundo.h"

#include "db/database.h"
#include "ui/base/falha.h"

#include <memory>
#include <QTimer>
#include <QWidget>

namespace tervano::ui {

TarefasEmFundo::TarefasEmFundo(QObject* parent) : QObject(parent) {}

void TarefasEmFundo::defineJanela(QWidget* janela, db::Database* conexao)
{
    m_janela = janela;
    m_conexao = conexao;
}

bool TarefasEmFundo::inicia(TarefaEmFundo tarefa)
{
    if (m_rodando || !m_conexao)
        return false;
    m_rodando = true;
    m_total = 1;
    emit comecou(tarefa.status);

    // Shared by the worker and the completion callback: the worker stores what it caught, and the
    // completion reads it.
    auto erro = std::make_shared<std::exception_ptr>();
    // Copied by value so the worker never touches the window's connection object, only its
    // settings.
    const db::ConnectionSettings conexao = m_conexao->settings();
    // The figures reach the window through its event queue; a figure still queued when this
    // service is gone is dropped with it.
    TarefaEmFundo::Andamento informa = [this](int feitos, int total) {
        // Queued to this object, so m_total and the andamento signal are only touched on this
        // object's thread, whichever thread reports.
        QMetaObject::invokeMethod(
            this,
            [this, feitos, total] {
                m_total = total;
                emit andamento(feitos, total);
            },
            Qt::QueuedConnection);
    };
    m_trabalho.inicia(
        [executa = std::move(tarefa.executa), conexao, informa, erro] {
            *erro = guardaFalha([&] {
                db::Database propria;
                propria.open(conexao);
                executa(propria, informa);
            });
        },
        [this, erro, concluida = std::move(tarefa.concluida)] {
            if (*erro) {
                Falha::mostra(m_janela, *erro);
                // After a failure the panel closes at once, and concluida is not run.
                encerra();
                return;
            }
            // Resets the bar to its start using the last total reported, which stays 1 when the
            // job never reported.
            emit andamento(0, m_total);
            QTimer::singleShot(1000, this, [this, concluida] {
                // encerra runs before concluida, so m_rodando is already false and a concluida
                // that starts another job is not refused.
                encerra();
                if (concluida)
                    concluida();
            });
        });
    return true;
}

void TarefasEmFundo::encerra()
{
    m_rodando = false;
    emit terminou();
}

void TarefasEmFundo::defineAcao(const QString& acao, std::function<void()> executa)
{
    m_acoes.insert(acao, std::move(executa));
}

bool TarefasEmFundo::aciona(const QString& acao)
{
    const auto it = m_acoes.constFind(acao);
    if (it == m_acoes.cend())
        return false;
    // A copy: the action may replace itself.
    const std::function<void()> executa = it.value();
    executa();
    return true;
}

void TarefasEmFundo::aposEntrar(std::function<void()> verifica)
{
    m_aposEntrar.append(std::move(verifica));
}

void TarefasEmFundo::verificaAposEntrar()
{
    // Iterates a copy, so a check that registers another one through aposEntrar does not alter
    // this loop; the new check runs from the next login.
    const QList<std::function<void()>> verificacoes = m_aposEntrar;
    for (const auto& verifica : verificacoes)
        verifica();
}

} // namespace tervano::ui
