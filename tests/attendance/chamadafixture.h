/*
 * Builds the attendance tests' fixed data on top of the store and register fixtures.
 * DadosDaChamada holds the insert helpers and the ids they return. insereDados must run after the
 * base fixture's SetUp, and ChamadaStoreDb and ChamadaDb call them in that order. insereDados
 * fills the id fields that the tests and helpers such as matricula then read. ChamadaDb adds
 * readers for the screen's list, counters and search, and the search returns the message texts it
 * raised.
 */
#pragma once

// The attendance tests' database: a Tuesday-and-Thursday class of the main location with
// students in every state, another class, a student of another location and a medical
// certificate; the store cases' fixture, and the screen cases' one with the screens' reading
// helpers.
#include "attendance/store/chamadastore.h"
#include "core/texto.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QLabel>
#include <QTreeWidget>

namespace tervano::test {

// Tuesdays and Thursdays of March 2026.
const QDate kTer3(2026, 3, 3), kQui5(2026, 3, 5), kTer10(2026, 3, 10), kQua11(2026, 3, 11), kDom8(2026, 3, 8),
    kTer17(2026, 3, 17);

// The attendance data and its reading helpers, for the store and the screen cases alike.
class DadosDaChamada : public AjudasDoBanco
{
protected:
    // modalidade goes in first because every class and enrolment binds it. The
    // Tuesday-and-Thursday class gets every flag shape: S on both days, NULL (Bia's Tuesday),
    // empty text (Eva's Thursday), an inactive student and one of another location. Ana also holds
    // a Tuesday enrolment in the other class.
    void insereDados()
    {
        modalidade = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        turmaTerQui = turma("JUDO TERCA E QUINTA", "S", "S");
        outraTurma = turma("JUDO TERCA NOITE", "S", "");
        norte = insereOutraSede();
        ana = aluno("ANA LUIZA", "SIM", 1);
        bia = aluno("BIA SOUZA", "SIM", 1);
        caio = aluno("CAIO INATIVO", "NAO", 1);
        duda = aluno("DUDA NORTE", "SIM", norte);
        eva = aluno("EVA MARIA", "SIM", 1);
        matricula(ana, turmaTerQui, "S", "S");
        matricula(bia, turmaTerQui, nullptr, "S");
        matricula(caio, turmaTerQui, "S", "S");
        matricula(duda, turmaTerQui, "S", "S");
        matricula(eva, turmaTerQui, "S", "");
        matricula(ana, outraTurma, "S", nullptr);
        // Eva's medical certificate runs from 1 to 10 March 2026 at the main location, a span that
        // covers kTer3, kQui5 and kTer10.
        insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) VALUES (:a, '2026-03-01', "
               "'2026-03-10', 1)",
               {{u":a"_s, eva}});
    }

    // A class of the main location meeting on the weekdays named ("seg" ... "sab").
    qint64 turmaNosDias(const char* nome, const QStringList& dias)
    {
        // Each of the six weekday columns gets "S" if its name is in dias and an empty QString
        // otherwise; any other name in dias is ignored, since no column reads it.
        const auto f = [&dias](const char* d) { return dias.contains(P(d)) ? u"S"_s : QString(); };
        return insere(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
            "seg, ter, qua, qui, sex, sab) "
            "VALUES (:m, 1, :n, 'NOITE', '19:00', '20:00', :seg, :ter, :qua, :qui, :sex, :sab)",
            {{u":m"_s, modalidade},
             {u":n"_s, P(nome)},
             {u":seg"_s, f("seg")},
             {u":ter"_s, f("ter")},
             {u":qua"_s, f("qua")},
             {u":qui"_s, f("qui")},
             {u":sex"_s, f("sex")},
             {u":sab"_s, f("sab")}});
    }

    // Uses the same weekday mapping as turmaNosDias, for an enrolment in the given class under the
    // shared modalidade.
    void matriculaNosDias(qint64 idAluno, qint64 idTurma, const QStringList& dias)
    {
        const auto f = [&dias](const char* d) { return dias.contains(P(d)) ? u"S"_s : QString(); };
        insere(
            "INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg, ter, qua, qui, sex, sab) "
            "VALUES (:a, :m, :t, :seg, :ter, :qua, :qui, :sex, :sab)",
            {{u":a"_s, idAluno},
             {u":m"_s, modalidade},
             {u":t"_s, idTurma},
             {u":seg"_s, f("seg")},
             {u":ter"_s, f("ter")},
             {u":qua"_s, f("qua")},
             {u":qui"_s, f("qui")},
             {u":sex"_s, f("sex")},
             {u":sab"_s, f("sab")}});
    }

    // Binds only the Tuesday and Thursday columns, so the other weekday columns keep the table's
    // defaults. An empty flag, such as the other class's Thursday, is bound as empty text, not
    // NULL.
    qint64 turma(const char* nome, const char* ter, const char* qui)
    {
        return insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, "
                      "hora_fim, ter, qui) "
                      "VALUES (:m, 1, :n, 'NOITE', '19:00', '20:00', :ter, :qui)",
                      {{u":m"_s, modalidade}, {u":n"_s, P(nome)}, {u":ter"_s, P(ter)}, {u":qui"_s, P(qui)}});
    }

    // Takes the city and state ids from the first city named SAO PAULO, so this depends on that
    // row existing in the test database. Every student gets the same fixed birth date.
    static qint64 aluno(const char* nome, const char* ativo, qint64 sede)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                      "SELECT :s, id_cidade, id_estado, :n, :a, '2012-05-20' FROM cidade WHERE nome_cidade = "
                      "'SAO PAULO' LIMIT 1",
                      {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}});
    }

    // A null pointer binds a null string-typed QVariant, unlike the empty text that "" gives, so
    // both shapes of an unset day can be stored.
    void matricula(qint64 idAluno, qint64 idTurma, const char* ter, const char* qui)
    {
        const auto flag = [](const char* f) {
            return f ? QVariant(P(f)) : QVariant(QMetaType(QMetaType::QString));
        };
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, ter, qui) VALUES (:a, :m, "
               ":t, :ter, :qui)",
               {{u":a"_s, idAluno},
                {u":m"_s, modalidade},
                {u":t"_s, idTurma},
                {u":ter"_s, flag(ter)},
                {u":qui"_s, flag(qui)}});
    }

    // The class's roll call of the day: the present students' names.
    static QStringList presentes(qint64 idTurma, const QDate& dia)
    {
        // Reads the roll call through testDb(), sorted by name so that tests can compare it with a
        // fixed list.
        QStringList nomes;
        db::Query q =
            db::Query::run(testDb(),
                           u"SELECT al.nome_aluno FROM chamada ch JOIN aluno al ON al.id_aluno = ch.id_aluno "
                           "WHERE ch.id_turma = :t AND ch.data_chamada = :d ORDER BY al.nome_aluno"_s,
                           {{u":t"_s, idTurma}, {u":d"_s, dia}});
        while (q.next())
            nomes << q.value(0).toString();
        return nomes;
    }

    // These stay zero until insereDados runs; norte is the other location's id.
    qint64 modalidade = 0, turmaTerQui = 0, outraTurma = 0, norte = 0;
    qint64 ana = 0, bia = 0, caio = 0, duda = 0, eva = 0;
};

class ChamadaStoreDb : public StoreDb, public DadosDaChamada
{
protected:
    void SetUp() override
    {
        // StoreDb::SetUp must come first so that insereDados has a database to write into.
        StoreDb::SetUp();
        insereDados();
    }
};

class ChamadaDb : public RegisterDb, public DadosDaChamada
{
protected:
    void SetUp() override
    {
        // The register fixture's setup and usaModelosDoFonte both run before the data is inserted.
        RegisterDb::SetUp();
        usaModelosDoFonte();
        insereDados();
    }

    // Each row of the screen's list: name | cells … | ticked.
    static QStringList linhas(QWidget* tela)
    {
        // Hidden columns are skipped. A check mark is appended as X or a space only for items that
        // carry a check state, so a row with one visible column and a ticked box reads "ANA
        // LUIZA|X".
        auto* lista = filho<QTreeWidget>(tela, "LvDados");
        QStringList l;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista->topLevelItem(i);
            QStringList celulas;
            for (int c = 0; c < lista->columnCount(); ++c)
                if (!lista->isColumnHidden(c))
                    celulas << item->text(c);
            if (item->data(0, Qt::CheckStateRole).isValid())
                celulas << (item->checkState(0) == Qt::Checked ? u"X"_s : u" "_s);
            l << celulas.join(u'|');
        }
        return l;
    }

    static QString contadores(QWidget* tela)
    {
        // Joins the two labels as students/presence, for example "5/2".
        return filho<QLabel>(tela, "LblQuantidadeAlunos")->text() + u'/' +
               filho<QLabel>(tela, "LblQuantidadePresenca")->text();
    }

    static QStringList pesquisa(QWidget* tela, const QDate& dia)
    {
        // The date is typed as ddMMyyyy, so 10 March 2026 becomes "10032026". The modal texts
        // raised by the search are returned, empty when there are none.
        preenche(tela, "MeDataChamada", dia.toString(u"ddMMyyyy"_s));
        RespondeModais respostas;
        clicaBotao(tela, "BtnPesquisar");
        QTest::qWait(5);
        return respostas.textos();
    }
};

} // namespace tervano::test
