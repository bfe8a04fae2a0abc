#include "ui/main/contagememfundo.h"

#include "db/database.h"
#include "ui/base/falha.h"

#include <QThread>
#include <memory>
#include <optional>

namespace tervano::ui {

ContagemEmFundo::ContagemEmFundo(QObject* parent) : QObject(parent) {}

ContagemEmFundo::~ContagemEmFundo()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread.data();
    }
}

void ContagemEmFundo::inicia(Contagem conta, const db::ConnectionSettings& conexao, std::function<void(int)> pronta)
{
    if (rodando())
        return;
    auto resultado = std::make_shared<std::optional<int>>();
    QThread* thread = QThread::create([conta = std::move(conta), conexao, resultado] {
        *resultado = emSilencio("painel", [&] {
            db::Database propria;
            propria.open(conexao);
            return conta(propria);
        });
    });
    connect(thread, &QThread::finished, this, [this, thread, resultado, pronta = std::move(pronta)] {
        m_thread = nullptr;
        thread->deleteLater();
        if (*resultado)
            pronta(**resultado);
        emit terminou();
    });
    m_thread = thread;
    thread->start();
}

} // namespace tervano::ui
