/*
 * Implements the scan window: the toolbar asks the capture source for devices or a scan, the
 * source's signals drive the progress bar and put the picture into the VisaoImagem, and the zoom
 * and crop modes switch how that view reacts to the mouse. atualizaBotoes is called after each
 * change of state and derives which buttons are usable from the source being busy, a device search
 * in progress, the crop mode and whether there is a picture. Closing the window cancels any scan
 * and hands the picture over once.
 */
#include "documents/ui/capture/tfrmescaneiaimagem.h"

#include "documents/ui/capture/destinocaptura.h"
#include "documents/ui/capture/dialogodispositivos.h"
#include "documents/ui/capture/scannersane.h"
#include "documents/ui/capture/visaoimagem.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/mensagem.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// The scanner belongs to the workstation, so the choice is kept in the user's settings and
// not in the program's settings file, whose keys are fixed.
QSettings configuracaoScanner()
{
    // Every call opens the same organisation and application scope, so reads and writes share one
    // store.
    return QSettings(u"Tervano"_s, u"Captura"_s);
}

const QString kChaveDispositivo = u"Scanner/Dispositivo"_s;

template <typename B> B* botao(QWidget* pai, const char* nome, const char* legenda)
{
    // Parented to pai, which then owns the button.
    auto* b = new B(pai);
    b->setObjectName(QString::fromUtf8(nome));
    b->setText(QString::fromUtf8(legenda));
    return b;
}

} // namespace

const QString TFrmEscaneiaImagem::kAjudaZoom =
    u"Clique no Botão Esquerdo para aumentar o Zoom, e no direito para diminuir"_s;
const QString TFrmEscaneiaImagem::kAjudaRecorte =
    u"Clique na imagem e arraste para selecionar. Redimensione ou rotacione usando a grid"_s;

TFrmEscaneiaImagem::TFrmEscaneiaImagem(PedidoCaptura pedido, DestinoCaptura* destino,
                                       std::unique_ptr<FonteCaptura> fonte, QWidget* parent)
    : ui::Tela(parent), m_pedido(std::move(pedido)), m_destino(destino), m_fonte(std::move(fonte))
{
    setObjectName(u"FrmEscaneiaImagem"_s);
    setWindowTitle(u"Escaneia Imagem"_s);
    if (!m_fonte)
        m_fonte = std::make_unique<ScannerSane>();

    m_speedButton1 = botao<QToolButton>(this, "SpeedButton1", "Selecionar Scanner");
    m_speedButton2 = botao<QToolButton>(this, "SpeedButton2", "Digitalizar");
    m_btnRecortar = botao<QPushButton>(this, "BtnRecortar", "Recortar Imagem");
    m_btnAplicar = botao<QPushButton>(this, "BtnAplicar", "Aplicar Recorte");
    m_btnCancelar = botao<QPushButton>(this, "BtnCancelar", "Cancelar Recorte");
    m_btnSair = botao<QPushButton>(this, "BtnSair", "Sair");
    m_btnRecortar->setCheckable(true);
    for (QToolButton* b : {m_speedButton1, m_speedButton2})
        b->setMinimumHeight(m_btnSair->sizeHint().height());

    m_imgScan = new VisaoImagem(this);
    m_imgScan->setObjectName(u"ImgScan"_s);
    m_imgScan->setMinimumSize(720, 480);

    auto* grupo = new QGroupBox(u"Informações"_s, this);
    m_lblInformacoes = new QLabel(grupo);
    m_lblInformacoes->setObjectName(u"LblInformacoes"_s);
    m_lblInformacoes->setWordWrap(true);
    m_pbProgresso = new QProgressBar(this);
    m_pbProgresso->setObjectName(u"PbProgresso"_s);
    m_pbProgresso->setRange(0, 100);
    m_pbProgresso->setValue(0);
    ui::percentualSoEmAndamento(m_pbProgresso);

    auto* barra = new QHBoxLayout;
    barra->addWidget(m_speedButton1);
    barra->addWidget(m_speedButton2);
    barra->addSpacing(12);
    barra->addWidget(m_btnRecortar);
    barra->addWidget(m_btnAplicar);
    barra->addWidget(m_btnCancelar);
    barra->addStretch();
    barra->addWidget(m_btnSair);
    auto* layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addWidget(m_lblInformacoes);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_imgScan, 1);
    layout->addWidget(grupo);
    layout->addWidget(m_pbProgresso);

    connect(m_speedButton1, &QToolButton::clicked, this, &TFrmEscaneiaImagem::selecionaScanner);
    connect(m_speedButton2, &QToolButton::clicked, this, &TFrmEscaneiaImagem::digitaliza);
    connect(m_btnRecortar, &QPushButton::clicked, this, &TFrmEscaneiaImagem::modoRecorte);
    connect(m_btnAplicar, &QPushButton::clicked, this, &TFrmEscaneiaImagem::aplicaRecorte);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmEscaneiaImagem::cancelaRecorte);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(m_fonte.get(), &FonteCaptura::dispositivosListados, this,
            &TFrmEscaneiaImagem::dispositivosListados);
    connect(m_fonte.get(), &FonteCaptura::progresso, this, &TFrmEscaneiaImagem::progresso);
    connect(m_fonte.get(), &FonteCaptura::capturada, this, &TFrmEscaneiaImagem::capturada);
    connect(m_fonte.get(), &FonteCaptura::falhou, this, &TFrmEscaneiaImagem::falhou);

    // Until the screen is shown nothing can be cropped and no help is given.
    m_btnRecortar->setEnabled(false);
    m_btnAplicar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
}

TFrmEscaneiaImagem::~TFrmEscaneiaImagem() = default;

void TFrmEscaneiaImagem::showEvent(QShowEvent* event)
{
    ui::Tela::showEvent(event);
    // Sets the zoom help text and the first button states now that the view is on screen.
    modoZoom();
}

void TFrmEscaneiaImagem::selecionaScanner()
{
    // Marks a search in progress so both toolbar buttons stay disabled until the list arrives.
    m_procurando = true;
    atualizaBotoes();
    setCursor(Qt::BusyCursor);
    m_fonte->listaDispositivos();
}

void TFrmEscaneiaImagem::dispositivosListados(const QList<DispositivoCaptura>& dispositivos)
{
    // Lists arriving without a pending search are ignored.
    if (!m_procurando)
        return;
    m_procurando = false;
    unsetCursor();
    atualizaBotoes();
    if (dispositivos.isEmpty()) {
        ui::Mensagem::aviso(this, u"Nenhum scanner foi encontrado.\n"
                                  "Verifique se o scanner está ligado e conectado ao computador."_s);
        return;
    }
    // The saved device is passed so the dialog can preselect it.
    DialogoDispositivos dialogo(dispositivos, configuracaoScanner().value(kChaveDispositivo).toString(),
                                this);
    // The choice is kept only when the dialog is accepted with a device picked; cancelling keeps
    // the old one.
    if (dialogo.exec() == QDialog::Accepted && !dialogo.escolhido().isEmpty())
        configuracaoScanner().setValue(kChaveDispositivo, dialogo.escolhido());
}

void TFrmEscaneiaImagem::digitaliza()
{
    // Leaving crop mode clears the selection and its drag before the picture is replaced.
    if (m_recortando)
        modoZoom();
    m_pbProgresso->setRange(0, 100);
    m_pbProgresso->setValue(0);
    // With the scanner source, an empty saved device means the first one found is used.
    m_fonte->captura(configuracaoScanner().value(kChaveDispositivo).toString());
    // Run after captura so a source that has just become busy disables the buttons.
    atualizaBotoes();
}

void TFrmEscaneiaImagem::progresso(int percentual)
{
    // A scanner that cannot tell the page's height still shows that it is working.
    if (percentual < 0) {
        // A 0 to 0 range makes the bar an activity indicator with no percentage.
        m_pbProgresso->setRange(0, 0);
        return;
    }
    m_pbProgresso->setRange(0, 100);
    m_pbProgresso->setValue(percentual);
}

void TFrmEscaneiaImagem::capturada(const QImage& imagem)
{
    m_pbProgresso->setRange(0, 100);
    m_pbProgresso->setValue(100);
    m_imgScan->setImagem(imagem);
    // Refreshes the buttons now that there is a picture, so cropping becomes possible.
    modoZoom();
}

void TFrmEscaneiaImagem::falhou(const QString& mensagem)
{
    m_pbProgresso->setRange(0, 100);
    // The bar is reset to empty rather than left where the failure stopped it.
    m_pbProgresso->setValue(0);
    atualizaBotoes();
    ui::Mensagem::aviso(this, mensagem);
}

void TFrmEscaneiaImagem::modoZoom()
{
    m_recortando = false;
    m_imgScan->setModo(VisaoImagem::Modo::Zoom);
    m_lblInformacoes->setText(kAjudaZoom);
    atualizaBotoes();
}

void TFrmEscaneiaImagem::modoRecorte()
{
    m_recortando = true;
    m_imgScan->setModo(VisaoImagem::Modo::Recorte);
    m_lblInformacoes->setText(kAjudaRecorte);
    atualizaBotoes();
}

void TFrmEscaneiaImagem::aplicaRecorte()
{
    // Without a selection there is nothing to apply: the user stays in crop mode.
    if (m_imgScan->aplicaRecorte())
        modoZoom();
}

void TFrmEscaneiaImagem::cancelaRecorte()
{
    m_imgScan->cancelaRecorte();
    modoZoom();
}

void TFrmEscaneiaImagem::atualizaBotoes()
{
    // livre means the source is idle and no device search is pending; every button but Sair needs
    // it.
    const bool livre = !m_fonte->ocupada() && !m_procurando;
    m_speedButton1->setEnabled(livre);
    m_speedButton2->setEnabled(livre);
    m_btnRecortar->setChecked(m_recortando);
    // Crop needs a picture and is disabled while already cropping; apply and cancel are usable
    // only inside crop mode.
    m_btnRecortar->setEnabled(livre && !m_recortando && m_imgScan->temImagem());
    m_btnAplicar->setEnabled(livre && m_recortando);
    m_btnCancelar->setEnabled(livre && m_recortando);
}

void TFrmEscaneiaImagem::closeEvent(QCloseEvent* event)
{
    // Delivery happens once, even if the close event comes more than once.
    if (!m_entregue) {
        m_entregue = true;
        // Stops any scan still running; the picture already in the view is what gets delivered.
        m_fonte->cancela();
        entregaImagem();
        // With the target cleared, arquivoCaptura returns an empty name, so no later call can
        // write a file.
        m_pedido.alvo.clear();
    }
    ui::Tela::closeEvent(event);
}

void TFrmEscaneiaImagem::entregaImagem()
{
    // Any failure here leaves the caller with what it had.
    if (!m_destino || !m_imgScan->temImagem())
        return;
    const QString arquivo = arquivoCaptura(m_pedido);
    if (arquivo.isEmpty())
        return;
    // The picture is written as JPEG, then reopened for reading; the open file and its path go to
    // the destination, which takes over the stream.
    QImageWriter escritor(arquivo, "jpeg");
    if (!escritor.write(m_imgScan->imagem()))
        return;
    auto stream = std::make_unique<QFile>(arquivo);
    if (!stream->open(QIODevice::ReadOnly))
        return;
    m_destino->recebeImagem({m_pedido.alvo, arquivo, std::move(stream)});
}

} // namespace tervano::documents
