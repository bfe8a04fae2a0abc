#pragma once

#include "documents/ui/capture/fontecaptura.h"
#include "documents/ui/capture/imagemsane.h"

#include <atomic>
#include <QThread>

namespace tervano::documents {

class LeitorSane;

// The scanner as a capture source: talks to the scanner library on a thread of its own and
// puts the picture together here, as the bytes arrive, reporting how far it is.
class ScannerSane : public FonteCaptura
{
    Q_OBJECT
public:
    explicit ScannerSane(QObject* parent = nullptr);
    ~ScannerSane() override;

    void listaDispositivos() override;
    void captura(const QString& dispositivo) override;
    void cancela() override;
    bool ocupada() const override { return m_ocupada; }

private:
    void quadroIniciado(const FormatoQuadro& formato);
    void bloco(const QByteArray& bytes);
    void termina();

    QThread m_thread;
    LeitorSane* m_leitor = nullptr; // lives on m_thread, deleted when it finishes
    std::atomic_bool m_cancelar{false};
    ImagemSane m_imagem;
    bool m_ocupada = false;
    bool m_formatoInvalido = false;
    int m_ultimoPercentual = 0;
};

} // namespace tervano::documents
