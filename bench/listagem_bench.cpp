// Times the student list on 100,000 students of one location: opening it (count and first
// page), a page far down, a search by part of a name, and finding a saved student again;
// with --smoke, on 500 students. The saved student must be found again at the row it was read
// from. Needs the database server of the tests (TERVANO_DB_*); creates its own database and
// drops it.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "students/store/alunostore.h"
#include "students/store/matriculastore.h"
#include "students/store/pontuacaoalunostore.h"
#include "ui/base/lazyquerymodel.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

using namespace tervano;
using bench::S;

namespace {

// `alunos` students with names made of common first names and surnames, so many share a name.
void preenche(db::Database& db, int alunos)
{
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, data_nascimento, ativo, "
          "nome_responsavel) "
          "SELECT 1, c.id_cidade, c.id_estado, "
          "CONCAT(ELT(1 + s.seq % 12, 'ANA', 'JOAO', 'MARIA', 'PEDRO', 'LUCAS', 'JULIA', 'GABRIEL', "
          "'BEATRIZ', "
          "'RAFAEL', 'LARISSA', 'MATEUS', 'CAMILA'), ' ', "
          "ELT(1 + (s.seq DIV 12) % 15, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA', 'COSTA', "
          "'RODRIGUES', 'ALMEIDA', 'NASCIMENTO', 'ARAUJO', 'MELO', 'BARBOSA', 'RIBEIRO', 'CARVALHO')), "
          "DATE_SUB('2020-01-01', INTERVAL s.seq % 6000 DAY), IF(s.seq % 10 = 0, 'NAO', 'SIM'), "
          "'RESPONSAVEL' "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c WHERE s.seq <= "
          ":n"),
        {{S(":n"), alunos}});
    // One student in a hundred has a photo of 30 kB: the list only asks whether there is one.
    db::Query::execute(db, S("UPDATE aluno SET img_foto = REPEAT('x', 30000) WHERE id_aluno % 100 = 0"));
    // Every student enrolled in one class, and points for half of them.
    const qint64 modalidade =
        db::Query::insert(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')"));
    const qint64 turma = db::Query::insert(
        db,
        S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg) "
          "VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00', 'S')"),
        {{S(":m"), modalidade}});
    const qint64 pontuacao = db::Query::insert(
        db, S("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)"),
        {{S(":m"), modalidade}});
    db::Query::execute(db,
                       S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg) "
                         "SELECT id_aluno, :m, :t, 'S' FROM aluno"),
                       {{S(":m"), modalidade}, {S(":t"), turma}});
    db::Query::execute(
        db,
        S("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
          "SELECT id_aluno, :m, :p, '2026-03-01' FROM aluno WHERE id_aluno % 2 = 0"),
        {{S(":m"), modalidade}, {S(":p"), pontuacao}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int quantos = args.tamanho(100000, 500);
        bench::BaseDeBench base(S("listagem"), args);
        db::Database& db = base.db();
        QElapsedTimer carga;
        carga.start();
        preenche(db, quantos);
        std::printf("%d students inserted in %.0f ms\n", quantos, double(carga.elapsed()));

        const Session sessao = bench::sessaoDaSedePrincipal();
        TFuncoes funcoes(db);
        students::AlunoStore store(db, funcoes, sessao);
        ui::LazyQueryModel modelo(db, {{S("NOME"), S("nome_aluno")}});
        auto primeiraLinha = [&] { (void)modelo.data(modelo.index(0, 0)); };
        bench::Conferencia conferencia;

        const double abre = bench::cronometra(9, [&](int) {
                                modelo.abre(store.listagem(db::ModoListagem::Padrao, {}));
                                primeiraLinha();
                            }).mediana();
        const int linhaLonge = quantos / 10 * 9;
        const double longe = bench::cronometra(9, [&](int) {
                                 modelo.reabre();
                                 (void)modelo.data(modelo.index(linhaLonge, 0));
                             }).mediana();
        const double pesquisa = bench::cronometra(9, [&](int) {
                                    modelo.abre(store.listagem(db::ModoListagem::Pesquisa, S("joão sil")));
                                    primeiraLinha();
                                }).mediana();
        const int achados = modelo.rowCount();
        modelo.abre(store.listagem(db::ModoListagem::Padrao, {}));
        conferencia.iguais(quantos, modelo.rowCount(), S("students in the list"));
        const int linhaDoMeio = quantos / 2;
        const QString meio = modelo.valor(linhaDoMeio, S("id_aluno")).toString();
        int posicao = -1;
        const double volta =
            bench::cronometra(9, [&](int) { posicao = modelo.posicaoDaChave(meio); }).mediana();
        conferencia.iguais(linhaDoMeio, posicao, S("row of the saved student found again"));

        // What moving to another student reads: its enrolments and its points.
        students::MatriculaStore matriculas(db, funcoes, sessao);
        students::PontuacaoAlunoStore pontuacoes(db, funcoes, sessao);
        ui::LazyQueryModel gradeMatriculas(db, {{S("MODALIDADE"), S("nome_modalidade")}});
        ui::LazyQueryModel gradePontuacoes(db, {{S("NOME DA PONTUAÇÃO"), S("nome_pontuacao")}});
        const double detalhe = bench::cronometra(9, [&](int) {
                                   gradeMatriculas.abre(matriculas.matriculas(meio));
                                   (void)gradeMatriculas.data(gradeMatriculas.index(0, 0));
                                   gradePontuacoes.abre(pontuacoes.pontuacoes(meio));
                                   (void)gradePontuacoes.data(gradePontuacoes.index(0, 0));
                               }).mediana();

        std::printf("student list, %d rows:\n", modelo.rowCount());
        std::printf("  open and first rows:        %7.1f ms (target < 100 ms)\n", abre);
        std::printf("  a page at row %d:       %7.1f ms\n", linhaLonge, longe);
        std::printf("  search \"joão sil\" (%d found): %5.1f ms (target < 150 ms)\n", achados, pesquisa);
        std::printf("  saved row found again (row %d): %5.1f ms\n", posicao, volta);
        std::printf("  a student's enrolments and points: %5.1f ms\n", detalhe);
        return conferencia.codigo();
    });
}
