// Times the new-booklet run on 1,000 students of 12 installments each, against the same work
// done one committed statement at a time and against one multi-row insert of all the rows,
// and one student's series on its own; with --smoke, on 20 students. The three ways must
// write the same rows: a difference fails the run. Needs the database server of the tests
// (TERVANO_DB_*); creates its own database and drops it.
#include "bench/basebench.h"
#include "core/codigobarrasparcela.h"
#include "core/money.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/arquivonovoscarnes.h"
#include "finance/store/contasreceberstore.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVector>

using namespace tervano;
using bench::S;
using db::Query;

namespace {

constexpr int kParcelas = 12;

// A plan of two items and `alunos` students of location 1, each with a paid and an open row.
qint64 preenche(db::Database& db, int alunos)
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
    for (int i = 0; i < alunos; ++i) {
        aluno.bind(S(":c"), combo).bind(S(":n"), S("ALUNO %1 DA SILVA").arg(i, 4, 10, QChar(u'0'))).exec();
        const qint64 id = aluno.lastInsertId().toLongLong();
        parcela.bind(S(":a"), id).bind(S(":a2"), id).exec();
    }
    t.commit();
    return combo;
}

// The last installment key, so the rows of the next run can be told apart.
qint64 ultimaParcela(db::Database& db)
{
    return Query::scalar(db, S("SELECT COALESCE(MAX(id_contas_receber), 0) FROM contas_receber"))
        .toLongLong();
}

// The rows written after `depois`, without what differs by design between the ways (the key,
// the moment of issue), in one order.
QVector<QVariantList> escritas(db::Database& db, qint64 depois)
{
    Query q =
        Query::run(db,
                   S("SELECT id_aluno, id_usuario, id_sede, data_vencimento, valor, status, codigo_barras "
                     "FROM contas_receber WHERE id_contas_receber > :k ORDER BY id_aluno, data_vencimento"),
                   {{S(":k"), depois}});
    QVector<QVariantList> linhas;
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < 7; ++i)
            l << q.value(i).toString();
        linhas << l;
    }
    return linhas;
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
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        bench::BaseDeBench base(S("novoscarnes"), args);
        db::Database& db = base.db();
        const qint64 combo = preenche(db, args.tamanho(1000, 20));
        std::printf("server: innodb_flush_log_at_trx_commit = %s, sync_binlog = %s\n",
                    qPrintable(Query::scalar(db, S("SELECT @@innodb_flush_log_at_trx_commit")).toString()),
                    qPrintable(Query::scalar(db, S("SELECT @@sync_binlog")).toString()));

        const Session sessao = bench::sessaoDaSedePrincipal();
        TFuncoes funcoes(db);
        finance::ContasReceberStore store(db, funcoes, sessao);
        const auto alunos = store.alunosParaNovoCarne(finance::ContasReceberStore::TipoNovoCarne::Todos);
        const QDate primeiro(2026, 3, 10);
        QTemporaryDir pasta;
        bench::Conferencia conferencia;

        qint64 antes = ultimaParcela(db);
        QElapsedTimer t;
        t.start();
        {
            finance::ArquivoNovosCarnes arquivo(pasta.path(), QDateTime::currentDateTime(),
                                                int(alunos.size()));
            store.geraNovosCarnes(alunos, primeiro, kParcelas, arquivo);
        }
        const double a = bench::ms(t);
        const QVector<QVariantList> daStore = escritas(db, antes);
        conferencia.iguais(alunos.size() * kParcelas, daStore.size(), S("rows of the store run"));

        antes = ultimaParcela(db);
        t.restart();
        umaLinhaPorVez(db, alunos, primeiro);
        const double b = bench::ms(t);
        conferencia.confere(escritas(db, antes) == daStore,
                            S("one statement per row wrote other rows than the store run"));

        antes = ultimaParcela(db);
        t.restart();
        umInsertSo(db, alunos, primeiro);
        const double c = bench::ms(t);
        conferencia.confere(escritas(db, antes) == daStore,
                            S("one multi-row insert wrote other rows than the store run"));

        const QString idAluno = alunos.first().idAluno;
        const bench::Tempos umAluno = bench::cronometra(args.tamanho(25, 3), [&](int) {
            store.PROInsereContasReceber(idAluno, QString::number(combo), primeiro, kParcelas);
        });

        const int linhas =
            Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber WHERE status = 'A'")).toInt();
        std::printf("students %lld x %d installments (rows now open: %d)\n", qlonglong(alunos.size()),
                    kParcelas, linhas);
        std::printf("(a) store run, blocks of students per statement:%9.1f ms\n", a);
        std::printf("(b) one statement and commit per row:         %9.1f ms\n", b);
        std::printf("(c) one multi-row insert of all rows:         %9.1f ms\n", c);
        std::printf("b/a = %.1fx faster (target >= 10x); a/c = %.2f (target <= 2)\n", b / a, a / c);
        std::printf("one student's %d installments: median %.2f ms, worst %.2f ms of %d (target < 50 ms)\n",
                    kParcelas, umAluno.mediana(), umAluno.pior(), umAluno.vezes());
        return conferencia.codigo();
    });
}
