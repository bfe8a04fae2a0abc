// Times the yearly category and weight-class run. On 20,000 students with two enrolments
// each (two locations), the old way of the desk program (per student one read of its
// enrolments, then per enrolment a category look-up, a weight-class look-up and an update,
// each statement committed on its own) against the program's run (categories and weight
// classes matched in memory, changed enrolments written in multi-row statements, one
// transaction), on the same data, with both results compared row for row; then the
// program's run on 100,000 students, from empty and again a year later, the later one
// compared with a run from empty for that year. With --smoke, on 200 and 500 students. Any
// difference fails the run. Needs the database server of the tests (TERVANO_DB_*); creates
// its own database and drops it.
#include "bench/basebench.h"
#include "db/database.h"
#include "db/query.h"
#include "students/store/atualizacaocategoriasstore.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QVector>

using namespace tervano;
using bench::S;

namespace {

const QDate kHoje(2026, 3, 10);

// Two modalities with eight age categories each and, per category and sex, six weight
// classes from 20 kg up: ranges that do not overlap, so "the first row found" and "the
// lowest key" name the same row.
void referencias(db::Database& db)
{
    const int idades[][2] = {{4, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 17}, {18, 20}, {21, 29}, {30, 99}};
    for (const char* modalidade : {"JUDO", "BOXE"}) {
        const qint64 m = db::Query::insert(db, S("INSERT INTO modalidade (nome_modalidade) VALUES (:n)"),
                                           {{S(":n"), S(modalidade)}});
        for (const auto& faixa : idades) {
            const qint64 c = db::Query::insert(db,
                                               S("INSERT INTO categoria (id_modalidade, nome_categoria, "
                                                 "idade_inicial, idade_final) VALUES (:m, :n, :de, :ate)"),
                                               {{S(":m"), m},
                                                {S(":n"), S("%1 A %2").arg(faixa[0]).arg(faixa[1])},
                                                {S(":de"), faixa[0]},
                                                {S(":ate"), faixa[1]}});
            for (const char* sexo : {"F", "M"})
                for (int k = 0; k < 6; ++k)
                    db::Query::insert(
                        db,
                        S("INSERT INTO peso (id_categoria, id_modalidade, descricao, sexo, peso_inicial, "
                          "peso_final) VALUES (:c, :m, :n, :s, :de, :ate)"),
                        {{S(":c"), c},
                         {S(":m"), m},
                         {S(":n"), S("ATE %1").arg(35 + 15 * k)},
                         {S(":s"), S(sexo)},
                         {S(":de"), 20 + 15 * k + (k ? 0.01 : 0)},
                         {S(":ate"), 35 + 15 * k}});
        }
    }
}

// Students `primeiro` to `ultimo` of the sequence, each enrolled in both modalities; one in
// a hundred without birth date, one in fifty without weight, every tenth in location 2.
void alunos(db::Database& db, int primeiro, int ultimo)
{
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, sexo, peso, data_nascimento, ativo) "
          "SELECT IF(s.seq % 10 = 0, 2, 1), c.id_cidade, c.id_estado, CONCAT('ALUNO ', s.seq), "
          "IF(s.seq % 2 = 0, 'F', 'M'), IF(s.seq % 50 = 0, NULL, 18 + (s.seq * 37 % 9000) / 100), "
          "IF(s.seq % 100 = 0, NULL, DATE_SUB('2022-12-31', INTERVAL s.seq * 7 % 15000 DAY)), 'SIM' "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
          "WHERE s.seq BETWEEN :de AND :ate"),
        {{S(":de"), primeiro}, {S(":ate"), ultimo}});
    // The keys the server gave need not follow the sequence: the new students are those
    // without an enrolment yet.
    db::Query::execute(
        db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade) SELECT a.id_aluno, m.id_modalidade "
              "FROM aluno a CROSS JOIN modalidade m "
              "WHERE NOT EXISTS (SELECT 1 FROM aluno_modalidade am WHERE am.id_aluno = a.id_aluno)"));
}

void limpaCategorias(db::Database& db)
{
    db::Query::execute(db, S("UPDATE aluno_modalidade SET id_categoria = NULL, id_peso = NULL"));
}

// Every enrolment's category and weight class, in key order.
QVector<QVariantList> resultado(db::Database& db)
{
    QVector<QVariantList> linhas;
    db::Query q =
        db::Query::run(db, S("SELECT id_aluno_modalidade, id_categoria, id_peso FROM aluno_modalidade "
                             "ORDER BY id_aluno_modalidade"));
    while (q.next())
        linhas.append({q.value(0), q.value(1), q.value(2)});
    return linhas;
}

// The old run, statement by statement without a transaction: each statement is committed as
// it runs. A student without birth date is skipped, as the program does, so both results can
// be compared. Returns the number of statements sent.
int porMatricula(db::Database& db, int ano)
{
    db::Query matriculas(db, S("SELECT id_modalidade FROM aluno_modalidade WHERE id_aluno = :a"));
    db::Query categoria(
        db, S("SELECT id_categoria FROM categoria WHERE :idade BETWEEN idade_inicial AND idade_final "
              "AND id_modalidade = :m"));
    db::Query peso(db, S("SELECT id_peso FROM peso WHERE :peso BETWEEN peso_inicial AND peso_final "
                         "AND id_categoria = :c AND id_modalidade = :m AND sexo = :s"));
    db::Query grava(db, S("UPDATE aluno_modalidade SET id_categoria = :c, id_peso = :p WHERE id_aluno = :a "
                          "AND id_modalidade = :m"));
    int comandos = 1;
    db::Query todos =
        db::Query::run(db, S("SELECT id_aluno, data_nascimento, peso, sexo FROM aluno ORDER BY id_aluno"));
    while (todos.next()) {
        if (todos.value(1).isNull())
            continue;
        const QVariant aluno = todos.value(0);
        const int idade = ano - todos.value(1).toDate().year();
        matriculas.bind(S(":a"), aluno).exec();
        ++comandos;
        QVariantList modalidades;
        while (matriculas.next())
            modalidades << matriculas.value(0);
        for (const QVariant& m : modalidades) {
            categoria.bind({{S(":idade"), idade}, {S(":m"), m}}).exec();
            ++comandos;
            const QVariant c = categoria.next() ? categoria.value(0) : QVariant(QMetaType(QMetaType::Int));
            QVariant p(QMetaType(QMetaType::Int));
            if (!c.isNull()) {
                peso.bind(
                        {{S(":peso"), todos.value(2)}, {S(":c"), c}, {S(":m"), m}, {S(":s"), todos.value(3)}})
                    .exec();
                ++comandos;
                if (peso.next())
                    p = peso.value(0);
            }
            grava.bind({{S(":c"), c}, {S(":p"), p}, {S(":a"), aluno}, {S(":m"), m}}).exec();
            ++comandos;
        }
    }
    return comandos;
}

double executa(db::Database& db, const QString& funcao, const QDate& hoje = kHoje)
{
    students::AtualizacaoCategoriasStore store(db);
    QElapsedTimer t;
    t.start();
    store.executa(funcao, hoje);
    return bench::ms(t);
}

// How many enrolments differ between two results, the missing or extra ones counted too.
int diferencas(const QVector<QVariantList>& esperado, const QVector<QVariantList>& obtido)
{
    int diferentes = int(qAbs(esperado.size() - obtido.size()));
    for (qsizetype i = 0; i < qMin(esperado.size(), obtido.size()); ++i)
        if (esperado.at(i) != obtido.at(i))
            ++diferentes;
    return diferentes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int comparados = args.tamanho(20000, 200);
        const int grande = args.tamanho(100000, 500);
        bench::BaseDeBench base(S("categorias"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        db::Query::execute(
            db,
            S("INSERT INTO sede (id_sede, nome, id_estado, id_cidade, endereco, responsavel, telefone, "
              "celular) "
              "SELECT 2, 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM cidade LIMIT 1"));
        referencias(db);
        alunos(db, 1, comparados);
        std::printf("%d students, %d enrolments, in two locations\n", comparados,
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_modalidade")).toInt());

        limpaCategorias(db);
        QElapsedTimer t;
        t.start();
        const int comandos = porMatricula(db, kHoje.year());
        const double antigo = bench::ms(t);
        const QVector<QVariantList> esperado = resultado(db);

        limpaCategorias(db);
        const double novo = executa(db, students::AtualizacaoCategoriasStore::kInserir);
        const QVector<QVariantList> obtido = resultado(db);
        const int diferentes = diferencas(esperado, obtido);
        const int comCategoria =
            db::Query::scalar(db, S("SELECT COUNT(id_categoria) FROM aluno_modalidade")).toInt();
        const int comPeso = db::Query::scalar(db, S("SELECT COUNT(id_peso) FROM aluno_modalidade")).toInt();

        std::printf("statement by statement (%d statements): %9.0f ms\n", comandos, antigo);
        std::printf("the program's run, one transaction:    %9.0f ms\n", novo);
        std::printf("  %.0fx faster; results %s (%d enrolments, %d with a category, %d with a weight class, "
                    "%d differ)\n",
                    antigo / novo, diferentes == 0 ? "identical" : "DIFFERENT", int(obtido.size()),
                    comCategoria, comPeso, diferentes);
        conferencia.iguais(0, diferentes, S("enrolments where the old way and the program's run differ"));
        // Results that agree only because nothing was matched would prove nothing.
        conferencia.confere(comCategoria > 0 && comPeso > 0,
                            S("no enrolment got a category and a weight class"));

        alunos(db, comparados + 1, grande);
        limpaCategorias(db);
        const double doVazio = executa(db, students::AtualizacaoCategoriasStore::kAtualizar);
        // The yearly case: last year's categories in place, only the students who crossed a
        // range change.
        const double anoSeguinte =
            executa(db, students::AtualizacaoCategoriasStore::kAtualizar, kHoje.addYears(1));
        std::printf("the program's run on %d students (%d enrolments):\n", grande,
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_modalidade")).toInt());
        std::printf("  every enrolment written (from empty): %6.0f ms (target < 5000 ms)\n", doVazio);
        std::printf("  the next year, over last year's:      %6.0f ms\n", anoSeguinte);
        std::fflush(stdout);

        const QVector<QVariantList> sobreOAnterior = resultado(db);
        limpaCategorias(db);
        executa(db, students::AtualizacaoCategoriasStore::kAtualizar, kHoje.addYears(1));
        conferencia.iguais(
            0, diferencas(resultado(db), sobreOAnterior),
            S("enrolments where the next year's run over last year's differs from one from empty"));
        return conferencia.codigo();
    });
}
