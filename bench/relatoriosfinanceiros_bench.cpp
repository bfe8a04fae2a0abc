// Times the four period reports of the location's money over one year of a 100,000-student
// location (1,200,000 installments due in the year, half of them paid): for each, the
// statement read into the report's rows, the layout up to the preview's first page, and the
// whole report written as PDF; with the plan of every statement. With --smoke, on 500
// students. Each report, read in slices while its first pages show, must end with every row
// its statement gives. Needs the database server of the tests (TERVANO_DB_*); creates its own
// database and drops it.
#include "bench/basebench.h"
#include "core/session.h"
#include "db/query.h"
#include "finance/store/relatoriosfinanceirosstore.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/ui/relatorioprogressivo.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace tervano;
using bench::ms;
using bench::S;

namespace {

const QDate kInicio(2026, 1, 1);
const QDate kFim(2026, 12, 31);

// One location, `alunos` students (one in fifty inactive), twelve installments each due on
// the 10th of every month of 2026: those of January to June paid (interest and fine on one
// in five, a discount on one in eleven; one in twenty of them still open, one in fifty
// paid and then superseded by a new booklet), July to December open; a hundred bills a
// month, those up to June paid.
void preenche(db::Database& db, int alunos)
{
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
          "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO NUMERO ', LPAD(s.seq, 6, '0'), ' DA SILVA'), "
          "IF(s.seq % 50 = 0, 'NAO', 'SIM') "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
          "WHERE s.seq <= :n"),
        {{S(":n"), alunos}});
    db::Query::execute(
        db, S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
              "valor, juros, multa, "
              "desconto, status, codigo_barras, data_recebimento) "
              "SELECT 1, v.id_aluno, 1, '2025-12-15', v.vencimento, 100 + (v.id_aluno % 37) * 2.5, "
              "IF(v.pago AND v.id_aluno % 5 = 0, 1.35, NULL), IF(v.pago AND v.id_aluno % 5 = 0, 2.00, NULL), "
              "IF(v.pago AND v.id_aluno % 11 = 0, 5.00, NULL), "
              "CASE WHEN NOT v.pago THEN 'A' WHEN (v.id_aluno + v.mes) % 50 = 0 THEN 'N' ELSE 'L' END, "
              "LPAD(v.id_aluno * 12 + v.mes, 13, '0'), IF(v.pago, v.vencimento - INTERVAL (v.id_aluno % 5) "
              "DAY, NULL) "
              "FROM (SELECT a.id_aluno, m.seq AS mes, MAKEDATE(2026, 1) + INTERVAL (m.seq - 1) MONTH + "
              "INTERVAL 9 DAY "
              "AS vencimento, m.seq <= 6 AND (a.id_aluno + m.seq) % 20 <> 0 AS pago "
              "FROM aluno a CROSS JOIN seq_1_to_12 m) v"));
    db::Query::execute(
        db,
        S("INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, data_pagamento) "
          "SELECT 1, CONCAT('DESPESA ', s.seq), MAKEDATE(2026, 1) + INTERVAL (s.seq % 12) MONTH "
          "+ INTERVAL (s.seq % 28) DAY, 50 + s.seq % 400, IF(s.seq % 12 < 6, 'SIM', 'NAO'), "
          "IF(s.seq % 12 < 6, MAKEDATE(2026, 1) + INTERVAL (s.seq % 12) MONTH + INTERVAL (s.seq % 28) DAY, "
          "NULL) FROM seq_1_to_1200 s"));
    db::Query::execute(db, S("ANALYZE TABLE aluno, contas_receber, contas_pagar"));
}

int linhas(db::Database& db, const db::Consulta& c)
{
    db::Query q(db, S("SELECT COUNT(*) FROM (") + c.sql + S(") x"));
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(S(":") + it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// As the screen does it: the first pages shown while the rest is read and laid out.
void mede(db::Database& db, const Session& sessao, const char* nome, const char* modelo,
          const std::function<db::Consulta(const QDate&, const QDate&)>& consulta,
          const QVariantMap& variaveis, const QDir& saida, bench::Conferencia& conferencia)
{
    QVariantMap v = variaveis;
    v.insert(S("data_inicial"), kInicio.toString(S("dd/MM/yyyy")));
    v.insert(S("data_final"), kFim.toString(S("dd/MM/yyyy")));
    QWidget pai;
    QElapsedTimer t;
    t.start();
    reports::RelatorioProgressivo::mostra(
        &pai, db, sessao,
        {reports::CatalogoRelatorios::doModelo(S(modelo)).relatorio, v, kInicio, kFim, false,
         [&](const QDate& de, const QDate& ate, int limite) {
             return reports::Dataset::fromConsulta(db, consulta(de, ate), limite);
         }});
    const double primeira = ms(t);
    auto* preview = pai.findChild<reports::ReportPreview*>();
    if (!conferencia.confere(preview != nullptr, S("%1: no preview").arg(S(nome))))
        return;
    const int paginasCedo = preview->pageCount();
    while (preview->parcial())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double completo = ms(t);
    reports::ReportOutput::writePdf(preview->report(), saida.filePath(S(modelo) + S(".pdf")));
    const double pdf = ms(t);
    const int quantas = linhas(db, consulta(kInicio, kFim));
    std::printf("%s: %d rows, %d pages\n", nome, quantas, preview->pageCount());
    const auto& lidas = preview->report().dados;
    conferencia.iguais(quantas, lidas ? lidas->rowCount() : -1,
                       S("%1: rows the report read in slices").arg(S(nome)));
    std::printf(
        "  first preview page %6.0f ms (%d pages shown; target < 2000), whole report laid out %7.0f ms, "
        "full PDF %7.0f ms = %4.0f ms per 10,000 rows (target < 3000)\n",
        primeira, paginasCedo, completo, pdf, quantas ? pdf * 10000.0 / quantas : 0.0);
    for (const QString& l : bench::plano(db, consulta(kInicio, kFim)))
        std::printf("  plan, the year: %s\n", qPrintable(l));
    for (const QString& l :
         bench::plano(db, consulta(kInicio.addMonths(6), kInicio.addMonths(6).addDays(13))))
        std::printf("  plan, two weeks: %s\n", qPrintable(l));
    std::fflush(stdout);
    preview->close();
    QCoreApplication::processEvents();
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
        const int alunos = args.tamanho(100000, 500);
        bench::BaseDeBench base(S("relatorios"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        preenche(db, alunos);
        std::printf("%d students, %d installments due in 2026, %d bills (filled in %.0f s)\n", alunos,
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber")).toInt(),
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_pagar")).toInt(), ms(t) / 1000);

        const Session sessao = bench::sessaoDaSedePrincipal();
        finance::RelatoriosFinanceirosStore store(db, sessao);
        QTemporaryDir pasta;
        const QDir saida(args.saida().isEmpty() ? pasta.path() : args.saida());

        mede(
            db, sessao, "open receivables", "contasreceber",
            [&](const QDate& de, const QDate& ate) { return store.contasReceber(de, ate); }, {}, saida,
            conferencia);
        mede(
            db, sessao, "payables, unpaid", "contaspagarperiodo",
            [&](const QDate& de, const QDate& ate) { return store.contasPagar(de, ate, false); },
            {{S("status"), S("NAO")}}, saida, conferencia);
        QElapsedTimer f;
        f.start();
        store.contasPagarReceber(kInicio, kFim);
        std::printf("payables against receivables: filling tmp_contas (two statements) %.0f ms\n", ms(f));
        for (const char* lado : {"contas_receber", "contas_pagar"})
            for (const QString& l :
                 bench::plano(db,
                              S("SELECT * FROM %1 WHERE data_vencimento >= :i AND data_vencimento <= :f "
                                "AND id_sede = 1")
                                  .arg(S(lado)),
                              {{S("i"), kInicio}, {S("f"), kFim}}))
                std::printf("  fill plan %s: %s\n", lado, qPrintable(l));
        mede(
            db, sessao, "payables against receivables", "pagarreceber",
            [&](const QDate& de, const QDate& ate) { return store.contasPagarReceber(de, ate); }, {}, saida,
            conferencia);
        mede(
            db, sessao, "received, by receipt date", "contasrecebidas",
            [&](const QDate& de, const QDate& ate) { return store.contasRecebidas(de, ate, true); },
            {{S("agrupar"), S("DATA DE RECEBIMENTO")}}, saida, conferencia);
        return conferencia.codigo();
    });
}
