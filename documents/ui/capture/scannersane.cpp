/*
 * Drives a LeitorSane on a private thread and assembles its bytes into an ImagemSane on this
 * object's thread. captura resets the state and queues the scan; the reader's frame and block
 * signals feed the image and the progress, and its end, cancel or failure signal clears the busy
 * flag. The shared atomic flag is how this side stops the reader mid-scan.
 */
#include "documents/ui/capture/scannersane.h"

#include "documents/ui/capture/leitorsane.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

ScannerSane::ScannerSane(QObject* parent) : FonteCaptura(parent)
{
    // Created without a parent so it can be moved to the thread.
    m_leitor = new LeitorSane(m_cancelar);
    m_leitor->moveToThread(&m_thread);
    // The library is shut down on the thread that started it.
    connect(&m_thread, &QThread::finished, m_leitor, &QObject::deleteLater);
    connect(m_leitor, &LeitorSane::dispositivosListados, this, &ScannerSane::dispositivosListados);
    connect(m_leitor, &LeitorSane::quadroIniciado, this, &ScannerSane::quadroIniciado);
    connect(m_leitor, &LeitorSane::bloco, this, &ScannerSane::bloco);
    connect(m_leitor, &LeitorSane::concluida, this, [this] {
        // A cancelled scan, or one with an unusable layout, ends silently here; the layout failure
        // has already sent its own message.
        const bool ok = !m_cancelar && !m_formatoInvalido;
        const QImage imagem = ok ? m_imagem.imagem() : QImage();
        // Cleared before the signals go out so the window sees the source as free when it updates
        // its buttons.
        termina();
        if (!ok)
            return;
        if (imagem.isNull()) {
            emit falhou(u"O scanner não enviou nenhuma imagem."_s);
            return;
        }
        emit progresso(100);
        emit capturada(imagem);
    });
    connect(m_leitor, &LeitorSane::cancelada, this, &ScannerSane::termina);
    connect(m_leitor, &LeitorSane::falhou, this, [this](const QString& mensagem) {
        // Read before termina; a failure that follows a cancel is not shown.
        const bool cancelado = m_cancelar;
        termina();
        if (!cancelado)
            emit falhou(mensagem);
    });
    m_thread.start();
}

ScannerSane::~ScannerSane()
{
    // Makes a running read loop return, since quit only takes effect once the queued scan call has
    // finished.
    m_cancelar = true;
    m_thread.quit();
    m_thread.wait();
}

void ScannerSane::listaDispositivos()
{
    QMetaObject::invokeMethod(m_leitor, &LeitorSane::listaDispositivos, Qt::QueuedConnection);
}

void ScannerSane::captura(const QString& dispositivo)
{
    // Ignored while a scan runs, so a second request cannot mix its bytes into the first picture.
    if (m_ocupada)
        return;
    m_ocupada = true;
    m_cancelar = false;
    m_formatoInvalido = false;
    m_ultimoPercentual = 0;
    m_imagem = ImagemSane();
    emit progresso(0);
    QMetaObject::invokeMethod(
        m_leitor, [leitor = m_leitor, dispositivo] { leitor->digitaliza(dispositivo); },
        Qt::QueuedConnection);
}

void ScannerSane::cancela()
{
    if (m_ocupada)
        m_cancelar = true;
}

void ScannerSane::quadroIniciado(const FormatoQuadro& formato)
{
    if (!m_imagem.iniciaQuadro(formato) && !m_formatoInvalido) {
        // The bytes keep coming until the thread sees the flag; the message goes out once.
        m_formatoInvalido = true;
        m_cancelar = true;
        emit falhou(m_imagem.erro());
    }
}

void ScannerSane::bloco(const QByteArray& bytes)
{
    if (m_formatoInvalido || m_cancelar)
        return;
    m_imagem.acrescenta(bytes);
    const int percentual = m_imagem.percentual();
    // Progress goes out only when the whole number changes, not for every block.
    if (percentual != m_ultimoPercentual) {
        m_ultimoPercentual = percentual;
        emit progresso(percentual);
    }
}

void ScannerSane::termina()
{
    m_ocupada = false;
}

} // namespace tervano::documents
