// Times the report engine on the two loads the screens put on it: a 10,000-row grouped
// report written to PDF, and a 12-coupon booklet of a location with a PIX key (a QR code on
// every coupon). Prints the figures; with --smoke, on 200 rows.
#include "bench/basebench.h"
#include "core/money.h"
#include "core/pixbrcode.h"
#include "core/texto.h"
#include "reports/engine/report.h"
#include "reports/engine/reporttemplate.h"
#include "reports/ui/reportoutput.h"

#include <cstdio>
#include <ctime>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::reports;

namespace {

Dataset recebidas(int rows)
{
    Dataset data({"NOME_ALUNO", "VALOR", "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_RECEBIMENTO", "JUROS",
                  "MULTA", "DESCONTO", "VALOR_RECEBIDO"});
    const QDate start(2024, 1, 2);
    for (int i = 0; i < rows; ++i) {
        const QDate recebimento = start.addDays(i / 250); // 40 days of 250 payments
        const double valor = 100 + (i % 37) * 2.5;
        const double juros = (i % 5) * 0.35, multa = (i % 5) ? 2.0 : 0.0, desconto = (i % 11) ? 0.0 : 5.0;
        data.addRow({u"ALUNO NUMERO %1 DA SILVA"_s.arg(i), valor, recebimento.addDays(-40),
                     recebimento.addDays(-(i % 5)), recebimento, juros, multa, desconto,
                     valor + juros + multa - desconto});
    }
    return data;
}

// The coupons as the booklet's printing hands them to the template, each with the PIX code of
// its amount identified by its bar code.
Dataset carne(int parcelas)
{
    Dataset data({"DATA_VENCIMENTO", "DATA_CADASTRO", "VALOR", "CODIGO_BARRAS", "NOME_RESPONSAVEL",
                  "CPF_RESPONSAVEL", "NOME_ALUNO", "ENDERECO", "NOME_CIDADE", "NOME_ESTADO", "NOME_BAIRRO",
                  "CODIGO_ALUNO", "PIX"});
    pix::Cobranca recebedor{u"financeiro@academiacentral.com.br"_s,
                            u"ACADEMIA CENTRAL"_s,
                            u"SAO PAULO"_s,
                            Money::fromCents(15000),
                            {}};
    for (int i = 1; i <= parcelas; ++i) {
        const QString codigo = u"%1"_s.arg(i, 2, 10, QChar(u'0')) + u"1000070042"_s;
        recebedor.txid = codigo;
        data.addRow({QDate(2024, i, 10), QDate(2024, 1, 2), 150.0, codigo, "JOSE DA SILVA", "123.456.789-09",
                     "ANA MARIA DA SILVA", "RUA DAS ACACIAS, 100", "SAO PAULO", "SAO PAULO", "CENTRO",
                     "000042", pix::payload(recebedor)});
    }
    return data;
}

struct Timing
{
    double layoutMs = 0;
    double totalMs = 0;
    double cpuMs = 0;
    int pages = 0;
};

Timing timeToPdf(Report& report, const QString& pdf)
{
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    const PreparedReport prepared = report.prepare();
    Timing t;
    t.layoutMs = bench::ms(timer);
    ReportOutput::writePdf(prepared, pdf);
    t.totalMs = bench::ms(timer);
    // CPU time too: on a machine busy with builds the wall time says more about the others.
    t.cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    t.pages = static_cast<int>(prepared.pages.size());
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        QTemporaryDir temp;
        const QDir out(args.saida().isEmpty() ? temp.path() : args.saida());
        const int linhas = args.tamanho(10000, 200);

        Report grouped(ReportTemplate::fromFile(P(TERVANO_BENCH_DIR "/recebidas_modelo.json")));
        grouped.setDataset(u"frxDBDataset1"_s, recebidas(linhas));
        grouped.setVariable(u"agrupar"_s, u"DATA DE RECEBIMENTO"_s);
        const Timing g = timeToPdf(grouped, out.filePath(u"recebidas.pdf"_s));
        std::printf("relatorio agrupado, %d linhas -> PDF: %.0f ms (CPU %.0f ms, paginacao %.0f ms, %d "
                    "paginas; meta 3000 ms "
                    "para 10000)\n",
                    linhas, g.totalMs, g.cpuMs, g.layoutMs, g.pages);

        Report booklet(ReportTemplate::fromFile(P(TERVANO_REPORTS_DIR "/carne.json")));
        booklet.setDataset(u"frxDBDataset1"_s, carne(12));
        const Timing b = timeToPdf(booklet, out.filePath(u"carne.pdf"_s));
        std::printf("carne de 12 parcelas -> PDF: %.0f ms (CPU %.0f ms, paginacao %.0f ms, %d paginas; meta "
                    "300 ms)\n",
                    b.totalMs, b.cpuMs, b.layoutMs, b.pages);
        return 0;
    });
}
