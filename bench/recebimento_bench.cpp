// Times the desk's payment on 100,000 students with 24 installments each (2,400,000 rows):
// the search by bar code against a full scan of the same table, and a whole payment (search,
// settlement with its cash entry, receipt laid out and written as PDF); with --smoke, on 200
// students. The search with and without the index must find the same installment, and every
// payment must leave its settled row and its cash entry. Needs the database server of the
// tests (TERVANO_DB_*); creates its own database and drops it. Prints the figures and the plan
// of the search.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "finance/store/recebimentostore.h"
#include "finance/ui/recibo.h"
#include "reports/ui/reportoutput.h"

#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using bench::S;

namespace {

// The code of the n-th installment: 13 digits, unique here so every search finds one row.
QString codigo(qint64 n)
{
    // The number is padded with zeros to 13 digits, so n = 158 * 24 + 13 = 3805 gives
    // "7000000003805", the same text the LPAD of the fill gives that installment.
    return u"%1"_s.arg(7000000000000LL + n, 13, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before the application below is built, and any value already set
    // is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        // Set inside the run, so the receipt prepared below from "recibo80" is laid out from the
        // source tree's templates.
        qputenv("TERVANO_REPORTS", QByteArray(TERVANO_SOURCE_DIR "/reports/modelos"));
        // The first size is for a full run, the second for --smoke.
        const int alunos = args.tamanho(100000, 200);
        bench::BaseDeBench base(S("recebimento"), args);
        db::Database& db = base.db();
        QElapsedTimer carga;
        carga.start();
        db::Query::execute(
            db,
            S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
              "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO ', s.seq), 'SIM' "
              "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
              "WHERE s.seq <= :n"),
            {{S(":n"), alunos}});
        // Each student gets months 0 to 23 due from 10 January 2026; months 0 to 9 go in as
        // settled ('L') and 10 to 23 as open ('A'). The code student * 24 + month stays unique
        // because month never reaches 24.
        db::Query::execute(
            db,
            S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
              "valor, status, codigo_barras) "
              "SELECT 1, a.id_aluno, 1, '2026-01-01', DATE_ADD('2026-01-10', INTERVAL m.seq MONTH), 150.00, "
              "IF(m.seq < 10, 'L', 'A'), LPAD(7000000000000 + a.id_aluno * 24 + m.seq, 13, '0') "
              "FROM aluno a JOIN seq_0_to_23 m"));
        // Expected to be 24 rows per student, for example 4,800 for 200 students.
        const int linhas = db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber")).toInt();
        std::printf("%d installments of %d students inserted in %.0f ms\n", linhas, alunos,
                    double(carga.elapsed()));

        const Session sessao = bench::sessaoDaSedePrincipal();
        TFuncoes funcoes(db);
        finance::RecebimentoStore store(db, funcoes, sessao);
        bench::Conferencia conferencia;

        // Open installments spread over the table: student k, month 10 + k % 14.
        auto aberta = [&](int i) {
            // Takes the student ids to run from 1 to alunos, as in a fresh database. The month 10
            // + i % 14 always falls in 10 to 23, so the code is an open one. With 200 students and
            // i = 3: 23757 % 200 = 157, so student 158, month 13, code 7000000003805.
            return codigo(qint64(1 + (qint64(i) * 7919) % alunos) * 24 + 10 + i % 14);
        };
        // The same lookup with the index forbidden, so it scans the table. It returns the id as
        // text for comparison with the store's result.
        const auto semIndice = [&](const QString& c) {
            return db::Query::scalar(db,
                                     S("SELECT id_contas_receber FROM contas_receber IGNORE INDEX "
                                       "(idx_contas_receber_codigo_barras) "
                                       "WHERE codigo_barras = :c AND id_sede = 1 AND status = 'A'"),
                                     {{S(":c"), c}})
                .toString();
        };
        // Each run looks up a different installment, so one cached row cannot serve them all; the
        // median of 51 is kept.
        const double busca =
            bench::cronometra(51, [&](int i) { (void)store.procuraAberta(aberta(i)); }).mediana();
        // Only five scans, since each one reads the whole table.
        const double varredura = bench::cronometra(5, [&](int i) { (void)semIndice(aberta(i)); }).mediana();
        for (int i = 0; i < 5; ++i) {
            const auto achada = store.procuraAberta(aberta(i));
            // confere returns whether its check held, so the row is only compared when the
            // optional holds a value.
            if (conferencia.confere(achada.has_value(), S("open installment %1 not found").arg(aberta(i))))
                conferencia.confere(achada->id == semIndice(aberta(i)) && achada->codigoBarras == aberta(i),
                                    S("the search and the scan found different rows for %1").arg(aberta(i)));
        }
        const QStringList plano =
            bench::plano(db,
                         S("SELECT cr.id_contas_receber FROM contas_receber cr JOIN aluno al "
                           "ON al.id_aluno = cr.id_aluno WHERE cr.codigo_barras = :c AND cr.id_sede = 1 "
                           "AND cr.status = 'A'"),
                         {{S("c"), aberta(0)}});

        // The temporary directory is removed when it goes out of scope; every receipt overwrites
        // the same file.
        QTemporaryDir pasta;
        const int pagamentos = 21;
        const double pagamento =
            bench::cronometra(pagamentos, [&](int i) {
                // The search is part of the timed payment. Indexes from 1000 keep these
                // installments apart from one another.
                const auto parcela = store.procuraAberta(aberta(1000 + i));
                const finance::Atraso a = store.recebe(parcela->id, QDate(2027, 1, 20), Money::fromCents(200),
                                                       Money::fromCents(10), Money());
                // The receipt takes the charges the settlement worked out, with today as its issue
                // date.
                const finance::DadosRecibo d{parcela->nomeAluno,
                                             parcela->vencimento,
                                             QDate::currentDate(),
                                             parcela->valor,
                                             a.juros,
                                             a.multa,
                                             Money(),
                                             a.total};
                reports::ReportOutput::writePdf(finance::Recibo::prepara(S("recibo80"), d, sessao),
                                                pasta.filePath(S("recibo.pdf")));
            }).mediana();
        // The fill never sets data_recebimento, so only the rows settled by the timed payments can
        // match.
        conferencia.iguais(
            pagamentos,
            db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber WHERE data_recebimento = "
                                    "'2027-01-20' AND status = 'L'"))
                .toInt(),
            S("installments settled"));
        // Counts the whole caixa table, so it holds only while nothing but these payments wrote to
        // it.
        conferencia.iguais(pagamentos, db::Query::scalar(db, S("SELECT COUNT(*) FROM caixa")).toInt(),
                           S("cash entries of the payments"));

        std::printf("payment at the desk, %d installments:\n", linhas);
        std::printf("  search by bar code:          %7.2f ms (target < 5 ms)\n", busca);
        std::printf("  the same without the index:  %7.2f ms (%.0fx slower)\n", varredura, varredura / busca);
        for (const QString& l : plano)
            std::printf("  plan of the search:          %s\n", qPrintable(l));
        std::printf("  whole payment with receipt:  %7.2f ms (target < 100 ms)\n", pagamento);
        // The exit status comes from the checks above.
        return conferencia.codigo();
    });
}
