/*
 * Drives TFrmEscaneiaImagem against the SANE virtual "test" device set up through AmbienteSane,
 * with QSettings redirected to a temporary folder. A temporary imagens/temp folder serves as the
 * capture destination. DestinoTeste records each ImagemCapturada the screen hands over. Helpers
 * press buttons by object name and poll the event loop until a scan ends or a message appears.
 * Cases cover button states through zoom and crop modes, a responsive event loop with rising
 * progress, the JPEG name and contents per target and key, applying or cancelling a crop,
 * overwriting, and the messages for no scanner or a remembered device that is gone.
 */
#include "documents/ui/capture/destinocaptura.h"
#include "documents/ui/capture/tfrmescaneiaimagem.h"
#include "documents/ui/capture/visaoimagem.h"
#include "tests/capture/ambientesane.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

// Readable failures for texts; QString lives in the global namespace.
static void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
using namespace tervano::documents;
using test::AmbienteSane;

namespace {

// Keeps every delivered image in arrival order; cases clear it before use.
struct DestinoTeste : DestinoCaptura
{
    std::vector<ImagemCapturada> recebidas;
    void recebeImagem(ImagemCapturada imagem) override { recebidas.push_back(std::move(imagem)); }
};

// Spins events in 10 ms slices until the condition holds or ms, 10 seconds by default, has passed.
bool esperaAte(const std::function<bool()>& condicao, int ms = 10000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class EscaneiaImagemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every case starts with one scanner and the default options; cases needing others
        // reconfigure before opening the screen.
        AmbienteSane::configura(true);
        // Settings saved in native format and user scope go to m_config, a folder new to each
        // test, so a chosen scanner does not outlive the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // The trailing slash lets arquivo() append file names directly.
        m_pastaTemp = QDir(m_programa.path()).filePath(u"imagens/temp/"_s);
        QDir().mkpath(m_pastaTemp);
    }

    void TearDown() override
    {
        if (m_tela)
            delete m_tela.data();
    }

    TFrmEscaneiaImagem* abre(const QString& alvo = kAlvoFoto, const QString& chave = {})
    {
        // abre replaces any screen still open, so a case can reopen without deleting first.
        if (m_tela)
            delete m_tela.data();
        m_tela = new TFrmEscaneiaImagem({alvo, chave, m_pastaTemp}, &m_destino);
        m_tela->show();
        return m_tela;
    }

    template <typename T> T* filho(const char* nome)
    {
        T* w = m_tela->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // Presses "Digitalizar" and waits for the picture (or for a message, which `modais` answers).
    bool digitaliza(test::RespondeModais* modais = nullptr)
    {
        auto* visao = filho<VisaoImagem>("ImgScan");
        // Each new QImage gets a new cache key, so comparing with the key before the click tells a
        // fresh scan from the old picture. The enabled button marks the end of the scan. Without
        // modais, only the timeout ends a wait for a message.
        const qint64 antes = visao->imagem().cacheKey();
        filho<QToolButton>("SpeedButton2")->click();
        return esperaAte([&] {
            return (visao->temImagem() && visao->imagem().cacheKey() != antes &&
                    filho<QToolButton>("SpeedButton2")->isEnabled()) ||
                   (modais && !modais->textos().isEmpty());
        });
    }

    void sai()
    {
        filho<QPushButton>("BtnSair")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_tela.isNull());
    }

    // Drags a selection over the picture from one picture point to another.
    void selecionaNaImagem(QPointF de, QPointF para)
    {
        auto* visao = filho<VisaoImagem>("ImgScan");
        // paraVisao maps picture coordinates to viewport coordinates, so selections are given in
        // picture pixels whatever the zoom.
        const QPoint a = visao->paraVisao(de).toPoint();
        const QPoint b = visao->paraVisao(para).toPoint();
        QTest::mousePress(visao->viewport(), Qt::LeftButton, {}, a);
        QTest::mouseMove(visao->viewport(), b);
        QTest::mouseRelease(visao->viewport(), Qt::LeftButton, {}, b);
    }

    QString arquivo(const QString& nome) const { return m_pastaTemp + nome; }

    QTemporaryDir m_programa;
    QTemporaryDir m_config;
    QString m_pastaTemp;
    DestinoTeste m_destino;
    QPointer<TFrmEscaneiaImagem> m_tela;
};

// The size of the default colour test pattern described by AmbienteSane::opcoesPadrao.
const QSize kTamanhoDigitalizado(157, 196);

} // namespace

TEST_F(EscaneiaImagemTest, EstadosAoCriarAoMostrarEAoDigitalizar)
{
    // Built without abre so the states can be checked before the screen is shown.
    m_tela = new TFrmEscaneiaImagem({kAlvoFoto, {}, m_pastaTemp}, &m_destino);
    EXPECT_EQ(m_tela->windowTitle(), u"Escaneia Imagem"_s);
    for (const char* nome : {"BtnRecortar", "BtnAplicar", "BtnCancelar"})
        EXPECT_FALSE(filho<QPushButton>(nome)->isEnabled()) << nome;
    EXPECT_EQ(filho<QProgressBar>("PbProgresso")->value(), 0);
    EXPECT_TRUE(filho<QLabel>("LblInformacoes")->text().isEmpty());

    m_tela->show();
    // Showing the screen fills the zoom help text; before that the label is empty.
    EXPECT_EQ(filho<QLabel>("LblInformacoes")->text(), TFrmEscaneiaImagem::kAjudaZoom);
    // No picture yet: nothing to crop.
    EXPECT_FALSE(filho<QPushButton>("BtnRecortar")->isEnabled());

    ASSERT_TRUE(digitaliza());
    EXPECT_EQ(filho<VisaoImagem>("ImgScan")->imagem().size(), kTamanhoDigitalizado);
    EXPECT_EQ(filho<QProgressBar>("PbProgresso")->value(), 100);
    EXPECT_TRUE(filho<QPushButton>("BtnRecortar")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>("BtnAplicar")->isEnabled());

    filho<QPushButton>("BtnRecortar")->click();
    EXPECT_EQ(filho<QLabel>("LblInformacoes")->text(), TFrmEscaneiaImagem::kAjudaRecorte);
    EXPECT_TRUE(filho<QPushButton>("BtnRecortar")->isChecked());
    // In crop mode Recortar stays checked and disabled, while Aplicar and Cancelar are the ways
    // out.
    EXPECT_FALSE(filho<QPushButton>("BtnRecortar")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>("BtnAplicar")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>("BtnCancelar")->isEnabled());
    EXPECT_EQ(filho<VisaoImagem>("ImgScan")->modo(), VisaoImagem::Modo::Recorte);
    test::salvaCaptura(m_tela, u"escaneia_imagem_recorte"_s);
}

TEST_F(EscaneiaImagemTest, DigitalizacaoNaoTravaAJanelaEOProgressoAnda)
{
    // The virtual scanner answers in small, slow pieces, as a real one does.
    AmbienteSane::configura(true, AmbienteSane::opcoesPadrao() +
                                      u"read-limit true\nread-limit-size 512\n"
                                      "read-delay true\nread-delay-duration 50000\n"_s);
    abre();
    QList<int> valores;
    QObject::connect(filho<QProgressBar>("PbProgresso"), &QProgressBar::valueChanged,
                     [&](int v) { valores << v; });
    // batidas counts the ticks of a 10 ms timer during the scan. A scan that blocked the event
    // loop would leave it below ten.
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(10);

    filho<QToolButton>("SpeedButton2")->click();
    // Both scan buttons are already disabled when click() returns, so the scan runs past the
    // click.
    EXPECT_FALSE(filho<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_FALSE(filho<QToolButton>("SpeedButton1")->isEnabled());
    ASSERT_TRUE(esperaAte([&] { return filho<VisaoImagem>("ImgScan")->temImagem(); }));

    const auto intermediarios =
        std::count_if(valores.begin(), valores.end(), [](int v) { return v > 0 && v < 100; });
    // With reads limited to 512 bytes and delayed, progress must show at least five values
    // strictly between 0 and 100, never go down and end at 100.
    EXPECT_GE(intermediarios, 5);
    EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
    EXPECT_EQ(valores.last(), 100);
    EXPECT_GE(batidas, 10) << "the window's timers stopped while scanning";
    EXPECT_TRUE(filho<QToolButton>("SpeedButton2")->isEnabled());
}

TEST_F(EscaneiaImagemTest, SairGravaOJpegPorAlvoEChaveEEntregaOStream)
{
    struct Caso
    {
        QString alvo;
        QString chave;
        QString nome;
    };
    // The name is the target's file name, then the key, then .jpg; Foto takes no key.
    const Caso casos[] = {
        {kAlvoFoto, {}, u"Foto.jpg"_s},
        {kAlvoRGFrente, u"7"_s, u"RGFrente7.jpg"_s},
        {kAlvoRGVerso, u"7"_s, u"RGVerso7.jpg"_s},
        {kAlvoCPF, u"123"_s, u"CPF123.jpg"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        m_destino.recebidas.clear();
        abre(c.alvo, c.chave);
        ASSERT_TRUE(digitaliza());
        // Leaving the screen writes the JPEG and hands it over exactly once.
        sai();
        ASSERT_EQ(m_destino.recebidas.size(), 1u);
        ImagemCapturada& recebida = m_destino.recebidas.front();
        EXPECT_EQ(recebida.alvo, c.alvo);
        EXPECT_EQ(recebida.arquivo, arquivo(c.nome));
        // The delivered stream must still be open. Its bytes begin with the JPEG start-of-image
        // marker and decode back to the scanned size.
        ASSERT_TRUE(recebida.stream && recebida.stream->isOpen());
        const QByteArray jpeg = recebida.stream->readAll();
        EXPECT_TRUE(jpeg.startsWith("\xff\xd8")) << "not a JPEG";
        EXPECT_EQ(QImage::fromData(jpeg).size(), kTamanhoDigitalizado);
    }
}

TEST_F(EscaneiaImagemTest, SairSemImagemNaoEntregaNada)
{
    abre();
    sai();
    EXPECT_TRUE(m_destino.recebidas.empty());
    // Without a scan, the temp folder stays empty as well.
    EXPECT_TRUE(QDir(m_pastaTemp).isEmpty());
}

TEST_F(EscaneiaImagemTest, AplicarRecorteMudaOJpegECancelarMantem)
{
    for (const bool aplica : {true, false}) {
        SCOPED_TRACE(aplica ? "aplica" : "cancela");
        m_destino.recebidas.clear();
        abre();
        ASSERT_TRUE(digitaliza());
        filho<QPushButton>("BtnRecortar")->click();
        // Dragging from (20,30) to (100,90) in picture pixels spans 80 x 60, the size an applied
        // crop must save.
        selecionaNaImagem({20, 30}, {100, 90});
        test::salvaCaptura(m_tela, u"escaneia_imagem_selecao"_s);
        filho<QPushButton>(aplica ? "BtnAplicar" : "BtnCancelar")->click();
        // Either way the screen is back in zoom mode.
        EXPECT_EQ(filho<QLabel>("LblInformacoes")->text(), TFrmEscaneiaImagem::kAjudaZoom);
        EXPECT_FALSE(filho<QPushButton>("BtnAplicar")->isEnabled());
        EXPECT_TRUE(filho<QPushButton>("BtnRecortar")->isEnabled());
        sai();
        const QSize salvo = QImage(arquivo(u"Foto.jpg"_s)).size();
        EXPECT_EQ(salvo, aplica ? QSize(80, 60) : kTamanhoDigitalizado);
    }
}

TEST_F(EscaneiaImagemTest, SegundaDigitalizacaoSobrescreveOArquivo)
{
    abre();
    ASSERT_TRUE(digitaliza());
    filho<QPushButton>("BtnRecortar")->click();
    // From (0,0) to (50,40) gives the 50 x 40 the first exit must save.
    selecionaNaImagem({0, 0}, {50, 40});
    filho<QPushButton>("BtnAplicar")->click();
    sai();
    ASSERT_EQ(QImage(arquivo(u"Foto.jpg"_s)).size(), QSize(50, 40));

    // The second capture, uncropped, replaces Foto.jpg in place, leaving one file; each exit
    // delivers one image, two in all.
    abre();
    ASSERT_TRUE(digitaliza());
    sai();
    EXPECT_EQ(QImage(arquivo(u"Foto.jpg"_s)).size(), kTamanhoDigitalizado);
    EXPECT_EQ(QDir(m_pastaTemp).entryList(QDir::Files), QStringList{u"Foto.jpg"_s});
    EXPECT_EQ(m_destino.recebidas.size(), 2u);
}

TEST_F(EscaneiaImagemTest, SemScannerAvisaEmPortugues)
{
    AmbienteSane::configura(false);
    // Both buttons, device choice and scan, must report the missing scanner, leave no picture and
    // be enabled again afterwards.
    for (const char* botao : {"SpeedButton1", "SpeedButton2"}) {
        SCOPED_TRACE(botao);
        abre();
        test::RespondeModais modais;
        filho<QToolButton>(botao)->click();
        ASSERT_TRUE(esperaAte([&] { return !modais.textos().isEmpty(); }));
        EXPECT_TRUE(modais.textos().first().startsWith(u"Nenhum scanner foi encontrado."_s));
        EXPECT_FALSE(filho<VisaoImagem>("ImgScan")->temImagem());
        EXPECT_TRUE(esperaAte([&] { return filho<QToolButton>(botao)->isEnabled(); }));
    }
}

TEST_F(EscaneiaImagemTest, ScannerEscolhidoELembradoEUsado)
{
    // Two virtual devices, which the choice dialog lists as test:0 and test:1.
    AmbienteSane::configura(true, u"number_of_devices 2\nmode Color\nresolution 50\n"_s);
    abre();
    QStringList listados;
    // Fills in the device-choice dialog: it records each row as name|model, selects the second and
    // accepts. Modals without LvDispositivos are left alone.
    test::RespondeModais escolhe([&](QWidget* w) {
        auto* lista = w->findChild<QTreeWidget*>(u"LvDispositivos"_s);
        if (!lista)
            return;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            listados << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(1);
        lista->setCurrentItem(lista->topLevelItem(1));
        qobject_cast<QDialog*>(w)->accept();
    });
    filho<QToolButton>("SpeedButton1")->click();
    ASSERT_TRUE(esperaAte([&] { return !listados.isEmpty(); }));
    EXPECT_EQ(listados, (QStringList{u"test:0|Noname"_s, u"test:1|Noname"_s}));
    sai();

    // The next capture uses the chosen device: once it is gone, the message names it.
    AmbienteSane::configura(true);
    abre();
    test::RespondeModais modais;
    // digitaliza stops waiting as soon as a message appears. With one device configured again, the
    // remembered test:1 cannot be opened.
    ASSERT_TRUE(digitaliza(&modais));
    ASSERT_FALSE(modais.textos().isEmpty());
    EXPECT_TRUE(modais.textos().first().startsWith(u"Não foi possível acessar o scanner test:1."_s))
        << modais.textos().first().toStdString();
}
