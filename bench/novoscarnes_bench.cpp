// Times the new-booklet run on 1,000 students of 12 installments each, against the same work
// done one committed statement at a time and against one multi-row insert of all the rows,
// and one student's series on its own. Needs the database server of the tests
// (TERVANO_DB_*); creates its own database and drops it. Prints the figures; asserts nothing.
#include "bench/basebench.h"
#include "core/codigobarrasparcela.h"
#include "core/money.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/arquivonovoscarnes.h"
#include "finance/contasreceberstore.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <vector>

using namespace tervano;
using db::Query;

namespace {

constexpr int kAlunos = 1000;
constexpr int kParcelas = 12;

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A plan of two items and kAlunos students of location 1, each with a paid and an open row.
qint64 preenche(db::Database& db)
{
    Query::execute(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO'), ('BOXE')"));
    const qint64 combo = Query::insert(db, S("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)"));
    Query::execute(db,
                   S("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) "
                     "SELECT :c, id_modalidade, 75.25 FROM modalidade"),
                   {{S(":c"), combo}});
    db::Transaction t(db);
    Query aluno(db, S("INSERT INTO aluno (id_sede, id_cidade, id_estado, id_combo, nome_aluno, ativo) "
                      "SELECT 1, id_cidade, id_estado, :c, :n, 'SIM' FROM cidade LIMIT 1"));
    Query parcela(
        db, S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
              "valor, status, codigo_barras) VALUES (1, :a, 1, '2025-01-01', '2025-02-10', 150.50, 'L', "
              "'0000000000000'), (1, :a2, 1, '2025-01-01', '2025-03-10', 150.50, 'A', '0000000000000')"));
    for (int i = 0; i < kAlunos; ++i) {
        aluno.bind(S(":c"), combo).bind(S(":n"), S("ALUNO %1 DA SILVA").arg(i, 4, 10, QChar(u'0'))).exec();
        const qint64 id = aluno.lastInsertId().toLongLong();
        parcela.bind(S(":a"), id).bind(S(":a2"), id).exec();
    }
    t.commit();
    return combo;
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The way the screens always did it: each statement on its own, committed at once.
void umaLinhaPorVez(db::Database& db, const QList<finance::ContasReceberStore::AlunoNovoCarne>& alunos,
                    const QDate& primeiro)
{
    for (const auto& a : alunos) {
        Query::execute(
            db,
            S("UPDATE contas_receber SET status = 'N' WHERE id_aluno = :a AND (status = 'A' OR status = 'L') "
              "AND id_sede = :s"),
            {{S(":a"), a.idAluno}, {S(":s"), 1}});
        const Money total = Money::fromVariant(
            Query::scalar(db, S("SELECT SUM(valor) AS total_combo FROM combo_detalhe WHERE id_combo = :c"),
                          {{S(":c"), a.idCombo}}));
        QDate d = primeiro;
        for (int i = 0; i < kParcelas; ++i) {
            Query::execute(
                db,
                S("INSERT INTO contas_receber (id_aluno, id_usuario, id_sede, data_emissao, data_vencimento, "
                  "valor, status, codigo_barras) VALUES (:id_aluno, :id_usuario, :id_sede, :data_emissao, "
                  ":data_vencimento, :valor, :status, :codigo_barras)"),
                {{S(":id_aluno"), a.idAluno},
                 {S(":id_usuario"), 1},
                 {S(":id_sede"), 1},
                 {S(":data_emissao"), QDateTime::currentDateTime()},
                 {S(":data_vencimento"), d},
                 {S(":valor"), total.toSqlText()},
                 {S(":status"), S("A")},
                 {S(":codigo_barras"),
                  codigoBarrasParcela(d, a.idCombo.toLongLong(), a.idAluno.toLongLong())}});
            d = d.addMonths(1);
        }
    }
}

// The floor: every row of the run in one INSERT. The values shared by all rows travel once as
// session variables, since 8 placeholders a row would pass the server's 65,535 per statement.
void umInsertSo(db::Database& db, const QList<finance::ContasReceberStore::AlunoNovoCarne>& alunos,
                const QDate& primeiro)
{
    db::Transaction t(db);
    Query::execute(db, S("SET @u = :u, @s = :s, @e = :e, @valor = :valor"),
                   {{S(":u"), 1}, {S(":s"), 1}, {S(":e"), QDate::currentDate()}, {S(":valor"), S("150.50")}});
    QString sql =
        S("INSERT INTO contas_receber (id_aluno, id_usuario, id_sede, data_emissao, data_vencimento, valor, "
          "status, codigo_barras) VALUES ");
    const qsizetype linhas = alunos.size() * kParcelas;
    for (qsizetype n = 0; n < linhas; ++n)
        sql += n ? S(",(?, @u, @s, @e, ?, @valor, 'A', ?)") : S("(?, @u, @s, @e, ?, @valor, 'A', ?)");
    Query q(db, sql);
    int pos = 0;
    for (const auto& a : alunos) {
        QDate d = primeiro;
        for (int i = 0; i < kParcelas; ++i) {
            q.raw().bindValue(pos++, a.idAluno);
            q.raw().bindValue(pos++, d);
            q.raw().bindValue(pos++, codigoBarrasParcela(d, a.idCombo.toLongLong(), a.idAluno.toLongLong()));
            d = d.addMonths(1);
        }
    }
    q.exec();
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!bench::BaseDeBench::servidorDefinido()) {
        std::fprintf(stderr, "TERVANO_DB_USER is not set: no database server to time against\n");
        return 1;
    }
    int resultado = 0;
    try {
        bench::BaseDeBench base(S("tervano_bench_"));
        db::Database& db = base.db();
        const qint64 combo = preenche(db);
        std::printf("server: innodb_flush_log_at_trx_commit = %s, sync_binlog = %s\n",
                    qPrintable(Query::scalar(db, S("SELECT @@innodb_flush_log_at_trx_commit")).toString()),
                    qPrintable(Query::scalar(db, S("SELECT @@sync_binlog")).toString()));

        Session sessao;
        sessao.AUXIdUsuarioLogado = S("1");
        sessao.AUXIdSedeAtiva = S("1");
        TFuncoes funcoes(db);
        finance::ContasReceberStore store(db, funcoes, sessao);
        const auto alunos = store.alunosParaNovoCarne(finance::ContasReceberStore::TipoNovoCarne::Todos);
        const QDate primeiro(2026, 3, 10);
        QTemporaryDir pasta;

        QElapsedTimer t;
        t.start();
        {
            finance::ArquivoNovosCarnes arquivo(pasta.path(), QDateTime::currentDateTime(),
                                                int(alunos.size()));
            store.geraNovosCarnes(alunos, primeiro, kParcelas, arquivo);
        }
        const double a = ms(t);

        t.restart();
        umaLinhaPorVez(db, alunos, primeiro);
        const double b = ms(t);

        t.restart();
        umInsertSo(db, alunos, primeiro);
        const double c = ms(t);

        std::vector<double> umAluno;
        const QString idAluno = alunos.first().idAluno;
        for (int i = 0; i < 25; ++i) {
            t.restart();
            store.PROInsereContasReceber(idAluno, QString::number(combo), primeiro, kParcelas);
            umAluno.push_back(ms(t));
        }
        std::sort(umAluno.begin(), umAluno.end());

        const int linhas =
            Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber WHERE status = 'A'")).toInt();
        std::printf("students %lld x %d installments (rows now open: %d)\n", qlonglong(alunos.size()),
                    kParcelas, linhas);
        std::printf("(a) store run, blocks of students per statement:%9.1f ms\n", a);
        std::printf("(b) one statement and commit per row:         %9.1f ms\n", b);
        std::printf("(c) one multi-row insert of all rows:         %9.1f ms\n", c);
        std::printf("b/a = %.1fx faster (target >= 10x); a/c = %.2f (target <= 2)\n", b / a, a / c);
        std::printf("one student's %d installments: median %.2f ms, worst %.2f ms of %zu (target < 50 ms)\n",
                    kParcelas, umAluno[umAluno.size() / 2], umAluno.back(), umAluno.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        resultado = 1;
    }
    return resultado;
}
