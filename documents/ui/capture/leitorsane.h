#pragma once

#include "documents/ui/capture/fontecaptura.h"
#include "documents/ui/capture/imagemsane.h"

#include <atomic>
#include <QByteArray>
#include <QObject>

namespace tervano::documents {

// Every call into the scanner library, made on the scanner's own thread: device discovery
// and reading can block for seconds, and the window must not. It only hands bytes back;
// the picture is put together on the window's side.
class LeitorSane : public QObject
{
    Q_OBJECT
public:
    explicit LeitorSane(std::atomic_bool& cancelar);
    ~LeitorSane() override;

    void listaDispositivos();
    void digitaliza(const QString& dispositivo);

signals:
    void dispositivosListados(const QList<tervano::documents::DispositivoCaptura>& dispositivos);
    void quadroIniciado(const tervano::documents::FormatoQuadro& formato);
    void bloco(const QByteArray& bytes);
    void concluida();
    void cancelada();
    void falhou(const QString& mensagem);

private:
    bool inicia();
    QList<DispositivoCaptura> dispositivos();

    std::atomic_bool& m_cancelar;
    bool m_iniciado = false;
};

} // namespace tervano::documents
