#pragma once

#include <functional>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/base/trabalhoemfundo.h"

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// A long run of the program, such as the yearly category update.
struct TarefaEmFundo
{
    // What the main window's progress panel says while it runs.
    QString status;
    using Andamento = std::function<void(int feitos, int total)>;
    // Runs on a thread of its own with a connection of its own (opened from the working
    // connection's settings); `andamento` may be called from there. What it throws is shown on
    // the window's thread, as the screens' boundary shows it.
    std::function<void(db::Database& conexao, const Andamento& andamento)> executa;
    // On the window's thread after a completed run, once the panel is gone.
    std::function<void()> concluida;
};

// The background-job service of the main window. One job at a time runs away from the
// window's thread, so the window keeps painting and its clock ticking; the shell shows its
// progress and holds the navigation from `comecou` to `terminou`. After a completed run the
// bar goes back to its start and stays a second before the panel goes.
// Subsystems also hand it the window actions that start their jobs (by navigation key) and
// the checks that run a moment after each login.
class TarefasEmFundo : public QObject
{
    Q_OBJECT
public:
    explicit TarefasEmFundo(QObject* parent = nullptr);

    // Set by the shell: the window messages belong to and the connection whose settings a
    // job's own connection takes.
    void defineJanela(QWidget* janela, db::Database* conexao);
    QWidget* janela() const { return m_janela; }

    // Starts `tarefa`; false (and nothing started) while another one runs.
    bool inicia(TarefaEmFundo tarefa);
    // From `comecou` until `terminou` (tests wait for it).
    bool rodando() const { return m_rodando; }

    void defineAcao(const QString& acao, std::function<void()> executa);
    bool temAcao(const QString& acao) const { return m_acoes.contains(acao); }
    // Runs the action given for `acao`; false when there is none.
    bool aciona(const QString& acao);

    void aposEntrar(std::function<void()> verifica);
    // Called by the shell a moment after each login.
    void verificaAposEntrar();

signals:
    void comecou(const QString& status);
    void andamento(int feitos, int total);
    void terminou();

private:
    void encerra();

    QPointer<QWidget> m_janela;
    db::Database* m_conexao = nullptr;
    bool m_rodando = false;
    int m_total = 1;
    QHash<QString, std::function<void()>> m_acoes;
    QList<std::function<void()>> m_aposEntrar;
    // Declared last, so it is destroyed first: it waits for a job still running, which reports
    // to the members above.
    TrabalhoEmFundo m_trabalho;
};

} // namespace tervano::ui
