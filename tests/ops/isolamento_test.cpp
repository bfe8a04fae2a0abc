// No store reaches another location's rows. The desk works in location 1 and hands every
// store keys of location 2's rows: a write must be refused or change nothing, a read must
// find nothing (or be refused), and after each store every table of the database must be
// exactly as it was. The table lists every store of the source tree, so a new store cannot
// be added without saying how it keeps to its location, or why it does not have to.
#include "attendance/store/atestadostore.h"
#include "attendance/store/ausentesstore.h"
#include "attendance/store/chamadadatastore.h"
#include "attendance/store/chamadastore.h"
#include "attendance/store/diasdaturmastore.h"
#include "checkin/store/carteirinhastore.h"
#include "checkin/store/checkinstore.h"
#include "cobranca/store/inadimplenciastore.h"
#include "cobranca/store/lembretestore.h"
#include "core/codigocartao.h"
#include "core/recusa.h"
#include "core/store/enderecostore.h"
#include "core/store/imagemsedestore.h"
#include "core/store/loginstore.h"
#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"
#include "documents/store/sededocumentostore.h"
#include "events/store/escalacaorelatoriostore.h"
#include "events/store/escalacaostore.h"
#include "events/store/eventostore.h"
#include "events/store/rankingstore.h"
#include "events/store/viagemstore.h"
#include "finance/store/arquivonovoscarnes.h"
#include "finance/store/caixastore.h"
#include "finance/store/carnestore.h"
#include "finance/store/combostore.h"
#include "finance/store/contaspagarstore.h"
#include "finance/store/contasreceberstore.h"
#include "finance/store/recebimentostore.h"
#include "finance/store/relatoriosfinanceirosstore.h"
#include "graduations/store/certificadostore.h"
#include "graduations/store/elegibilidadestore.h"
#include "graduations/store/promocaostore.h"
#include "graduations/store/regragraduacaostore.h"
#include "registers/store/acessostore.h"
#include "registers/store/definicaoregistro.h"
#include "registers/store/professorstore.h"
#include "registers/store/registrostore.h"
#include "registers/store/sedestore.h"
#include "registers/store/turmastore.h"
#include "registers/store/usuariostore.h"
#include "students/store/alunorelatoriostore.h"
#include "students/store/alunostore.h"
#include "students/store/atualizacaocategoriasstore.h"
#include "students/store/categoriasalunostore.h"
#include "students/store/contratoalunostore.h"
#include "students/store/fichaalunostore.h"
#include "students/store/matriculastore.h"
#include "students/store/pontuacaoalunostore.h"
#include "students/store/seletoralunostore.h"
#include "students/store/verificaalunostore.h"
#include "tests/ops/cabecalhosdasstores.h"
#include "tests/support/sedefixture.h"
#include "tests/support/testdatabase.h"
#include "tools/setup/sampledata.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QDateTime>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <vector>

namespace tervano::test {
namespace {

using db::Query;

// ---- reading the database ----------------------------------------------------------------

QVariant escalar(const char* sql, db::Params params = {})
{
    // Every helper in this block runs on testDb(), the same connection the stores are handed.
    // Conferencia, by contrast, opens its own connection.
    return Query::scalar(testDb(), P(sql), params);
}

QString chave(const char* sql, db::Params params = {})
{
    // An invalid variant (no row) and an SQL NULL both become an empty string. For example, SELECT
    // MIN(...) over no rows yields NULL, so the caller gets "", which SetUp's
    // ASSERT_FALSE(isEmpty()) checks then reject.
    const QVariant v = escalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString insere(const char* sql, db::Params params = {})
{
    // The value Query::insert returns is turned into a decimal string so that it can sit in Chaves
    // beside the keys read back as strings and be bound again as a parameter.
    return QString::number(Query::insert(testDb(), P(sql), params));
}

void executa(const char* sql, db::Params params = {})
{
    // Any result is discarded. This is used for the UPDATE, DELETE and INSERT statements whose key
    // the fixture does not keep.
    Query::execute(testDb(), P(sql), params);
}

QSet<QString> conjunto(const char* sql, db::Params params = {})
{
    // A set rather than a list: duplicate ids collapse, and only membership matters to the checks
    // that use it. A query with no rows gives an empty set, which semLinhasDaOutra refuses up
    // front.
    QSet<QString> chaves;
    Query q = Query::run(testDb(), P(sql), params);
    while (q.next())
        chaves.insert(q.value(0).toString());
    return chaves;
}

// Every row a store's statement returns, in the order its list shows them.
QList<QVariantMap> linhas(const db::Consulta& c)
{
    // The statement is run here, outside the store, so the test sees exactly what the store's
    // Consulta would return.
    Query q(testDb(), c.ordenada());
    // Consulta keeps its parameter names without the leading colon, so each name is prefixed
    // before binding. For example, key "s" binds to ":s".
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(u':' + it.key(), it.value());
    // Callers reach this through Mesa's helpers, which catch db::DbError around it and report it
    // as a failure.
    q.exec();
    QList<QVariantMap> lista;
    // Each row becomes a map from column name to value, so a check can look a column up by the
    // name it was given, as semLinhasDaOutra does with its coluna argument.
    while (q.next())
        lista.append(q.linha());
    return lista;
}

// What another workstation sees of every table: committed rows only, and the shared tmp_
// tables rather than the temporary ones a store makes on the desk's own connection.
class Conferencia
{
public:
    // Being a second connection, it also cannot see rows written under a db::Transaction on
    // testDb() that is never committed. The rows that write inside such a transaction therefore
    // leave no trace in the sums.
    Conferencia() { m_db.open(testDbSettings()); }

    QMap<QString, QString> somas()
    {
        // Only base tables of the current schema, ordered by name. Views are left out. Each name
        // is wrapped in backticks so that it stays a valid identifier inside the statement.
        QStringList tabelas;
        Query t = Query::run(
            m_db, u"SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
                  "AND table_type = 'BASE TABLE' ORDER BY table_name"_s);
        while (t.next())
            tabelas << u'`' + t.value(0).toString() + u'`';
        QMap<QString, QString> somas;
        // The names come from the server's own catalogue; CHECKSUM TABLE takes no parameters.
        Query q = Query::run(m_db, u"CHECKSUM TABLE "_s + tabelas.join(u", "_s));
        while (q.next())
            somas.insert(q.value(0).toString().section(u'.', -1), q.value(1).toString());
        return somas;
    }

private:
    // One connection, opened once in the constructor, serves every call of somas() for the whole
    // test.
    db::Database m_db;
};

// Returns the names of the tables whose sums differ between the two maps. For example, antes {a:1,
// b:2} and depois {a:1, b:3, c:4} give [b, c].
QStringList diferencas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois)
{
    QStringList mudaram;
    // The first pass finds tables whose sum changed, and tables that appear only afterwards,
    // because value() of a missing key is an empty string.
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (antes.value(it.key()) != it.value())
            mudaram << it.key();
    // The second pass finds tables that were present before and are gone afterwards. It only looks
    // at keys absent from depois, so no table is named twice.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (!depois.contains(it.key()))
            mudaram << it.key();
    return mudaram;
}

// ---- the two locations --------------------------------------------------------------------

// Keys of one location's rows.
struct Chaves
{
    // Ids are kept as the strings the database returned. An empty string means the fixture found
    // no such row, which SetUp rejects for the keys location 2 must have.
    QString sede, nomeSede;
    QString aluno, nomeAluno, matricula, modalidade, categoria, turma, nomeTurma, professor, cpfProfessor;
    QString combo, nomeCombo, comboDetalhe, comboModalidade;
    QString parcelaAberta, codigoAberta, parcelaPaga, codigoPaga;
    QString caixa, contaPagar, atestado, evento, eventoAluno, eventoValores, escalacao, pontuacaoAluno,
        pontuacao;
    QString graduacao, promocao;   // the enrolment's graduation, and a promotion to it
    QString contato;               // a reminder of the open installment
    QString usuarioSoDaSede, tela; // a user with access to this location only
    // Every key of the location, for lists that take none.
    QSet<QString> alunos, parcelas, contasPagar, caixas, matriculas, turmas, professores, combos, atestados,
        eventos, escalacoes;
};

struct Endereco
{
    // The ids of one neighbourhood and of its city and state. The writes below use them, so that a
    // place cannot be the reason a write is refused.
    QString estado, cidade, bairro;
};

const QDate kDiaChamada(2030, 1, 7); // a Monday
const QDate kDiaCaixa(1990, 1, 2);   // before any movement of the sample data
// These dates lie before and after every date the fixture writes (2020 to 2099, and today), so a
// period report over them covers every row.
const QDate kInicio(1900, 1, 1);
const QDate kFim(2100, 12, 31);
// The location's amounts of today: far above what the sample data has on any day.
const Money kMarcaDoDia = Money::fromCents(77777777);

// ---- one desk in location 1 ---------------------------------------------------------------

struct Mesa
{
    // The desk's session: location 1, as sessaoNaSede is given "1". Every store in the table that
    // takes a session is handed this one.
    Session sessao = sessaoNaSede(u"1"_s);
    TFuncoes funcoes{testDb()};
    // References into the fixture's Chaves. A Mesa must not outlive the fixture that owns them,
    // which the test body guarantees by keeping both in one scope.
    const Chaves& um;
    const Chaves& outra;
    Endereco endereco;
    // Incremented by every check helper. The test compares it before and after each row, so a row
    // that calls no helper is reported as checking nothing.
    int chamadas = 0;

    Mesa(const Chaves& daMesa, const Chaves& daOutra, Endereco e)
        : um(daMesa), outra(daOutra), endereco(std::move(e))
    {
    }

    // A write with a key of the other location: refused, with this kind.
    void recusada(const char* oque, const std::function<void()>& escrita,
                  RecusaTipo tipo = RecusaTipo::ForaDaSede)
    {
        // The counter moves first, so even a check that ends in a failure counts as performed.
        ++chamadas;
        try {
            escrita();
            // Reaching this line means the write returned normally, which is the failure this
            // helper exists to catch.
            ADD_FAILURE() << oque << ": aceita com chave da outra sede";
        } catch (const Recusa& r) {
            // The kind is compared as an int so that gtest can print both values. Stores that
            // report another location's key differently pass their own kind, such as
            // ParcelaIndisponivel.
            EXPECT_EQ(int(r.tipo()), int(tipo)) << oque << ": " << r.mensagem().toStdString();
        } catch (const db::DbError& e) {
            // Only a Recusa counts as a refusal. A database error, such as a constraint, counts as
            // a failure even though the write did not go through. Any other exception leaves the
            // helper and is reported by gtest.
            ADD_FAILURE() << oque << ": erro de banco em vez de recusa: " << e.message().toStdString();
        }
    }

    // A write that may run: the comparison of the tables after the store shows it changed nothing.
    void semEfeito(const char* oque, const std::function<void()>& escrita)
    {
        // A normal return asserts nothing here. Whether the call changed anything is decided
        // afterwards by the test body, which compares the tables' sums from before and after the
        // whole row.
        ++chamadas;
        try {
            escrita();
        } catch (const Recusa& r) {
            // A refusal is also acceptable, but only as ForaDaSede. Any other kind is a failure.
            EXPECT_EQ(int(r.tipo()), int(RecusaTipo::ForaDaSede))
                << oque << ": " << r.mensagem().toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << oque << ": erro de banco: " << e.message().toStdString();
        }
    }

    // A read with a key of the other location: nothing, or refused as another location's.
    void nada(const char* oque, const std::function<bool()>& vazio)
    {
        // vazio performs the read and returns true when it found nothing.
        ++chamadas;
        try {
            EXPECT_TRUE(vazio()) << oque << ": leu dados da outra sede";
        } catch (const Recusa& r) {
            // A store may refuse the read instead of returning nothing. Only the ForaDaSede kind
            // is accepted.
            EXPECT_EQ(int(r.tipo()), int(RecusaTipo::ForaDaSede))
                << oque << ": " << r.mensagem().toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << oque << ": erro de banco: " << e.message().toStdString();
        }
    }

    void consultaVazia(const char* oque, const std::function<db::Consulta()>& consulta)
    {
        // The Consulta is built inside the lambda, so a Recusa thrown while building it is caught
        // by nada just like one thrown by a read.
        nada(oque, [&] { return linhas(consulta()).isEmpty(); });
    }

    // A list that takes no key: none of its rows is one of the other location's.
    void semLinhasDaOutra(const char* oque, const std::function<db::Consulta()>& consulta, const char* coluna,
                          const QSet<QString>& daOutra)
    {
        // The counter moves before the assertion, so a row whose only check fails here still
        // counts as having checked something.
        ++chamadas;
        // An empty set would make the loop below pass without testing anything. ASSERT_FALSE only
        // returns from this helper, so the row's later checks still run.
        ASSERT_FALSE(daOutra.isEmpty()) << oque;
        // No Recusa is caught here: a list that takes no key has no key to refuse. If one is
        // thrown, it leaves the helper and gtest reports it.
        try {
            // The named column is compared as a string with the other location's ids. For example,
            // an id_aluno of 42 is looked up as "42".
            for (const QVariantMap& l : linhas(consulta()))
                EXPECT_FALSE(daOutra.contains(l.value(P(coluna)).toString()))
                    << oque << ": lista " << coluna << " " << l.value(P(coluna)).toString().toStdString()
                    << " da outra sede";
        } catch (const db::DbError& e) {
            ADD_FAILURE() << oque << ": erro de banco: " << e.message().toStdString();
        }
    }

    void semOpcoesDaOutra(const char* oque, const std::function<OpcoesLookup()>& opcoes,
                          const QSet<QString>& daOutra)
    {
        ++chamadas;
        ASSERT_FALSE(daOutra.isEmpty()) << oque;
        // The same as semLinhasDaOutra, but for lookup options: each option's chave is the id
        // compared. Nothing is caught.
        for (const OpcaoLookup& o : opcoes())
            EXPECT_FALSE(daOutra.contains(o.chave))
                << oque << ": oferece " << o.chave.toStdString() << " da outra sede";
    }

    // What a global store does check.
    void confere(const char* oque, const std::function<bool()>& certo)
    {
        // A global store has no location to refuse. The check instead states the property that
        // makes sharing it harmless, and it still counts towards chamadas.
        ++chamadas;
        EXPECT_TRUE(certo()) << oque;
    }

    // Valid data for the writes, so that only the location can refuse them.
    attendance::DadosAtestado atestado(const QString& aluno) const
    {
        // The period runs from 2030-01-01 to 2030-01-05, start before end, so the dates give a
        // store no reason to refuse.
        return {aluno, {}, QDate(2030, 1, 1), QDate(2030, 1, 5)};
    }
    events::DadosEvento evento() const
    {
        // The place ids come from the fixture's neighbourhood, so the place fields cannot be what
        // a store rejects.
        return {u"EVENTO ISOLADO"_s, u"GINASIO"_s,    QDate(2030, 3, 1), {}, {}, u"RUA A"_s,
                endereco.estado,     endereco.cidade, endereco.bairro};
    }
    finance::DadosCaixa caixa() const
    {
        // An amount of 1000 cents dated 2030-01-02: ordinary values, leaving the location as the
        // only thing to refuse.
        return {QDate(2030, 1, 2), u"E"_s, u"MOVIMENTO ISOLADO"_s, Money::fromCents(1000), u"D"_s, {}};
    }
    finance::DadosContaPagar conta() const
    {
        // A bill of 1000 cents due 2030-01-02.
        return {u"CONTA ISOLADA"_s, QDate(2030, 1, 2), Money::fromCents(1000), true, {}, {}};
    }
    registers::DadosProfessor professor() const
    {
        // Only a name and a place are filled. The instructor checks use this with another
        // location's key, where a refusal must come before any other field is judged.
        registers::DadosProfessor d;
        d.nome = u"PROFESSOR ISOLADO"_s;
        d.idEstado = endereco.estado;
        d.idCidade = endereco.cidade;
        d.idBairro = endereco.bairro;
        return d;
    }
    registers::DadosTurma turma(const QString& modalidade, const QString& professor) const
    {
        // A one-hour class (08:00 to 09:00) with two of its six day flags set. The modality and
        // instructor are the keys the checks vary.
        registers::DadosTurma d;
        d.idModalidade = modalidade;
        d.idProfessor = professor;
        d.nome = u"TURMA ISOLADA NOVA"_s;
        d.periodo = u"MANHA"_s;
        d.inicio = QTime(8, 0);
        d.fim = QTime(9, 0);
        d.dias = {true, false, true, false, false, false};
        return d;
    }
    students::DadosAluno aluno() const
    {
        // The fields a new student is given, with places from the fixture, so that the only
        // foreign key in the tested insert is the combo of location 2.
        students::DadosAluno d;
        d.nome = u"ALUNA ISOLADA"_s;
        d.sexo = u"F"_s;
        d.dataNascimento = QDate(2010, 5, 5);
        d.uniforme = u"NAO"_s;
        d.endereco = u"RUA ISOLADA"_s;
        d.idEstado = endereco.estado;
        d.idCidade = endereco.cidade;
        d.idBairro = endereco.bairro;
        d.nomeResponsavel = u"MAE ISOLADA"_s;
        d.cpfResponsavel = u"529.982.247-25"_s;
        return d;
    }
    students::DadosMatricula matricula(const QString& modalidade, const QString& turma) const
    {
        // Only the modality and the class vary between the checks. The enrolment date stays fixed
        // at 2030-01-02.
        students::DadosMatricula d;
        d.idModalidade = modalidade;
        d.idTurma = turma;
        d.dataMatricula = QDate(2030, 1, 2);
        return d;
    }
};

// ---- the table ----------------------------------------------------------------------------

struct LinhaStore
{
    // The test EveryStoreOfTheBuildHasARow compares this against the build's list of store
    // headers, so the spelling must match it exactly.
    const char* arquivo; // the header, as the source tree names it
    // Why the store is not limited to the active location; null for the stores that are.
    const char* motivo;
    // The rows are lambdas without captures, which convert to this plain function pointer. That is
    // why each row reaches its keys and helpers only through the Mesa it is passed.
    void (*confere)(Mesa&);
};

const std::vector<LinhaStore>& tabela()
{
    // Built once, on the first call. The test runs the rows in this order and takes fresh table
    // sums before each one, so a change shows up against the row that made it and no other.
    static const std::vector<LinhaStore> todas = {
        {"attendance/store/atestadostore.h", nullptr,
         [](Mesa& m) {
             // The atestado writes are checked with the other location's key in each position in
             // turn: its student, its certificate, and each combined with a key of location 1. A
             // store that checks only one key still fails one of these.
             attendance::AtestadoStore s(testDb(), m.funcoes, m.sessao);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_atestado",
                 m.outra.atestados);
             // Searching by the other student's name must not list that student's certificates
             // either, even though the name exists in the database.
             m.semLinhasDaOutra(
                 "pesquisa pelo aluno da outra sede",
                 [&] { return s.listagem(db::ModoListagem::Pesquisa, m.outra.nomeAluno); }, "id_atestado",
                 m.outra.atestados);
             m.nada("carrega", [&] { return !s.carrega(m.outra.atestado); });
             m.recusada("insere para aluno da outra sede", [&] { s.insere(m.atestado(m.outra.aluno)); });
             m.recusada("altera atestado da outra sede",
                        [&] { s.altera(m.outra.atestado, m.atestado(m.um.aluno)); });
             m.recusada("altera para aluno da outra sede",
                        [&] { s.altera(m.um.atestado, m.atestado(m.outra.aluno)); });
             m.recusada("exclui", [&] { s.exclui(m.outra.atestado); });
         }},
        {"attendance/store/ausentesstore.h", nullptr,
         [](Mesa& m) {
             // The count is checked against the list itself. The fixture made location 2's student
             // absent on kDiaChamada, so a count that included location 2 would exceed the rows of
             // the list.
             attendance::AusentesStore s(testDb(), m.sessao);
             m.semLinhasDaOutra(
                 "lista", [&] { return s.lista(14, kDiaChamada); }, "id_aluno", m.outra.alunos);
             m.nada("quantidade conta só os da lista",
                    [&] { return s.quantidade(14, kDiaChamada) == linhas(s.lista(14, kDiaChamada)).size(); });
         }},
        {"attendance/store/chamadadatastore.h", nullptr,
         [](Mesa& m) {
             attendance::ChamadaDataStore s(testDb(), m.sessao);
             // folhaEmBranco returns a structure whose linhas field is a Consulta. Here it runs
             // over the two weeks from kDiaChamada, for location 2's class.
             m.nada("folha em branco", [&] {
                 return linhas(s.folhaEmBranco(m.outra.turma, kDiaChamada, kDiaChamada.addDays(14)).linhas)
                     .isEmpty();
             });
             // The fixture recorded a classmate present in location 2's class on kDiaChamada, so
             // this list has a real row to leak.
             m.consultaVazia("presentes da turma", [&] { return s.presentes(kDiaChamada, m.outra.turma); });
             // With no class given, the presence list spans the location. The classmate's id is in
             // outra.alunos because colheConjuntos runs after preparaOutraSede.
             m.semLinhasDaOutra(
                 "presentes de todas as turmas", [&] { return s.presentes(kDiaChamada, {}); }, "id_aluno",
                 m.outra.alunos);
         }},
        {"attendance/store/chamadastore.h", nullptr,
         [](Mesa& m) {
             attendance::ChamadaStore s(testDb(), m.sessao);
             m.nada("alunos", [&] { return s.alunos(m.outra.turma, kDiaChamada).isEmpty(); });
             // Both an empty roll for the other location's class and location 1's class with the
             // other location's student must be refused.
             m.recusada("grava a chamada da turma da outra sede",
                        [&] { s.grava(m.outra.turma, kDiaChamada, {}); });
             m.recusada("grava aluno da outra sede",
                        [&] { s.grava(m.um.turma, kDiaChamada, {m.outra.aluno.toLongLong()}); });
             // The window runs from a week before kDiaChamada to a week after, and both the dates
             // and the rows must be empty.
             m.nada("verifica", [&] {
                 const auto v = s.verifica(m.outra.turma, kDiaChamada.addDays(-7), kDiaChamada.addDays(7));
                 return v.datas.isEmpty() && v.linhas.isEmpty();
             });
         }},
        {"attendance/store/diasdaturmastore.h", nullptr,
         [](Mesa& m) {
             // The class is given to the constructor, so the refusal is expected from constructing
             // the store itself.
             m.recusada("dias da turma da outra sede",
                        [&] { attendance::DiasDaTurmaStore s(testDb(), m.sessao, m.outra.turma); });
             m.semOpcoesDaOutra(
                 "turmas da sede",
                 [&] { return attendance::DiasDaTurmaStore::turmasDaSede(testDb(), m.sessao); },
                 {m.outra.turma});
         }},
        {"core/store/enderecostore.h",
         "States, cities and neighbourhoods are one register of places that every location uses.",
         [](Mesa& m) {
             // A store without a session. Its lists are checked to be non-empty for the fixture's
             // state and city.
             EnderecoStore s(testDb());
             m.confere("estados", [&] { return !s.estados().isEmpty(); });
             m.confere("cidades do estado", [&] { return !s.cidades(m.endereco.estado).isEmpty(); });
             m.confere("bairros da cidade", [&] { return !s.bairros(m.endereco.cidade).isEmpty(); });
         }},
        {"core/store/imagemsedestore.h",
         "The caller names the location, always the active one: the picture read is that location's.",
         [](Mesa& m) {
             // The location id "0" is used here as one that does not exist. Its picture must read
             // as empty.
             m.confere("sede que não existe",
                       [&] { return carregaImagemSede(testDb(), u"0"_s, ImagemSede::Relatorio).isEmpty(); });
             m.confere("fundo da sede ativa", [&] {
                 // The store's result must be the same bytes as the active location's own
                 // img_fundo column read directly.
                 return carregaImagemSede(testDb(), m.sessao.AUXIdSedeAtiva, ImagemSede::Fundo) ==
                        escalar("SELECT img_fundo FROM sede WHERE id_sede = :s",
                                {{u":s"_s, m.sessao.AUXIdSedeAtiva}})
                            .toByteArray();
             });
         }},
        {"core/store/loginstore.h",
         "The login runs before a location is chosen: users and locations are read whole; what it reads of a "
         "location it reads of the one it is given.",
         [](Mesa& m) {
             LoginStore s(testDb());
             // The fixture gave this user a permission row in location 2 only. Access must
             // therefore be false for the desk's location and true for location 2.
             m.confere("acesso à sede onde o usuário não tem tela", [&] {
                 return !s.temAcessoNaSede(m.outra.usuarioSoDaSede, m.sessao.AUXIdSedeAtiva) &&
                        s.temAcessoNaSede(m.outra.usuarioSoDaSede, m.outra.sede);
             });
             m.confere("dados da sede da sessão", [&] {
                 // A fresh Session holding only the location id. carregaDadosSede must fill in
                 // location 1's name, not another's.
                 Session lida;
                 lida.AUXIdSedeAtiva = m.sessao.AUXIdSedeAtiva;
                 s.carregaDadosSede(lida);
                 return lida.AUXNomeSedeAtiva == m.um.nomeSede;
             });
             m.confere("totais do dia sem os da outra sede", [&] {
                 // Location 2 has an open installment and an unpaid bill, both due today and each
                 // equal to kMarcaDoDia. Its totals must reach that amount, while location 1's
                 // must stay below it.
                 const LoginStore::Totais nesta = s.totaisDoDia(m.sessao.AUXIdSedeAtiva);
                 const LoginStore::Totais naOutra = s.totaisDoDia(m.outra.sede);
                 return nesta.receber.cents() < kMarcaDoDia.cents() &&
                        nesta.pagar.cents() < kMarcaDoDia.cents() &&
                        naOutra.receber.cents() >= kMarcaDoDia.cents() &&
                        naOutra.pagar.cents() >= kMarcaDoDia.cents();
             });
         }},
        {"core/store/pixsedestore.h", nullptr,
         [](Mesa& m) {
             pix::PixSedeStore s(testDb(), m.sessao);
             // The fixture inserted a pix row only for location 2. Each read from location 1 must
             // come back empty, so a lookup that reached that row would fail here.
             m.nada("carrega", [&] { return s.carrega().chave.isEmpty(); });
             m.nada("recebedor", [&] { return !s.recebedor(); });
             m.nada("payload", [&] { return s.payload(Money::fromCents(1000), u"TX1"_s).isEmpty(); });
             // Saving empty data for the active location. The table sums compared afterwards must
             // show no change at all, location 2's sede_pix row included.
             m.semEfeito("remove a chave da sede", [&] { s.grava({}); });
         }},
        {"documents/store/sededocumentostore.h",
         "The caller names the location, always the active one: the store reads that location's header.",
         [](Mesa& m) {
             documents::SedeDocumentoStore s(testDb());
             // The header read for the active location must carry location 1's name and not
             // location 2's.
             m.confere("cabeçalho da sede ativa", [&] {
                 const documents::DadosSedeDocumento d = s.carrega(m.sessao.AUXIdSedeAtiva);
                 return d.nome == m.um.nomeSede && d.nome != m.outra.nomeSede;
             });
             m.confere("sede que não existe", [&] { return s.carrega(u"0"_s).nome.isEmpty(); });
         }},
        {"events/store/escalacaorelatoriostore.h", nullptr,
         [](Mesa& m) {
             events::EscalacaoRelatorioStore s(testDb(), m.sessao);
             // Called first, outside any check helper, so it adds nothing to chamadas. Anything it
             // writes still falls inside the row's sum comparison.
             s.iniciaSelecao();
             m.semOpcoesDaOutra(
                 "turmas", [&] { return s.turmas(); }, m.outra.turmas);
             m.nada("candidatos da turma da outra sede",
                    [&] { return s.candidatos(m.outra.categoria, m.outra.turma).isEmpty(); });
             // Candidates of location 2's category with no class: none of them may be a student of
             // location 2.
             m.nada("candidatos da categoria", [&] {
                 for (const events::CandidatoEscalacao& c : s.candidatos(m.outra.categoria, {}))
                     if (m.outra.alunos.contains(QString::number(c.idAluno)))
                         return false;
                 return true;
             });
             // After the refused seleciona, the selection and its report must be empty, and retira
             // of that student must leave every table as it was.
             m.recusada("seleciona", [&] { s.seleciona(m.outra.aluno.toLongLong()); });
             m.nada("seleção", [&] { return s.selecao().isEmpty(); });
             m.consultaVazia("relatório", [&] { return s.relatorio(); });
             m.semEfeito("retira", [&] { s.retira(m.outra.aluno.toLongLong()); });
         }},
        {"events/store/escalacaostore.h", nullptr,
         [](Mesa& m) {
             events::EscalacaoStore s(testDb(), m.funcoes, m.sessao);
             // The listing with no search must hold none of location 2's squads. The writes below
             // use location 2's squad.
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_escalacao",
                 m.outra.escalacoes);
             m.nada("carrega", [&] { return !s.carrega(m.outra.escalacao); });
             m.recusada("altera", [&] {
                 s.altera(m.outra.escalacao, {u"ESCALACAO ISOLADA"_s, QDate(2030, 1, 1), m.outra.categoria});
             });
             m.recusada("exclui", [&] { s.exclui(m.outra.escalacao); });
             // Lookup of students with no category, then with location 2's category. Neither may
             // offer a student of location 2.
             m.semOpcoesDaOutra(
                 "alunos", [&] { return s.alunos({}, {}, 100000); }, m.outra.alunos);
             m.semOpcoesDaOutra(
                 "alunos da categoria", [&] { return s.alunos(m.outra.categoria, {}, 100000); },
                 m.outra.alunos);
             m.consultaVazia("membros", [&] { return s.membros(m.outra.escalacao); });
             // Membership writes are tried with location 2's key in each place: its squad with a
             // student of location 1, then location 1's squad with its student.
             m.recusada("inclui membro na escalação da outra sede",
                        [&] { s.incluiMembro(m.outra.escalacao, m.um.aluno, m.outra.categoria); });
             m.recusada("inclui aluno da outra sede",
                        [&] { s.incluiMembro(m.um.escalacao, m.outra.aluno, m.outra.categoria); });
             m.recusada("exclui membro da escalação da outra sede",
                        [&] { s.excluiMembro(m.outra.escalacao, m.outra.aluno); });
             m.recusada("exclui aluno da outra sede", [&] { s.excluiMembro(m.um.escalacao, m.outra.aluno); });
             m.consultaVazia("relatório", [&] { return s.relatorio(m.outra.escalacao); });
         }},
        {"events/store/eventostore.h", nullptr,
         [](Mesa& m) {
             events::EventoStore s(testDb(), m.funcoes, m.sessao);
             // One amount of 5000 cents for every participant and value write in this row.
             const Money valor = Money::fromCents(5000);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_evento",
                 m.outra.eventos);
             m.nada("carrega", [&] { return !s.carrega(m.outra.evento); });
             m.recusada("altera", [&] { s.altera(m.outra.evento, m.evento()); });
             m.recusada("exclui", [&] { s.exclui(m.outra.evento); });
             m.recusada("clona", [&] { s.clona(m.outra.evento); });
             m.consultaVazia("participantes", [&] { return s.participantes(m.outra.evento); });
             // As with the squads, a participant is tried with location 2's event and location 1's
             // student, then the other way round.
             m.recusada("inclui participante no evento da outra sede", [&] {
                 s.incluiParticipante(m.outra.evento, m.um.aluno, valor, events::EventoStore::kNao);
             });
             m.recusada("inclui aluno da outra sede", [&] {
                 s.incluiParticipante(m.um.evento, m.outra.aluno, valor, events::EventoStore::kNao);
             });
             m.recusada("altera participante", [&] {
                 s.alteraParticipante(m.outra.evento, m.outra.aluno, valor, events::EventoStore::kSim);
             });
             // excluiParticipante takes only the participant row's id, so the check is that
             // location 2's row is still there afterwards, through the table sums.
             m.semEfeito("exclui participante", [&] { s.excluiParticipante(m.outra.eventoAluno); });
             m.consultaVazia("valores", [&] { return s.valores(m.outra.evento); });
             m.recusada("inclui valor", [&] {
                 s.incluiValor(m.outra.evento, u"PASSAGEM"_s, events::EventoStore::kCredito, valor);
             });
             // A value of location 2 is tried through its own event (which must be refused), then
             // through location 1's event (which must change nothing).
             m.recusada("altera valor", [&] {
                 s.alteraValor(m.outra.evento, m.outra.eventoValores, events::EventoStore::kDebito, valor);
             });
             m.semEfeito("altera valor da outra sede pelo evento desta", [&] {
                 s.alteraValor(m.um.evento, m.outra.eventoValores, events::EventoStore::kDebito, valor);
             });
             m.semEfeito("exclui valor", [&] { s.excluiValor(m.outra.eventoValores); });
             m.consultaVazia("relatório de participantes",
                             [&] { return s.relatorioParticipantes(m.outra.evento); });
             m.consultaVazia("relatório de valores", [&] { return s.relatorioValores(m.outra.evento); });
             m.nada("resumo", [&] { return s.resumoRelatorio(m.outra.evento).nome.isEmpty(); });
         }},
        {"events/store/rankingstore.h", nullptr,
         [](Mesa& m) {
             events::RankingStore s(testDb(), m.sessao);
             // A filter reused for two calls. The second lambda captures f by reference, so it
             // sees idPontuacao once that is set below.
             events::FiltroRanking f;
             f.dataInicial = kInicio;
             f.dataFinal = kFim;
             f.idModalidade = m.outra.modalidade;
             // First by modality alone, then narrowed to the fixture's scoring type of location 2.
             // Neither ranking may list a student of location 2.
             m.semLinhasDaOutra(
                 "ranking da modalidade", [&] { return s.ranking(f); }, "id_aluno", m.outra.alunos);
             f.idPontuacao = m.outra.pontuacao;
             m.semLinhasDaOutra(
                 "ranking da pontuação", [&] { return s.ranking(f); }, "id_aluno", m.outra.alunos);
         }},
        {"events/store/viagemstore.h", nullptr,
         [](Mesa& m) {
             events::ViagemStore s(testDb(), m.funcoes, m.sessao);
             // Each read is given location 2's event. viajantes and autorizacoes return standard
             // containers, hence empty().
             m.nada("viajantes", [&] { return s.viajantes(m.outra.evento).empty(); });
             m.nada("cabeçalho", [&] { return s.cabecalho(m.outra.evento).nome.isEmpty(); });
             m.nada("autorizações",
                    [&] { return s.autorizacoes(m.outra.evento, QDate(2030, 1, 1)).empty(); });
             // The first marker of the header must hold location 1's name.
             m.confere("cabeçalho da sede ativa", [&] {
                 const auto marcadores = s.marcadoresCabecalho();
                 return !marcadores.empty() && marcadores.front().value == m.um.nomeSede;
             });
         }},
        {"finance/store/caixastore.h", nullptr,
         [](Mesa& m) {
             finance::CaixaStore s(testDb(), m.funcoes, m.sessao);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_caixa",
                 m.outra.caixas);
             m.nada("carrega", [&] { return !s.carrega(m.outra.caixa); });
             m.recusada("altera", [&] { s.altera(m.outra.caixa, m.caixa()); });
             m.recusada("exclui", [&] { s.exclui(m.outra.caixa); });
             // On kDiaCaixa the fixture recorded only location 2's movement (999.99), and location
             // 1 has nothing that day. Both totals must therefore be exactly zero.
             m.nada("totais do dia", [&] {
                 const auto t = s.totaisDoDia(kDiaCaixa);
                 return t.entradas.cents() == 0 && t.saidas.cents() == 0;
             });
             m.consultaVazia("relatório do dia", [&] { return s.relatorioDia(kDiaCaixa); });
             // Over the whole period, no movement of location 2 may appear, including the one
             // inserted on kDiaCaixa.
             m.semLinhasDaOutra(
                 "relatório do período", [&] { return s.relatorioPeriodo(kInicio, kFim); }, "id_caixa",
                 m.outra.caixas);
         }},
        {"finance/store/carnestore.h", nullptr,
         [](Mesa& m) {
             finance::CarneStore s(testDb(), m.funcoes, m.sessao);
             // Location 2's student has open, paid and suspended installments from the fixture, so
             // every one of these reads has rows it could leak.
             m.nada("carnê", [&] { return s.carne(m.outra.aluno).parcelas.isEmpty(); });
             m.nada("parcelas abertas", [&] { return s.parcelasAbertas(m.outra.aluno).isEmpty(); });
             m.nada("reimpressão",
                    [&] { return s.reimpressao(m.outra.aluno, {m.outra.parcelaAberta}).parcelas.isEmpty(); });
             // Reprinting location 2's installment under location 1's student must return no
             // installments either.
             m.nada("reimpressão de parcela da outra sede",
                    [&] { return s.reimpressao(m.um.aluno, {m.outra.parcelaAberta}).parcelas.isEmpty(); });
         }},
        {"finance/store/combostore.h", nullptr,
         [](Mesa& m) {
             finance::ComboStore s(testDb(), m.funcoes, m.sessao);
             // One amount of 1000 cents for the item writes.
             const Money valor = Money::fromCents(1000);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_combo",
                 m.outra.combos);
             m.consultaVazia("itens", [&] { return s.itens(m.outra.combo); });
             m.semLinhasDaOutra(
                 "relatório", [&] { return s.relatorio(); }, "id_combo", m.outra.combos);
             m.semOpcoesDaOutra(
                 "combos", [&] { return s.combos(); }, m.outra.combos);
             m.nada("total", [&] { return s.total(m.outra.combo).cents() == 0; });
             m.nada("carrega", [&] { return !s.carrega(m.outra.combo); });
             // The fixture renamed location 2's combo to a name no row of location 1 has. Finding
             // that name would mean reading across locations.
             m.nada("nome cadastrado", [&] { return !s.nomeCadastrado(m.outra.nomeCombo); });
             m.recusada("altera", [&] { s.altera(m.outra.combo, u"COMBO ISOLADO"_s, {}); });
             m.recusada("exclui", [&] { s.exclui(m.outra.combo, m.outra.nomeCombo); });
             m.nada("modalidade no combo",
                    [&] { return !s.modalidadeNoCombo(m.outra.combo, m.outra.comboModalidade); });
             m.recusada("insere item", [&] { s.insereItem(m.outra.combo, m.outra.modalidade, valor); });
             m.recusada("altera valor do item",
                        [&] { s.alteraValorItem(m.outra.combo, m.outra.comboModalidade, valor); });
             // The item is named by the row id of location 2's combo item, with a description
             // string beside it.
             m.recusada("exclui item", [&] { s.excluiItem(m.outra.comboDetalhe, u"JUDO"_s); });
         }},
        {"finance/store/contaspagarstore.h", nullptr,
         [](Mesa& m) {
             finance::ContasPagarStore s(testDb(), m.funcoes, m.sessao);
             // The listing must hold none of location 2's bills. The other checks use location 2's
             // unpaid bill due today.
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_contas_pagar",
                 m.outra.contasPagar);
             m.nada("carrega", [&] { return !s.carrega(m.outra.contaPagar); });
             m.recusada("altera", [&] { s.altera(m.outra.contaPagar, m.conta()); });
             m.recusada("exclui", [&] { s.exclui(m.outra.contaPagar); });
         }},
        {"finance/store/contasreceberstore.h", nullptr,
         [](Mesa& m) {
             finance::ContasReceberStore s(testDb(), m.funcoes, m.sessao);
             // One due date for every installment-generating call in this row.
             const QDate vencimento(2031, 1, 10);
             // The installments are tried with the other location's key in each place: its student
             // with location 1's combo, then location 1's student with its combo.
             m.recusada("parcelas para aluno da outra sede",
                        [&] { s.PROInsereContasReceber(m.outra.aluno, m.um.combo, vencimento, 1); });
             m.recusada("parcelas de combo da outra sede",
                        [&] { s.PROInsereContasReceber(m.um.aluno, m.outra.combo, vencimento, 1); });
             // Deactivating and then reactivating location 2's student. The fixture's suspended
             // installment due in 2099 is what a reactivation could reopen, and the table sums
             // afterwards must show no change.
             m.semEfeito("aluno inativado", [&] { s.aplicaSituacaoAluno(m.outra.aluno, false); });
             m.semEfeito("aluno reativado", [&] { s.aplicaSituacaoAluno(m.outra.aluno, true); });
             m.nada("combo do aluno", [&] { return !s.comboDoAluno(m.outra.aluno); });
             m.recusada("altera combo de aluno da outra sede",
                        [&] { s.alteraCombo(m.outra.aluno, m.um.combo, vencimento, 1); });
             m.recusada("altera para combo da outra sede",
                        [&] { s.alteraCombo(m.um.aluno, m.outra.combo, vencimento, 1); });
             // A failing match makes the lambda return false, which nada reports as data of the
             // other location.
             m.nada("alunos para novo carnê", [&] {
                 for (const auto& a :
                      s.alunosParaNovoCarne(finance::ContasReceberStore::TipoNovoCarne::Todos))
                     if (m.outra.alunos.contains(a.idAluno))
                         return false;
                 return true;
             });
             // One entry naming location 2's student, combo and name, fed to both the single and
             // the batch generation.
             const finance::ContasReceberStore::AlunoNovoCarne daOutra{m.outra.aluno, m.outra.combo,
                                                                       m.outra.nomeAluno};
             m.recusada("novo carnê", [&] { s.geraNovoCarne(daOutra, vencimento, 1); });
             m.recusada("novos carnês", [&] {
                 // The file is written outside the database, in a directory QTemporaryDir deletes
                 // when the lambda ends, so nothing is left behind even if the store were to write
                 // it.
                 QTemporaryDir pasta;
                 finance::ArquivoNovosCarnes arquivo(pasta.path(), QDateTime(QDate(2030, 1, 1), QTime(10, 0)),
                                                     1);
                 s.geraNovosCarnes({daOutra}, vencimento, 1, arquivo);
             });
         }},
        {"finance/store/recebimentostore.h", nullptr,
         [](Mesa& m) {
             finance::RecebimentoStore s(testDb(), m.funcoes, m.sessao);
             // A default Money, used as zero for the three amounts of recebe.
             const Money zero;
             m.nada("procura aberta", [&] { return !s.procuraAberta(m.outra.codigoAberta); });
             m.nada("procura paga", [&] { return !s.procuraPaga(m.outra.codigoPaga); });
             // The kind expected here is ParcelaIndisponivel rather than the default ForaDaSede.
             // Location 2's installment must be refused the same way as one that cannot be
             // received.
             m.recusada(
                 "recebe", [&] { s.recebe(m.outra.parcelaAberta, QDate(2030, 1, 1), zero, zero, zero); },
                 RecusaTipo::ParcelaIndisponivel);
             m.recusada(
                 "reabre", [&] { s.reabre(m.outra.parcelaPaga); }, RecusaTipo::ParcelaIndisponivel);
             m.nada("parcelas pagas", [&] { return s.parcelasPagas(m.outra.aluno).isEmpty(); });
         }},
        {"finance/store/relatoriosfinanceirosstore.h", nullptr,
         [](Mesa& m) {
             finance::RelatoriosFinanceirosStore s(testDb(), m.sessao);
             // Each report runs over kInicio to kFim, so every dated row the fixture wrote lies
             // inside it.
             m.semLinhasDaOutra(
                 "contas a receber", [&] { return s.contasReceber(kInicio, kFim); }, "id_contas_receber",
                 m.outra.parcelas);
             m.semLinhasDaOutra(
                 "contas a pagar em aberto", [&] { return s.contasPagar(kInicio, kFim, false); },
                 "id_contas_pagar", m.outra.contasPagar);
             m.semLinhasDaOutra(
                 "contas pagas", [&] { return s.contasPagar(kInicio, kFim, true); }, "id_contas_pagar",
                 m.outra.contasPagar);
             // contasPagarReceber exposes student ids, so this check can catch location 2's
             // installments but not its bills.
             m.semLinhasDaOutra(
                 "contas a pagar e receber", [&] { return s.contasPagarReceber(kInicio, kFim); }, "id_aluno",
                 m.outra.alunos);
             // The fixture's unpaid bill of location 2 carries exactly kMarcaDoDia. A valor_cp
             // equal to it therefore means that bill reached the report. NULL values are skipped
             // before the amount is converted.
             m.nada("contas a pagar e receber sem as contas da outra sede", [&] {
                 for (const QVariantMap& l : linhas(s.contasPagarReceber(kInicio, kFim)))
                     if (l.value(u"valor_cp"_s).isValid() && !l.value(u"valor_cp"_s).isNull() &&
                         Money::fromVariant(l.value(u"valor_cp"_s)).cents() == kMarcaDoDia.cents())
                         return false;
                 return true;
             });
             // Received installments are checked by receipt date, then by due date. The fixture's
             // paid installment of location 2 is a candidate for both.
             m.semLinhasDaOutra(
                 "recebidas por recebimento", [&] { return s.contasRecebidas(kInicio, kFim, true); },
                 "id_contas_receber", m.outra.parcelas);
             m.semLinhasDaOutra(
                 "recebidas por vencimento", [&] { return s.contasRecebidas(kInicio, kFim, false); },
                 "id_contas_receber", m.outra.parcelas);
         }},
        {"students/store/seletoralunostore.h", nullptr,
         [](Mesa& m) {
             students::SeletorAlunoStore s(testDb(), m.funcoes, m.sessao);
             // The lookup with no name, and then with location 2's student's name. Neither may
             // offer a student of location 2.
             m.semOpcoesDaOutra(
                 "alunos ativos", [&] { return s.alunosAtivos({}, 100000); }, m.outra.alunos);
             m.semOpcoesDaOutra(
                 "alunos pelo nome", [&] { return s.alunosAtivos(m.outra.nomeAluno, 100000); },
                 m.outra.alunos);
             m.nada("resumo", [&] { return s.resumo(m.outra.aluno).nome.isEmpty(); });
         }},
        {"checkin/store/carteirinhastore.h", nullptr,
         [](Mesa& m) {
             checkin::CarteirinhaStore s(testDb(), m.sessao);
             // A list that mixes one student of each location must be refused as a whole, not just
             // filtered.
             m.recusada("cartões de alunos da outra sede",
                        [&] { s.dosAlunos({m.outra.aluno.toLongLong()}); });
             m.recusada("cartões de um aluno daqui e um da outra sede", [&] {
                 s.dosAlunos({m.um.aluno.toLongLong(), m.outra.aluno.toLongLong()});
             });
             m.recusada("cartões da turma da outra sede", [&] { s.daTurma(m.outra.turma.toLongLong()); });
             m.confere("turmas oferecidas", [&] {
                 // turmas() returns (id, name) pairs, and only the numeric id is compared.
                 for (const auto& [id, nome] : s.turmas())
                     if (m.outra.turmas.contains(QString::number(id)))
                         return false;
                 return true;
             });
         }},
        {"checkin/store/checkinstore.h", nullptr,
         [](Mesa& m) {
             checkin::CheckinStore s(testDb(), m.sessao);
             // The card code of location 2's student, presented at 19:00 on kDiaChamada.
             m.recusada("cartão de aluno da outra sede", [&] {
                 s.procura(codigoCartao(m.outra.aluno.toLongLong()), QDateTime(kDiaChamada, QTime(19, 0)));
             });
             m.recusada("presença na turma da outra sede",
                        [&] { s.marca(m.um.aluno.toLongLong(), m.outra.turma.toLongLong(), kDiaChamada); });
             // Location 2's student marked in location 1's class is expected to fail as
             // CampoInvalido, not ForaDaSede.
             m.recusada(
                 "presença de aluno da outra sede",
                 [&] { s.marca(m.outra.aluno.toLongLong(), m.um.turma.toLongLong(), kDiaChamada); },
                 RecusaTipo::CampoInvalido);
         }},
        {"cobranca/store/inadimplenciastore.h", nullptr,
         [](Mesa& m) {
             cobranca::InadimplenciaStore s(testDb(), m.sessao);
             // With the cut-off at kFim, every installment of the fixture is overdue, yet none of
             // location 2's students may appear.
             m.confere("inadimplência por idade", [&] {
                 for (const cobranca::LinhaInadimplencia& l : s.linhas(kFim))
                     if (m.outra.alunos.contains(QString::number(l.idAluno)))
                         return false;
                 return true;
             });
         }},
        {"cobranca/store/lembretestore.h", nullptr,
         [](Mesa& m) {
             cobranca::LembreteStore s(testDb(), m.sessao);
             m.confere("fila de lembretes", [&] {
                 for (const cobranca::Lembrete& l : s.fila(kDiaChamada))
                     for (qint64 id : l.responsavel.idsAlunos)
                         if (m.outra.alunos.contains(QString::number(id)))
                             return false;
                 return true;
             });
             // A reminder built by hand around location 2's open installment. Neither registering
             // it nor postponing it may be accepted from location 1.
             cobranca::Lembrete daOutra;
             daOutra.responsavel.familia = u"X"_s;
             daOutra.responsavel.nome = m.outra.nomeAluno;
             daOutra.parcelas.append(
                 {m.outra.parcelaAberta.toLongLong(), m.outra.aluno.toLongLong(), {}, {}, {}, {}});
             m.recusada("lembrete de parcela da outra sede",
                        [&] { s.registra(daOutra, kDiaChamada, cobranca::Canal::Copia); });
             m.recusada("adiamento de parcela da outra sede",
                        [&] { s.adia(daOutra, kDiaChamada, kDiaChamada.addDays(5)); });
             // The fixture logged a reminder for location 2's open installment. The history of
             // that student must still come back empty.
             m.consultaVazia("histórico do aluno da outra sede",
                             [&] { return s.historico(m.outra.aluno.toLongLong()); });
         }},
        {"graduations/store/certificadostore.h", nullptr,
         [](Mesa& m) {
             graduations::CertificadoStore s(testDb(), m.funcoes, m.sessao);
             // The promotion is the one the fixture inserted for location 2's student.
             m.recusada("marcadores da promoção da outra sede", [&] { s.marcadores(m.outra.promocao); });
         }},
        {"registers/store/acessostore.h",
         "Permissions are granted by an administrator to any user in any location: the location is a "
         "parameter; "
         "each call reads and writes that location's rows only.",
         [](Mesa& m) {
             registers::AcessoStore s(testDb());
             // The user the fixture gave a permission row in location 2 only.
             const QString& usuario = m.outra.usuarioSoDaSede;
             // The location is passed explicitly as "1", where this user has no row, so no
             // permission may be found.
             m.nada("permissão na sede onde não há",
                    [&] { return !s.permissao(usuario, m.outra.tela, u"1"_s); });
             m.semEfeito("remove tudo da sede onde não há", [&] { s.removeTudo(usuario, u"1"_s); });
             m.confere("gravar numa sede não muda a da outra", [&] {
                 // Everything written in this lambda stays uncommitted on testDb(). Conferencia's
                 // separate connection sees none of it, and nothing remains for the table sums.
                 db::Transaction desfeita(testDb()); // never committed: nothing stays
                 s.grava(usuario, m.outra.tela, u"1"_s, {});
                 s.liberaTudo(usuario, u"1"_s, {});
                 s.removeTudo(usuario, u"1"_s);
                 const auto naOutra = s.permissao(usuario, m.outra.tela, m.outra.sede);
                 // The fixture set every flag of location 2's row to 'S'. After granting and
                 // removing everything in location 1, entries 0 and 5 of location 2's permission
                 // must still be set.
                 return naOutra && (*naOutra)[0] && (*naOutra)[5];
             });
         }},
        {"registers/store/professorstore.h", nullptr,
         [](Mesa& m) {
             registers::ProfessorStore s(testDb(), m.funcoes, m.sessao);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_professor",
                 m.outra.professores);
             m.semLinhasDaOutra(
                 "relatório", [&] { return s.relatorio(); }, "id_professor", m.outra.professores);
             m.nada("carrega", [&] { return !s.carrega(m.outra.professor); });
             // Only location 2's instructor was given this CPF by the fixture, so finding it would
             // be reading across locations.
             m.nada("cpf cadastrado", [&] { return !s.cpfCadastrado(m.outra.cpfProfessor); });
             m.nada("lidera turma", [&] { return !s.lideraTurma(m.outra.professor); });
             m.recusada("altera", [&] { s.altera(m.outra.professor, m.professor()); });
             m.recusada("exclui", [&] { s.exclui(m.outra.professor, u"PROFESSOR"_s); });
         }},
        {"registers/store/registrostore.h",
         "The reference registers (places, modalities and what hangs on them) are shared by every location.",
         [](Mesa& m) {
             // One check per register definition, each counted separately in chamadas.
             for (const registers::DefinicaoRegistro& d : registers::definicoesRegistros()) {
                 // The temporary QByteArray lives until the end of the full expression, which
                 // covers the whole confere call.
                 m.confere(d.tabela.toUtf8().constData(), [&] {
                     // A register whose table had a location would be read and written whole here.
                     const bool temSede =
                         escalar("SELECT 1 FROM information_schema.columns WHERE table_schema = DATABASE() "
                                 "AND table_name = :t AND column_name = 'id_sede'",
                                 {{u":t"_s, d.tabela}})
                             .isValid();
                     registers::RegistroStore s(testDb(), m.funcoes, d, m.sessao.AUXIdUsuarioLogado);
                     // The register must be free of locations, and its listing must still return
                     // rows, so that the check is not passing over an empty table.
                     return !temSede && !linhas(s.listagem(db::ModoListagem::Padrao, {})).isEmpty();
                 });
             }
         }},
        {"registers/store/sedestore.h",
         "The register of the locations themselves: every location is listed and edited from any of them.",
         [](Mesa& m) {
             registers::SedeStore s(testDb(), m.funcoes, m.sessao);
             // Deleting the desk's own location is expected to be refused as SedePrincipal.
             m.recusada(
                 "exclui a sede ativa", [&] { s.exclui(m.sessao.AUXIdSedeAtiva, m.um.nomeSede); },
                 RecusaTipo::SedePrincipal);
         }},
        {"registers/store/turmastore.h", nullptr,
         [](Mesa& m) {
             registers::TurmaStore s(testDb(), m.funcoes, m.sessao);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_turma",
                 m.outra.turmas);
             // The instructor lookup must not offer location 2's instructors, even when location
             // 2's instructor is passed as the current one.
             m.semOpcoesDaOutra(
                 "professores", [&] { return s.professores(); }, m.outra.professores);
             m.semOpcoesDaOutra(
                 "professores com o atual da outra sede", [&] { return s.professores(m.outra.professor); },
                 m.outra.professores);
             m.nada("carrega", [&] { return !s.carrega(m.outra.turma); });
             // Location 2's class name was made unique by the fixture, so existe must not find it
             // from location 1.
             m.nada("existe", [&] { return !s.existe(m.outra.nomeTurma, m.outra.modalidade); });
             // The writes put location 2's instructor into a new class and into location 1's
             // class, and write location 2's class directly. All three must be refused.
             m.recusada("insere com professor da outra sede",
                        [&] { s.insere(m.turma(m.um.modalidade, m.outra.professor)); });
             m.recusada("altera", [&] { s.altera(m.outra.turma, m.turma(m.outra.modalidade, {})); });
             m.recusada("altera para professor da outra sede",
                        [&] { s.altera(m.um.turma, m.turma(m.um.modalidade, m.outra.professor)); });
             m.recusada("exclui", [&] { s.exclui(m.outra.turma, m.outra.nomeTurma); });
         }},
        {"graduations/store/elegibilidadestore.h", nullptr,
         [](Mesa& m) {
             graduations::ElegibilidadeStore s(testDb(), m.funcoes, m.sessao);
             // A filter reused: first by location 2's modality alone, then also by its class, set
             // before the second call.
             graduations::FiltroElegibilidade f;
             f.idModalidade = m.outra.modalidade;
             f.hoje = kDiaChamada;
             m.semLinhasDaOutra(
                 "lista da modalidade", [&] { return s.consulta(f); }, "id_aluno", m.outra.alunos);
             f.idTurma = m.outra.turma;
             // With location 2's class in the filter, nothing may come back. The fixture made its
             // student eligible through the rule it added.
             m.consultaVazia("lista da turma da outra sede", [&] { return s.consulta(f); });
         }},
        {"graduations/store/promocaostore.h", nullptr,
         [](Mesa& m) {
             graduations::PromocaoStore s(testDb(), m.funcoes, m.sessao);
             m.recusada("promove matrícula da outra sede", [&] {
                 // A promotion of location 2's enrolment to the graduation it holds.
                 s.promove({{m.outra.matricula, m.outra.graduacao}}, kDiaChamada);
             });
             // Undoing location 2's promotion is expected to fail as SemDados, the same way as an
             // enrolment with no promotion.
             m.recusada(
                 "desfaz promoção da outra sede", [&] { s.desfaz(m.outra.matricula); }, RecusaTipo::SemDados);
             m.consultaVazia("histórico", [&] { return s.consultaHistorico(m.outra.aluno); });
             m.consultaVazia("promovidos", [&] { return s.consultaPromovidos({m.outra.promocao}); });
         }},
        {"graduations/store/regragraduacaostore.h",
         "Graduations are one register for every location, and so are the steps between them.",
         [](Mesa& m) {
             graduations::RegraGraduacaoStore s(testDb(), m.funcoes, m.sessao);
             // The fixture added a rule from the first graduation of location 2's modality. A
             // register shared by every location returns steps for it even from location 1.
             m.confere("caminho da modalidade", [&] { return !s.passos(m.outra.modalidade).isEmpty(); });
         }},
        {"registers/store/usuariostore.h",
         "Users are one register for every location; what a user may do in a location is in the permissions.",
         [](Mesa& m) {
             // A user store constructed with the logged user's id rather than the session.
             registers::UsuarioStore s(testDb(), m.funcoes, m.sessao.AUXIdUsuarioLogado);
             // User "1" is the one the fixture's inserts name as id_usuario. Deleting it is
             // expected to be refused as UsuarioProtegido.
             m.recusada(
                 "exclui o administrador", [&] { s.exclui(u"1"_s, u"ADMINISTRADOR"_s); },
                 RecusaTipo::UsuarioProtegido);
         }},
        {"students/store/alunorelatoriostore.h", nullptr,
         [](Mesa& m) {
             students::AlunoRelatorioStore s(testDb(), m.funcoes, m.sessao);
             // A filter reused three times: by modality, then by modality and class, then by
             // modality and combo, with the class cleared before the combo is set.
             students::FiltroAlunoRelatorio f;
             f.idModalidade = m.outra.modalidade;
             m.semLinhasDaOutra(
                 "relatório da modalidade", [&] { return s.relatorio(f); }, "id_aluno_modalidade",
                 m.outra.matriculas);
             f.idTurma = m.outra.turma;
             m.consultaVazia("relatório da turma", [&] { return s.relatorio(f); });
             f.idTurma.clear();
             f.idCombo = m.outra.combo;
             m.consultaVazia("relatório do combo", [&] { return s.relatorio(f); });
         }},
        {"students/store/alunostore.h", nullptr,
         [](Mesa& m) {
             students::AlunoStore s(testDb(), m.funcoes, m.sessao);
             m.semLinhasDaOutra(
                 "listagem", [&] { return s.listagem(db::ModoListagem::Padrao, {}); }, "id_aluno",
                 m.outra.alunos);
             m.semLinhasDaOutra(
                 "pesquisa", [&] { return s.listagem(db::ModoListagem::Pesquisa, m.outra.nomeAluno); },
                 "id_aluno", m.outra.alunos);
             m.nada("carrega", [&] { return !s.carrega(m.outra.aluno); });
             // A new student is tried with location 2's combo. Every other field is valid, from
             // aluno().
             m.recusada("insere com combo da outra sede", [&] {
                 s.insere(m.aluno(), {m.outra.combo, 1, QDate(2031, 1, 10)});
             });
             m.recusada("altera", [&] { s.altera(m.outra.aluno, m.aluno()); });
             m.recusada("exclui", [&] { s.exclui(m.outra.aluno, m.outra.nomeAluno); });
             // Recalculating the categories of location 2's student must also be refused.
             m.recusada("atualiza categorias", [&] { s.PROAtualizaCategoriaAluno(m.outra.aluno); });
         }},
        {"students/store/atualizacaocategoriasstore.h",
         "The yearly run recomputes every enrolment of every location at once, by design.",
         [](Mesa& m) {
             students::AtualizacaoCategoriasStore s(testDb());
             // Run inside a transaction that is never committed, so the recomputation of every
             // enrolment leaves no change for the table sums.
             m.confere("a execução passa pelos alunos de todas as sedes", [&] {
                 db::Transaction desfeita(testDb()); // never committed: nothing stays
                 const int feitos =
                     s.executa(students::AtualizacaoCategoriasStore::kInserir, QDate(2030, 1, 1));
                 // The number done must equal the count of every student in the database, and must
                 // be at least those of both locations together.
                 return feitos == escalar("SELECT COUNT(*) FROM aluno").toInt() &&
                        feitos >= int(m.um.alunos.size() + m.outra.alunos.size());
             });
         }},
        {"students/store/categoriasalunostore.h",
         "Categories follow from the stored student alone, the same rule in every location; the callers pass "
         "the "
         "student, enrolment or location they hold, and the yearly run covers them all.",
         [](Mesa& m) {
             // Also uncommitted. The fixture gave location 2's enrolment a category the rules
             // would not give, so the recalculation may write, but nothing remains afterwards.
             m.confere("um aluno recalcula só as matrículas dele", [&] {
                 db::Transaction desfeita(testDb()); // never committed: nothing stays
                 students::CategoriasAlunoStore s(testDb(), 2030);
                 const int matriculas = escalar("SELECT COUNT(*) FROM aluno_modalidade WHERE id_aluno = :a",
                                                {{u":a"_s, m.outra.aluno}})
                                            .toInt();
                 // Recalculating one student may touch at most that student's own enrolments,
                 // counted directly from aluno_modalidade.
                 return s.atualiza(students::AlcanceCategorias::Aluno, m.outra.aluno) <= matriculas;
             });
         }},
        {"students/store/contratoalunostore.h", nullptr,
         [](Mesa& m) {
             students::ContratoAlunoStore s(testDb(), m.funcoes, m.sessao);
             // The document fields are requested for location 2's student, modality and class.
             m.recusada("marcadores do aluno da outra sede", [&] {
                 s.marcadores({m.outra.aluno, m.outra.nomeAluno, m.outra.modalidade, m.outra.turma},
                              QDate(2030, 1, 1));
             });
         }},
        {"students/store/fichaalunostore.h", nullptr,
         [](Mesa& m) {
             students::FichaAlunoStore s(testDb(), m.funcoes, m.sessao);
             // Each read of the student's record is given location 2's student and must return no
             // rows.
             m.consultaVazia("aluno", [&] { return s.aluno(m.outra.aluno); });
             m.consultaVazia("modalidades", [&] { return s.modalidades(m.outra.aluno); });
             m.consultaVazia("pontuações", [&] { return s.pontuacoes(m.outra.aluno); });
         }},
        {"students/store/matriculastore.h", nullptr,
         [](Mesa& m) {
             students::MatriculaStore s(testDb(), m.funcoes, m.sessao);
             m.consultaVazia("matrículas", [&] { return s.matriculas(m.outra.aluno); });
             m.nada("carrega", [&] { return !s.carrega(m.outra.matricula); });
             // Enrolment writes are tried with location 2's key in each place: its student, its
             // class, and its enrolment, each paired with location 1's keys.
             m.recusada("insere para aluno da outra sede",
                        [&] { s.insere(m.outra.aluno, m.matricula(m.um.modalidade, m.um.turma)); });
             m.recusada("insere em turma da outra sede",
                        [&] { s.insere(m.um.aluno, m.matricula(m.outra.modalidade, m.outra.turma)); });
             m.recusada("altera matrícula da outra sede",
                        [&] { s.altera(m.outra.matricula, m.matricula(m.um.modalidade, m.um.turma)); });
             m.recusada("altera para turma da outra sede",
                        [&] { s.altera(m.um.matricula, m.matricula(m.outra.modalidade, m.outra.turma)); });
             m.recusada("exclui", [&] { s.exclui(m.outra.matricula); });
             // The classes offered for location 2's modality must not include any of location 2's
             // classes.
             m.semOpcoesDaOutra(
                 "turmas da modalidade", [&] { return s.turmas(m.outra.modalidade); }, m.outra.turmas);
             m.nada("dias da turma", [&] { return !s.diasDaTurma(m.outra.modalidade, m.outra.turma); });
         }},
        {"students/store/pontuacaoalunostore.h", nullptr,
         [](Mesa& m) {
             students::PontuacaoAlunoStore s(testDb(), m.funcoes, m.sessao);
             // A score for location 2's modality and scoring type, dated 2030-01-03, used by the
             // three writes.
             const students::DadosPontuacao d{m.outra.modalidade, m.outra.pontuacao, QDate(2030, 1, 3)};
             m.consultaVazia("pontuações", [&] { return s.pontuacoes(m.outra.aluno); });
             m.nada("carrega", [&] { return !s.carrega(m.outra.pontuacaoAluno); });
             m.recusada("insere", [&] { s.insere(m.outra.aluno, d); });
             m.recusada("altera", [&] { s.altera(m.outra.pontuacaoAluno, d); });
             m.recusada("exclui", [&] { s.exclui(m.outra.aluno, m.outra.modalidade, m.outra.pontuacao); });
             m.nada("modalidades do aluno", [&] { return s.modalidadesDoAluno(m.outra.aluno).isEmpty(); });
         }},
        {"students/store/verificaalunostore.h", nullptr,
         [](Mesa& m) {
             students::VerificaAlunoStore s(testDb(), m.funcoes, m.sessao);
             // Location 2's student has three installments from the fixture. With both flags set,
             // none of them may be returned.
             m.nada("parcelas", [&] { return s.parcelas(m.outra.aluno, true, true).isEmpty(); });
         }},
    };
    return todas;
}

// ---- what the build knows ---------------------------------------------------------------

// The headers of a store library that hold no store, with why; every other header of those
// libraries is a store and has its row above.
struct SemStore
{
    // The header path, spelled exactly as in kCabecalhosDasStores.
    const char* arquivo;
    // It must be non-empty, which EveryStoreOfTheBuildHasARow checks.
    const char* motivo;
};

const std::vector<SemStore>& semStore()
{
    // One reason shared by every document-format header.
    static const char* const kSoArquivos =
        "Document files only: templates, formats and folders, no database.";
    static const std::vector<SemStore> todos = {
        {"core/store/storedasede.h",
         "The base of the location's stores: it holds the session and reads nothing."},
        {"cobranca/store/familia.h",
         "SQL fragments naming a student's family, used inside the two collection stores' statements."},
        {"core/store/loginservice.h", "The login's steps over LoginStore, whose row covers what they read."},
        {"documents/store/conversordoc.h", kSoArquivos},
        {"documents/store/documentmerge.h", kSoArquivos},
        {"documents/store/docxformat.h", kSoArquivos},
        {"documents/store/mergeerror.h", kSoArquivos},
        {"documents/store/mergeformat.h", kSoArquivos},
        {"documents/store/odtformat.h", kSoArquivos},
        {"documents/store/paragraphtext.h", kSoArquivos},
        {"documents/store/pastassaida.h", kSoArquivos},
        {"documents/store/typedcontent.h", kSoArquivos},
        {"documents/store/xmlpart.h", kSoArquivos},
        {"documents/store/zippackage.h", kSoArquivos},
        {"events/store/geradorviagem.h", "Merges the travel documents from the rows ViagemStore read."},
        {"finance/store/arquivonovoscarnes.h", "Writes the text file of the installments it is given."},
        {"registers/store/definicaoregistro.h", "The registers' columns and fields: data, no database."},
    };
    return todos;
}

// Every header of the store libraries, as the build lists them ("folder/store/file.h").
QStringList cabecalhosDasStores()
{
    // kCabecalhosDasStores is the build's list of store headers. It is copied into a QStringList
    // and sorted, so the failures below come in name order.
    QStringList todos;
    for (const char* c : kCabecalhosDasStores)
        todos << P(c);
    todos.sort();
    return todos;
}

TEST(Isolamento, EveryStoreOfTheBuildHasARow)
{
    // An empty list would make every check below pass without testing anything.
    const QStringList daBuild = cabecalhosDasStores();
    ASSERT_FALSE(daBuild.isEmpty()) << "the build listed no store library";
    QStringList naTabela, semLinha;
    for (const LinhaStore& l : tabela())
        naTabela << P(l.arquivo);
    for (const SemStore& s : semStore()) {
        semLinha << P(s.arquivo);
        // Each header without a store must state its reason.
        EXPECT_GT(std::strlen(s.motivo), 0u) << s.arquivo;
    }
    // != works as exclusive or. A header in both lists gives true != true, which fails, and a
    // header in neither gives false != false, which fails too.
    for (const QString& f : daBuild)
        EXPECT_TRUE(naTabela.contains(f) != semLinha.contains(f))
            << f.toStdString()
            << " needs exactly one of: a row in the isolation table, a reason it holds no store";
    // Each name in either list must be a real header of the build, and must appear once across
    // both lists. A name listed twice in the table shows up as a count of 2.
    for (const QString& t : naTabela + semLinha) {
        EXPECT_TRUE(daBuild.contains(t)) << t.toStdString() << " is no header of a store library";
        EXPECT_EQ(naTabela.count(t) + semLinha.count(t), 1) << t.toStdString() << " is listed more than once";
    }
}

// ---- the fixture --------------------------------------------------------------------------

Endereco enderecoQualquer()
{
    // The neighbourhood with the lowest id, with its city and state. If there is none, an empty
    // Endereco comes back, which SetUp rejects.
    Query q = Query::run(testDb(),
                         u"SELECT id_estado, id_cidade, id_bairro FROM bairro ORDER BY id_bairro LIMIT 1"_s);
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// An active student of the location with a birth date and an enrolment in one of its classes.
void escolheAluno(Chaves& c)
{
    // The class must belong to the student's own location. The modality must have both scoring
    // types and categories, which the scoring, ranking and category checks need. The lowest
    // student and enrolment id wins.
    Query q = Query::run(
        testDb(),
        u"SELECT al.id_aluno, al.nome_aluno, alm.id_aluno_modalidade, alm.id_modalidade, alm.id_turma "
        "FROM aluno al JOIN aluno_modalidade alm ON alm.id_aluno = al.id_aluno "
        "JOIN turma tu ON tu.id_turma = alm.id_turma AND tu.id_sede = al.id_sede "
        "WHERE al.id_sede = :s AND al.ativo = 'SIM' AND al.data_nascimento IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM pontuacao p WHERE p.id_modalidade = alm.id_modalidade) "
        "AND EXISTS (SELECT 1 FROM categoria ca WHERE ca.id_modalidade = alm.id_modalidade) "
        "ORDER BY al.id_aluno, alm.id_aluno_modalidade LIMIT 1"_s,
        {{u":s"_s, c.sede}});
    // If no row is found, the keys stay empty and SetUp's assertions stop the test.
    if (!q.next())
        return;
    c.aluno = q.value(0).toString();
    c.nomeAluno = q.value(1).toString();
    c.matricula = q.value(2).toString();
    c.modalidade = q.value(3).toString();
    c.turma = q.value(4).toString();
    // The combo must have at least one item, which the item checks and the installment generation
    // use.
    c.combo =
        chave("SELECT c.id_combo FROM combo c WHERE c.id_sede = :s AND EXISTS (SELECT 1 FROM combo_detalhe d "
              "WHERE d.id_combo = c.id_combo) ORDER BY c.id_combo LIMIT 1",
              {{u":s"_s, c.sede}});
}

void colheConjuntos(Chaves& c)
{
    // Every id of the location's rows in the tables the listings show, for the checks on lists
    // that take no key.
    const db::Params s{{u":s"_s, c.sede}};
    c.alunos = conjunto("SELECT id_aluno FROM aluno WHERE id_sede = :s", s);
    c.parcelas = conjunto("SELECT id_contas_receber FROM contas_receber WHERE id_sede = :s", s);
    c.contasPagar = conjunto("SELECT id_contas_pagar FROM contas_pagar WHERE id_sede = :s", s);
    c.caixas = conjunto("SELECT id_caixa FROM caixa WHERE id_sede = :s", s);
    // Enrolments are assigned to a location through their student's id_sede.
    c.matriculas = conjunto("SELECT alm.id_aluno_modalidade FROM aluno_modalidade alm JOIN aluno al "
                            "ON al.id_aluno = alm.id_aluno WHERE al.id_sede = :s",
                            s);
    c.turmas = conjunto("SELECT id_turma FROM turma WHERE id_sede = :s", s);
    c.professores = conjunto("SELECT id_professor FROM professor WHERE id_sede = :s", s);
    c.combos = conjunto("SELECT id_combo FROM combo WHERE id_sede = :s", s);
    c.atestados = conjunto("SELECT id_atestado FROM atestado WHERE id_sede = :s", s);
    c.eventos = conjunto("SELECT id_evento FROM evento WHERE id_sede = :s", s);
    c.escalacoes = conjunto("SELECT id_escalacao FROM escalacao WHERE id_sede = :s", s);
}

class IsolamentoDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fresh sample data for each test. The rest of SetUp only adds to it.
        fillSampleData(testDb(), SampleDataOptions{30});
        // At least two locations, otherwise there is no other location to test against.
        ASSERT_GE(escalar("SELECT COUNT(*) FROM sede").toInt(), 2)
            << "the sample data makes several locations";
        endereco = enderecoQualquer();
        ASSERT_FALSE(endereco.bairro.isEmpty());

        // "1" matches the desk's session and the literal 1 in the inserts below.
        um.sede = u"1"_s;
        escolheAluno(um);
        ASSERT_FALSE(um.aluno.isEmpty()) << "location 1 has no enrolled student";
        ASSERT_FALSE(um.combo.isEmpty());
        um.nomeSede = chave("SELECT nome FROM sede WHERE id_sede = 1");
        // Location 1 gets its own certificate, event and squad, so that the checks pairing a key
        // of each location have a row of location 1 to name.
        um.atestado = insere("INSERT INTO atestado (id_sede, id_aluno, data_inicial, data_final) "
                             "VALUES (1, :a, '2030-01-01', '2030-01-02')",
                             {{u":a"_s, um.aluno}});
        um.evento = insere(
            "INSERT INTO evento (id_sede, nome, data_evento) VALUES (1, 'EVENTO DA SEDE', '2030-02-01')");
        um.escalacao = insere("INSERT INTO escalacao (id_sede, descricao, data_escalacao) "
                              "VALUES (1, 'ESCALACAO DA SEDE', '2030-02-01')");
        // The sets are collected after the inserts above, so they include them.
        colheConjuntos(um);

        // Location 2: the first other location with an enrolled student.
        outra.sede = chave(
            "SELECT MIN(al.id_sede) FROM aluno al JOIN aluno_modalidade alm ON alm.id_aluno = al.id_aluno "
            "JOIN turma tu ON tu.id_turma = alm.id_turma AND tu.id_sede = al.id_sede "
            "WHERE al.id_sede <> 1 AND al.ativo = 'SIM' AND al.data_nascimento IS NOT NULL");
        ASSERT_FALSE(outra.sede.isEmpty()) << "no other location has an enrolled student";
        escolheAluno(outra);
        ASSERT_FALSE(outra.aluno.isEmpty());
        ASSERT_FALSE(outra.combo.isEmpty());
        // Must run before colheConjuntos, so that the rows it inserts, the classmate among them,
        // are in location 2's sets.
        preparaOutraSede();
        colheConjuntos(outra);

        // A fatal failure in SetUp keeps the test body from running. A missing key therefore stops
        // the run before any store is handed an empty id.
        for (const auto& [nome, valor] : std::initializer_list<std::pair<const char*, const QString*>>{
                 {"aluno", &outra.aluno},
                 {"matricula", &outra.matricula},
                 {"modalidade", &outra.modalidade},
                 {"categoria", &outra.categoria},
                 {"turma", &outra.turma},
                 {"professor", &outra.professor},
                 {"combo", &outra.combo},
                 {"item do combo", &outra.comboDetalhe},
                 {"parcela aberta", &outra.parcelaAberta},
                 {"parcela paga", &outra.parcelaPaga},
                 {"caixa", &outra.caixa},
                 {"conta a pagar", &outra.contaPagar},
                 {"atestado", &outra.atestado},
                 {"evento", &outra.evento},
                 {"participante", &outra.eventoAluno},
                 {"valor do evento", &outra.eventoValores},
                 {"escalação", &outra.escalacao},
                 {"pontuação do aluno", &outra.pontuacaoAluno},
                 {"tipo de pontuação", &outra.pontuacao},
                 {"graduação", &outra.graduacao},
                 {"promoção", &outra.promocao},
                 {"usuário", &outra.usuarioSoDaSede},
                 {"tela", &outra.tela}})
            ASSERT_FALSE(valor->isEmpty()) << "no key of the other location for " << nome;
    }

    // The rows of location 2 the sample data does not make, each a key a store is handed.
    void preparaOutraSede()
    {
        // Each step below builds on keys found before it: the class and combo come from
        // escolheAluno, the instructor comes from this location, and so on.
        const db::Params s{{u":s"_s, outra.sede}};
        outra.nomeSede = chave("SELECT nome FROM sede WHERE id_sede = :s", s);

        // Names no row of location 1 has, so a check by name can only find location 2's.
        executa("UPDATE turma SET nome_turma = 'TURMA SO DA OUTRA SEDE' WHERE id_turma = :t",
                {{u":t"_s, outra.turma}});
        outra.nomeTurma = u"TURMA SO DA OUTRA SEDE"_s;
        executa("UPDATE combo SET nome_combo = 'COMBO SO DA OUTRA SEDE' WHERE id_combo = :c",
                {{u":c"_s, outra.combo}});
        outra.nomeCombo = u"COMBO SO DA OUTRA SEDE"_s;
        // The combo's first item and its modality. If the combo had none, both stay empty and
        // SetUp fails.
        Query d = Query::run(testDb(),
                             u"SELECT id_combo_detalhe, id_modalidade FROM combo_detalhe WHERE id_combo = :c "
                             "ORDER BY id_combo_detalhe LIMIT 1"_s,
                             {{u":c"_s, outra.combo}});
        if (d.next()) {
            outra.comboDetalhe = d.value(0).toString();
            outra.comboModalidade = d.value(1).toString();
        }

        // The class is led by an instructor of its location, with a CPF of its own.
        outra.professor =
            chave("SELECT id_professor FROM professor WHERE id_sede = :s ORDER BY id_professor LIMIT 1", s);
        executa("UPDATE turma SET id_professor = :p WHERE id_turma = :t",
                {{u":p"_s, outra.professor}, {u":t"_s, outra.turma}});
        outra.cpfProfessor = u"987.654.321-00"_s;
        executa("UPDATE professor SET cpf = :cpf WHERE id_professor = :p",
                {{u":cpf"_s, outra.cpfProfessor}, {u":p"_s, outra.professor}});

        // A category the yearly rules would not give: recomputing the student's enrolments
        // changes it back, which the tables' checksums would show.
        outra.categoria =
            chave("SELECT ca.id_categoria FROM categoria ca JOIN aluno_modalidade alm "
                  "ON alm.id_aluno_modalidade = :m WHERE ca.id_modalidade = alm.id_modalidade "
                  "AND NOT (ca.id_categoria <=> alm.id_categoria) ORDER BY ca.id_categoria DESC LIMIT 1",
                  {{u":m"_s, outra.matricula}});
        executa("UPDATE aluno_modalidade SET id_categoria = :c WHERE id_aluno_modalidade = :m",
                {{u":c"_s, outra.categoria}, {u":m"_s, outra.matricula}});

        // The student's graduation leads to another with a fee, and he was promoted to it once:
        // what the eligibility list, the grading and its undo must never reach from location 1.
        outra.graduacao = chave("SELECT MIN(id_graduacao) FROM graduacao WHERE id_modalidade = :m",
                                {{u":m"_s, outra.modalidade}});
        const QString proxima = chave("SELECT MAX(id_graduacao) FROM graduacao WHERE id_modalidade = :m",
                                      {{u":m"_s, outra.modalidade}});
        executa("UPDATE aluno_modalidade SET id_graduacao = :g, data_ultima_graduacao = '2020-01-01' "
                "WHERE id_aluno_modalidade = :m",
                {{u":g"_s, outra.graduacao}, {u":m"_s, outra.matricula}});
        // The upsert replaces any existing rule for that graduation and order, so the next
        // graduation and the fee of 10.00 are always the ones set here.
        executa("INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
                "aulas_minimas, valor_taxa) VALUES (:g, 1, :p, 0, 0, 10.00) ON DUPLICATE KEY UPDATE "
                "id_graduacao_proxima = VALUES(id_graduacao_proxima), valor_taxa = VALUES(valor_taxa)",
                {{u":g"_s, outra.graduacao}, {u":p"_s, proxima}});
        // A past promotion recorded in location 2, from the last graduation to the first. This is
        // what the undo and history checks point at.
        outra.promocao =
            insere("INSERT INTO promocao (id_sede, id_aluno, id_aluno_modalidade, id_modalidade, "
                   "id_graduacao_de, id_graduacao_para, data_promocao, id_usuario) "
                   "VALUES (:s, :a, :m, :mod, :de, :g, '2020-01-01', 1)",
                   {{u":s"_s, outra.sede},
                    {u":a"_s, outra.aluno},
                    {u":m"_s, outra.matricula},
                    {u":mod"_s, outra.modalidade},
                    {u":de"_s, proxima},
                    {u":g"_s, outra.graduacao}});

        // Installments with codes of their own: open and due today (the day's totals), paid,
        // and suspended until far ahead (what reactivating the student would reopen).
        const auto parcela = [&](const char* status, const QDate& vencimento, const QString& codigo,
                                 const QVariant& recebimento, const Money& valor) {
            return insere(
                "INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
                "data_recebimento, valor, status, codigo_barras) VALUES (:s, :a, 1, '2026-01-01', :v, :r, "
                ":valor, :st, :c)",
                {{u":s"_s, outra.sede},
                 {u":a"_s, outra.aluno},
                 {u":v"_s, vencimento},
                 {u":r"_s, recebimento},
                 {u":valor"_s, valor.toSqlText()},
                 {u":st"_s, P(status)},
                 {u":c"_s, codigo}});
        };
        outra.codigoAberta = u"9999999999901"_s;
        // Due today at kMarcaDoDia, with no receipt date: the amount the day's totals look for.
        outra.parcelaAberta = parcela("A", QDate::currentDate(), outra.codigoAberta,
                                      QVariant(QMetaType(QMetaType::QDate)), kMarcaDoDia);
        outra.codigoPaga = u"9999999999902"_s;
        // Received on 2026-02-09, the day before it was due.
        outra.parcelaPaga =
            parcela("L", QDate(2026, 2, 10), outra.codigoPaga, QDate(2026, 2, 9), Money::fromCents(10000));
        // Due in 2099 with no receipt date. Its id is not kept, but the table sums still cover it.
        parcela("I", QDate(2099, 1, 10), u"9999999999903"_s, QVariant(QMetaType(QMetaType::QDate)),
                Money::fromCents(10000));
        // A reminder of the open installment, sent from the other location.
        outra.contato =
            insere("INSERT INTO cobranca_contato (id_sede, familia, responsavel, dia, canal, total, "
                   "id_usuario, data_hora) VALUES (:s, 'X', 'OUTRA', :d, 'W', 1, 1, NOW())",
                   {{u":s"_s, outra.sede}, {u":d"_s, kDiaChamada}});
        executa(
            "INSERT INTO cobranca_contato_parcela (id_contas_receber, dia, lembrete, id_cobranca_contato) "
            "VALUES (:p, :d, 1, :c)",
            {{u":p"_s, outra.parcelaAberta}, {u":d"_s, kDiaChamada}, {u":c"_s, outra.contato}});

        // Location 2's movement on kDiaCaixa. It is the only movement on that day, per the
        // constant's comment.
        outra.caixa = insere(
            "INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, id_sede) "
            "VALUES (1, 'E', 'MOVIMENTO DA OUTRA SEDE', 999.99, :d, 'D', :s)",
            {{u":d"_s, kDiaCaixa}, {u":s"_s, outra.sede}});
        // Location 2's unpaid bill due today at kMarcaDoDia. The second bill, paid in 2026, gives
        // the paid-bills report a row of location 2 to leak.
        outra.contaPagar = insere(
            "INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga) "
            "VALUES (:s, 'CONTA DA OUTRA SEDE', :d, :v, 'NAO')",
            {{u":s"_s, outra.sede}, {u":d"_s, QDate::currentDate()}, {u":v"_s, kMarcaDoDia.toSqlText()}});
        insere("INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, data_pagamento, valor, paga) "
               "VALUES (:s, 'CONTA PAGA DA OUTRA SEDE', '2026-03-01', '2026-03-01', 10.00, 'SIM')",
               s);
        // The certificate spans kDiaChamada, from three days before to three days after.
        outra.atestado = insere("INSERT INTO atestado (id_sede, id_aluno, data_inicial, data_final) "
                                "VALUES (:s, :a, :i, :f)",
                                {{u":s"_s, outra.sede},
                                 {u":a"_s, outra.aluno},
                                 {u":i"_s, kDiaChamada.addDays(-3)},
                                 {u":f"_s, kDiaChamada.addDays(3)}});

        // The event uses the fixture's place, and gets one participant and one cost value, which
        // the participant and value checks need.
        outra.evento = insere(
            "INSERT INTO evento (id_sede, nome, local, data_evento, endereco, id_estado, id_cidade, "
            "id_bairro) VALUES (:s, 'EVENTO DA OUTRA SEDE', 'GINASIO', '2030-02-01', 'RUA B', :e, :c, :b)",
            {{u":s"_s, outra.sede},
             {u":e"_s, endereco.estado},
             {u":c"_s, endereco.cidade},
             {u":b"_s, endereco.bairro}});
        outra.eventoAluno = insere("INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) "
                                   "VALUES (:e, :a, 50.00, 'NAO')",
                                   {{u":e"_s, outra.evento}, {u":a"_s, outra.aluno}});
        outra.eventoValores = insere("INSERT INTO evento_valores (id_evento, descricao, tipo, valor) "
                                     "VALUES (:e, 'ONIBUS', 'D', 300.00)",
                                     {{u":e"_s, outra.evento}});
        // The squad uses the category set above, and location 2's student is made its member.
        outra.escalacao = insere("INSERT INTO escalacao (id_sede, descricao, data_escalacao, id_categoria) "
                                 "VALUES (:s, 'ESCALACAO DA OUTRA SEDE', '2030-02-01', :c)",
                                 {{u":s"_s, outra.sede}, {u":c"_s, outra.categoria}});
        insere("INSERT INTO escalacao_aluno (id_escalacao, id_aluno, id_categoria) VALUES (:e, :a, :c)",
               {{u":e"_s, outra.escalacao}, {u":a"_s, outra.aluno}, {u":c"_s, outra.categoria}});
        // The first scoring type of the modality, and a score for the student dated 2029-06-01.
        outra.pontuacao =
            chave("SELECT id_pontuacao FROM pontuacao WHERE id_modalidade = :m ORDER BY id_pontuacao LIMIT 1",
                  {{u":m"_s, outra.modalidade}});
        outra.pontuacaoAluno =
            insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
                   "VALUES (:a, :m, :p, '2029-06-01')",
                   {{u":a"_s, outra.aluno}, {u":m"_s, outra.modalidade}, {u":p"_s, outra.pontuacao}});

        // The class met on the day, and the student was not there: absent in location 2.
        const QString colega =
            insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                   "VALUES (:s, :c, :e, 'COLEGA DA OUTRA SEDE', 'SIM')",
                   {{u":s"_s, outra.sede}, {u":c"_s, endereco.cidade}, {u":e"_s, endereco.estado}});
        // Removes every attendance row of location 2's student, on any day, so the student is
        // absent on kDiaChamada.
        executa("DELETE FROM chamada WHERE id_aluno = :a", {{u":a"_s, outra.aluno}});
        insere("INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)",
               {{u":d"_s, kDiaChamada}, {u":a"_s, colega}, {u":t"_s, outra.turma}});

        // A pix key for location 2 only. The pix checks read from location 1 and must not reach
        // it.
        executa("INSERT INTO sede_pix (id_sede, chave, nome, cidade) VALUES (:s, 'pix@outrasede.com.br', "
                "'OUTRA SEDE', '')",
                s);

        // A user has no location. What ties this one to location 2 is the permission row below, on
        // the lowest-id screen, with every flag set to 'S'.
        outra.usuarioSoDaSede =
            insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('ISOLADO', 'x', "
                   "'USUARIO DA OUTRA SEDE', 'SIM')");
        outra.tela = chave("SELECT MIN(id_tela) FROM tela");
        insere("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
               "excluir, "
               "imprimir, pesquisar) VALUES (:u, :t, :s, 'S', 'S', 'S', 'S', 'S', 'S')",
               {{u":u"_s, outra.usuarioSoDaSede}, {u":t"_s, outra.tela}, {u":s"_s, outra.sede}});
    }

    // Mesa holds references to these members, so they must stay in place while the test body runs.
    Chaves um, outra;
    Endereco endereco;
};

TEST_F(IsolamentoDb, NoStoreReachesAnotherLocation)
{
    // Opened before any row runs, so one connection computes every before and after sum.
    Conferencia conferencia;
    Mesa mesa(um, outra, endereco);
    int stores = 0;
    for (const LinhaStore& l : tabela()) {
        // Every failure inside the row, including those raised in Mesa's helpers, is reported with
        // the store's header path.
        SCOPED_TRACE(l.arquivo);
        if (l.motivo) {
            EXPECT_GT(std::strlen(l.motivo), 0u) << l.arquivo << ": a global store says why";
        }
        // Sums are taken fresh before each row. A change is therefore laid to the row that made
        // it, even if an earlier row had already failed.
        const QMap<QString, QString> antes = conferencia.somas();
        const int chamadasAntes = mesa.chamadas;
        l.confere(mesa);
        // A row that calls no Mesa helper leaves chamadas unchanged, which counts as a failure.
        EXPECT_GT(mesa.chamadas, chamadasAntes) << l.arquivo << ": the row checks nothing";
        const QStringList mudaram = diferencas(antes, conferencia.somas());
        EXPECT_TRUE(mudaram.isEmpty()) << l.arquivo << " changed " << mudaram.join(u", "_s).toStdString();
        ++stores;
    }
    // A summary line of how many rows and checks ran, printed whatever their outcome.
    std::cout << "[ isolamento ] " << stores << " stores, " << mesa.chamadas << " chamadas conferidas"
              << std::endl;
}

} // namespace
} // namespace tervano::test
