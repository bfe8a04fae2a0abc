/*
 * Exercises the TFrmVisualizaArquivos file browser against a temporary program folder holding a
 * documentos tree with subfolders, hidden entries and files of several extensions. The fixture
 * points XDG_DATA_HOME at a second temporary folder so deletions land in a private trash. It opens
 * the screen with a tipo string kept in the fixture and finds widgets by object name. The folder
 * model fills in asynchronously, so listings are polled until they match or time out. Cases cover
 * the start folder per tipo, filtering, navigation, deleting to the trash after confirmation, the
 * style menu and clearing the tipo on close.
 */
#include "documents/ui/browser/modelopasta.h"
#include "documents/ui/browser/tfrmvisualizaarquivos.h"
#include "documents/ui/browser/visaopasta.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

// Readable failures for texts; QString lives in the global namespace.
static void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
using namespace tervano::documents;

namespace {

// Spins the event loop in 10 ms slices until the condition holds. It returns false once more than
// ms milliseconds have passed, and callers decide whether that fails the test.
bool esperaAte(const std::function<bool()>& condicao, int ms = 5000)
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

class VisualizaArquivosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trash of this test, not the user's.
        m_xdgAnterior = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dados.path()));
        m_sistema = m_programa.path() + u'/';
        QDir raiz(m_programa.path());
        // The hidden .oculta folder is created alongside the visible ones so the listing tests can
        // show it is left out.
        for (const char* pasta :
             {"documentos/contratos/SEDE PRINCIPAL", "documentos/eventos", "documentos/.oculta"})
            raiz.mkpath(QString::fromUtf8(pasta));
        // Of these, only carne.txt, Relatorio.DOCX, ata.doc and modelo.odt appear in kDocumentos.
        // foto.jpg, boleto.pdf, the hidden file and the extensionless file must be filtered out,
        // and Tervano.ini lies outside documentos.
        for (const char* nome : {"documentos/carne.txt", "documentos/Relatorio.DOCX", "documentos/ata.doc",
                                 "documentos/modelo.odt", "documentos/foto.jpg", "documentos/boleto.pdf",
                                 "documentos/.escondido.txt", "documentos/semextensao", "Tervano.ini"})
            cria(QString::fromUtf8(nome));
    }

    void TearDown() override
    {
        // m_tela is a QPointer, so a screen already deleted by the test or by its own close is
        // skipped.
        if (m_tela)
            delete m_tela.data();
        // Puts back the value saved in SetUp, so later tests see the original data home.
        qputenv("XDG_DATA_HOME", m_xdgAnterior);
    }

    void cria(const QString& nome)
    {
        QFile f(QDir(m_programa.path()).filePath(nome));
        // A failed open records a fatal failure and returns from cria only; SetUp goes on with the
        // next name.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    TFrmVisualizaArquivos* abre(const QString& tipo)
    {
        // The screen is handed m_tipo, which lives in the fixture, so FecharEsvaziaOTipoDeArquivos
        // can check that closing empties it.
        m_tipo = tipo;
        m_tela = new TFrmVisualizaArquivos(m_sistema, m_tipo);
        m_tela->show();
        return m_tela;
    }

    template <typename T> T* filho(const char* nome)
    {
        T* w = m_tela->findChild<T*>(QString::fromUtf8(nome));
        // A missing child records a non-fatal failure naming it and yields null.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    VisaoPasta* visao() { return filho<VisaoPasta>("IEFolderMView"); }

    QStringList listados()
    {
        // Reads the rows under the view's root index, which is the folder shown, in the model's
        // order, for whichever style's view is current.
        QAbstractItemView* v = visao()->visaoAtual();
        QStringList nomes;
        for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i)
            nomes << v->model()->index(i, 0, v->rootIndex()).data().toString();
        return nomes;
    }

    // The file system model loads and sorts in the background.
    QStringList listadosQuando(const QStringList& esperado)
    {
        // The timeout result is ignored: on timeout the current listing is returned, and the
        // caller's comparison reports the difference.
        esperaAte([&] { return listados() == esperado; });
        return listados();
    }

    // m_sistema ends in a slash; cleanPath drops it for an empty relative name, so caminho of ""
    // is the program folder itself, as the start-folder cases expect.
    QString caminho(const QString& relativo) const { return QDir::cleanPath(m_sistema + relativo); }

    // Returns an invalid index when no row under the current root shows that name.
    QModelIndex indiceDe(const QString& nome)
    {
        QAbstractItemView* v = visao()->visaoAtual();
        for (int i = 0; i < v->model()->rowCount(v->rootIndex()); ++i) {
            const QModelIndex indice = v->model()->index(i, 0, v->rootIndex());
            if (indice.data().toString() == nome)
                return indice;
        }
        return {};
    }

    QTemporaryDir m_programa;
    QTemporaryDir m_dados;
    QByteArray m_xdgAnterior;
    QString m_sistema;
    QString m_tipo;
    QPointer<TFrmVisualizaArquivos> m_tela;
};

// Folders come first, then files ordered by name regardless of case: ata, carne, modelo,
// Relatorio.
const QStringList kDocumentos = {u"contratos"_s, u"eventos"_s,    u"ata.doc"_s,
                                 u"carne.txt"_s, u"modelo.odt"_s, u"Relatorio.DOCX"_s};

} // namespace

TEST_F(VisualizaArquivosTest, PastaInicialPorTipoComRecursoAPastaDoPrograma)
{
    struct Caso
    {
        const char* tipo;
        bool semContratos;
        const char* esperada; // relative to the program folder
    };
    const Caso casos[] = {
        {"Contrato", false, "documentos/contratos"},
        {"Certificado", false, "documentos/certificados"},
        {"Evento", false, "documentos/eventos"},
        {"Carne", false, "documentos"},
        // No contract generated yet: the missing folder is refused, the program folder shown.
        {"Contrato", true, ""},
        {"", false, ""},
    };
    // The certificates' folder exists once a grading printed its first certificates.
    QDir().mkpath(caminho(u"documentos/certificados"_s));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.semContratos ? " sem contratos" : ""));
        // Only the second-to-last case removes the contracts folder, so only it and the empty-tipo
        // case after it run without that folder.
        if (c.semContratos)
            QDir(caminho(u"documentos/contratos"_s)).removeRecursively();
        // Any modal shown while this object lives has its text recorded; the check below requires
        // that a missing folder falls back silently.
        test::RespondeModais modais;
        abre(QString::fromUtf8(c.tipo));
        EXPECT_EQ(filho<QLineEdit>("EdtDiretorio")->text(), caminho(QString::fromUtf8(c.esperada)));
        EXPECT_TRUE(modais.textos().isEmpty());
        // Each case deletes its screen so the next abre starts fresh; m_tela then reads null and
        // TearDown skips it.
        delete m_tela.data();
    }
}

TEST_F(VisualizaArquivosTest, ListaPastasEDocumentosPelaExtensaoSemOcultos)
{
    abre(u"Carne"_s);
    EXPECT_EQ(m_tela->windowTitle(), u"Visualiza Arquivos"_s);
    EXPECT_EQ(listadosQuando(kDocumentos), kDocumentos);
    test::salvaCaptura(m_tela, u"visualiza_arquivos_miniaturas"_s);
}

TEST_F(VisualizaArquivosTest, NivelAcimaHabilitadoSoQuandoHaPastaPai)
{
    abre(u"Contrato"_s);
    auto* nivelAcima = filho<QToolButton>("SbNivelAcima");
    // Opened on documentos/contratos, the parent is documentos, so the button must be enabled.
    ASSERT_TRUE(nivelAcima->isEnabled());
    nivelAcima->click();
    EXPECT_EQ(filho<QLineEdit>("EdtDiretorio")->text(), caminho(u"documentos"_s));
    EXPECT_EQ(listadosQuando(kDocumentos), kDocumentos);

    // A double-click on a folder opens it.
    QAbstractItemView* v = visao()->visaoAtual();
    const QModelIndex eventos = indiceDe(u"eventos"_s);
    ASSERT_TRUE(eventos.isValid());
    // An item gets a valid rectangle only once the view has laid it out, so the clicks wait for it
    // before aiming.
    esperaAte([&] { return v->visualRect(eventos).isValid(); });
    const QPoint centro = v->visualRect(eventos).center();
    // What the system sends for a double-click: a click, then the double-click and its release.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(filho<QLineEdit>("EdtDiretorio")->text(), caminho(u"documentos/eventos"_s));

    // At the file system root there is no parent, so the up-one-level button must turn disabled;
    // the edit shows the root in native separators.
    ASSERT_TRUE(visao()->abrePasta(QDir::rootPath()));
    EXPECT_EQ(filho<QLineEdit>("EdtDiretorio")->text(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_FALSE(nivelAcima->isEnabled());
}

TEST_F(VisualizaArquivosTest, ExcluirEnviaParaALixeiraAposConfirmacao)
{
    // The first pass answers "Não" and must leave the file in place. The second answers "Sim" and
    // must move it to Trash/files under the redirected data home.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "Sim" : "Não");
        abre(u"Carne"_s);
        ASSERT_EQ(listadosQuando(kDocumentos), kDocumentos);
        QAbstractItemView* v = visao()->visaoAtual();
        v->selectionModel()->select(indiceDe(u"carne.txt"_s), QItemSelectionModel::ClearAndSelect);
        test::RespondeModais modais(test::RespondeModais::pressiona(confirma ? u"&Sim"_s : u"&Não"_s));
        filho<QAction>("AcExcluir")->trigger();
        ASSERT_EQ(modais.textos().size(), 1);
        EXPECT_EQ(modais.textos().first(), u"Deseja enviar \"carne.txt\" para a Lixeira?"_s);
        EXPECT_EQ(QFile::exists(caminho(u"documentos/carne.txt"_s)), !confirma);
        // The freedesktop trash keeps removed files under Trash/files in the data home, which
        // SetUp pointed at m_dados.
        EXPECT_EQ(QFile::exists(m_dados.filePath(u"Trash/files/carne.txt"_s)), confirma);
        if (confirma) {
            QStringList semCarne = kDocumentos;
            semCarne.removeOne(u"carne.txt"_s);
            EXPECT_EQ(listadosQuando(semCarne), semCarne);
        }
        // The second pass reopens on the folder as the first pass left it.
        delete m_tela.data();
    }
}

TEST_F(VisualizaArquivosTest, MenuEstiloMarcaOEstiloAtual)
{
    abre(u"Carne"_s);
    auto* menu = filho<QMenu>("popEstilo");
    const QStringList itens = {u"pitStyleFlat"_s, u"pitStyleWide"_s, u"pitStyleColumns"_s,
                               u"pitStyleFilenames"_s};
    // Emits aboutToShow before reading so the menu can refresh its check marks; the expectations
    // require exactly one checked action.
    auto marcados = [&] {
        emit menu->aboutToShow();
        QStringList nomes;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                nomes << a->objectName();
        return nomes;
    };
    QStringList legendas;
    for (QAction* a : menu->actions())
        legendas << a->text();
    EXPECT_EQ(legendas, (QStringList{u"Miniaturas"_s, u"Detalhes"_s, u"Colunas"_s, u"Nome de Arquivos"_s}));
    // Miniaturas, pitStyleFlat, is the style checked on opening.
    EXPECT_EQ(marcados(), QStringList{u"pitStyleFlat"_s});

    for (const QString& item : itens) {
        // Action object names double as the keys for finding the actions.
        filho<QAction>(item.toUtf8().constData())->trigger();
        EXPECT_EQ(marcados(), QStringList{item});
        // Every style lists the same items.
        EXPECT_EQ(listadosQuando(kDocumentos), kDocumentos) << item.toStdString();
        test::salvaCaptura(m_tela, u"visualiza_arquivos_"_s + item);
    }
}

TEST_F(VisualizaArquivosTest, FecharEsvaziaOTipoDeArquivos)
{
    abre(u"Evento"_s);
    // SbSair closes the screen. Flushing the deferred deletion lets the QPointer go null, and
    // m_tipo, the string given to the constructor, must then be empty.
    filho<QToolButton>("SbSair")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_tela.isNull());
    EXPECT_TRUE(m_tipo.isEmpty());
}
