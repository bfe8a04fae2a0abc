// The desk's screens when the server goes away under them: a connection killed in the middle
// of a payment, and the server stopped and started while the program is open. The desk sees
// the connection message, nothing is half-written, and the next try succeeds without
// restarting the program. These tests restart the shared test server, so they run alone.
#include "core/texto.h"
#include "db/pontosdefalha.h"
#include "finance/ui/tfrmrecebimento.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/falha.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

class ReinicioDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        for (const char* limpa : {"DELETE FROM caixa", "DELETE FROM contas_receber"})
            db::Query::execute(testDb(), P(limpa));
        const qint64 aluno = insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                                    "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM' FROM cidade WHERE "
                                    "nome_cidade = 'SAO PAULO' LIMIT 1");
        insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
               "valor, status, "
               "codigo_barras) VALUES (1, :a, 1, CURDATE(), CURDATE() + INTERVAL 3 DAY, 100.00, 'A', "
               "'7890000000017')",
               {{u":a"_s, aluno}});
    }
    void TearDown() override { db::pontosdefalha::define({}); }

    finance::TFrmRecebimento* recebimentoPesquisado()
    {
        {
            RespostasSemModais semMensagem;
            EXPECT_TRUE(principal->abreTelaPorCodigo(18));
        }
        auto* tela = qobject_cast<finance::TFrmRecebimento*>(this->tela("TFrmRecebimento"));
        if (!tela)
            return nullptr;
        tela->recibo().defineSaida([](const reports::PreparedReport&) {});
        preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
        RespostasSemModais semMensagem;
        tela->pesquisar();
        return tela;
    }

    // Gravar, answering Sim to the confirmation; the boxes shown after it.
    static QStringList grava(finance::TFrmRecebimento* tela)
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        tela->gravar();
        QTest::qWait(5);
        QStringList textos = respostas.textos();
        textos.removeIf([](const QString& t) { return t.startsWith(u"Confirma"_s); });
        return textos;
    }

    static QString situacao()
    {
        testDb().ping();
        return escalar("SELECT CONCAT(status, ' ', (SELECT COUNT(*) FROM caixa)) FROM contas_receber")
            .toString();
    }
};

TEST_F(ReinicioDb, AConnectionKilledMidPaymentShowsTheMessageAndTheSameScreenThenSucceeds)
{
    finance::TFrmRecebimento* tela = recebimentoPesquisado();
    ASSERT_NE(tela, nullptr);
    const QString id = db::Query::scalar(dados->Conexao, u"SELECT CONNECTION_ID()"_s).toString();
    bool matou = false;
    // Between the installment's update and its cash-book line.
    db::pontosdefalha::define([&](db::Database& conexao, const QString& sql) {
        if (&conexao == &dados->Conexao && !matou && sql.contains(u"INSERT INTO caixa"_s)) {
            matou = true;
            db::Query::execute(testDb(), u"KILL CONNECTION "_s + id);
        }
    });
    EXPECT_EQ(grava(tela), QStringList{ui::Falha::mensagemConexao()});
    ASSERT_TRUE(matou);
    db::pontosdefalha::define({});
    EXPECT_EQ(situacao(), u"A 0"_s) << "neither the payment nor its cash line";

    // The screen let go of what it had found; searching again and saving goes through.
    {
        RespostasSemModais semMensagem;
        tela->pesquisar();
    }
    EXPECT_EQ(grava(tela), QStringList{});
    EXPECT_EQ(situacao(), u"L 1"_s);
}

TEST_F(ReinicioDb, AServerRestartWhileTheProgramIsOpenNeedsNoProgramRestart)
{
    finance::TFrmRecebimento* tela = recebimentoPesquisado();
    ASSERT_NE(tela, nullptr);
    for (const char* acao : {"stop", "start"}) {
        QProcess servidor;
        servidor.start(u"bash"_s, {P(TERVANO_SOURCE_DIR "/scripts/db-server.sh"), P(acao)});
        ASSERT_TRUE(servidor.waitForFinished(120000));
        ASSERT_EQ(servidor.exitCode(), 0) << acao << servidor.readAllStandardError().toStdString();
    }
    // The first action after the restart either gets through on the reconnected connection
    // or says the connection was lost, all or nothing; a search and a save then go through.
    const QStringList primeira = grava(tela);
    EXPECT_TRUE(primeira.isEmpty() || primeira == QStringList{ui::Falha::mensagemConexao()})
        << primeira.join(u'|').toStdString();
    const QString depois = situacao();
    EXPECT_TRUE(depois == u"A 0" || depois == u"L 1") << depois.toStdString();
    if (depois == u"A 0") {
        {
            RespostasSemModais semMensagem;
            tela->pesquisar();
        }
        EXPECT_EQ(grava(tela), QStringList{});
    }
    EXPECT_EQ(situacao(), u"L 1"_s);

    // Other screens open and read as before.
    ui::Tela* caixa = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(filho<QTableView>(caixa, "DbgDados")->model()->rowCount(), 1);
}

} // namespace
} // namespace tervano::test
