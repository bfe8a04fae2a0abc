// Times the ranking of a 100,000-student location (one judo enrolment each, a boxing one for
// one in ten; 500,000 awards of five kinds spread over 2026) with no filter but the year:
// the statement read into the report's rows, then the layout up to the preview's first page;
// with the statement's plan. Needs the database server of the tests (TERVANO_DB_*); creates
// its own database and drops it. Prints the figures; asserts nothing.
#include "bench/basebench.h"
#include "core/session.h"
#include "db/query.h"
#include "events/rankingstore.h"
#include "reports/engine/relatoriopadrao.h"
#include "reports/engine/reportpreview.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>

using namespace tervano;

namespace {

constexpr int kAlunos = 100000;

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void preenche(db::Database& db)
{
    db::Query::execute(
        db, S("INSERT INTO modalidade (id_modalidade, nome_modalidade) VALUES (1, 'JUDO'), (2, 'BOXE')"));
    db::Query::execute(
        db,
        S("INSERT INTO categoria (id_categoria, id_modalidade, nome_categoria, idade_inicial, idade_final) "
          "VALUES (1, 1, 'SUB-13', 10, 12), (2, 1, 'ADULTO', 18, 40), (3, 2, 'ADULTO', 18, 40)"));
    db::Query::execute(db,
                       S("INSERT INTO pontuacao (id_pontuacao, id_modalidade, nome_pontuacao, valor) VALUES "
                         "(1, 1, 'OURO', 10.00), (2, 1, 'PRATA', 7.50), (3, 1, 'BRONZE', 5.00), "
                         "(4, 1, 'PARTICIPACAO', 1.25), (5, 2, 'CINTURAO', 20.00)"));
    db::Query::execute(
        db, S("INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, nome_aluno, sexo, ativo) "
              "SELECT s.seq, 1, c.id_cidade, c.id_estado, CONCAT('ALUNO NUMERO ', LPAD(s.seq, 6, '0'), "
              "' DA SILVA'), IF(s.seq % 2 = 0, 'F', 'M'), IF(s.seq % 50 = 0, 'NAO', 'SIM') "
              "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c"));
    db::Query::execute(db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) "
                             "SELECT seq, 1, 1 + seq % 2 FROM seq_1_to_100000"));
    db::Query::execute(db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) "
                             "SELECT seq, 2, 3 FROM seq_1_to_100000 WHERE seq % 10 = 0"));
    // Five awards a student on average; one in twenty a boxing one, for the boxers.
    db::Query::execute(
        db, S("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
              "SELECT 1 + (s.seq * 7919) % 100000, IF(s.seq % 20 = 0, 2, 1), IF(s.seq % 20 = 0, 5, 1 + s.seq "
              "% 4), "
              "MAKEDATE(2026, 1) + INTERVAL (s.seq % 365) DAY FROM seq_1_to_500000 s"));
    db::Query::execute(db, S("ANALYZE TABLE aluno, aluno_modalidade, aluno_pontuacao, pontuacao"));
}

QStringList plano(db::Database& db, const db::Consulta& c)
{
    db::Query q(db, S("EXPLAIN ") + c.ordenada());
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(S(":") + it.key(), it.value());
    q.exec();
    QStringList linhas;
    while (q.next())
        linhas << S("%1 %2 %3 key=%4 rows=%5 %6")
                      .arg(q.value(S("select_type")).toString(), q.value(S("table")).toString(),
                           q.value(S("type")).toString(), q.value(S("key")).toString(),
                           q.value(S("rows")).toString(), q.value(S("Extra")).toString());
    return linhas;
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
    bench::BaseDeBench base(S("tervano_bench_ranking_"));
    db::Database& db = base.db();
    QElapsedTimer t;
    t.start();
    preenche(db);
    std::printf("%d students, %d enrolments, %d awards (filled in %.0f s)\n", kAlunos,
                db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_modalidade")).toInt(),
                db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_pontuacao")).toInt(), ms(t) / 1000);

    Session sessao;
    sessao.AUXIdUsuarioLogado = S("1");
    sessao.AUXIdSedeAtiva = S("1");
    sessao.AUXNomeSedeAtiva = S("SEDE PRINCIPAL");
    events::RankingStore store(db, sessao);
    events::FiltroRanking filtro;
    filtro.dataInicial = QDate(2026, 1, 1);
    filtro.dataFinal = QDate(2026, 12, 31);
    filtro.idModalidade = S("1");
    events::EscolhaRanking escolha;
    escolha.modalidade = S("JUDO");
    escolha.dataInicial = S("01/01/2026");
    escolha.dataFinal = S("31/12/2026");

    for (int vez = 1; vez <= 2; ++vez) {
        QWidget pai;
        t.restart();
        reports::Dataset linhas = reports::Dataset::fromConsulta(db, store.ranking(filtro));
        const double leitura = ms(t);
        const int quantas = linhas.rowCount();
        reports::ReportPreview* preview = reports::RelatorioPadrao::mostra(
            &pai, db, sessao, S("ranking"), std::move(linhas), events::RankingStore::variaveis(escolha));
        QCoreApplication::processEvents();
        const double primeira = ms(t);
        std::printf("run %d: %d students ranked; statement read %6.0f ms; first preview page %6.0f ms "
                    "(%d pages; target < 2000)\n",
                    vez, quantas, leitura, primeira, preview ? preview->pageCount() : 0);
        if (preview)
            preview->close();
        QCoreApplication::processEvents();
    }
    for (const QString& l : plano(db, store.ranking(filtro)))
        std::printf("  plan: %s\n", qPrintable(l));
    std::fflush(stdout);
    return 0;
}
