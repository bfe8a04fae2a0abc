#include "ui/main/contagememfundo.h"

#include "db/database.h"
#include "ui/base/falha.h"

#include <memory>
#include <optional>
#include <QThread>

namespace tervano::ui {

ContagemEmFundo::ContagemEmFundo(QObject* parent) : QObject(parent) {}

ContagemEmFundo::~ContagemEmFundo()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread.data();
    }
}

void ContagemEmFundo::inicia(QList<Contagem> contagens, const db::ConnectionSettings& conexao,
                             std::function<void(int indice, const QStringList& figuras)> pronta)
{
    if (rodando())
        return;
    auto resultados = std::make_shared<QList<std::optional<QStringList>>>();
    QThread* thread = QThread::create([contagens = std::move(contagens), conexao, resultados] {
        emSilencio("painel", [&] {
            db::Database propria;
            propria.open(conexao);
            for (const Contagem& conta : contagens)
                resultados->append(emSilencio("painel", [&] { return conta(propria); }));
        });
    });
    connect(thread, &QThread::finished, this, [this, thread, resultados, pronta = std::move(pronta)] {
        m_thread = nullptr;
        thread->deleteLater();
        for (int i = 0; i < resultados->size(); ++i)
            if (resultados->at(i))
                pronta(i, *resultados->at(i));
        emit terminou();
    });
    m_thread = thread;
    thread->start();
}

} // namespace tervano::ui
