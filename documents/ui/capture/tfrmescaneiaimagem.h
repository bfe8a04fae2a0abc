#pragma once

#include "documents/ui/capture/fontecaptura.h"
#include "documents/ui/capture/pedidocaptura.h"
#include "ui/base/tela.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tervano::documents {

class DestinoCaptura;
class VisaoImagem;

// "Escaneia Imagem": acquires a picture, lets the user zoom and crop it, and on closing
// saves it as JPEG in the scan folder and hands it to the caller.
class TFrmEscaneiaImagem : public ui::Tela
{
    Q_OBJECT
public:
    // Without a `fonte` the scanner is used. `destino` may be null (nothing is handed over).
    TFrmEscaneiaImagem(PedidoCaptura pedido, DestinoCaptura* destino,
                       std::unique_ptr<FonteCaptura> fonte = {}, QWidget* parent = nullptr);
    ~TFrmEscaneiaImagem() override;

    static const QString kAjudaZoom;
    static const QString kAjudaRecorte;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void selecionaScanner();
    void dispositivosListados(const QList<DispositivoCaptura>& dispositivos);
    void digitaliza();
    void progresso(int percentual);
    void capturada(const QImage& imagem);
    void falhou(const QString& mensagem);
    void modoZoom();
    void modoRecorte();
    void aplicaRecorte();
    void cancelaRecorte();
    void atualizaBotoes();
    void entregaImagem();

    PedidoCaptura m_pedido;
    DestinoCaptura* m_destino;
    std::unique_ptr<FonteCaptura> m_fonte;
    bool m_recortando = false;
    bool m_procurando = false;
    bool m_entregue = false;

    QToolButton* m_speedButton1;
    QToolButton* m_speedButton2;
    QPushButton* m_btnRecortar;
    QPushButton* m_btnAplicar;
    QPushButton* m_btnCancelar;
    QPushButton* m_btnSair;
    VisaoImagem* m_imgScan;
    QLabel* m_lblInformacoes;
    QProgressBar* m_pbProgresso;
};

} // namespace tervano::documents
