// The services the main window offers the subsystems: background jobs with their progress
// panel and navigation hold, and the dashboard's tiles.
#include "app/programa.h"
#include "core/recusa.h"
#include "db/database.h"
#include "tests/support/appfixture.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/painelresumo.h"
#include "ui/base/tarefasemfundo.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmprincipal.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

// The program as it starts, logged in as the administrator.
class ServicosJanelaDb : public ::testing::Test
{
protected:
    // Readies the test database, then starts the program through the support helper with the login
    // category check off, and gives the window a fixed 1280x800 size for the captures and
    // visibility checks.
    void SetUp() override
    {
        test::testDb();
        programa = test::iniciaPrograma(pasta, {.verificaCategoriasAoEntrar = false});
        principal = programa->principal.get();
        principal->resize(1280, 800);
    }

    template <typename T> T* filho(const QString& nome) const { return principal->findChild<T*>(nome); }

    // True only when the menu panel and every top-level menu are enabled; a single disabled menu
    // makes it false.
    bool navegacaoLivre() const
    {
        bool menus = true;
        for (QAction* a : principal->menuBar()->actions())
            menus = menus && a->isEnabled();
        return filho<QWidget>(u"PnlMenu"_s)->isEnabled() && menus;
    }

    // Polls for up to 10 seconds until tarefas reports that no job is running, and fails the test
    // if one still is.
    void aguardaTarefa() const
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !programa->tarefas.rodando(); }, 10000));
    }

    test::PastaPrograma pasta;
    std::unique_ptr<app::Programa> programa;
    ui::TFrmPrincipal* principal = nullptr;
};

TEST_F(ServicosJanelaDb, AJobRunsAwayFromTheWindowHoldingTheNavigationUntilItEndsWellOrNot)
{
    struct Caso
    {
        const char* nome;
        bool falha;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"completed", false, {u"PRONTO"_s}},
        {"thrown", true, {u"Falhou no meio"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(navegacaoLivre());
        // These are atomic because the job body writes them on its own thread while the test
        // thread reads them. concluidas stays a plain int, touched only by the concluida callback.
        std::atomic<bool> solta = false;
        std::atomic<QThread*> ondeRodou = nullptr;
        std::atomic<db::Database*> conexaoUsada = nullptr;
        int concluidas = 0;
        ui::TarefaEmFundo tarefa;
        tarefa.status = u"Trabalhando..."_s;
        tarefa.executa = [&, falha = c.falha](db::Database& conexao,
                                              const ui::TarefaEmFundo::Andamento& andamento) {
            ondeRodou = QThread::currentThread();
            conexaoUsada = &conexao;
            // Reports step 1 of 4, then spins until the test sets solta, so the job is still
            // running while the panel and the navigation lock are checked.
            andamento(1, 4);
            while (!solta)
                QThread::msleep(5);
            // A Recusa thrown here skips concluida; its text reaches the user as a box, which
            // RespondeModais records.
            if (falha)
                throw Recusa(RecusaTipo::SemDados, u"Falhou no meio"_s);
        };
        tarefa.concluida = [&] {
            ++concluidas;
            ui::Mensagem::aviso(principal, u"PRONTO"_s);
        };
        test::RespondeModais respostas;
        ASSERT_TRUE(programa->tarefas.inicia(std::move(tarefa)));
        // A second job is refused while the first runs, even an empty one.
        EXPECT_FALSE(programa->tarefas.inicia({})) << "one job at a time";

        auto* barra = filho<QProgressBar>(u"PbAtualizacao"_s);
        // Waits for the progress to reach the bar: step 1 with maximum 4.
        ASSERT_TRUE(QTest::qWaitFor([&] { return barra->value() == 1; }, 10000));
        EXPECT_TRUE(filho<QWidget>(u"PnlAtualizacao"_s)->isVisible());
        EXPECT_EQ(filho<QLabel>(u"LblStatus"_s)->text(), u"Trabalhando..."_s);
        EXPECT_EQ(barra->maximum(), 4);
        EXPECT_FALSE(filho<QWidget>(u"PnlMenu"_s)->isEnabled());
        EXPECT_FALSE(navegacaoLivre());
        if (!c.falha)
            test::salvaCaptura(principal, u"principal_tarefa"_s);

        solta = true;
        aguardaTarefa();
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_EQ(concluidas, c.falha ? 0 : 1);
        EXPECT_FALSE(filho<QWidget>(u"PnlAtualizacao"_s)->isVisible());
        EXPECT_TRUE(navegacaoLivre());
        // The job ran off the test thread and on a connection of its own, not the data module's
        // Conexao.
        EXPECT_NE(ondeRodou.load(), QThread::currentThread());
        EXPECT_NE(conexaoUsada.load(), &programa->dados->Conexao);
    }
}

TEST_F(ServicosJanelaDb, ATileRegisteredAfterLoginIsReadAndCountedAndEmptiedAtLogoff)
{
    std::atomic<QThread*> ondeContou = nullptr;
    ui::BlocoPainel lido;
    lido.linhas = {{u"Lido:"_s, u"lblLido"_s}};
    // le fills the tile's one label from the session's active sede name.
    lido.le = [](ui::Contexto& c) { return QStringList{c.sessao.AUXNomeSedeAtiva}; };
    programa->painel.registra(std::move(lido));
    ui::BlocoPainel contado;
    contado.linhas = {{u"Contados:"_s, u"lblContados"_s}, {u"Outros:"_s, u"lblOutros"_s}};
    // conta returns the counting function, which receives a Database; its two values fill the two
    // labels in order, and it records the thread it ran on.
    contado.conta = [&](ui::Contexto&) -> ui::BlocoPainel::Contagem {
        return [&](db::Database&) {
            ondeContou = QThread::currentThread();
            return QStringList{u"7"_s, u"8"_s};
        };
    };
    // With ocultoSemValor set, the counted labels are hidden once they have no value, as logoff
    // shows below, while the read tile stays visible but empty.
    contado.ocultoSemValor = true;
    programa->painel.registra(std::move(contado));

    // Waits for the panel refresh to finish before any label is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_EQ(filho<QLabel>(u"lblLido"_s)->text(), u"SEDE PRINCIPAL"_s);
    EXPECT_EQ(filho<QLabel>(u"lblContados"_s)->text(), u"7"_s);
    EXPECT_EQ(filho<QLabel>(u"lblOutros"_s)->text(), u"8"_s);
    EXPECT_TRUE(filho<QLabel>(u"lblOutros"_s)->isVisible());
    EXPECT_NE(ondeContou.load(), nullptr);
    EXPECT_NE(ondeContou.load(), QThread::currentThread());
    // The program's own tiles keep their places above.
    EXPECT_FALSE(filho<QLabel>(u"lblContasReceber"_s)->text().isEmpty());

    principal->logoff();
    EXPECT_TRUE(filho<QLabel>(u"lblLido"_s)->isVisible());
    EXPECT_TRUE(filho<QLabel>(u"lblLido"_s)->text().isEmpty());
    EXPECT_FALSE(filho<QLabel>(u"lblContados"_s)->isVisible());
    EXPECT_FALSE(filho<QPushButton>(u"BtnAlunosAusentes"_s)->isVisible());
}

} // namespace
