#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

namespace tervano::documents {

// One device a capture source can acquire from, as the user picks it.
struct DispositivoCaptura
{
    QString nome; // the name the source opens it by
    QString fabricante;
    QString modelo;
};

// Where pictures come from (a scanner today; a camera can be a second source). Every call
// returns at once and the answer arrives as a signal, so the window never waits on a device.
class FonteCaptura : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Looks for the devices; answers with `dispositivosListados`.
    virtual void listaDispositivos() = 0;
    // Acquires one picture from `dispositivo` (the first device found when empty); answers
    // with `progresso` while it runs and then `capturada` or `falhou`.
    virtual void captura(const QString& dispositivo) = 0;
    // Drops a running acquisition; no `capturada` follows.
    virtual void cancela() = 0;
    virtual bool ocupada() const = 0;

signals:
    void dispositivosListados(const QList<tervano::documents::DispositivoCaptura>& dispositivos);
    // 0 to 100, or -1 while the source cannot tell how far it is.
    void progresso(int percentual);
    void capturada(const QImage& imagem);
    void falhou(const QString& mensagem);
};

} // namespace tervano::documents
