// Times the student list on 100,000 students of one location: opening it (count and first
// page), a page far down, a search by part of a name, and finding a saved student again.
// Needs the database server of the tests (TERVANO_DB_*); creates its own database and drops
// it. Prints the figures; asserts nothing.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "students/alunostore.h"
#include "students/matriculastore.h"
#include "students/pontuacaoalunostore.h"
#include "ui/base/lazyquerymodel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tervano;

namespace {

constexpr int kAlunos = 100000;

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Students with names made of common first names and surnames, so many share a name.
void preenche(db::Database& db)
{
    db::Query::execute(
        db, S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, data_nascimento, ativo, nome_responsavel) "
              "SELECT 1, c.id_cidade, c.id_estado, "
              "CONCAT(ELT(1 + s.seq % 12, 'ANA', 'JOAO', 'MARIA', 'PEDRO', 'LUCAS', 'JULIA', 'GABRIEL', 'BEATRIZ', "
              "'RAFAEL', 'LARISSA', 'MATEUS', 'CAMILA'), ' ', "
              "ELT(1 + (s.seq DIV 12) % 15, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA', 'COSTA', "
              "'RODRIGUES', 'ALMEIDA', 'NASCIMENTO', 'ARAUJO', 'MELO', 'BARBOSA', 'RIBEIRO', 'CARVALHO')), "
              "DATE_SUB('2020-01-01', INTERVAL s.seq % 6000 DAY), IF(s.seq % 10 = 0, 'NAO', 'SIM'), 'RESPONSAVEL' "
              "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c"));
    // One student in a hundred has a photo of 30 kB: the list only asks whether there is one.
    db::Query::execute(db, S("UPDATE aluno SET img_foto = REPEAT('x', 30000) WHERE id_aluno % 100 = 0"));
    // Every student enrolled in one class, and points for half of them.
    const qint64 modalidade = db::Query::insert(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')"));
    const qint64 turma = db::Query::insert(
        db, S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg) "
              "VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00', 'S')"),
        {{S(":m"), modalidade}});
    const qint64 pontuacao = db::Query::insert(
        db, S("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)"), {{S(":m"), modalidade}});
    db::Query::execute(db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg) "
                             "SELECT id_aluno, :m, :t, 'S' FROM aluno"),
                       {{S(":m"), modalidade}, {S(":t"), turma}});
    db::Query::execute(db, S("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
                             "SELECT id_aluno, :m, :p, '2026-03-01' FROM aluno WHERE id_aluno % 2 = 0"),
                       {{S(":m"), modalidade}, {S(":p"), pontuacao}});
}

// Median of `vezes` runs of `passo`, in milliseconds.
double mediana(int vezes, const std::function<void()>& passo)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos.at(tempos.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!bench::BaseDeBench::servidorDefinido()) {
        std::fprintf(stderr, "TERVANO_DB_USER is not set: no database server to time against\n");
        return 1;
    }
    bench::BaseDeBench base(S("tervano_bench_listagem_"));
    db::Database& db = base.db();
    QElapsedTimer carga;
    carga.start();
    preenche(db);
    std::printf("%d students inserted in %.0f ms\n", kAlunos, double(carga.elapsed()));

    Session sessao;
    sessao.AUXIdUsuarioLogado = S("1");
    sessao.AUXIdSedeAtiva = S("1");
    TFuncoes funcoes(db);
    students::AlunoStore store(db, funcoes, sessao);
    ui::LazyQueryModel modelo(db, {{S("NOME"), S("nome_aluno")}});
    auto primeiraLinha = [&] { (void)modelo.data(modelo.index(0, 0)); };

    const double abre = mediana(9, [&] {
        modelo.abre(store.listagem(db::ModoListagem::Padrao, {}));
        primeiraLinha();
    });
    const double longe = mediana(9, [&] {
        modelo.reabre();
        (void)modelo.data(modelo.index(90000, 0));
    });
    const double pesquisa = mediana(9, [&] {
        modelo.abre(store.listagem(db::ModoListagem::Pesquisa, S("joão sil")));
        primeiraLinha();
    });
    const int achados = modelo.rowCount();
    modelo.abre(store.listagem(db::ModoListagem::Padrao, {}));
    const QString meio = modelo.valor(50000, S("id_aluno")).toString();
    int posicao = -1;
    const double volta = mediana(9, [&] { posicao = modelo.posicaoDaChave(meio); });

    // What moving to another student reads: its enrolments and its points.
    students::MatriculaStore matriculas(db, funcoes, sessao);
    students::PontuacaoAlunoStore pontuacoes(db, funcoes, sessao);
    ui::LazyQueryModel gradeMatriculas(db, {{S("MODALIDADE"), S("nome_modalidade")}});
    ui::LazyQueryModel gradePontuacoes(db, {{S("NOME DA PONTUAÇÃO"), S("nome_pontuacao")}});
    const double detalhe = mediana(9, [&] {
        gradeMatriculas.abre(matriculas.matriculas(meio));
        (void)gradeMatriculas.data(gradeMatriculas.index(0, 0));
        gradePontuacoes.abre(pontuacoes.pontuacoes(meio));
        (void)gradePontuacoes.data(gradePontuacoes.index(0, 0));
    });

    std::printf("student list, %d rows:\n", modelo.rowCount());
    std::printf("  open and first rows:        %7.1f ms (target < 100 ms)\n", abre);
    std::printf("  a page at row 90,000:       %7.1f ms\n", longe);
    std::printf("  search \"joão sil\" (%d found): %5.1f ms (target < 150 ms)\n", achados, pesquisa);
    std::printf("  saved row found again (row %d): %5.1f ms\n", posicao, volta);
    std::printf("  a student's enrolments and points: %5.1f ms\n", detalhe);

    return 0;
}
