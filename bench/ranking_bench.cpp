// Times the ranking of a 100,000-student location (one judo enrolment each, a boxing one for
// one in ten; 500,000 awards of five kinds spread over 2026) with no filter but the year:
// the statement read into the report's rows, then the layout up to the preview's first page;
// with the statement's plan. With --smoke, on 1,000 students and 5,000 awards. The ranking
// must hold every student with a judo award and add up to the awards' points. Needs the
// database server of the tests (TERVANO_DB_*); creates its own database and drops it.
#include "bench/basebench.h"
#include "core/money.h"
#include "core/session.h"
#include "db/query.h"
#include "events/store/rankingstore.h"
#include "reports/ui/relatoriopadrao.h"
#include "reports/ui/reportpreview.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>

using namespace tervano;
using bench::S;

namespace {

void preenche(db::Database& db, int alunos)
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
        db,
        S("INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, nome_aluno, sexo, ativo) "
          "SELECT s.seq, 1, c.id_cidade, c.id_estado, CONCAT('ALUNO NUMERO ', LPAD(s.seq, 6, '0'), "
          "' DA SILVA'), IF(s.seq % 2 = 0, 'F', 'M'), IF(s.seq % 50 = 0, 'NAO', 'SIM') "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c WHERE s.seq <= "
          ":n"),
        {{S(":n"), alunos}});
    db::Query::execute(db,
                       S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) "
                         "SELECT seq, 1, 1 + seq % 2 FROM seq_1_to_100000 WHERE seq <= :n"),
                       {{S(":n"), alunos}});
    db::Query::execute(db,
                       S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) "
                         "SELECT seq, 2, 3 FROM seq_1_to_100000 WHERE seq % 10 = 0 AND seq <= :n"),
                       {{S(":n"), alunos}});
    // Five awards a student on average; one in twenty a boxing one, for the boxers.
    db::Query::execute(
        db,
        S("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
          "SELECT 1 + (s.seq * 7919) % :n, IF(s.seq % 20 = 0, 2, 1), IF(s.seq % 20 = 0, 5, 1 + s.seq "
          "% 4), "
          "MAKEDATE(2026, 1) + INTERVAL (s.seq % 365) DAY FROM seq_1_to_500000 s WHERE s.seq <= 5 * :n2"),
        {{S(":n"), alunos}, {S(":n2"), alunos}});
    db::Query::execute(db, S("ANALYZE TABLE aluno, aluno_modalidade, aluno_pontuacao, pontuacao"));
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
        bench::BaseDeBench base(S("ranking"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        preenche(db, alunos);
        std::printf("%d students, %d enrolments, %d awards (filled in %.0f s)\n", alunos,
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_modalidade")).toInt(),
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_pontuacao")).toInt(),
                    bench::ms(t) / 1000);

        const Session sessao = bench::sessaoDaSedePrincipal();
        events::RankingStore store(db, sessao);
        events::FiltroRanking filtro;
        filtro.dataInicial = QDate(2026, 1, 1);
        filtro.dataFinal = QDate(2026, 12, 31);
        filtro.idModalidade = S("1");
        events::EscolhaRanking escolha;
        escolha.modalidade = S("JUDO");
        escolha.dataInicial = S("01/01/2026");
        escolha.dataFinal = S("31/12/2026");

        // Every student of the fill is at the location with one judo enrolment, so the ranking
        // holds each one with a judo award of the year, and its totals add up to all of them.
        const int premiados =
            db::Query::scalar(db, S("SELECT COUNT(DISTINCT id_aluno) FROM aluno_pontuacao "
                                    "WHERE id_modalidade = 1 AND YEAR(data_pontuacao) = 2026"))
                .toInt();
        const Money pontos = Money::fromVariant(
            db::Query::scalar(db, S("SELECT SUM(pon.valor) FROM aluno_pontuacao alp JOIN pontuacao pon "
                                    "ON pon.id_pontuacao = alp.id_pontuacao "
                                    "WHERE alp.id_modalidade = 1 AND YEAR(alp.data_pontuacao) = 2026")));

        for (int vez = 1; vez <= 2; ++vez) {
            QWidget pai;
            t.restart();
            reports::Dataset linhas = reports::Dataset::fromConsulta(db, store.ranking(filtro));
            const double leitura = bench::ms(t);
            const int quantas = linhas.rowCount();
            Money somados;
            for (int r = 0; r < quantas; ++r)
                somados += Money::fromVariant(linhas.value(r, S("total")));
            reports::ReportPreview* preview =
                reports::RelatorioPadrao::mostra(&pai, db, sessao, reports::Relatorio::Ranking,
                                                 std::move(linhas), events::RankingStore::variaveis(escolha));
            QCoreApplication::processEvents();
            const double primeira = bench::ms(t);
            std::printf("run %d: %d students ranked; statement read %6.0f ms; first preview page %6.0f ms "
                        "(%d pages; target < 2000)\n",
                        vez, quantas, leitura, primeira, preview ? preview->pageCount() : 0);
            conferencia.iguais(premiados, quantas, S("students ranked in run %1").arg(vez));
            conferencia.iguais(pontos.cents(), somados.cents(),
                               S("points ranked in run %1, in cents").arg(vez));
            conferencia.confere(preview != nullptr, S("run %1 opened no preview").arg(vez));
            if (preview)
                preview->close();
            QCoreApplication::processEvents();
        }
        for (const QString& l : bench::plano(db, store.ranking(filtro)))
            std::printf("  plan: %s\n", qPrintable(l));
        std::fflush(stdout);
        return conferencia.codigo();
    });
}
