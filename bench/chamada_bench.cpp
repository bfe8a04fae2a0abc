// Times the attendance work on a location of 100,000 students in 500 classes of 200, with
// 300,000 earlier roll-call rows: a class of 60 students listed and its roll call saved
// (replacing the day's earlier one), and the blank sheet of a class of 200 over two months
// built and written as PDF; the dashboard's absent students with the plan of their list. With
// --smoke, on 1,000 students in 5 classes. The roll call must list the class's 60 and hold
// them alone after a save, the sheet its 200 students and 15 days, and the absent students'
// count must be the length of their list. Needs the database server of the tests
// (TERVANO_DB_*); creates its own database and drops it.
#include "attendance/store/ausentesstore.h"
#include "attendance/store/chamadadatastore.h"
#include "attendance/store/chamadastore.h"
#include "bench/basebench.h"
#include "core/session.h"
#include "db/query.h"
#include "reports/engine/dataset.h"
#include "reports/ui/relatoriopadrao.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace tervano;
using bench::S;

namespace {

constexpr int kPorTurma = 200;

// `alunos` students (a multiple of 200). Classes "TURMA 001" on, one per 200 students, meet
// Monday to Saturday; the n-th student is enrolled in class (n - 1) / 200 + 1 on every day.
// "TURMA DE SESSENTA" meets Monday, Wednesday and Friday with the first 60 students. Three
// earlier roll-call rows a student, over 300 days of 2026.
void preenche(db::Database& db, int alunos)
{
    db::Query::execute(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')"));
    db::Query::execute(
        db,
        S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
          "seg, ter, qua, qui, sex, sab) SELECT m.id_modalidade, 1, CONCAT('TURMA ', LPAD(seq, 3, '0')), "
          "'NOITE', '19:00', '20:00', 'S', 'S', 'S', 'S', 'S', 'S' FROM seq_1_to_500 "
          "JOIN modalidade m ON m.nome_modalidade = 'JUDO' WHERE seq <= :turmas"),
        {{S(":turmas"), alunos / kPorTurma}});
    db::Query::execute(
        db, S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
              "seg, qua, sex) SELECT id_modalidade, 1, 'TURMA DE SESSENTA', 'NOITE', '19:00', '20:00', "
              "'S', 'S', 'S' FROM modalidade WHERE nome_modalidade = 'JUDO'"));
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
          "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO NUMERO ', LPAD(s.seq, 6, '0')), 'SIM', "
          "'2010-01-01' FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
          "WHERE s.seq <= :n"),
        {{S(":n"), alunos}});
    // The student's number is the end of the name.
    const QString numero = S("CAST(SUBSTRING(a.nome_aluno, 14) AS UNSIGNED)");
    db::Query::execute(
        db,
        S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg, ter, qua, qui, sex, sab) "
          "SELECT a.id_aluno, t.id_modalidade, t.id_turma, 'S', 'S', 'S', 'S', 'S', 'S' FROM aluno a "
          "JOIN turma t ON t.nome_turma = CONCAT('TURMA ', LPAD((%1 - 1) DIV 200 + 1, 3, '0'))")
            .arg(numero));
    db::Query::execute(db,
                       S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg, qua, sex) "
                         "SELECT a.id_aluno, t.id_modalidade, t.id_turma, 'S', 'S', 'S' FROM aluno a "
                         "JOIN turma t ON t.nome_turma = 'TURMA DE SESSENTA' WHERE %1 <= 60")
                           .arg(numero));
    const qint64 primeira =
        db::Query::scalar(db, S("SELECT MIN(id_aluno_modalidade) FROM aluno_modalidade")).toLongLong();
    // A drawn row repeating a student's class and day is dropped: the base keeps one presence.
    db::Query::execute(
        db,
        S("INSERT IGNORE INTO chamada (data_chamada, id_aluno, id_turma) "
          "SELECT MAKEDATE(2026, 1) + INTERVAL (s.seq % 300) DAY, alm.id_aluno, alm.id_turma "
          "FROM seq_1_to_300000 s JOIN aluno_modalidade alm "
          "ON alm.id_aluno_modalidade = :primeira + (s.seq * 7919) % :alunos WHERE s.seq <= :linhas"),
        {{S(":primeira"), primeira}, {S(":alunos"), alunos}, {S(":linhas"), 3 * alunos}});
    db::Query::execute(db, S("ANALYZE TABLE aluno, turma, aluno_modalidade, chamada"));
}

QString turma(db::Database& db, const QString& nome)
{
    return db::Query::scalar(db, S("SELECT id_turma FROM turma WHERE nome_turma = :n"), {{S(":n"), nome}})
        .toString();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        qputenv("TERVANO_REPORTS", TERVANO_SOURCE_REPORTS_DIR);
        const int alunos = args.tamanho(100000, 1000);
        bench::BaseDeBench base(S("chamada"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        preenche(db, alunos);
        std::printf("%d students, %d classes, %d roll-call rows (filled in %.0f s)\n", alunos,
                    alunos / kPorTurma + 1, db::Query::scalar(db, S("SELECT COUNT(*) FROM chamada")).toInt(),
                    bench::ms(t) / 1000);

        const Session sessao = bench::sessaoDaSedePrincipal();
        attendance::ChamadaStore chamada(db, sessao);
        const QString sessenta = turma(db, S("TURMA DE SESSENTA"));
        // A class halfway through the keys, as "TURMA 250" is of 500.
        const QString nomeDuzentos = S("TURMA %1").arg(alunos / kPorTurma / 2, 3, 10, QChar(u'0'));
        const QString duzentos = turma(db, nomeDuzentos);

        // The roll call of the class of 60 on Mondays of 2026, each saved twice (the second
        // replaces the first), as a desk saving after a correction.
        bench::Tempos lista, grava;
        QDate dia(2026, 1, 5);
        const int segundas = args.tamanho(20, 3);
        for (int i = 0; i < segundas; ++i, dia = dia.addDays(7)) {
            t.restart();
            const QList<attendance::AlunoChamada> alunosDaTurma = chamada.alunos(sessenta, dia);
            lista.adiciona(bench::ms(t));
            QList<qint64> presentes;
            for (const attendance::AlunoChamada& a : alunosDaTurma)
                presentes << a.idAluno;
            chamada.grava(sessenta, dia, presentes.mid(0, 50));
            t.restart();
            chamada.grava(sessenta, dia, presentes);
            grava.adiciona(bench::ms(t));
            conferencia.iguais(60, alunosDaTurma.size(),
                               S("students listed for the roll call of %1").arg(dia.toString(Qt::ISODate)));
            conferencia.iguais(
                presentes.size(),
                db::Query::scalar(db,
                                  S("SELECT COUNT(*) FROM chamada WHERE id_turma = :t AND data_chamada = :d"),
                                  {{S(":t"), sessenta}, {S(":d"), dia}})
                    .toInt(),
                S("roll-call rows after the second save of %1").arg(dia.toString(Qt::ISODate)));
        }
        std::printf("roll call of 60 students: list %.1f ms, save %.1f ms (median of %d; target < 100 ms)\n",
                    lista.mediana(), grava.mediana(), segundas);

        // The blank sheet of a class of 200 over March and April 2026 (15 class days), built,
        // read, laid out and written as PDF.
        QTemporaryDir pasta;
        const QDir saida(args.saida().isEmpty() ? pasta.path() : args.saida());
        attendance::ChamadaDataStore folhas(db, sessao);
        bench::Tempos monta, total;
        const int folhasFeitas = args.tamanho(5, 1);
        for (int i = 0; i < folhasFeitas; ++i) {
            QWidget pai;
            t.restart();
            const attendance::FolhaEmBranco f =
                folhas.folhaEmBranco(duzentos, QDate(2026, 3, 1), QDate(2026, 4, 30));
            reports::Dataset linhas = reports::Dataset::fromConsulta(db, f.linhas);
            monta.adiciona(bench::ms(t));
            QVariantMap variaveis{{S("data_inicial"), S("01/03/2026")},
                                  {S("data_final"), S("30/04/2026")},
                                  {S("turma"), nomeDuzentos},
                                  {S("sede"), sessao.AUXNomeSedeAtiva}};
            for (int n = 1; n <= 15; ++n)
                variaveis.insert(S("data%1").arg(n), f.dias.value(n - 1));
            const int quantos = linhas.rowCount();
            reports::ReportPreview* preview = reports::RelatorioPadrao::mostra(
                &pai, db, sessao, reports::Relatorio::ChamadaBranco, std::move(linhas), variaveis);
            if (!conferencia.confere(preview != nullptr, S("the blank sheet opened no preview")))
                break;
            reports::ReportOutput::writePdf(preview->report(), saida.filePath(S("chamadabranco.pdf")));
            total.adiciona(bench::ms(t));
            if (i == 0) {
                std::printf("blank sheet: %d students, %d day columns, %d pages\n", quantos,
                            int(f.dias.size()), preview->pageCount());
                conferencia.iguais(kPorTurma, quantos, S("students on the blank sheet"));
                conferencia.iguais(15, f.dias.size(), S("class days on the blank sheet"));
            }
            preview->close();
            QCoreApplication::processEvents();
        }
        std::printf("blank sheet of 200 students over two months: built and read %.1f ms, with PDF %.1f ms "
                    "(median of %d; target < 1000 ms)\n",
                    monta.mediana(), total.mediana(), folhasFeitas);

        // The dashboard's absent students over the last 14 days of the roll calls.
        attendance::AusentesStore ausentes(db, sessao);
        int quantos = 0;
        const int contagens = args.tamanho(5, 1);
        const double conta = bench::cronometra(contagens, [&](int) {
                                 quantos = ausentes.quantidade(14, QDate(2026, 10, 27));
                             }).mediana();
        std::printf("absent students (14 days): %d counted in %.1f ms (median of %d; target < 200 ms)\n",
                    quantos, conta, contagens);
        const db::Consulta c = ausentes.lista(14, QDate(2026, 10, 27));
        conferencia.iguais(quantos, reports::Dataset::fromConsulta(db, c).rowCount(),
                           S("absent students listed against those counted"));
        for (const QString& l : bench::plano(db, c))
            std::printf("  plan: %s\n", qPrintable(l));
        return conferencia.codigo();
    });
}
