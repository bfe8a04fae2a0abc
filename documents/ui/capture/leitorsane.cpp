/*
 * Runs every scanner-library call for LeitorSane: it starts the library once and keeps it until
 * destruction, lists devices, and scans one page by opening the device, reading each frame in
 * fixed-size blocks and forwarding them as signals. A scan reports each frame's layout through
 * quadroIniciado before that frame's bytes go out through bloco, and ends with exactly one of
 * concluida, cancelada or falhou. The shared cancel flag is polled before every read, and the
 * Aparelho guard closes the device on every return.
 */
#include "documents/ui/capture/leitorsane.h"

#include <sane/sane.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Small enough that the progress moves smoothly, big enough not to flood the window.
constexpr int kTamanhoBloco = 32 * 1024;

// Turns a library status into the message shown to the user; any status without its own text falls
// back to its numeric code.
QString textoDoStatus(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_DEVICE_BUSY:
        return u"O scanner está ocupado."_s;
    case SANE_STATUS_JAMMED:
        return u"O papel enroscou no alimentador do scanner."_s;
    case SANE_STATUS_NO_DOCS:
        return u"Não há documento no alimentador do scanner."_s;
    case SANE_STATUS_COVER_OPEN:
        return u"A tampa do scanner está aberta."_s;
    case SANE_STATUS_IO_ERROR:
        return u"Erro de comunicação com o scanner."_s;
    case SANE_STATUS_NO_MEM:
        return u"Memória insuficiente para digitalizar."_s;
    case SANE_STATUS_ACCESS_DENIED:
        return u"O acesso ao scanner foi negado."_s;
    case SANE_STATUS_INVAL:
        return u"O scanner não está disponível."_s;
    default:
        return u"Erro do scanner (código %1)."_s.arg(int(status));
    }
}

// Any frame kind not listed here becomes Outro.
FormatoQuadro::Tipo tipoDoQuadro(SANE_Frame frame)
{
    switch (frame) {
    case SANE_FRAME_GRAY:
        return FormatoQuadro::Cinza;
    case SANE_FRAME_RGB:
        return FormatoQuadro::Cores;
    case SANE_FRAME_RED:
        return FormatoQuadro::Vermelho;
    case SANE_FRAME_GREEN:
        return FormatoQuadro::Verde;
    case SANE_FRAME_BLUE:
        return FormatoQuadro::Azul;
    default:
        return FormatoQuadro::Outro;
    }
}

// Closes the device on every way out of a scan.
struct Aparelho
{
    // Null until sane_open succeeds; while null the destructor does nothing.
    SANE_Handle handle = nullptr;
    ~Aparelho()
    {
        if (handle) {
            // Cancelling first ends any read still in progress before the handle is closed.
            sane_cancel(handle);
            sane_close(handle);
        }
    }
};

} // namespace

LeitorSane::LeitorSane(std::atomic_bool& cancelar) : m_cancelar(cancelar)
{
    // Registered so these types can travel through signals queued between the scanner thread and
    // the window.
    qRegisterMetaType<FormatoQuadro>();
    qRegisterMetaType<QList<DispositivoCaptura>>();
}

LeitorSane::~LeitorSane()
{
    // Only a successful sane_init is paired with sane_exit.
    if (m_iniciado)
        sane_exit();
}

bool LeitorSane::inicia()
{
    if (!m_iniciado) {
        SANE_Int versao = 0;
        // A failed start is not remembered, so the next call tries again.
        m_iniciado = sane_init(&versao, nullptr) == SANE_STATUS_GOOD;
    }
    return m_iniciado;
}

QList<DispositivoCaptura> LeitorSane::dispositivos()
{
    QList<DispositivoCaptura> lista;
    const SANE_Device** devices = nullptr;
    // Passing SANE_FALSE asks for network devices as well as local ones; the returned array ends
    // with a null entry.
    if (!inicia() || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return lista;
    for (int i = 0; devices[i]; ++i)
        lista.append({QString::fromUtf8(devices[i]->name), QString::fromUtf8(devices[i]->vendor),
                      QString::fromUtf8(devices[i]->model)});
    return lista;
}

void LeitorSane::listaDispositivos()
{
    emit dispositivosListados(dispositivos());
}

void LeitorSane::digitaliza(const QString& dispositivo)
{
    QString nome = dispositivo;
    // No device chosen: the first one found is used.
    if (nome.isEmpty()) {
        const QList<DispositivoCaptura> lista = dispositivos();
        if (lista.isEmpty()) {
            emit falhou(u"Nenhum scanner foi encontrado.\n"
                        "Verifique se o scanner está ligado e conectado ao computador."_s);
            return;
        }
        nome = lista.first().nome;
    }
    if (!inicia()) {
        emit falhou(u"Não foi possível iniciar o acesso aos scanners."_s);
        return;
    }

    Aparelho aparelho;
    const QByteArray nomeUtf8 = nome.toUtf8();
    SANE_Status status = sane_open(nomeUtf8.constData(), &aparelho.handle);
    if (status != SANE_STATUS_GOOD) {
        // Reset so the guard does not cancel or close a handle that was never opened.
        aparelho.handle = nullptr;
        emit falhou(u"Não foi possível acessar o scanner %1.\n"_s.arg(nome) + textoDoStatus(status));
        return;
    }

    std::vector<SANE_Byte> buffer(kTamanhoBloco);
    SANE_Parameters p{};
    // One pass per frame: a three-pass colour scan repeats start, parameters and reads for red,
    // green and blue until the frame marked last.
    do {
        status = sane_start(aparelho.handle);
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(aparelho.handle, &p);
        if (status != SANE_STATUS_GOOD) {
            emit falhou(u"Não foi possível digitalizar.\n"_s + textoDoStatus(status));
            return;
        }
        // The fields follow FormatoQuadro's order; lines is -1 when the height is not known in
        // advance.
        emit quadroIniciado({tipoDoQuadro(p.format), p.last_frame == SANE_TRUE, p.bytes_per_line,
                             p.pixels_per_line, p.lines, p.depth});
        for (;;) {
            // Returning here leaves the guard to cancel and close the device.
            if (m_cancelar) {
                emit cancelada();
                return;
            }
            SANE_Int lidos = 0;
            status = sane_read(aparelho.handle, buffer.data(), kTamanhoBloco, &lidos);
            // Bytes are forwarded before the status is looked at, so data that comes with an end
            // or an error is not dropped.
            if (lidos > 0)
                emit bloco(QByteArray(reinterpret_cast<const char*>(buffer.data()), lidos));
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                emit falhou(u"A digitalização foi interrompida.\n"_s + textoDoStatus(status));
                return;
            }
        }
    } while (p.last_frame != SANE_TRUE);
    emit concluida();
}

} // namespace tervano::documents
