// Times the attendance work on a location of 100,000 students in 500 classes of 200, with
// 300,000 earlier roll-call rows: a class of 60 students listed and its roll call saved
// (replacing the day's earlier one), and the blank sheet of a class of 200 over two months
// built and written as PDF. Needs the database server of the tests (TERVANO_DB_*); creates
// its own database and drops it. Prints the figures; asserts nothing.
#include "attendance/ausentesstore.h"
#include "attendance/chamadadatastore.h"
#include "attendance/chamadastore.h"
#include "bench/basebench.h"
#include "core/session.h"
#include "db/query.h"
#include "reports/engine/dataset.h"
#include "reports/engine/relatoriopadrao.h"
#include "reports/engine/reportoutput.h"
#include "reports/engine/reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tervano;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Classes "TURMA 001" to "TURMA 500" meet Monday to Saturday; the n-th student is enrolled
// in class (n - 1) / 200 + 1 on every day. "TURMA DE SESSENTA" meets Monday, Wednesday and
// Friday with the first 60 students.
void preenche(db::Database& db)
{
    db::Query::execute(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')"));
    db::Query::execute(db, S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
                             "seg, ter, qua, qui, sex, sab) SELECT m.id_modalidade, 1, CONCAT('TURMA ', LPAD(seq, 3, '0')), "
                             "'NOITE', '19:00', '20:00', 'S', 'S', 'S', 'S', 'S', 'S' FROM seq_1_to_500 "
                             "JOIN modalidade m ON m.nome_modalidade = 'JUDO'"));
    db::Query::execute(db, S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
                             "seg, qua, sex) SELECT id_modalidade, 1, 'TURMA DE SESSENTA', 'NOITE', '19:00', '20:00', "
                             "'S', 'S', 'S' FROM modalidade WHERE nome_modalidade = 'JUDO'"));
    db::Query::execute(db, S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                             "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO NUMERO ', LPAD(s.seq, 6, '0')), 'SIM', "
                             "'2010-01-01' FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c"));
    // The student's number is the end of the name.
    const QString numero = S("CAST(SUBSTRING(a.nome_aluno, 14) AS UNSIGNED)");
    db::Query::execute(db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg, ter, qua, qui, sex, sab) "
                             "SELECT a.id_aluno, t.id_modalidade, t.id_turma, 'S', 'S', 'S', 'S', 'S', 'S' FROM aluno a "
                             "JOIN turma t ON t.nome_turma = CONCAT('TURMA ', LPAD((%1 - 1) DIV 200 + 1, 3, '0'))")
                               .arg(numero));
    db::Query::execute(db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg, qua, sex) "
                             "SELECT a.id_aluno, t.id_modalidade, t.id_turma, 'S', 'S', 'S' FROM aluno a "
                             "JOIN turma t ON t.nome_turma = 'TURMA DE SESSENTA' WHERE %1 <= 60")
                               .arg(numero));
    const qint64 primeira = db::Query::scalar(db, S("SELECT MIN(id_aluno_modalidade) FROM aluno_modalidade")).toLongLong();
    db::Query::execute(db, S("INSERT INTO chamada (data_chamada, id_aluno, id_turma) "
                             "SELECT MAKEDATE(2026, 1) + INTERVAL (s.seq % 300) DAY, alm.id_aluno, alm.id_turma "
                             "FROM seq_1_to_300000 s JOIN aluno_modalidade alm "
                             "ON alm.id_aluno_modalidade = :primeira + (s.seq * 7919) % 100000"),
                       {{S(":primeira"), primeira}});
    db::Query::execute(db, S("ANALYZE TABLE aluno, turma, aluno_modalidade, chamada"));
}

QString turma(db::Database& db, const char* nome)
{
    return db::Query::scalar(db, S("SELECT id_turma FROM turma WHERE nome_turma = :n"), {{S(":n"), S(nome)}}).toString();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::BaseDeBench::servidorDefinido()) {
        std::fprintf(stderr, "TERVANO_DB_USER is not set: no database server to time against\n");
        return 1;
    }
    qputenv("TERVANO_REPORTS", TERVANO_SOURCE_REPORTS_DIR);
    bench::BaseDeBench base(S("tervano_bench_chamada_"));
    db::Database& db = base.db();
    QElapsedTimer t;
    t.start();
    preenche(db);
    std::printf("100,000 students, 501 classes, %d roll-call rows (filled in %.0f s)\n",
                db::Query::scalar(db, S("SELECT COUNT(*) FROM chamada")).toInt(), ms(t) / 1000);

    Session sessao;
    sessao.AUXIdUsuarioLogado = S("1");
    sessao.AUXIdSedeAtiva = S("1");
    sessao.AUXNomeSedeAtiva = S("SEDE PRINCIPAL");
    attendance::ChamadaStore chamada(db, sessao);
    const QString sessenta = turma(db, "TURMA DE SESSENTA");
    const QString duzentos = turma(db, "TURMA 250");

    // The roll call of the class of 60 on Mondays of 2026, each saved twice (the second
    // replaces the first), as a desk saving after a correction.
    std::vector<double> lista, grava;
    QDate dia(2026, 1, 5);
    for (int i = 0; i < 20; ++i, dia = dia.addDays(7)) {
        t.restart();
        const QList<attendance::AlunoChamada> alunos = chamada.alunos(sessenta, dia);
        lista.push_back(ms(t));
        QList<qint64> presentes;
        for (const attendance::AlunoChamada& a : alunos)
            presentes << a.idAluno;
        chamada.grava(sessenta, dia, presentes.mid(0, 50));
        t.restart();
        chamada.grava(sessenta, dia, presentes);
        grava.push_back(ms(t));
        if (alunos.size() != 60)
            std::printf("unexpected: %d students listed\n", int(alunos.size()));
    }
    std::printf("roll call of 60 students: list %.1f ms, save %.1f ms (median of 20; target < 100 ms)\n",
                mediana(lista), mediana(grava));

    // The blank sheet of a class of 200 over March and April 2026 (15 class days), built,
    // read, laid out and written as PDF.
    QTemporaryDir pasta;
    const QDir saida(argc > 1 ? QString::fromLocal8Bit(argv[1]) : pasta.path());
    attendance::ChamadaDataStore folhas(db, sessao);
    std::vector<double> monta, total;
    for (int i = 0; i < 5; ++i) {
        QWidget pai;
        t.restart();
        const attendance::FolhaEmBranco f = folhas.folhaEmBranco(duzentos, QDate(2026, 3, 1), QDate(2026, 4, 30));
        reports::Dataset linhas = reports::Dataset::fromConsulta(db, f.linhas);
        monta.push_back(ms(t));
        QVariantMap variaveis{{S("data_inicial"), S("01/03/2026")}, {S("data_final"), S("30/04/2026")},
                              {S("turma"), S("TURMA 250")}, {S("sede"), sessao.AUXNomeSedeAtiva}};
        for (int n = 1; n <= 15; ++n)
            variaveis.insert(S("data%1").arg(n), f.dias.value(n - 1));
        const int quantos = linhas.rowCount();
        reports::ReportPreview* preview = reports::RelatorioPadrao::mostra(&pai, db, sessao, S("chamadabranco"),
                                                                           std::move(linhas), variaveis);
        if (!preview) {
            std::printf("no preview\n");
            return 1;
        }
        reports::ReportOutput::writePdf(preview->report(), saida.filePath(S("chamadabranco.pdf")));
        total.push_back(ms(t));
        if (i == 0)
            std::printf("blank sheet: %d students, %d day columns, %d pages\n", quantos, int(f.dias.size()),
                        preview->pageCount());
        preview->close();
        QCoreApplication::processEvents();
    }
    std::printf("blank sheet of 200 students over two months: built and read %.1f ms, with PDF %.1f ms "
                "(median of 5; target < 1000 ms)\n",
                mediana(monta), mediana(total));

    // The dashboard's absent students over the last 14 days of the roll calls.
    attendance::AusentesStore ausentes(db, sessao);
    std::vector<double> conta;
    int quantos = 0;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        quantos = ausentes.quantidade(14, QDate(2026, 10, 27));
        conta.push_back(ms(t));
    }
    std::printf("absent students (14 days): %d counted in %.1f ms (median of 5; target < 200 ms)\n", quantos,
                mediana(conta));
    const db::Consulta c = ausentes.lista(14, QDate(2026, 10, 27));
    db::Query plano(db, S("EXPLAIN ") + c.ordenada());
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        plano.bind(S(":") + it.key(), it.value());
    plano.exec();
    while (plano.next())
        std::printf("  plan: %s %s key=%s rows=%s %s\n", qPrintable(plano.value(S("select_type")).toString()),
                    qPrintable(plano.value(S("table")).toString()), qPrintable(plano.value(S("key")).toString()),
                    qPrintable(plano.value(S("rows")).toString()), qPrintable(plano.value(S("Extra")).toString()));
    return 0;
}
