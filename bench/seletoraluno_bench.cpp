// Times the student picker of the booklet and receipt screens on 100,000 students of one
// location: opening it, narrowing it by a typed part of a name, and reading the chosen
// student's data and photo; and, for comparison, what loading the whole list would cost. Needs the database server of the
// tests (TERVANO_DB_*) and a display (QT_QPA_PLATFORM=offscreen will do); creates its own
// database and drops it. Prints the figures; asserts nothing.
#include "bench/basebench.h"
#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/query.h"
#include "finance/seletoraluno.h"
#include "finance/seletoralunostore.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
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

// Common first names and surnames, so many share a name; one student in ten inactive, and
// every hundredth with four pictures of 60 kB, which the look-up must never read.
void preenche(db::Database& db)
{
    db::Query::execute(
        db, S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, data_nascimento, data_cadastro, ativo, "
              "nome_responsavel) "
              "SELECT 1, c.id_cidade, c.id_estado, "
              "CONCAT(ELT(1 + s.seq % 12, 'ANA', 'JOAO', 'MARIA', 'PEDRO', 'LUCAS', 'JULIA', 'GABRIEL', 'BEATRIZ', "
              "'RAFAEL', 'LARISSA', 'MATEUS', 'CAMILA'), ' ', "
              "ELT(1 + (s.seq DIV 12) % 15, 'SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA', 'COSTA', "
              "'RODRIGUES', 'ALMEIDA', 'NASCIMENTO', 'ARAUJO', 'MELO', 'BARBOSA', 'RIBEIRO', 'CARVALHO'), ' ', "
              "s.seq), DATE_SUB('2020-01-01', INTERVAL s.seq % 6000 DAY), '2024-02-01', "
              "IF(s.seq % 10 = 0, 'NAO', 'SIM'), 'RESPONSAVEL' "
              "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c"));
    db::Query::execute(db, S("UPDATE aluno SET img_foto = REPEAT('x', 60000), img_rg_frente = REPEAT('x', 60000), "
                             "img_rg_verso = REPEAT('x', 60000), img_cpf = REPEAT('x', 60000) "
                             "WHERE id_aluno % 100 = 0"));
}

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
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!bench::BaseDeBench::servidorDefinido()) {
        std::fprintf(stderr, "TERVANO_DB_USER is not set: no database server to time against\n");
        return 1;
    }
    bench::BaseDeBench base(S("tervano_bench_seletor_"));
    db::Database& db = base.db();
    QElapsedTimer carga;
    carga.start();
    preenche(db);
    std::printf("%d students inserted in %.0f ms\n", kAlunos, double(carga.elapsed()));

    Session sessao;
    sessao.AUXIdUsuarioLogado = S("1");
    sessao.AUXIdSedeAtiva = S("1");
    TFuncoes funcoes(db);
    QTemporaryDir pasta;
    SettingsFile ini(pasta.filePath(SettingsFile::fileName()));
    ui::Contexto contexto{db, sessao, funcoes, ini, pasta.path(), {}, {}, {}, {}};
    finance::SeletorAlunoStore store(db, funcoes, sessao);

    // What reading the whole list into the look-up would cost, the way shorter lists load.
    OpcoesLookup todos;
    const double leituraToda = mediana(3, [&] { todos = store.alunosAtivos({}, 1000000); });
    const double carregaTodos = mediana(3, [&] {
        ui::LookupCombo combo;
        combo.carrega(todos);
        combo.show();
        QApplication::processEvents();
    });

    // The picker as the screens have it: the first entries, then a search at each pause.
    const double tela = mediana(5, [&] {
        auto* seletor = new finance::SeletorAluno(contexto);
        seletor->show();
        QApplication::processEvents();
        delete seletor;
    });
    finance::SeletorAluno seletor(contexto);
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
        b.leitura = mediana(5, [&] { b.achados = int(store.alunosAtivos(S(b.texto), 200).size()); });
        // Typed at the desk: from the first key until the box lists the matches, the pause
        // before the search included.
        const auto listou = [&] {
            for (int i = 0; i < lookup->count(); ++i)
                if (!lookup->itemText(i).contains(S(b.texto)))
                    return false;
            return lookup->count() == b.achados;
        };
        b.total = mediana(3, [&] {
            lookup->limpa();
            QTest::keyClicks(edit, S(b.texto));
            QTest::qWaitFor(listou);
        });
    }
    const QString meio = todos.at(todos.size() / 2).chave;
    const double resumo = mediana(9, [&] { (void)store.resumo(meio); });

    std::printf("student picker, %lld active students:\n", static_cast<long long>(todos.size()));
    std::printf("  whole list: read %.1f ms, into a look-up and shown %.1f ms\n", leituraToda, carregaTodos);
    std::printf("  picker built and shown (first %d):  %7.1f ms\n", ui::LookupCombo::kLimitePesquisa, tela);
    for (const Busca& b : buscas)
        std::printf("  \"%s\" (%d listed): search %.1f ms; typed until listed %.1f ms (%d ms pause included)\n",
                    b.texto, b.achados, b.leitura, b.total, ui::LookupCombo::kEsperaPesquisa);
    std::printf("  one student's data and photo:        %7.1f ms\n", resumo);
    return 0;
}
