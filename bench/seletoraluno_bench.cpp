// Times the student picker of the booklet and receipt screens on 100,000 students of one
// location: opening it, narrowing it by a typed part of a name, and reading the chosen
// student's data and photo; and, for comparison, what loading the whole list would cost; with
// --smoke, on 500 students. The picker must list what its store's search finds. Needs the
// database server of the tests (TERVANO_DB_*) and a display (QT_QPA_PLATFORM=offscreen will
// do); creates its own database and drops it.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "students/store/seletoralunostore.h"
#include "students/ui/seletoraluno.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"

#include <cstdio>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tervano;
using bench::S;

namespace {

// `alunos` students with common first names and surnames, so many share a name; one student in
// ten inactive, and every hundredth with four pictures of 60 kB, which the look-up must never read.
void preenche(db::Database& db, int alunos)
{
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, data_nascimento, data_cadastro, "
          "ativo, "
          "nome_responsavel) "
          "SELECT 1, c.id_cidade, c.id_estado, "
          "CONCAT(ELT(1 + s.seq % 12, 'ANA', 'JOAO', 'MARIA', 'PEDRO', 'LUCAS', 'JULIA', 'GABRIEL', "
          "'BEATRIZ', "
          "'RAFAEL', 'LARISSA', 'MATEUS', 'CAMILA'), ' ', "
          "ELT(1 + (s.seq DIV 12) % 15, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA', 'COSTA', "
          "'RODRIGUES', 'ALMEIDA', 'NASCIMENTO', 'ARAUJO', 'MELO', 'BARBOSA', 'RIBEIRO', 'CARVALHO'), ' ', "
          "s.seq), DATE_SUB('2020-01-01', INTERVAL s.seq % 6000 DAY), '2024-02-01', "
          "IF(s.seq % 10 = 0, 'NAO', 'SIM'), 'RESPONSAVEL' "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c WHERE s.seq <= "
          ":n"),
        {{S(":n"), alunos}});
    db::Query::execute(
        db, S("UPDATE aluno SET img_foto = REPEAT('x', 60000), img_rg_frente = REPEAT('x', 60000), "
              "img_rg_verso = REPEAT('x', 60000), img_cpf = REPEAT('x', 60000) "
              "WHERE id_aluno % 100 = 0"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int alunos = args.tamanho(100000, 500);
        bench::BaseDeBench base(S("seletor"), args);
        db::Database& db = base.db();
        QElapsedTimer carga;
        carga.start();
        preenche(db, alunos);
        std::printf("%d students inserted in %.0f ms\n", alunos, double(carga.elapsed()));

        Session sessao = bench::sessaoDaSedePrincipal();
        TFuncoes funcoes(db);
        QTemporaryDir pasta;
        SettingsFile ini(pasta.filePath(SettingsFile::fileName()));
        ui::Contexto contexto{db, sessao, funcoes, ini, pasta.path(), {}, {}, {}, {}};
        students::SeletorAlunoStore store(db, funcoes, sessao);
        bench::Conferencia conferencia;

        // What reading the whole list into the look-up would cost, the way shorter lists load.
        OpcoesLookup todos;
        const double leituraToda =
            bench::cronometra(3, [&](int) { todos = store.alunosAtivos({}, 1000000); }).mediana();
        conferencia.iguais(alunos - alunos / 10, todos.size(), S("active students in the whole list"));
        const double carregaTodos = bench::cronometra(3, [&](int) {
                                        ui::LookupCombo combo;
                                        combo.carrega(todos);
                                        combo.show();
                                        QApplication::processEvents();
                                    }).mediana();

        // The picker as the screens have it: the first entries, then a search at each pause.
        const double tela = bench::cronometra(5, [&](int) {
                                auto* seletor = new students::SeletorAluno(contexto);
                                seletor->show();
                                QApplication::processEvents();
                                delete seletor;
                            }).mediana();
        students::SeletorAluno seletor(contexto);
        seletor.show();
        QApplication::processEvents();
        ui::LookupCombo* lookup = seletor.lookup();
        lookup->setFocus();
        QLineEdit* edit = lookup->lineEdit();
        struct Busca
        {
            const char* texto;
            double leitura = 0;
            double total = 0;
            int achados = 0;
        };
        // A common name, one student exactly, and a text nobody has (the whole index is walked).
        Busca buscas[] = {{"SOUZA"}, {"MARIA SOUZA 10"}, {"XYZ"}};
        for (Busca& b : buscas) {
            b.leitura = bench::cronometra(5, [&](int) {
                            b.achados = int(store.alunosAtivos(S(b.texto), 200).size());
                        }).mediana();
            // Typed at the desk: from the first key until the box lists the matches, the pause
            // before the search included.
            const auto listou = [&] {
                for (int i = 0; i < lookup->count(); ++i)
                    if (!lookup->itemText(i).contains(S(b.texto)))
                        return false;
                return lookup->count() == b.achados;
            };
            bool listado = true;
            b.total = bench::cronometra(3, [&](int) {
                          lookup->limpa();
                          QTest::keyClicks(edit, S(b.texto));
                          listado = QTest::qWaitFor(listou) && listado;
                      }).mediana();
            conferencia.confere(listado,
                                S("\"%1\" typed: the picker never listed the %2 students the search finds")
                                    .arg(S(b.texto))
                                    .arg(b.achados));
        }
        const QString meio = todos.at(todos.size() / 2).chave;
        const double resumo = bench::cronometra(9, [&](int) { (void)store.resumo(meio); }).mediana();

        std::printf("student picker, %lld active students:\n", static_cast<long long>(todos.size()));
        std::printf("  whole list: read %.1f ms, into a look-up and shown %.1f ms\n", leituraToda,
                    carregaTodos);
        std::printf("  picker built and shown (first %d):  %7.1f ms\n", ui::LookupCombo::kLimitePesquisa,
                    tela);
        for (const Busca& b : buscas)
            std::printf(
                "  \"%s\" (%d listed): search %.1f ms; typed until listed %.1f ms (%d ms pause included)\n",
                b.texto, b.achados, b.leitura, b.total, ui::LookupCombo::kEsperaPesquisa);
        std::printf("  one student's data and photo:        %7.1f ms\n", resumo);
        return conferencia.codigo();
    });
}
