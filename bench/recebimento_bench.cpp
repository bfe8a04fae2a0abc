// Times the desk's payment on 100,000 students with 24 installments each (2,400,000 rows):
// the search by bar code against a full scan of the same table, and a whole payment (search,
// settlement with its cash entry, receipt laid out and written as PDF). Needs the database
// server of the tests (TERVANO_DB_*); creates its own database and drops it. Prints the
// figures and the plan of the search; asserts nothing.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "finance/recebimentostore.h"
#include "finance/recibo.h"
#include "reports/engine/reportoutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tervano;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

double mediana(int vezes, const std::function<void(int)>& passo)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        passo(i);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos.at(tempos.size() / 2);
}

// The code of the n-th installment: 13 digits, unique here so every search finds one row.
QString codigo(qint64 n)
{
    return QStringLiteral("%1").arg(7000000000000LL + n, 13, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!bench::BaseDeBench::servidorDefinido()) {
        std::fprintf(stderr, "TERVANO_DB_USER is not set: no database server to time against\n");
        return 1;
    }
    qputenv("TERVANO_REPORTS", QByteArray(TERVANO_SOURCE_DIR "/reports/modelos"));
    bench::BaseDeBench base(S("tervano_bench_recebimento_"));
    db::Database& db = base.db();
    QElapsedTimer carga;
    carga.start();
    db::Query::execute(db, S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                             "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO ', s.seq), 'SIM' "
                             "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c"));
    db::Query::execute(db, S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
                             "valor, status, codigo_barras) "
                             "SELECT 1, a.id_aluno, 1, '2026-01-01', DATE_ADD('2026-01-10', INTERVAL m.seq MONTH), 150.00, "
                             "IF(m.seq < 10, 'L', 'A'), LPAD(7000000000000 + a.id_aluno * 24 + m.seq, 13, '0') "
                             "FROM aluno a JOIN seq_0_to_23 m"));
    const int linhas = db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber")).toInt();
    std::printf("%d installments of 100000 students inserted in %.0f ms\n", linhas, double(carga.elapsed()));

    Session sessao;
    sessao.AUXIdUsuarioLogado = S("1");
    sessao.AUXIdSedeAtiva = S("1");
    sessao.AUXNomeSedeAtiva = S("SEDE PRINCIPAL");
    TFuncoes funcoes(db);
    finance::RecebimentoStore store(db, funcoes, sessao);

    // Open installments spread over the table: student k, month 10 + k % 14.
    auto aberta = [](int i) { return codigo(qint64(1 + (i * 7919) % 100000) * 24 + 10 + i % 14); };
    const double busca = mediana(51, [&](int i) { (void)store.procuraAberta(aberta(i)); });
    const double varredura = mediana(5, [&](int i) {
        (void)db::Query::scalar(db, S("SELECT id_contas_receber FROM contas_receber IGNORE INDEX (idx_contas_receber_codigo_barras) "
                                      "WHERE codigo_barras = :c AND id_sede = 1 AND status = 'A'"),
                                {{S(":c"), aberta(i)}});
    });
    db::Query plano = db::Query::run(db, S("EXPLAIN SELECT cr.id_contas_receber FROM contas_receber cr JOIN aluno al "
                                           "ON al.id_aluno = cr.id_aluno WHERE cr.codigo_barras = :c AND cr.id_sede = 1 "
                                           "AND cr.status = 'A'"),
                                     {{S(":c"), aberta(0)}});
    QStringList chaves;
    while (plano.next())
        chaves << plano.value(S("table")).toString() + S(": ") + plano.value(S("key")).toString();

    QTemporaryDir pasta;
    const double pagamento = mediana(21, [&](int i) {
        const auto parcela = store.procuraAberta(aberta(1000 + i));
        const finance::Atraso a =
            store.recebe(parcela->id, QDate(2027, 1, 20), Money::fromCents(200), Money::fromCents(10), Money());
        const finance::DadosRecibo d{parcela->nomeAluno, parcela->vencimento, QDate::currentDate(), parcela->valor,
                                     a.juros, a.multa, Money(), a.total};
        reports::ReportOutput::writePdf(finance::Recibo::prepara(S("recibo80"), d, sessao),
                                        pasta.filePath(S("recibo.pdf")));
    });

    std::printf("payment at the desk, %d installments:\n", linhas);
    std::printf("  search by bar code:          %7.2f ms (target < 5 ms)\n", busca);
    std::printf("  the same without the index:  %7.2f ms (%.0fx slower)\n", varredura, varredura / busca);
    std::printf("  plan of the search:          %s\n", qPrintable(chaves.join(S(", "))));
    std::printf("  whole payment with receipt:  %7.2f ms (target < 100 ms)\n", pagamento);
    return 0;
}
