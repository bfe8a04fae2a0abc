/*
 * Fills the test database once per suite with sample data for 200 students, then checks what was
 * written. SetUpTestSuite moves the student key counter before the fill and keeps the returned
 * summary; every test only reads the shared rows and that summary. The tests check the summary
 * against table counts, CPF check digits, bar codes recomputed from due date, plan and student,
 * cross-table rules written as queries that count violations, and that the data is spread over
 * locations, statuses and years.
 */
#include "core/codigobarrasparcela.h"
#include "core/funcoes.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"
#include "tools/setup/sampledata.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace Qt::StringLiterals;
using tervano::codigoBarrasParcela;
using tervano::SampleDataOptions;
using tervano::SampleDataSummary;
using tervano::db::Database;
using tervano::db::Query;
using tervano::test::testDb;

namespace {

// Also drives the expected distinct CPF count and the floor of 12 installments per student, 2400
// here.
constexpr int kStudents = 200;
// Keys from here on cross 9999, where the bar code runs out of room for the student key.
constexpr int kFirstStudentKey = 9901;

// Each query passed here must yield a single number.
qint64 count(const QString& sql, tervano::db::Params params = {})
{
    return Query::scalar(testDb(), sql, params).toLongLong();
}

class SampleDataDb : public ::testing::Test
{
protected:
    // Runs once before the suite's tests; the counter must move before the fill so the first
    // student gets the key 9901.
    static void SetUpTestSuite()
    {
        Database& db = testDb();
        // Repeats kFirstStudentKey as a literal; the two must change together.
        Query::execute(db, u"ALTER TABLE aluno AUTO_INCREMENT = 9901"_s);
        s_summary = tervano::fillSampleData(db, SampleDataOptions{kStudents});
    }

    // Holds the reported counts and the asOf date the age rule uses.
    static SampleDataSummary s_summary;
};

SampleDataSummary SampleDataDb::s_summary;

TEST_F(SampleDataDb, SummaryCountsAreTheRowsWritten)
{
    const struct
    {
        const char* what;
        qint64 reported;
        QString sql;
    } cases[] = {
        {"students", s_summary.students, u"SELECT COUNT(*) FROM aluno"_s},
        {"locations", s_summary.locations, u"SELECT COUNT(*) FROM sede"_s},
        {"enrolments", s_summary.enrolments, u"SELECT COUNT(*) FROM aluno_modalidade"_s},
        {"installments", s_summary.installments, u"SELECT COUNT(*) FROM contas_receber"_s},
        {"cash entries", s_summary.cashEntries, u"SELECT COUNT(*) FROM caixa"_s},
    };
    // Each reported figure must equal the rows actually in its table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reported, count(c.sql));
    }
    EXPECT_EQ(s_summary.students, kStudents);
    // The location table is expected to hold three rows in all.
    EXPECT_EQ(s_summary.locations, 3);
    // Monthly installments over years, not a token few.
    EXPECT_GE(s_summary.installments, 12 * kStudents);
    // A minimum below 9901 would mean the counter change did not take effect.
    EXPECT_GE(count(u"SELECT MIN(id_aluno) FROM aluno"_s), kFirstStudentKey);
    // Keys must pass 9999, e.g. 9901 + 199 = 10100 if the 200 keys run consecutively.
    EXPECT_GT(count(u"SELECT MAX(id_aluno) FROM aluno"_s), 9999);
}

TEST_F(SampleDataDb, EveryCpfHasValidCheckDigits)
{
    // The student CPF, the guardian CPF and the teacher CPF are all checked.
    const QString queries[] = {
        u"SELECT cpf FROM aluno"_s,
        u"SELECT cpf_responsavel FROM aluno"_s,
        u"SELECT cpf FROM professor"_s,
    };
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        Query q = Query::run(testDb(), sql);
        int rows = 0;
        while (q.next()) {
            const QString cpf = q.value(0).toString();
            ++rows;
            // Formatted length: three groups of three digits, two dots, a dash and two digits make
            // 14.
            EXPECT_EQ(cpf.size(), 14) << cpf.toStdString();
            EXPECT_TRUE(FNCValidaCPF(cpf)) << cpf.toStdString();
        }
        // An empty column would otherwise pass with no row checked.
        EXPECT_GT(rows, 0);
    }
    // 200 distinct values for 200 students means no student CPF repeats.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT cpf) FROM aluno"_s), kStudents);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM aluno WHERE cpf NOT LIKE '___.___.___-__'"_s), 0);
}

TEST_F(SampleDataDb, BarCodesCarryDueDatePlanStudentAndCheckDigit)
{
    // The inner join drops installments without a student, which the row count at the end then
    // exposes.
    Query q = Query::run(testDb(), u"SELECT cr.codigo_barras, cr.data_vencimento, a.id_combo, a.id_aluno "
                                   u"FROM contas_receber cr JOIN aluno a ON a.id_aluno = cr.id_aluno"_s);
    int rows = 0;
    int failures = 0;
    // Stops after ten mismatches to keep the output short; rows then falls short and the final
    // count check fails as well.
    while (q.next() && failures < 10) {
        ++rows;
        const QString code = q.value(0).toString();
        const QDate due = q.value(1).toDate();
        // The stored code must equal the one computed from the due date, the student's plan key
        // and the student key.
        const bool ok = code == codigoBarrasParcela(due, q.value(2).toLongLong(), q.value(3).toLongLong());
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "code " << code.toStdString() << " due "
                          << due.toString(Qt::ISODate).toStdString() << " plan " << q.value(2).toLongLong()
                          << " student " << q.value(3).toLongLong();
        }
    }
    // Every installment must have been read, so none lacked a student and none were skipped.
    EXPECT_EQ(rows, s_summary.installments);
    // Every code must be exactly 13 digits, with nothing before or after.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM contas_receber WHERE codigo_barras NOT REGEXP '^[0-9]{13}$'"_s),
              0);
}

// Each query counts the rows that break a rule the screens and reports rely on.
TEST_F(SampleDataDb, RowsAgreeWithWhatTheyReferTo)
{
    // Each query returns the number of rows breaking its rule, so each must be 0; the month-apart
    // rule compares each installment with the next key of the same student, so it relies on a
    // student's installments having consecutive keys.
    const struct
    {
        const char* rule;
        QString sql;
    } cases[] = {
        {"a student's plan belongs to the student's location",
         u"SELECT COUNT(*) FROM aluno a JOIN combo c ON c.id_combo = a.id_combo WHERE c.id_sede <> a.id_sede"_s},
        {"every student has a plan with items",
         u"SELECT COUNT(*) FROM aluno a WHERE NOT EXISTS "
         u"(SELECT 1 FROM combo_detalhe d WHERE d.id_combo = a.id_combo)"_s},
        {"an enrolment's class is at the student's location",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
         u"JOIN turma t ON t.id_turma = am.id_turma WHERE t.id_sede <> a.id_sede"_s},
        {"an enrolment's class teaches the enrolment's modality",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN turma t ON t.id_turma = am.id_turma "
         u"WHERE t.id_modalidade <> am.id_modalidade"_s},
        {"every enrolment has a class", u"SELECT COUNT(*) FROM aluno_modalidade WHERE id_turma IS NULL"_s},
        {"each modality of a student's plan has exactly one enrolment",
         u"SELECT COUNT(*) FROM aluno a JOIN combo_detalhe d ON d.id_combo = a.id_combo "
         u"WHERE (SELECT COUNT(*) FROM aluno_modalidade am WHERE am.id_aluno = a.id_aluno "
         u"AND am.id_modalidade = d.id_modalidade) <> 1"_s},
        {"a student attends only on days the class meets",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN turma t ON t.id_turma = am.id_turma "
         u"WHERE (am.seg = 'S' AND t.seg IS NULL) OR (am.ter = 'S' AND t.ter IS NULL) "
         u"OR (am.qua = 'S' AND t.qua IS NULL) OR (am.qui = 'S' AND t.qui IS NULL) "
         u"OR (am.sex = 'S' AND t.sex IS NULL) OR (am.sab = 'S' AND t.sab IS NULL)"_s},
        {"weekday flags are 'S' or empty",
         u"SELECT COUNT(*) FROM turma WHERE COALESCE(seg, 'S') <> 'S' OR COALESCE(ter, 'S') <> 'S' "
         u"OR COALESCE(qua, 'S') <> 'S' OR COALESCE(qui, 'S') <> 'S' OR COALESCE(sex, 'S') <> 'S' "
         u"OR COALESCE(sab, 'S') <> 'S' OR (seg IS NULL AND ter IS NULL AND qua IS NULL AND qui IS NULL "
         u"AND sex IS NULL AND sab IS NULL)"_s},
        {"a graduation belongs to the enrolment's modality",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
         u"WHERE g.id_modalidade <> am.id_modalidade"_s},
        {"an entity belongs to the enrolment's federation, of its modality",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN entidade e ON e.id_entidade = am.id_entidade "
         u"JOIN federacao f ON f.id_federacao = am.id_federacao "
         u"WHERE e.id_federacao <> f.id_federacao OR f.id_modalidade <> am.id_modalidade"_s},
        {"every enrolment has the category whose age range holds the student's age",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
         u"LEFT JOIN categoria c ON c.id_categoria = am.id_categoria WHERE c.id_categoria IS NULL "
         u"OR c.id_modalidade <> am.id_modalidade "
         u"OR :ano - YEAR(a.data_nascimento) NOT BETWEEN c.idade_inicial AND c.idade_final"_s},
        {"a weight class is of the category and sex and holds the weight",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
         u"JOIN peso p ON p.id_peso = am.id_peso WHERE p.id_categoria <> am.id_categoria "
         u"OR p.sexo <> a.sexo OR a.peso NOT BETWEEN p.peso_inicial AND p.peso_final"_s},
        {"a weight class is set wherever the category has them for the sex",
         u"SELECT COUNT(*) FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
         u"WHERE am.id_peso IS NULL AND EXISTS (SELECT 1 FROM peso p WHERE p.id_categoria = am.id_categoria "
         u"AND p.sexo = a.sexo)"_s},
        {"age and weight ranges run upwards",
         u"SELECT (SELECT COUNT(*) FROM categoria WHERE idade_inicial > idade_final) "
         u"+ (SELECT COUNT(*) FROM peso WHERE peso_inicial > peso_final OR sexo NOT IN ('M', 'F'))"_s},
        {"age ranges of one modality do not overlap",
         u"SELECT COUNT(*) FROM categoria a JOIN categoria b ON b.id_modalidade = a.id_modalidade "
         u"AND b.id_categoria > a.id_categoria AND b.idade_inicial <= a.idade_final "
         u"AND a.idade_inicial <= b.idade_final"_s},
        {"an installment is worth its student's plan total",
         u"SELECT COUNT(*) FROM contas_receber cr JOIN aluno a ON a.id_aluno = cr.id_aluno "
         u"WHERE cr.valor <> (SELECT SUM(d.valor) FROM combo_detalhe d WHERE d.id_combo = a.id_combo)"_s},
        {"an installment is at its student's location, generated by user 1",
         u"SELECT COUNT(*) FROM contas_receber cr JOIN aluno a ON a.id_aluno = cr.id_aluno "
         u"WHERE cr.id_sede <> a.id_sede OR cr.id_usuario <> 1"_s},
        {"status codes are the known ones; inactive students have no open installment",
         u"SELECT COUNT(*) FROM contas_receber cr JOIN aluno a ON a.id_aluno = cr.id_aluno "
         u"WHERE cr.status NOT IN ('A', 'L', 'C', 'I') OR (a.ativo = 'NAO' AND cr.status = 'A') "
         u"OR (a.ativo = 'SIM' AND cr.status = 'I')"_s},
        {"exactly the paid installments carry receipt data",
         u"SELECT COUNT(*) FROM contas_receber WHERE (status = 'L') <> (data_recebimento IS NOT NULL) "
         u"OR (status = 'L' AND (juros IS NULL OR multa IS NULL OR desconto IS NULL "
         u"OR data_recebimento < data_emissao))"_s},
        {"a student's due dates are a month apart",
         u"SELECT COUNT(*) FROM contas_receber a JOIN contas_receber b ON b.id_aluno = a.id_aluno "
         u"AND b.id_contas_receber = a.id_contas_receber + 1 "
         u"WHERE b.data_vencimento <> DATE_ADD(a.data_vencimento, INTERVAL 1 MONTH)"_s},
        {"cash entries add up to the amounts received, per location",
         u"SELECT COUNT(*) FROM sede s WHERE "
         u"COALESCE((SELECT SUM(valor) FROM caixa c WHERE c.id_sede = s.id_sede AND c.tipo = 'E'), 0) <> "
         u"COALESCE((SELECT SUM(valor + juros + multa - desconto) FROM contas_receber cr "
         u"WHERE cr.id_sede = s.id_sede AND cr.status = 'L'), 0)"_s},
        {"student flags and birth dates as stored by the screens",
         u"SELECT COUNT(*) FROM aluno WHERE ativo NOT IN ('SIM', 'NAO') OR sexo NOT IN ('M', 'F') "
         u"OR data_nascimento NOT BETWEEN '1960-01-01' AND '2020-12-31' OR nome_aluno <> UPPER(nome_aluno)"_s},
    };
    // The cash rule sums, per location, the 'E' entries against value plus interest plus fine
    // minus discount of paid installments; COALESCE makes a location with neither compare 0 with
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Only the category rule binds :ano, the year of asOf; age is a year difference, e.g. asOf
        // in 2025 and born in 2010 gives 15, which must lie within the category's range.
        if (c.sql.contains(u":ano"_s))
            EXPECT_EQ(count(c.sql, {{u":ano"_s, s_summary.asOf.year()}}), 0);
        else
            EXPECT_EQ(count(c.sql), 0);
    }
}

// A generator that put everyone in one place or one state would pass the rules above.
TEST_F(SampleDataDb, DataIsSpreadLikeARealAcademy)
{
    // Each query returns a shortfall rather than a count of bad rows: e.g. if only statuses A and
    // L appear, 4 - 2 gives 2 and the case fails.
    const struct
    {
        const char* what;
        QString sql;
    } cases[] = {
        {"locations without students", u"SELECT COUNT(*) FROM sede s WHERE NOT EXISTS "
                                       u"(SELECT 1 FROM aluno a WHERE a.id_sede = s.id_sede)"_s},
        {"statuses A, L, C and I not all present",
         u"SELECT 4 - COUNT(DISTINCT status) FROM contas_receber WHERE status IN ('A', 'L', 'C', 'I')"_s},
        {"students with one and with two modalities not both present",
         u"SELECT 2 - COUNT(DISTINCT n) FROM (SELECT COUNT(*) AS n FROM aluno_modalidade "
         u"GROUP BY id_aluno HAVING COUNT(*) IN (1, 2)) t"_s},
        {"due years 2021 to 2027 not all present",
         u"SELECT 7 - COUNT(DISTINCT YEAR(data_vencimento)) FROM contas_receber "
         u"WHERE YEAR(data_vencimento) BETWEEN 2021 AND 2027"_s},
    };
    // Every case must report a shortfall of 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(count(c.sql), 0);
    }
}

} // namespace
