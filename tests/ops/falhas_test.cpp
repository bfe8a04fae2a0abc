// Every multi-step write broken between any two of its statements: the connection the
// operation runs on is killed from another connection before its 1st, 2nd, … statement and
// before its commit, in turn, until a run gets through. After each break the database must
// hold exactly what it held before, the connection must come back with the ping, and the
// run that gets through must change the data.
#include "attendance/store/chamadastore.h"
#include "cobranca/store/lembretestore.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/pontosdefalha.h"
#include "db/query.h"
#include "events/store/eventostore.h"
#include "finance/store/arquivonovoscarnes.h"
#include "finance/store/contasreceberstore.h"
#include "finance/store/recebimentostore.h"
#include "graduations/store/promocaostore.h"
#include "registers/store/acessostore.h"
#include "registers/store/usuariostore.h"
#include "students/store/alunostore.h"
#include "students/store/atualizacaocategoriasstore.h"
#include "tests/ops/estadodobanco.h"
#include "tests/ops/mesa.h"
#include "tests/support/testdatabase.h"
#include "tools/setup/sampledata.h"

#include <gtest/gtest.h>
#include <iostream>
#include <QDateTime>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Converts UTF-8 literals, which include Portuguese text with accents, to QString.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// A single value from the test connection, as text.
QString texto(const char* sql, db::Params params = {})
{
    return db::Query::scalar(testDb(), P(sql), params).toString();
}

struct Operacao
{
    const char* nome;
    std::function<void(Mesa&)> executa;
};

// The result of sweeping one operation.
struct Varredura
{
    int pontos = 0;  // fault points tried (each one a run broken there)
    int commits = 0; // commits of the run that got through
    QString erro;    // the first failure of the sweep, empty when none
};

// Breaks `op` at its 1st, 2nd, … statement until a run completes.
Varredura varre(const Operacao& op)
{
    Varredura v;
    // One desk connection for the whole sweep, killed at each point and brought back by the ping.
    // `antes` is taken once, so every broken run is judged against the state before the sweep.
    Mesa mesa;
    const QStringList antes = somasDasTabelas(testDb());
    for (int alvo = 1; alvo < 400; ++alvo) {
        // Read every round, as the reconnect after each kill gives a new connection id.
        const QString id = db::Query::scalar(mesa.db, u"SELECT CONNECTION_ID()"_s).toString();
        int chamadas = 0;
        int commits = 0;
        bool quebrou = false;
        // Only statements on the desk's own connection count. The KILL goes through the other
        // connection, so it is never counted itself.
        db::pontosdefalha::define([&](db::Database& conexao, const QString& sql) {
            if (&conexao != &mesa.db)
                return;
            if (++chamadas == alvo) {
                quebrou = true;
                db::Query::execute(testDb(), u"KILL CONNECTION "_s + id);
            }
            // A COMMIT reached before the break means a transaction took effect. When the break
            // falls on the COMMIT itself, `quebrou` is already true and it is not counted.
            if (sql == u"COMMIT" && !quebrou)
                ++commits;
        });
        bool falhou = false;
        QString erroBanco;
        try {
            op.executa(mesa);
        } catch (const db::DbError& e) {
            falhou = true;
            erroBanco = e.message();
            // A lost connection must surface as ConnectionLost, not as some other kind of error.
            if (quebrou && e.kind() != db::DbErrorKind::ConnectionLost)
                v.erro = u"ponto %1: a queda da conexão virou outro erro: %2"_s.arg(alvo).arg(e.message());
        } catch (const Recusa& r) {
            // A refusal has nothing to do with the break, so at any point it ends the sweep.
            v.erro = u"ponto %1: recusa inesperada: %2"_s.arg(alvo).arg(r.mensagem());
        }
        // Cleared before the checks. Otherwise the ping on the desk connection would pass through
        // the hook, count as a statement and could be killed.
        db::pontosdefalha::define({});
        if (!v.erro.isEmpty())
            return v;
        if (!quebrou) {
            // Fewer statements than the target: this run got through.
            if (falhou)
                v.erro = u"a execução sem falha não terminou: "_s + erroBanco;
            else if (somasDasTabelas(testDb()) == antes)
                v.erro = u"a execução completa não mudou nada"_s;
            // The test expects exactly one, so the whole operation runs as a single transaction.
            v.commits = commits;
            return v;
        }
        ++v.pontos;
        // The kill happened but the operation finished without an error.
        if (!falhou) {
            v.erro = u"ponto %1: a conexão morta não foi notada"_s.arg(alvo);
            return v;
        }
        // Skips the state comparison and the ping, since committed data legitimately changed the
        // tables.
        if (commits > 0)
            continue; // broken after its data was in force: not a half-done write
        // Compared with the state before the sweep, so a broken run must roll back everything it
        // wrote.
        if (somasDasTabelas(testDb()) != antes) {
            v.erro = u"ponto %1: o banco ficou diferente do que era antes"_s.arg(alvo);
            return v;
        }
        // The next round runs on this connection, so it must be live again.
        if (!mesa.db.ping()) {
            v.erro = u"ponto %1: o ping não reconectou"_s.arg(alvo);
            return v;
        }
    }
    // Reached after 399 points without a run getting through.
    v.erro = u"a operação não terminou em 400 etapas"_s;
    return v;
}

class FalhasDb : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fillSampleData(testDb(), SampleDataOptions{30}); }
};

TEST_F(FalhasDb, EveryMultiStepWriteBrokenBetweenAnyTwoStatementsLeavesNothingHalfDone)
{
    // Keys the operations work on, all of location 1.
    const QString aluno = texto("SELECT MIN(id_aluno) FROM aluno WHERE id_sede = 1 AND id_combo IS NOT NULL");
    // A plan at location 1 other than the one named LIVRE.
    const QString combo =
        texto("SELECT MIN(id_combo) FROM combo WHERE id_sede = 1 AND nome_combo <> 'LIVRE'");
    // A plan different from the student's current one, so the plan change has something to change.
    const QString outroCombo =
        texto("SELECT MIN(id_combo) FROM combo WHERE id_sede = 1 AND nome_combo <> 'LIVRE' "
              "AND id_combo <> (SELECT id_combo FROM aluno WHERE id_aluno = :a)",
              {{u":a"_s, aluno}});
    // An installment with status 'A', for the receipt.
    const QString aberta =
        texto("SELECT MIN(id_contas_receber) FROM contas_receber WHERE id_sede = 1 AND status = 'A'");
    // An installment with status 'L' and a receipt date, for the reopening.
    const QString paga =
        texto("SELECT MIN(id_contas_receber) FROM contas_receber WHERE id_sede = 1 AND status = 'L' "
              "AND data_recebimento IS NOT NULL");
    const QString turma = texto("SELECT MIN(id_turma) FROM turma WHERE id_sede = 1 AND seg <> ''");
    const QString cidade = texto("SELECT MIN(id_cidade) FROM cidade");
    const QString uf = texto("SELECT id_estado FROM cidade WHERE id_cidade = :c", {{u":c"_s, cidade}});
    const QString bairro = texto("SELECT id_bairro FROM sede WHERE id_sede = 1");
    // 2027-03-01, a Monday, used as the date for the roll call and the promotions.
    const QDate segunda(2027, 3, 1);
    // An event at location 1 with four students marked paid, for the cloning operation.
    const qint64 evento = db::Query::insert(
        testDb(), u"INSERT INTO evento (id_sede, nome, data_evento) VALUES (1, 'COPA', '2027-05-09')"_s);
    db::Query::execute(
        testDb(),
        u"INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) "
        "SELECT :e, id_aluno, 50.00, 'SIM' FROM aluno WHERE id_sede = 1 ORDER BY id_aluno LIMIT 4"_s,
        {{u":e"_s, evento}});
    // A user with access rows for screens 1 to 10, for releasing all access and for deleting the
    // user.
    const qint64 usuario = db::Query::insert(
        testDb(),
        u"INSERT INTO usuario (login, nome, senha, ativo) VALUES ('RECEPCAO', 'RECEPCAO', 'x', 'SIM')"_s);
    db::Query::execute(testDb(),
                       u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, "
                       u"alterar, excluir, imprimir, pesquisar) "
                       "SELECT :u, id_tela, 1, 'S', 'N', 'N', 'N', 'S', 'S' FROM tela WHERE id_tela <= 10"_s,
                       {{u":u"_s, usuario}});
    {
        // A roll call already saved that day, so replacing it has something to delete.
        Mesa m;
        attendance::ChamadaStore(m.db, m.sessao).grava(turma, segunda, {aluno.toLongLong()});
    }
    // Two enrolments of location 1 whose graduations step to another of their modality with a
    // fee; the second is promoted already, to be undone.
#define TERVANO_MATRICULAS_DA_SEDE_1                                                                         \
    "FROM aluno_modalidade am JOIN turma t ON t.id_turma = am.id_turma AND t.id_sede = 1 "                   \
    "JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = 1 WHERE am.id_graduacao IS NOT NULL"
    const QString matricula = texto("SELECT MIN(am.id_aluno_modalidade) " TERVANO_MATRICULAS_DA_SEDE_1);
    const QString outraMatricula = texto("SELECT MAX(am.id_aluno_modalidade) " TERVANO_MATRICULAS_DA_SEDE_1);
#undef TERVANO_MATRICULAS_DA_SEDE_1
    const QString graduacao = texto(
        "SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :m", {{u":m"_s, matricula}});
    const QString outraGraduacao =
        texto("SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :m",
              {{u":m"_s, outraMatricula}});
    // Gives both graduations a first step to the lowest other graduation of their modality, with
    // no minimum months or classes and a fee of 80. ON DUPLICATE KEY overwrites a step the sample
    // data already had.
    db::Query::execute(
        testDb(),
        u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, "
        "meses_minimos, aulas_minimas, valor_taxa) SELECT g.id_graduacao, 1, "
        "(SELECT MIN(o.id_graduacao) FROM graduacao o WHERE o.id_modalidade = g.id_modalidade "
        "AND o.id_graduacao <> g.id_graduacao), 0, 0, 80.00 FROM graduacao g "
        "WHERE g.id_graduacao IN (:g, :outra) ON DUPLICATE KEY UPDATE "
        "id_graduacao_proxima = VALUES(id_graduacao_proxima), valor_taxa = VALUES(valor_taxa)"_s,
        {{u":g"_s, graduacao}, {u":outra"_s, outraGraduacao}});
    {
        Mesa m;
        // Promotes the second enrolment in advance, so undoing the promotion has something to
        // undo.
        graduations::PromocaoStore(m.db, m.funcoes, m.sessao)
            .promove({{outraMatricula, outraGraduacao}}, segunda);
    }
    // An empty key means its query found nothing, and the operations would then run on no data.
    for (const QString& k :
         {aluno, combo, outroCombo, aberta, paga, turma, cidade, bairro, matricula, outraMatricula})
        ASSERT_FALSE(k.isEmpty());
    // Folder for the file the batch of new payment books writes, removed when it goes out of
    // scope.
    QTemporaryDir pasta;
    // A family's reminder of two open installments, as the queue would hand it over.
    cobranca::Lembrete lembrete;
    lembrete.responsavel.familia = u"A%1"_s.arg(aluno);
    lembrete.responsavel.nome = u"ALUNO DA FALHA"_s;
    {
        // The two open installments of location 1 with the highest keys, newest first.
        db::Query q =
            db::Query::run(testDb(), u"SELECT id_contas_receber, id_aluno, valor FROM contas_receber "
                                     "WHERE id_sede = 1 AND status = 'A' ORDER BY id_contas_receber DESC "
                                     "LIMIT 2"_s);
        while (q.next())
            lembrete.parcelas.append({q.value(0).toLongLong(),
                                      q.value(1).toLongLong(),
                                      {},
                                      {},
                                      Money::fromVariant(q.value(2)),
                                      {}});
    }
    ASSERT_EQ(lembrete.parcelas.size(), 2);

    const QList<Operacao> operacoes{
        {"recebimento",
         [&](Mesa& m) {
             finance::RecebimentoStore(m.db, m.funcoes, m.sessao)
                 .recebe(aberta, QDate::currentDate(), Money(), Money(), Money());
         }},
        {"reabertura", [&](Mesa& m) { finance::RecebimentoStore(m.db, m.funcoes, m.sessao).reabre(paga); }},
        {"aluno novo com parcelas",
         [&](Mesa& m) {
             students::DadosAluno d;
             d.nome = u"CARLA NOVA"_s;
             d.sexo = u"F"_s;
             d.dataNascimento = QDate(2012, 4, 5);
             d.endereco = u"RUA NOVA"_s;
             d.idEstado = uf;
             d.idCidade = cidade;
             d.idBairro = bairro;
             d.nomeResponsavel = u"MARIA NOVA"_s;
             d.cpfResponsavel = u"529.982.247-25"_s;
             d.uniforme = u"NAO"_s;
             students::AlunoStore(m.db, m.funcoes, m.sessao).insere(d, {combo, 6, QDate(2027, 2, 10)});
         }},
        {"troca de combo",
         [&](Mesa& m) {
             finance::ContasReceberStore(m.db, m.funcoes, m.sessao)
                 .alteraCombo(aluno, outroCombo, QDate(2027, 2, 10), 6);
         }},
        {"novo carnê de um aluno",
         [&](Mesa& m) {
             finance::ContasReceberStore s(m.db, m.funcoes, m.sessao);
             s.geraNovoCarne(
                 {aluno, texto("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, aluno}}), u"X"_s},
                 QDate(2027, 2, 10), 6);
         }},
        {"novos carnês de vários alunos",
         [&](Mesa& m) {
             finance::ContasReceberStore s(m.db, m.funcoes, m.sessao);
             const auto alunos =
                 s.alunosParaNovoCarne(finance::ContasReceberStore::TipoNovoCarne::Todos).mid(0, 3);
             finance::ArquivoNovosCarnes arquivo(pasta.path(), QDateTime::currentDateTime(),
                                                 int(alunos.size()));
             s.geraNovosCarnes(alunos, QDate(2027, 2, 10), 3, arquivo);
         }},
        {"lembrete de cobrança",
         [&](Mesa& m) {
             cobranca::LembreteStore(m.db, m.sessao).registra(lembrete, segunda, cobranca::Canal::WhatsApp);
         }},
        {"adiamento de lembrete",
         [&](Mesa& m) {
             cobranca::LembreteStore(m.db, m.sessao).adia(lembrete, segunda, segunda.addDays(7));
         }},
        {"chamada",
         [&](Mesa& m) {
             db::Query q = db::Query::run(
                 m.db, u"SELECT id_aluno FROM aluno WHERE id_sede = 1 ORDER BY id_aluno DESC LIMIT 3"_s);
             QList<qint64> presentes;
             while (q.next())
                 presentes << q.value(0).toLongLong();
             attendance::ChamadaStore(m.db, m.sessao).grava(turma, segunda, presentes);
         }},
        {"clonagem de evento",
         [&](Mesa& m) { events::EventoStore(m.db, m.funcoes, m.sessao).clona(QString::number(evento)); }},
        {"liberar todos os acessos",
         [&](Mesa& m) { registers::AcessoStore(m.db).liberaTudo(QString::number(usuario), u"1"_s, {}); }},
        {"exclusão de usuário",
         [&](Mesa& m) {
             registers::UsuarioStore(m.db, m.funcoes, u"1"_s).exclui(QString::number(usuario), u"RECEPCAO"_s);
         }},
        {"promoção de graduação",
         [&](Mesa& m) {
             graduations::PromocaoStore(m.db, m.funcoes, m.sessao).promove({{matricula, graduacao}}, segunda);
         }},
        {"promoção desfeita",
         [&](Mesa& m) { graduations::PromocaoStore(m.db, m.funcoes, m.sessao).desfaz(outraMatricula); }},
        {"atualização de categorias",
         [&](Mesa& m) {
             students::AtualizacaoCategoriasStore(m.db).executa(
                 students::AtualizacaoCategoriasStore::kInserir, QDate(2027, 1, 2));
         }},
    };

    int pontos = 0;
    // Operations run in order on one database, each sweep taking its own `antes`. So an operation
    // starts from whatever the earlier completed runs left.
    for (const Operacao& op : operacoes) {
        const Varredura v = varre(op);
        EXPECT_TRUE(v.erro.isEmpty()) << op.nome << ": " << v.erro.toStdString();
        EXPECT_EQ(v.commits, 1) << op.nome << ": one transaction";
        // More than one fault point means the write had at least two statements, so it really had
        // steps to break between.
        EXPECT_GT(v.pontos, 1) << op.nome;
        pontos += v.pontos;
        std::cout << "[ falhas ] " << op.nome << ": " << v.pontos << " pontos de falha\n";
    }
    std::cout << "[ falhas ] " << operacoes.size() << " operações, " << pontos << " pontos de falha\n";
}

} // namespace
} // namespace tervano::test
