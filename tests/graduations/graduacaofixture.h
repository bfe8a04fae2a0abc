/*
 * Seeds the graduation data that the store cases and the screen cases share, and gives them
 * helpers that each insert one row. insereDados runs after the base SetUp in both fixtures below
 * and fills the id members, which cases then pass back into the helpers. A case typically chains
 * them: aluno gives a student id, matricula enrols that student at a graduation and class, and
 * presencas adds roll calls before the case reads eligibility or promotes.
 */
#pragma once

// The graduation tests' database: a jiu-jitsu path BRANCA -> AZUL -> ROXA of one location's
// class, with a fee on the first step, and the helpers that add students, enrolments and roll
// calls; the store cases' fixture and the screen cases' one share it.
#include "core/texto.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "tests/support/storefixture.h"

#include <QDate>

namespace tervano::test {

// Has no SetUp of its own, so a fixture that also derives from a test base must call insereDados;
// the static helpers can be used alone by any case of such a fixture.
class DadosDeGraduacao : public AjudasDoBanco
{
protected:
    // Rule orders run 1 to 3 along BRANCA, AZUL, ROXA. Judo gets a modality and a class but no
    // graduations, so cases that need a judo graduation create one.
    void insereDados()
    {
        jiu = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JIU-JITSU')");
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        branca = graduacao("BRANCA", jiu);
        azul = graduacao("AZUL", jiu);
        roxa = graduacao("ROXA", jiu);
        // BRANCA to AZUL asks 6 months, 10 classes and age 16, and charges 50.00, the only fee on
        // the path.
        regra(branca, 1, azul, 6, 10, 16, "50.00");
        regra(azul, 2, roxa, 24, 0, 0, nullptr);
        regra(roxa, 3, 0, 0, 0, 0, nullptr);
        turmaJiu = turma("JIU ADULTO", jiu, 1);
        turmaJudo = turma("JUDO ADULTO", judo, 1);
    }

    static qint64 graduacao(const char* nome, qint64 modalidade)
    {
        return insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES (:n, :m)",
                      {{u":n"_s, P(nome)}, {u":m"_s, modalidade}});
    }

    // `proxima` 0: the last of the path; `idade` 0 and `taxa` nullptr: none.
    static void regra(qint64 de, int ordem, qint64 proxima, int meses, int aulas, int idade, const char* taxa)
    {
        // Unlike proxima and idade, meses and aulas are written as given, so a 0 there is stored
        // as a zero requirement, not as NULL.
        db::Query::execute(
            testDb(),
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            "aulas_minimas, idade_minima, valor_taxa) VALUES (:g, :o, :p, :me, :au, :id, :tx)"_s,
            {{u":g"_s, de},
             {u":o"_s, ordem},
             {u":p"_s, proxima ? QVariant(proxima) : QVariant(QMetaType::fromType<int>())},
             {u":me"_s, meses},
             {u":au"_s, aulas},
             {u":id"_s, idade ? QVariant(idade) : QVariant(QMetaType::fromType<int>())},
             {u":tx"_s, taxa ? QVariant(P(taxa)) : QVariant(QMetaType::fromType<QString>())}});
    }

    static qint64 turma(const char* nome, qint64 modalidade, qint64 sede)
    {
        return insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, "
                      "hora_fim, ter, qui) "
                      "VALUES (:m, :s, :n, 'NOITE', '19:00', '20:00', 'S', 'S')",
                      {{u":m"_s, modalidade}, {u":s"_s, sede}, {u":n"_s, P(nome)}});
    }

    // An invalid `nascimento` leaves the birth date empty.
    static qint64 aluno(const char* nome, const QDate& nascimento, const char* ativo = "SIM", qint64 sede = 1)
    {
        // The city and state come from the first city named SAO PAULO; if no such row exists, the
        // SELECT yields no row and nothing is inserted.
        return insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
            "SELECT :s, id_cidade, id_estado, :n, :a, :d FROM cidade WHERE nome_cidade = 'SAO PAULO' "
            "LIMIT 1",
            {{u":s"_s, sede},
             {u":n"_s, P(nome)},
             {u":a"_s, P(ativo)},
             {u":d"_s,
              nascimento.isValid() ? QVariant(nascimento) : QVariant(QMetaType::fromType<QDate>())}});
    }

    // An enrolment at `graduacao` since `desde` (invalid: never graduated, enrolled on `matricula`).
    static qint64 matricula(qint64 idAluno, qint64 modalidade, qint64 idTurma, qint64 graduacao,
                            const QDate& desde, const QDate& matricula = {})
    {
        const auto data = [](const QDate& d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
        };
        return insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
                      "data_ultima_graduacao, data_matricula) VALUES (:a, :m, :t, :g, :d, :dm)",
                      {{u":a"_s, idAluno},
                       {u":m"_s, modalidade},
                       {u":t"_s, idTurma},
                       {u":g"_s, graduacao},
                       {u":d"_s, data(desde)},
                       {u":dm"_s, data(matricula)}});
    }

    // One presence on each of `dias` days counted back from `ate` (ate - 1, ate - 2, ...).
    static void presencas(qint64 idAluno, qint64 idTurma, const QDate& ate, int dias)
    {
        // A count of 0 or less inserts nothing, and `ate` itself never gets a presence: with ate
        // 10/12 and dias 3, the roll calls fall on 09/12, 08/12 and 07/12.
        for (int i = 1; i <= dias; ++i)
            insere("INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)",
                   {{u":d"_s, ate.addDays(-i)}, {u":a"_s, idAluno}, {u":t"_s, idTurma}});
    }

    // Zero until insereDados runs.
    qint64 jiu = 0, judo = 0, branca = 0, azul = 0, roxa = 0, turmaJiu = 0, turmaJudo = 0;
};

class GraduacaoStoreDb : public StoreDb, public DadosDeGraduacao
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, so the seed rows are written after whatever it prepares.
        StoreDb::SetUp();
        insereDados();
    }
};

class GraduacaoDb : public RegisterDb, public DadosDeGraduacao
{
protected:
    void SetUp() override
    {
        // Same order as the store fixture: base SetUp, then the seed.
        RegisterDb::SetUp();
        insereDados();
    }
};

} // namespace tervano::test
