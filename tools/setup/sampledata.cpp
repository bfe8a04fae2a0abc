/*
 * Fills a database with a reproducible sample club. Places, locations, sports reference data,
 * instructors, classes, plans and expenses are inserted row by row from fixed lists and a seeded
 * generator, inside one transaction. That phase ends by copying the new ids into connection-local
 * temporary tables, numbered from zero, so that large INSERT ... SELECT statements can turn a hash
 * into a row through an equality join. Students then go in chunks, each in its own transaction:
 * students, enrolments, a per-chunk schedule and bar-code table, installments and cash entries, in
 * that order, each stage reading the rows the one before wrote.
 */
#include "tools/setup/sampledata.h"

#include "core/codigobarrasparcela.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <QDate>
#include <QTime>
#include <random>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace tervano {

namespace {

using db::Database;
using db::Query;

// The day the data is "as of": installments due before it are mostly paid, later ones open.
// Fixed, so that one seed and one size always give the same data.
const QDate kAsOf(2026, 12, 1);
// Enrolments run from here to the day before kAsOf, more of them recent, as in a growing
// academy; booklets of twelve run past kAsOf, but no installment falls due after December 2027.
const QDate kFirstEnrolment(2021, 1, 1);
// A YEAR_MONTH value, year times 100 plus month, the form PERIOD_DIFF takes in kScheduleSql.
constexpr int kLastDueMonth = 202712;
// Students per transaction: large enough for set-based speed, small enough for the undo log.
constexpr int kChunk = 20000;
// The sequence table bounds the size; the bound parameter picks the rows.
constexpr int kMaxStudents = 10000000;
// Written as id_usuario on every generated installment and expense entry.
constexpr int kUser = 1;
// Late payment as the desk charges it: a fixed fine and an amount per day.
constexpr double kFine = 2.00;
// Example: an installment paid 5 days late gets juros 0.50 and multa 2.00; one paid on or before
// its due date gets 0 for both.
constexpr double kInterestPerDay = 0.10;

// Name lists: combined by hashed indexes into names that sound real and belong to nobody.
constexpr std::array kMaleNames = {
    "JOAO",   "PEDRO",  "LUCAS",   "GABRIEL", "MATHEUS",   "RAFAEL",  "GUSTAVO",   "FELIPE",   "BRUNO",
    "DANIEL", "THIAGO", "RODRIGO", "EDUARDO", "LEONARDO",  "MARCELO", "RICARDO",   "FERNANDO", "ANDRE",
    "CARLOS", "PAULO",  "JOSE",    "ANTONIO", "FRANCISCO", "LUIZ",    "MARCOS",    "VINICIUS", "GUILHERME",
    "DIEGO",  "ARTHUR", "HEITOR",  "DAVI",    "BERNARDO",  "SAMUEL",  "ENZO",      "MIGUEL",   "NICOLAS",
    "IGOR",   "CAIO",   "RENATO",  "FABIO",   "SERGIO",    "ROBERTO", "ALEXANDRE", "LEANDRO",  "HENRIQUE",
    "OTAVIO", "MURILO", "VITOR",   "RAUL",    "EMANUEL"};
constexpr std::array kFemaleNames = {
    "MARIA",    "ANA",     "JULIANA",  "FERNANDA", "PATRICIA", "ALINE",     "CAMILA",  "AMANDA",  "BRUNA",
    "JESSICA",  "LETICIA", "MARIANA",  "BEATRIZ",  "LARISSA",  "GABRIELA",  "VANESSA", "RAFAELA", "CAROLINA",
    "ISABELA",  "LUCIANA", "SANDRA",   "ADRIANA",  "CLAUDIA",  "SIMONE",    "RENATA",  "DANIELA", "TATIANE",
    "VITORIA",  "SOFIA",   "ALICE",    "LAURA",    "HELENA",   "VALENTINA", "CLARA",   "LIVIA",   "GIOVANNA",
    "LUANA",    "NATALIA", "PRISCILA", "CRISTINA", "ELAINE",   "MONICA",    "REGINA",  "SILVIA",  "DEBORA",
    "CAROLINE", "JULIA",   "MELISSA",  "YASMIN",   "LORENA"};
// studentsSql binds :qtd_prenomes from kMaleNames alone and uses it to index either list.
static_assert(kMaleNames.size() == kFemaleNames.size(), "one index picks from either list");
// Each student takes two surnames. The index of the second is offset from the first by 1 to size -
// 1, so the two always differ.
constexpr std::array kSurnames = {
    "SILVA",     "SANTOS",    "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",      "PEREIRA",
    "LIMA",      "GOMES",     "COSTA",    "RIBEIRO", "MARTINS",   "CARVALHO", "ALMEIDA",    "LOPES",
    "SOARES",    "FERNANDES", "VIEIRA",   "BARBOSA", "ROCHA",     "DIAS",     "NASCIMENTO", "ANDRADE",
    "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO", "MENDES",    "FREITAS",  "CARDOSO",    "RAMOS",
    "GONCALVES", "SANTANA",   "TEIXEIRA", "ARAUJO",  "PINTO",     "CORREIA",  "CAVALCANTI", "MONTEIRO",
    "MOURA",     "BATISTA",   "CAMPOS",   "FARIAS",  "REIS",      "CASTRO",   "MIRANDA",    "DUARTE",
    "XAVIER",    "MEDEIROS",  "BEZERRA",  "CUNHA",   "PIRES",     "AZEVEDO",  "BRITO",      "PACHECO",
    "SALES",     "TAVARES",   "FONSECA",  "MORAES"};
// Street names for both instructors and students; studentsSql gets their count as :qtd_ruas.
constexpr std::array kStreets = {
    "RUA DAS ACACIAS",        "RUA DOS IPES",        "AVENIDA DAS PALMEIRAS", "RUA DOS JATOBAS",
    "RUA DAS MAGNOLIAS",      "RUA DOS GIRASSOIS",   "RUA DAS ORQUIDEAS",     "AVENIDA DOS CEDROS",
    "RUA DAS HORTENSIAS",     "RUA DOS CRAVOS",      "RUA DAS VIOLETAS",      "RUA DOS LIRIOS",
    "RUA DAS AZALEIAS",       "RUA DOS JASMINS",     "RUA DAS CAMELIAS",      "TRAVESSA DAS MARGARIDAS",
    "RUA DAS PITANGUEIRAS",   "RUA DAS MANGUEIRAS",  "RUA DOS COQUEIROS",     "RUA DAS JABUTICABEIRAS",
    "AVENIDA DOS EUCALIPTOS", "RUA DAS SIBIPIRUNAS", "RUA DOS BAMBUS",        "RUA DAS TULIPAS",
    "RUA DOS ANTURIOS",       "RUA DAS BROMELIAS",   "RUA DAS GARDENIAS",     "RUA DOS BEIJA-FLORES",
    "RUA DOS SABIAS",         "ALAMEDA DOS CANARIOS"};

// One modality of the reference data; addSportsReference inserts it with its federations,
// positions, graduations, graduation path, point values and categories.
struct ModalitySeed
{
    const char* name;
    const char* code; // short form for federation abbreviations
    int price;        // monthly price of the modality alone, in reais
    // When false, the modality's categories get no weight bands, so its enrolments get a NULL
    // id_peso from the enrolment subquery.
    bool weightClasses;
    // Insertion order is rank order: the graduation path and the graduation draw in kEnrolmentsSql
    // both order by id_graduacao, so the first listed is the lowest and the most often drawn.
    std::vector<const char*> graduations; // lowest first
    // kEnrolmentsSql draws an index below three times this count, so only about one enrolment in
    // three gets a position.
    std::vector<const char*> positions;
};

const std::vector<ModalitySeed>& modalities()
{
    static const std::vector<ModalitySeed> list = {
        {"JIU-JITSU",
         "JJ",
         180,
         true,
         {"FAIXA BRANCA", "FAIXA CINZA", "FAIXA AMARELA", "FAIXA LARANJA", "FAIXA VERDE", "FAIXA AZUL",
          "FAIXA ROXA", "FAIXA MARROM", "FAIXA PRETA"},
         {"TITULAR", "RESERVA", "CAPITAO"}},
        {"JUDO",
         "JD",
         150,
         true,
         {"FAIXA BRANCA", "FAIXA CINZA", "FAIXA AZUL", "FAIXA AMARELA", "FAIXA LARANJA", "FAIXA VERDE",
          "FAIXA ROXA", "FAIXA MARROM", "FAIXA PRETA"},
         {"TITULAR", "RESERVA", "CAPITAO"}},
        {"KARATE",
         "KT",
         130,
         true,
         {"FAIXA BRANCA", "FAIXA AMARELA", "FAIXA VERMELHA", "FAIXA LARANJA", "FAIXA VERDE", "FAIXA ROXA",
          "FAIXA MARROM", "FAIXA PRETA"},
         {"TITULAR", "RESERVA", "CAPITAO"}},
        {"MUAY THAI",
         "MT",
         170,
         true,
         {"PRAJIED BRANCO", "PRAJIED AMARELO", "PRAJIED LARANJA", "PRAJIED VERDE", "PRAJIED AZUL",
          "PRAJIED MARROM", "PRAJIED PRETO"},
         {"TITULAR", "RESERVA"}},
        {"BOXE", "BX", 160, true, {"INICIANTE", "INTERMEDIARIO", "AVANCADO"}, {"TITULAR", "RESERVA"}},
        {"TAEKWONDO",
         "TKD",
         130,
         true,
         {"FAIXA BRANCA", "FAIXA AMARELA", "FAIXA VERDE", "FAIXA AZUL", "FAIXA VERMELHA", "FAIXA PRETA"},
         {"TITULAR", "RESERVA", "CAPITAO"}},
        {"CAPOEIRA",
         "CAP",
         110,
         false,
         {"CORDA CRUA", "CORDA AMARELA", "CORDA LARANJA", "CORDA AZUL", "CORDA VERDE", "CORDA ROXA",
          "CORDA MARROM", "CORDA VERMELHA"},
         {"RODA"}},
        {"NATACAO",
         "NAT",
         200,
         false,
         {"ADAPTACAO", "INICIACAO", "APERFEICOAMENTO", "TREINAMENTO"},
         {"NADO LIVRE", "COSTAS", "PEITO", "BORBOLETA", "MEDLEY"}},
    };
    return list;
}

// Bounds in kilograms, both inclusive, as the enrolment query matches weight with BETWEEN.
struct WeightBand
{
    const char* name;
    double from;
    double to;
};

// Ages in whole years, both inclusive; the enrolment query takes, by lowest id, the category whose
// range holds kAsOf's year minus the birth year.
struct CategorySeed
{
    const char* name;
    int fromAge;
    int toAge;
    // Bands for sex M and F; the two youngest categories use the same list for both.
    std::vector<WeightBand> male;
    std::vector<WeightBand> female;
};

// Student weights carry one decimal, so bands that meet at x and x + 0.01 leave no gap.
const std::vector<CategorySeed>& categories()
{
    // Example: a child weighing 32.0 kg is PENA and one weighing 32.1 kg is LEVE.
    static const std::vector<WeightBand> child = {{"GALO", 0, 25},
                                                  {"PENA", 25.01, 32},
                                                  {"LEVE", 32.01, 40},
                                                  {"MEDIO", 40.01, 50},
                                                  {"PESADO", 50.01, 200}};
    static const std::vector<WeightBand> youngTeen = {{"GALO", 0, 40},
                                                      {"PENA", 40.01, 48},
                                                      {"LEVE", 48.01, 56},
                                                      {"MEDIO", 56.01, 66},
                                                      {"PESADO", 66.01, 200}};
    static const std::vector<WeightBand> teenMale = {{"GALO", 0, 55},
                                                     {"PENA", 55.01, 63},
                                                     {"LEVE", 63.01, 71},
                                                     {"MEDIO", 71.01, 80},
                                                     {"PESADO", 80.01, 300}};
    static const std::vector<WeightBand> teenFemale = {{"GALO", 0, 48},
                                                       {"PENA", 48.01, 54},
                                                       {"LEVE", 54.01, 60},
                                                       {"MEDIO", 60.01, 68},
                                                       {"PESADO", 68.01, 300}};
    static const std::vector<WeightBand> adultMale = {{"GALO", 0, 64},
                                                      {"PENA", 64.01, 76},
                                                      {"LEVE", 76.01, 88},
                                                      {"MEDIO", 88.01, 100},
                                                      {"PESADO", 100.01, 300}};
    static const std::vector<WeightBand> adultFemale = {{"GALO", 0, 53},
                                                        {"PENA", 53.01, 60},
                                                        {"LEVE", 60.01, 67},
                                                        {"MEDIO", 67.01, 77},
                                                        {"PESADO", 77.01, 300}};
    // The age ranges run from 0 to 99 with no gap and no overlap.
    static const std::vector<CategorySeed> list = {
        {"INFANTIL", 0, 11, child, child},          {"INFANTO-JUVENIL", 12, 14, youngTeen, youngTeen},
        {"JUVENIL", 15, 17, teenMale, teenFemale},  {"ADULTO", 18, 29, adultMale, adultFemale},
        {"MASTER", 30, 99, adultMale, adultFemale},
    };
    return list;
}

// A city and the neighbourhoods created in it, all in the owning location's state.
struct Place
{
    const char* city;
    std::vector<const char*> neighbourhoods;
};

// The shares are laid end to end into the ranges a student's hashed value from 0 to 99 is matched
// against. With shares 50, 30 and 20 they add up to 100, so every value finds exactly one
// location.
struct LocationSeed
{
    const char* name;     // nullptr: the main location the first content already holds
    const char* cnpjRoot; // the first twelve digits
    const char* address;
    const char* responsible;
    const char* phone;
    const char* mobile;
    const char* state;
    const char* areaCode;
    int share;       // percent of the students
    int priceFactor; // percent of the base prices
    // Number of instructors addInstructors creates here; addClasses hands this location's classes
    // to them in turn.
    int instructors;
    // Number of classes created for each modality the location teaches; addClasses picks each
    // one's time slot.
    int classesPerModality;
    std::vector<const char*> modalities;
    std::vector<Place> region; // where its students live; the first place is its own address
};

const std::vector<LocationSeed>& locations()
{
    static const std::vector<LocationSeed> list = {
        {nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "SP",
         "11",
         50,
         100,
         6,
         3,
         {"JIU-JITSU", "JUDO", "KARATE", "MUAY THAI", "BOXE", "TAEKWONDO", "CAPOEIRA", "NATACAO"},
         {{"SAO PAULO", {"CENTRO", "MOOCA", "TATUAPE", "PINHEIROS", "SANTANA", "VILA MARIANA", "IPIRANGA"}},
          {"GUARULHOS", {"CENTRO", "VILA GALVAO"}},
          {"SANTO ANDRE", {"CENTRO", "VILA ASSUNCAO"}}}},
        {"UNIDADE CAMPINAS",
         "451236780002",
         "AVENIDA DAS PALMEIRAS, 1200",
         "MARCOS ANTONIO PEREIRA",
         "(19)3251-4400",
         "(19)99876-5432",
         "SP",
         "19",
         30,
         90,
         4,
         2,
         {"JIU-JITSU", "JUDO", "MUAY THAI", "BOXE", "CAPOEIRA", "NATACAO"},
         {{"CAMPINAS", {"CAMBUI", "TAQUARAL", "BARAO GERALDO", "CENTRO"}}, {"VALINHOS", {"CENTRO"}}}},
        {"UNIDADE NITEROI",
         "451236780003",
         "RUA DOS COQUEIROS, 45",
         "FERNANDA LIMA DUARTE",
         "(21)2611-3300",
         "(21)98765-1234",
         "RJ",
         "21",
         20,
         95,
         4,
         2,
         {"JIU-JITSU", "KARATE", "MUAY THAI", "BOXE", "TAEKWONDO"},
         {{"NITEROI", {"ICARAI", "SANTA ROSA", "FONSECA", "CENTRO"}},
          {"SAO GONCALO", {"ALCANTARA", "CENTRO"}}}},
    };
    return list;
}

// Two modalities sold together at a discount, where a location teaches both.
constexpr std::array<std::array<const char*, 2>, 6> kPairs = {{{"JIU-JITSU", "MUAY THAI"},
                                                               {"JIU-JITSU", "JUDO"},
                                                               {"BOXE", "MUAY THAI"},
                                                               {"KARATE", "TAEKWONDO"},
                                                               {"NATACAO", "JIU-JITSU"},
                                                               {"CAPOEIRA", "JUDO"}}};
// Percent of each single price charged inside a pair. Example: JIU-JITSU at 180 in a location with
// factor 90 costs round(180 × 90 × 85 / 10000) = round(137.7) = 138 in a pair.
constexpr int kPairDiscountPercent = 85;

// A weekly time slot. Its label and start time form the class name, for example JUDO SEG/QUA/SEX
// 07H00.
struct ClassSlot
{
    const char* period;
    QTime start;
    QTime end;
    std::array<bool, 6> days; // Monday .. Saturday
    const char* label;
};

const std::array<ClassSlot, 6>& classSlots()
{
    static const std::array<ClassSlot, 6> list = {{
        {"MANHA", QTime(7, 0), QTime(8, 0), {true, false, true, false, true, false}, "SEG/QUA/SEX"},
        {"MANHA", QTime(9, 0), QTime(10, 30), {false, false, false, false, false, true}, "SAB"},
        {"TARDE", QTime(15, 0), QTime(16, 0), {false, true, false, true, false, false}, "TER/QUI"},
        {"TARDE", QTime(17, 0), QTime(18, 0), {true, false, true, false, true, false}, "SEG/QUA/SEX"},
        {"NOITE", QTime(19, 0), QTime(20, 30), {true, false, true, false, true, false}, "SEG/QUA/SEX"},
        {"NOITE", QTime(20, 30), QTime(22, 0), {false, true, false, true, false, false}, "TER/QUI"},
    }};
    return list;
}

// A monthly fixed cost: day is the day of the month it is booked on, and the amount is picked by
// the location's position in locations().
struct Expense
{
    const char* description;
    int day;
    std::array<int, 3> amount; // per location, in reais
};

constexpr std::array<Expense, 4> kExpenses = {{{"PAGAMENTO ALUGUEL", 5, {8500, 5200, 4800}},
                                               {"CONTA DE ENERGIA ELETRICA", 10, {950, 620, 540}},
                                               {"CONTA DE AGUA E ESGOTO", 12, {380, 260, 210}},
                                               {"MATERIAL DE LIMPEZA", 20, {180, 120, 110}}}};

// The seed lists are UTF-8 C strings; each goes through here to become a QString.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// Amounts are bound as text with two decimals, e.g. 137.7 as "137.70", so the server parses the
// decimal as written.
QVariant money(double reais)
{
    return QString::number(reais, 'f', 2);
}

// Check digits of CPF or CNPJ: 11 minus the remainder, 0 when that gives 10 or 11.
int modulo11(const std::vector<int>& digits, const std::vector<int>& weights)
{
    // Example: a weighted sum of 100 leaves 1, giving 10 and so 0; a sum of 105 leaves 6, giving
    // 5. weights must be at least as long as digits.
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += digits[i] * weights[i];
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

// A CPF from a nine-digit number; instructors' CPFs carry a slash before the check digits.
QString cpf(qint64 base, QChar checkSeparator)
{
    // Example: base 123 is padded to 000000123. The first digit weighs 1×4 + 2×3 + 3×2 = 16,
    // remainder 5, giving 6. The second weighs 1×5 + 2×4 + 3×3 + 6×2 = 34, remainder 1, giving 0.
    // With '/' the result is 000.000.123/60.
    std::vector<int> d;
    const QString nine = QString::number(base).rightJustified(9, u'0');
    for (QChar c : nine)
        d.push_back(c.digitValue());
    d.push_back(modulo11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(modulo11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return u"%1.%2.%3%4%5%6"_s.arg(nine.left(3), nine.mid(3, 3), nine.mid(6, 3), QString(checkSeparator))
        .arg(d[9])
        .arg(d[10]);
}

// root must be twelve ASCII digits; the two check digits are appended and the fourteen digits are
// written as 2.3.3/4-2, so 451236780002 becomes 45.123.678/0002- followed by its check digits.
QString cnpj(const char* root)
{
    std::vector<int> d;
    for (const char* p = root; *p; ++p)
        d.push_back(*p - '0');
    d.push_back(modulo11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(modulo11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    QString digits;
    for (int x : d)
        digits += QString::number(x);
    return u"%1.%2.%3/%4-%5"_s.arg(digits.left(2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4),
                                   digits.mid(12, 2));
}

// Spreads an index over the nine-digit range without repeats (the factor is prime to 10).
qint64 cpfBase(qint64 index)
{
    // studentsSql repeats this formula in SQL on the odd index 2n - 1 for student n and the even
    // index 2n for the guardian, so a student's and a guardian's CPF never coincide.
    return (index * 387420489LL + 104729LL) % 1000000000LL;
}

// The same CPF in SQL, for a nine-digit base held in `base` (a column chosen in this file,
// never a value). c = (11 - s mod 11) mod 11 mod 10 is the modulo-11 rule in one expression.
QString cpfSql(const QString& base)
{
    // digit(i) takes the i-th of the nine digits, counting from 1 at the left, by dividing by 10
    // to the power 9 - i and keeping the last digit; for base 123, digit(7) is 123 DIV 100 % 10 =
    // 1.
    const auto digit = [&](int i) {
        qint64 divisor = 1;
        for (int k = i; k < 9; ++k)
            divisor *= 10;
        return u"((%1) DIV %2 % 10)"_s.arg(base).arg(divisor);
    };
    QString first;
    QString second;
    for (int i = 1; i <= 9; ++i) {
        // The first check digit weighs digits 1 to 9 by 10 down to 2; the second weighs them by 11
        // down to 3 and adds 2 times the first check digit, the same weights cpf uses.
        first += u" + %1 * %2"_s.arg(11 - i).arg(digit(i));
        second += u" + %1 * %2"_s.arg(12 - i).arg(digit(i));
    }
    // The leading 0 gives the sum a left operand, as each term begins with " + ".
    const QString c1 = u"((11 - (0%1) % 11) % 11 % 10)"_s.arg(first);
    const QString c2 = u"((11 - (0%1 + 2 * %2) % 11) % 11 % 10)"_s.arg(second, c1);
    // The text is written as ddd.ddd.ddd-XY with a hyphen, where cpf takes the separator as an
    // argument; the digits are the same as cpf gives.
    return u"CONCAT(LPAD((%1) DIV 1000000, 3, '0'), '.', LPAD((%1) DIV 1000 % 1000, 3, '0'), '.', "
           u"LPAD((%1) % 1000, 3, '0'), '-', %2, %3)"_s.arg(base, c1, c2);
}

// Returns 0 when the query yields no valid value or a NULL one, which the find-or-insert helpers
// read as not found.
qint64 scalarId(Database& db, const QString& sql, db::Params params)
{
    const QVariant v = Query::scalar(db, sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// ---- places and locations -------------------------------------------------------------

struct Neighbourhood
{
    // The neighbourhood id is kept together with its city and state ids because the address
    // columns of sede, professor and aluno take all three.
    qint64 id;
    qint64 city;
    qint64 state;
    QString cityName;
};

// States are never created here: the estado table must already hold the abbreviation, or the fill
// stops with an error. If the abbreviation appears more than once, the lowest id is used.
qint64 stateId(Database& db, const char* abbreviation)
{
    const qint64 id =
        scalarId(db, u"SELECT id_estado FROM estado WHERE sigla_estado = :sigla ORDER BY id_estado"_s,
                 {{u":sigla"_s, text(abbreviation)}});
    if (id == 0)
        throw db::DbError(db::DbErrorKind::Other, u"Estado %1 não cadastrado"_s.arg(text(abbreviation)));
    return id;
}

// Finds the city by state and name, taking the lowest id, or inserts it, so running the fill again
// reuses existing rows instead of duplicating them.
qint64 cityId(Database& db, qint64 state, const char* name)
{
    const qint64 found = scalarId(
        db,
        u"SELECT id_cidade FROM cidade WHERE id_estado = :estado AND nome_cidade = :nome ORDER BY id_cidade"_s,
        {{u":estado"_s, state}, {u":nome"_s, text(name)}});
    if (found)
        return found;
    return Query::insert(db, u"INSERT INTO cidade (id_estado, nome_cidade) VALUES (:estado, :nome)"_s,
                         {{u":estado"_s, state}, {u":nome"_s, text(name)}});
}

// The same find-or-insert as cityId, keyed by city and name; the state is stored on insert but is
// not part of the lookup.
qint64 neighbourhoodId(Database& db, qint64 state, qint64 city, const char* name)
{
    const qint64 found = scalarId(
        db,
        u"SELECT id_bairro FROM bairro WHERE id_cidade = :cidade AND nome_bairro = :nome ORDER BY id_bairro"_s,
        {{u":cidade"_s, city}, {u":nome"_s, text(name)}});
    if (found)
        return found;
    return Query::insert(
        db, u"INSERT INTO bairro (id_cidade, id_estado, nome_bairro) VALUES (:cidade, :estado, :nome)"_s,
        {{u":cidade"_s, city}, {u":estado"_s, state}, {u":nome"_s, text(name)}});
}

// The ids created for one LocationSeed, passed on to instructors, classes, plans and the scratch
// tables; seed points into the static list returned by locations().
struct Location
{
    const LocationSeed* seed;
    qint64 id;
    std::vector<Neighbourhood> region;
    std::vector<qint64> instructors;
};

std::vector<Location> addLocations(Database& db)
{
    std::vector<Location> result;
    for (const LocationSeed& seed : locations()) {
        Location location{&seed, 0, {}, {}};
        const qint64 state = stateId(db, seed.state);
        for (const Place& place : seed.region) {
            const qint64 city = cityId(db, state, place.city);
            for (const char* name : place.neighbourhoods)
                location.region.push_back(
                    {neighbourhoodId(db, state, city, name), city, state, text(place.city)});
        }
        // The first neighbourhood of the first place is the location's own address, so region must
        // not be empty.
        const Neighbourhood& home = location.region.front();
        if (!seed.name) {
            // The seed without a name stands for the location already stored with id 1; it is not
            // inserted, though its places are found or created like the others.
            location.id = 1;
        } else {
            location.id = Query::insert(db,
                                        u"INSERT INTO sede (nome, cnpj, id_estado, id_cidade, id_bairro, "
                                        u"endereco, complemento, responsavel, "
                                        u"telefone, celular, img_relatorio, img_fundo) VALUES (:nome, :cnpj, "
                                        u":estado, :cidade, :bairro, "
                                        u":endereco, NULL, :responsavel, :telefone, :celular, '', '')"_s,
                                        {{u":nome"_s, text(seed.name)},
                                         {u":cnpj"_s, cnpj(seed.cnpjRoot)},
                                         {u":estado"_s, home.state},
                                         {u":cidade"_s, home.city},
                                         {u":bairro"_s, home.id},
                                         {u":endereco"_s, text(seed.address)},
                                         {u":responsavel"_s, text(seed.responsible)},
                                         {u":telefone"_s, text(seed.phone)},
                                         {u":celular"_s, text(seed.mobile)}});
        }
        // Locations are appended in seed order, which addExpenses relies on to pick each expense's
        // amount by position.
        result.push_back(std::move(location));
    }
    // Places elsewhere, so that the address registers are not all about two states.
    const std::array<std::pair<const char*, std::array<const char*, 2>>, 3> others = {
        {{"MG", {"BELO HORIZONTE", "SAVASSI"}},
         {"PR", {"CURITIBA", "BATEL"}},
         {"BA", {"SALVADOR", "BARRA"}}}};
    for (const auto& [uf, place] : others) {
        const qint64 state = stateId(db, uf);
        neighbourhoodId(db, state, cityId(db, state, place[0]), place[1]);
    }
    return result;
}

// ---- sports reference data --------------------------------------------------------------

std::map<QString, qint64> addSportsReference(Database& db)
{
    constexpr std::array kClubs = {"ASSOCIACAO ESPORTIVA ARAUCARIA", "CLUBE ESPORTIVO JEQUITIBA",
                                   "GREMIO RECREATIVO IPE ROXO"};
    constexpr std::array<std::pair<const char*, int>, 4> kPoints = {
        {{"MEDALHA DE OURO", 10}, {"MEDALHA DE PRATA", 6}, {"MEDALHA DE BRONZE", 3}, {"PARTICIPACAO", 1}}};
    // Modality ids by name. addClasses and addPlans look names up with at(), so a name in a
    // location's list that is not a modality throws std::out_of_range.
    std::map<QString, qint64> ids;
    for (const ModalitySeed& m : modalities()) {
        const QString name = text(m.name);
        const qint64 id =
            Query::insert(db, u"INSERT INTO modalidade (nome_modalidade, observacao) VALUES (:nome, NULL)"_s,
                          {{u":nome"_s, name}});
        ids[name] = id;
        // Two federations per modality, each holding the same three clubs, so every modality gets
        // six entities.
        const std::array<std::pair<QString, QString>, 2> federations = {
            {{u"FEDERACAO VALE VERDE DE "_s + name, u"FVV"_s + text(m.code)},
             {u"LIGA SERRA AZUL DE "_s + name, u"LSA"_s + text(m.code)}}};
        for (const auto& [federation, abbreviation] : federations) {
            const qint64 fid = Query::insert(
                db,
                u"INSERT INTO federacao (id_modalidade, nome_federacao, sigla) VALUES (:modalidade, :nome, :sigla)"_s,
                {{u":modalidade"_s, id}, {u":nome"_s, federation}, {u":sigla"_s, abbreviation}});
            for (const char* club : kClubs)
                Query::execute(
                    db, u"INSERT INTO entidade (id_federacao, nome_entidade) VALUES (:federacao, :nome)"_s,
                    {{u":federacao"_s, fid}, {u":nome"_s, text(club)}});
        }
        for (const char* position : m.positions)
            Query::execute(db,
                           u"INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:modalidade, :nome)"_s,
                           {{u":modalidade"_s, id}, {u":nome"_s, text(position)}});
        // Graduations are inserted in listed order, so their ids rise with rank. The
        // graduacao_regra statement after this loop numbers them by id, and LEAD gives the top
        // graduation a NULL next step.
        for (const char* graduation : m.graduations)
            Query::execute(
                db, u"INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:modalidade, :nome)"_s,
                {{u":modalidade"_s, id}, {u":nome"_s, text(graduation)}});
        // The graduations in the order listed make the modality's path: six months and 24
        // classes at each, so the eligibility list has something to show.
        Query::execute(
            db,
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            u"aulas_minimas) SELECT id_graduacao, ROW_NUMBER() OVER (ORDER BY id_graduacao), "
            u"LEAD(id_graduacao) OVER (ORDER BY id_graduacao), 6, 24 FROM graduacao "
            u"WHERE id_modalidade = :modalidade"_s,
            {{u":modalidade"_s, id}});
        // Each value goes through money, e.g. 10 is bound as "10.00".
        for (const auto& [point, value] : kPoints)
            Query::execute(
                db,
                u"INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:modalidade, :nome, :valor)"_s,
                {{u":modalidade"_s, id}, {u":nome"_s, text(point)}, {u":valor"_s, money(value)}});
        // Every modality gets all five categories; only the weight bands depend on weightClasses.
        for (const CategorySeed& c : categories()) {
            const qint64 cid = Query::insert(
                db,
                u"INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                u"VALUES (:modalidade, :nome, :inicial, :final)"_s,
                {{u":modalidade"_s, id},
                 {u":nome"_s, text(c.name)},
                 {u":inicial"_s, c.fromAge},
                 {u":final"_s, c.toAge}});
            if (!m.weightClasses)
                continue;
            // Each sex code is paired with a pointer to its band list, since the male and female
            // lists can be the same vector.
            for (const auto& [sex, bands] : {std::pair{u"M"_s, &c.male}, std::pair{u"F"_s, &c.female}}) {
                for (const WeightBand& band : *bands)
                    Query::execute(
                        db,
                        u"INSERT INTO peso (id_modalidade, id_categoria, descricao, sexo, peso_inicial, "
                        u"peso_final) VALUES (:modalidade, :categoria, :descricao, :sexo, :inicial, :final)"_s,
                        {{u":modalidade"_s, id},
                         {u":categoria"_s, cid},
                         {u":descricao"_s, text(band.name)},
                         {u":sexo"_s, sex},
                         {u":inicial"_s, money(band.from)},
                         {u":final"_s, money(band.to)}});
            }
        }
    }
    return ids;
}

// ---- instructors, classes and plans -----------------------------------------------------

// A number below n from the generator: the same on every platform, unlike the distributions.
int pick(std::mt19937& random, std::size_t n)
{
    return static_cast<int>(random() % n);
}

// A number of exactly width digits, zero-padded; 10 to the power width must fit in an int, so
// width is at most 9.
QString digits(std::mt19937& random, int width)
{
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    return QString::number(pick(random, static_cast<std::size_t>(limit))).rightJustified(width, u'0');
}

// Every instructor field is drawn from the shared generator in a fixed order, so adding, removing
// or reordering a draw changes all the instructors after it.
void addInstructors(Database& db, std::vector<Location>& locs, std::mt19937& random)
{
    qint64 index = 123456789; // apart from the students' CPF indexes
    for (Location& loc : locs) {
        const Neighbourhood& home = loc.region.front();
        const QString ddd = text(loc.seed->areaCode);
        for (int i = 0; i < loc.seed->instructors; ++i) {
            // About two in three instructors are male: values 1 and 2 out of 0 to 2.
            const bool male = pick(random, 3) != 0;
            const QString first = text(male ? kMaleNames[pick(random, kMaleNames.size())]
                                            : kFemaleNames[pick(random, kFemaleNames.size())]);
            const QString middle = text(kSurnames[pick(random, kSurnames.size())]);
            const QString last = text(kSurnames[pick(random, kSurnames.size())]);
            const QString street = text(kStreets[pick(random, kStreets.size())]);
            const int number = 10 + pick(random, 1990);
            // Birth dates run from 1 January 1970 up to 8999 days later, in 1994.
            const QDate birth = QDate(1970, 1, 1).addDays(pick(random, 9000));
            const QString phone = u"(%1)3%2-%3"_s.arg(ddd, digits(random, 3), digits(random, 4));
            const QString mobile = u"(%1)9%2-%3"_s.arg(ddd, digits(random, 4), digits(random, 4));
            const QString rg = u"%1.%2.%3-%4"_s.arg(digits(random, 2), digits(random, 3), digits(random, 3),
                                                    digits(random, 1));
            // The CPF index grows by 7919 before each use across all locations, so no two
            // instructors share a CPF. The registration date moves 30 days per instructor and
            // starts again at each location.
            loc.instructors.push_back(Query::insert(db,
                                                    u"INSERT INTO professor (id_cidade, id_estado, "
                                                    u"id_bairro, nome_professor, endereco, data_nascimento, "
                                                    u"telefone1, celular, rg, cpf, email, data_cadastro, "
                                                    u"ativo, id_sede) VALUES (:cidade, :estado, "
                                                    u":bairro, :nome, :endereco, :nascimento, :telefone, "
                                                    u":celular, :rg, :cpf, :email, :cadastro, 'SIM', "
                                                    u":sede)"_s,
                                                    {{u":cidade"_s, home.city},
                                                     {u":estado"_s, home.state},
                                                     {u":bairro"_s, home.id},
                                                     {u":nome"_s, u"%1 %2 %3"_s.arg(first, middle, last)},
                                                     {u":endereco"_s, u"%1, %2"_s.arg(street).arg(number)},
                                                     {u":nascimento"_s, birth},
                                                     {u":telefone"_s, phone},
                                                     {u":celular"_s, mobile},
                                                     {u":rg"_s, rg},
                                                     {u":cpf"_s, cpf(cpfBase(index += 7919), u'/')},
                                                     {u":email"_s, u"%1.%2@EXAMPLE.COM"_s.arg(first, last)},
                                                     {u":cadastro"_s, QDate(2020, 2, 1).addDays(30 * i)},
                                                     {u":sede"_s, loc.id}}));
        }
    }
}

void addClasses(Database& db, const std::vector<Location>& locs, const std::map<QString, qint64>& modalityIds)
{
    // A day flag is 'S' when the class meets that day and a NULL string otherwise.
    const auto flag = [](bool on) { return on ? QVariant(u"S"_s) : QVariant(QMetaType(QMetaType::QString)); };
    for (const Location& loc : locs) {
        // teacher counts across all the modalities of one location, so classes go to its
        // instructors in turn; UNIDADE CAMPINAS's 12 classes go three each to its 4 instructors. A
        // location with classes must have at least one instructor.
        int teacher = 0;
        for (std::size_t m = 0; m < loc.seed->modalities.size(); ++m) {
            const QString modality = text(loc.seed->modalities[m]);
            for (int j = 0; j < loc.seed->classesPerModality; ++j) {
                // The slot is (m + 2j) mod 6. Example: the second class (j = 1) of the third
                // modality (m = 2) takes slot 4, the 19:00 class on Monday, Wednesday and Friday.
                // A modality's classes are two slots apart.
                const ClassSlot& slot = classSlots()[(m + 2 * j) % classSlots().size()];
                Query::execute(db,
                               u"INSERT INTO turma (id_modalidade, id_sede, id_professor, nome_turma, "
                               u"periodo, hora_inicio, "
                               u"hora_fim, observacao, seg, ter, qua, qui, sex, sab) VALUES (:modalidade, "
                               u":sede, :professor, "
                               u":nome, :periodo, :inicio, :fim, NULL, :seg, :ter, :qua, :qui, :sex, :sab)"_s,
                               {{u":modalidade"_s, modalityIds.at(modality)},
                                {u":sede"_s, loc.id},
                                {u":professor"_s, loc.instructors[teacher++ % loc.instructors.size()]},
                                {u":nome"_s, u"%1 %2 %3"_s.arg(modality, text(slot.label),
                                                               slot.start.toString(u"HH'H'mm"_s))},
                                {u":periodo"_s, text(slot.period)},
                                {u":inicio"_s, slot.start},
                                {u":fim"_s, slot.end},
                                {u":seg"_s, flag(slot.days[0])},
                                {u":ter"_s, flag(slot.days[1])},
                                {u":qua"_s, flag(slot.days[2])},
                                {u":qui"_s, flag(slot.days[3])},
                                {u":sex"_s, flag(slot.days[4])},
                                {u":sab"_s, flag(slot.days[5])}});
            }
        }
    }
}

// Prices are taken from the modality seeds by name; each plan gets one combo_detalhe row per
// modality, at a price computed per location.
void addPlans(Database& db, const std::vector<Location>& locs, const std::map<QString, qint64>& modalityIds)
{
    std::map<QString, int> price;
    for (const ModalitySeed& m : modalities())
        price[text(m.name)] = m.price;
    const auto addPlan = [&](const Location& loc, const QString& name, const QStringList& items,
                             int percent) {
        const qint64 plan = Query::insert(
            db, u"INSERT INTO combo (nome_combo, observacao, id_sede) VALUES (:nome, NULL, :sede)"_s,
            {{u":nome"_s, name}, {u":sede"_s, loc.id}});
        for (const QString& item : items) {
            // Whole reais: price x location factor x discount, rounded.
            const double value = std::round(price.at(item) * loc.seed->priceFactor * percent / 10000.0);
            Query::execute(
                db,
                u"INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:combo, :modalidade, "
                u":valor)"_s,
                {{u":combo"_s, plan}, {u":modalidade"_s, modalityIds.at(item)}, {u":valor"_s, money(value)}});
        }
    };
    for (const Location& loc : locs) {
        QStringList taught;
        for (const char* m : loc.seed->modalities)
            taught << text(m);
        // Each taught modality gets a single plan at its price times the location factor, e.g.
        // BOXE at 160 in UNIDADE NITEROI (95%) costs 152.
        for (const QString& m : taught)
            addPlan(loc, u"MENSAL "_s + m, {m}, 100);
        // A pair becomes a plan only where the location teaches both modalities; UNIDADE CAMPINAS,
        // without KARATE and TAEKWONDO, gets five of the six pairs.
        for (const auto& pair : kPairs) {
            const QString a = text(pair[0]);
            const QString b = text(pair[1]);
            if (taught.contains(a) && taught.contains(b))
                addPlan(loc, u"COMBO %1 + %2"_s.arg(a, b), {a, b}, kPairDiscountPercent);
        }
    }
}

// ---- scratch lookup tables for the set-based inserts --------------------------------------

// Temporary tables belong to this connection only; they go when the fill ends, however it ends.
class ScratchTables
{
public:
    // Leftover tables are dropped first, so a connection that still holds them from an earlier
    // fill can start over. Then all ten are created as MEMORY tables, keyed on the columns the
    // student statements join by equality.
    explicit ScratchTables(Database& db) : m_db(db)
    {
        drop();
        // tmp_amostra_codigo holds twelve 13-character bar codes per student, 156 characters,
        // which kInstallmentsSql cuts apart again by month.
        const std::array statements = {
            u"CREATE TEMPORARY TABLE tmp_amostra_nome (lista INT NOT NULL, ordem INT NOT NULL, "
            u"nome VARCHAR(60) NOT NULL, PRIMARY KEY (lista, ordem)) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_sede (id_sede INT NOT NULL PRIMARY KEY, faixa_inicio INT "
            u"NOT NULL, "
            u"faixa_fim INT NOT NULL, ddd VARCHAR(2) NOT NULL, sigla VARCHAR(2) NOT NULL, qtd_bairros INT "
            u"NOT NULL, "
            u"qtd_combos INT NULL) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_bairro (id_sede INT NOT NULL, ordem INT NOT NULL, "
            u"id_bairro INT NOT NULL, id_cidade INT NOT NULL, id_estado INT NOT NULL, nome_cidade "
            u"VARCHAR(100) NOT NULL, "
            u"PRIMARY KEY (id_sede, ordem)) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_combo (id_sede INT NOT NULL, ordem INT NOT NULL, "
            u"id_combo INT NOT NULL, total DECIMAL(15,2) NOT NULL, PRIMARY KEY (id_sede, ordem), KEY "
            u"(id_combo)) "
            u"ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_oferta (id_sede INT NOT NULL, id_modalidade INT NOT NULL, "
            u"qtd_turmas INT NOT NULL, PRIMARY KEY (id_sede, id_modalidade)) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_turma (id_sede INT NOT NULL, id_modalidade INT NOT NULL, "
            u"ordem INT NOT NULL, id_turma INT NOT NULL, PRIMARY KEY (id_sede, id_modalidade, ordem)) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_modalidade (id_modalidade INT NOT NULL PRIMARY KEY, "
            u"qtd_graduacoes INT NOT NULL, qtd_entidades INT NOT NULL, qtd_posicoes INT NOT NULL) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_ref (tipo CHAR(1) NOT NULL, id_modalidade INT NOT NULL, "
            u"ordem INT NOT NULL, id INT NOT NULL, id_pai INT NULL, PRIMARY KEY (tipo, id_modalidade, "
            u"ordem)) "
            u"ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_plano (id_aluno INT NOT NULL PRIMARY KEY, id_sede INT NOT "
            u"NULL, "
            u"valor DECIMAL(15,2) NOT NULL, data_matricula DATE NOT NULL, aberta CHAR(1) NOT NULL, "
            u"ate DATE NOT NULL, primeiro DATE NOT NULL, parcelas INT NOT NULL, dia INT NOT NULL, "
            u"id_combo INT NOT NULL, sorte BIGINT NOT NULL) ENGINE=MEMORY"_s,
            u"CREATE TEMPORARY TABLE tmp_amostra_codigo (id_aluno INT NOT NULL PRIMARY KEY, "
            u"codigos CHAR(156) CHARACTER SET ascii NOT NULL) ENGINE=MEMORY"_s,
        };
        for (const QString& sql : statements)
            Query::execute(m_db, sql);
    }
    // Errors while dropping are swallowed because a destructor must not throw, least of all while
    // an exception from the fill is already unwinding.
    ~ScratchTables()
    {
        try {
            drop();
        } catch (const std::exception&) {
            // A lost connection takes its temporary tables with it.
        }
    }
    // Copying is deleted because a second owner would drop the same tables again.
    ScratchTables(const ScratchTables&) = delete;
    ScratchTables& operator=(const ScratchTables&) = delete;

private:
    void drop()
    {
        const std::array statements = {
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_nome"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_sede"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_bairro"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_combo"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_oferta"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_turma"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_modalidade"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_ref"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_plano"_s,
            u"DROP TEMPORARY TABLE IF EXISTS tmp_amostra_codigo"_s,
        };
        for (const QString& sql : statements)
            Query::execute(m_db, sql);
    }
    // The connection must outlive this object, since the destructor drops through it.
    Database& m_db;
};

// Copies the ids made so far into the temporary tables, each numbered from 0 within its group, so
// the set-based statements can turn a hash modulo a count into a row through an equality join.
void fillScratchTables(Database& db, const std::vector<Location>& locs)
{
    // Lists 1 to 4 are male names, female names, surnames and streets, numbered from 0 in array
    // order; studentsSql refers to them by these numbers.
    const auto addNames = [&](int list, const auto& names) {
        int order = 0;
        for (const char* name : names)
            Query::execute(
                db, u"INSERT INTO tmp_amostra_nome (lista, ordem, nome) VALUES (:lista, :ordem, :nome)"_s,
                {{u":lista"_s, list}, {u":ordem"_s, order++}, {u":nome"_s, text(name)}});
    };
    addNames(1, kMaleNames);
    addNames(2, kFemaleNames);
    addNames(3, kSurnames);
    addNames(4, kStreets);

    // from adds up the shares into half-open ranges: 0 to 50, 50 to 80 and 80 to 100 for the three
    // seeds.
    int from = 0;
    for (const Location& loc : locs) {
        Query::execute(
            db,
            u"INSERT INTO tmp_amostra_sede (id_sede, faixa_inicio, faixa_fim, ddd, sigla, qtd_bairros) "
            u"VALUES (:sede, :inicio, :fim, :ddd, :sigla, :bairros)"_s,
            {{u":sede"_s, loc.id},
             {u":inicio"_s, from},
             {u":fim"_s, from + loc.seed->share},
             {u":ddd"_s, text(loc.seed->areaCode)},
             {u":sigla"_s, text(loc.seed->state)},
             {u":bairros"_s, static_cast<int>(loc.region.size())}});
        from += loc.seed->share;
        int order = 0;
        for (const Neighbourhood& n : loc.region)
            Query::execute(
                db,
                u"INSERT INTO tmp_amostra_bairro (id_sede, ordem, id_bairro, id_cidade, id_estado, "
                u"nome_cidade) VALUES (:sede, :ordem, :bairro, :cidade, :estado, :nome)"_s,
                {{u":sede"_s, loc.id},
                 {u":ordem"_s, order++},
                 {u":bairro"_s, n.id},
                 {u":cidade"_s, n.city},
                 {u":estado"_s, n.state},
                 {u":nome"_s, n.cityName}});
    }
    // Order matters: qtd_combos is counted from tmp_amostra_combo, tmp_amostra_oferta from
    // tmp_amostra_turma, and tmp_amostra_modalidade from the three kinds in tmp_amostra_ref, so
    // each source is filled first. The plan total is the sum of its item prices, the amount every
    // installment of a student on that plan carries.
    const std::array statements = {
        u"INSERT INTO tmp_amostra_combo (id_sede, ordem, id_combo, total) "
        u"SELECT c.id_sede, ROW_NUMBER() OVER (PARTITION BY c.id_sede ORDER BY c.id_combo) - 1, c.id_combo, "
        u"SUM(d.valor) FROM combo c JOIN combo_detalhe d ON d.id_combo = c.id_combo "
        u"JOIN tmp_amostra_sede s ON s.id_sede = c.id_sede GROUP BY c.id_sede, c.id_combo"_s,
        u"UPDATE tmp_amostra_sede s SET qtd_combos = "
        u"(SELECT COUNT(*) FROM tmp_amostra_combo c WHERE c.id_sede = s.id_sede)"_s,
        u"INSERT INTO tmp_amostra_turma (id_sede, id_modalidade, ordem, id_turma) "
        u"SELECT t.id_sede, t.id_modalidade, ROW_NUMBER() OVER (PARTITION BY t.id_sede, t.id_modalidade "
        u"ORDER BY t.id_turma) - 1, t.id_turma FROM turma t JOIN tmp_amostra_sede s ON s.id_sede = t.id_sede"_s,
        u"INSERT INTO tmp_amostra_oferta (id_sede, id_modalidade, qtd_turmas) "
        u"SELECT id_sede, id_modalidade, COUNT(*) FROM tmp_amostra_turma GROUP BY id_sede, id_modalidade"_s,
        u"INSERT INTO tmp_amostra_ref (tipo, id_modalidade, ordem, id, id_pai) "
        u"SELECT 'G', id_modalidade, ROW_NUMBER() OVER (PARTITION BY id_modalidade ORDER BY id_graduacao) - "
        u"1, "
        u"id_graduacao, NULL FROM graduacao WHERE id_modalidade IS NOT NULL"_s,
        u"INSERT INTO tmp_amostra_ref (tipo, id_modalidade, ordem, id, id_pai) "
        u"SELECT 'E', f.id_modalidade, ROW_NUMBER() OVER (PARTITION BY f.id_modalidade ORDER BY "
        u"e.id_entidade) - 1, "
        u"e.id_entidade, f.id_federacao FROM entidade e JOIN federacao f ON f.id_federacao = e.id_federacao "
        u"WHERE f.id_modalidade IS NOT NULL"_s,
        u"INSERT INTO tmp_amostra_ref (tipo, id_modalidade, ordem, id, id_pai) "
        u"SELECT 'P', id_modalidade, ROW_NUMBER() OVER (PARTITION BY id_modalidade ORDER BY id_posicao) - 1, "
        u"id_posicao, NULL FROM posicao WHERE id_modalidade IS NOT NULL"_s,
        u"INSERT INTO tmp_amostra_modalidade (id_modalidade, qtd_graduacoes, qtd_entidades, qtd_posicoes) "
        u"SELECT m.id_modalidade, "
        u"(SELECT COUNT(*) FROM tmp_amostra_ref r WHERE r.tipo = 'G' AND r.id_modalidade = m.id_modalidade), "
        u"(SELECT COUNT(*) FROM tmp_amostra_ref r WHERE r.tipo = 'E' AND r.id_modalidade = m.id_modalidade), "
        u"(SELECT COUNT(*) FROM tmp_amostra_ref r WHERE r.tipo = 'P' AND r.id_modalidade = m.id_modalidade) "
        u"FROM modalidade m"_s,
    };
    for (const QString& sql : statements)
        Query::execute(db, sql);
}

// ---- students, enrolments, installments, cash book ----------------------------------------

// Every random choice is a CRC32 of the seed, the row's number and the choice's name, so a
// row's data does not depend on how the rows are split into chunks.
QString studentsSql()
{
    // x turns each row number n into the key seed/n/; y hashes that key with a choice name into
    // raw values; z adds the age in kAsOf's year and raises the enrolment date to at least the
    // fourth birthday. The joins map each raw value to a row by taking it modulo the list size,
    // and :deslocamento moves n onto the chunk's keys. Birth dates form three generations: 45%
    // from 2008 within 4749 days, 40% from 1990 within 6574 days, 15% from 1960 within 10958 days.
    return uR"SQL(
INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, id_bairro, id_combo, nome_aluno, endereco, data_nascimento,
                   telefone1, celular, rg, cpf, email, nome_responsavel, telefone_responsavel,
                   celular_responsavel, cpf_responsavel, data_cadastro, ativo, peso, alergia, medicamento,
                   altura, data_matricula, img_foto, img_rg_frente, img_rg_verso, img_cpf, sexo,
                   nacionalidade, naturalidade, vacinas, adquiriu_uniforme)
SELECT :deslocamento + z.n, se.id_sede, ba.id_cidade, ba.id_estado, ba.id_bairro, co.id_combo,
       CONCAT(pn.nome, ' ', s1.nome, ' ', s2.nome),
       CONCAT(lg.nome, ', ', 10 + z.r_numero % 1990),
       z.nascimento,
       CONCAT('(', se.ddd, ')3', LPAD(z.r_fone % 1000, 3, '0'), '-', LPAD(z.r_fone DIV 1000 % 10000, 4, '0')),
       IF(z.idade < 12, NULL,
          CONCAT('(', se.ddd, ')9', LPAD(z.r_celular % 10000, 4, '0'), '-',
                 LPAD(z.r_celular DIV 10000 % 10000, 4, '0'))),
       CONCAT(LPAD(z.r_rg % 100, 2, '0'), '.', LPAD(z.r_rg DIV 100 % 1000, 3, '0'), '.',
              LPAD(z.r_rg DIV 100000 % 1000, 3, '0'), '-', z.r_rg DIV 100000000 % 10, ' SSP/', se.sigla),
       %1,
       IF(z.idade < 12, NULL, CONCAT(pn.nome, '.', s2.nome, z.n, '@EXAMPLE.COM')),
       IF(z.idade < 18, CONCAT(rn.nome, ' ', s2.nome), CONCAT(pn.nome, ' ', s1.nome, ' ', s2.nome)),
       CONCAT('(', se.ddd, ')3', LPAD(z.r_fone % 1000, 3, '0'), '-', LPAD(z.r_fone DIV 1000 % 10000, 4, '0')),
       IF(z.idade < 18,
          CONCAT('(', se.ddd, ')9', LPAD(z.r_celular_resp % 10000, 4, '0'), '-',
                 LPAD(z.r_celular_resp DIV 10000 % 10000, 4, '0')),
          CONCAT('(', se.ddd, ')9', LPAD(z.r_celular % 10000, 4, '0'), '-',
                 LPAD(z.r_celular DIV 10000 % 10000, 4, '0'))),
       IF(z.idade < 18, %2, %1),
       z.matricula,
       IF(z.r_ativo % 100 < 92, 'SIM', 'NAO'),
       ROUND(CASE WHEN z.idade <= 11 THEN 8 + 2.4 * z.idade + 8 * z.u_peso
                  WHEN z.idade <= 14 THEN 35 + 5 * (z.idade - 12) + 15 * z.u_peso
                  WHEN z.idade <= 17 THEN IF(z.sexo = 'M', 55 + 25 * z.u_peso, 48 + 20 * z.u_peso)
                  ELSE IF(z.sexo = 'M', 62 + 43 * z.u_peso, 50 + 35 * z.u_peso) END, 1),
       CASE z.r_saude % 20 WHEN 0 THEN 'DIPIRONA' WHEN 1 THEN 'PENICILINA' WHEN 2 THEN 'CAMARAO'
                           WHEN 3 THEN 'LACTOSE' ELSE NULL END,
       CASE z.r_saude % 25 WHEN 5 THEN 'LORATADINA' WHEN 6 THEN 'SALBUTAMOL' ELSE NULL END,
       ROUND(CASE WHEN z.idade <= 11 THEN 1.05 + 0.06 * (z.idade - 6) + 0.1 * z.u_altura
                  WHEN z.idade <= 14 THEN 1.45 + 0.2 * z.u_altura
                  ELSE IF(z.sexo = 'M', 1.62 + 0.3 * z.u_altura, 1.52 + 0.26 * z.u_altura) END, 2),
       z.matricula, '', '', '', '', z.sexo,
       'BRASILEIRA', ba.nome_cidade, IF(z.idade < 18, 'EM DIA', NULL),
       IF(z.r_uniforme % 10 < 7, 'SIM', 'NAO')
FROM (
    SELECT y.*, :ano - YEAR(y.nascimento) AS idade,
           GREATEST(y.matricula_sorteada, DATE_ADD(y.nascimento, INTERVAL 4 YEAR)) AS matricula
    FROM (
        SELECT x.n,
               IF(CRC32(CONCAT(x.k, 'sexo')) % 100 < 58, 'M', 'F') AS sexo,
               CASE WHEN CRC32(CONCAT(x.k, 'geracao')) % 100 < 45
                        THEN DATE_ADD(DATE'2008-01-01', INTERVAL (CRC32(CONCAT(x.k, 'nascimento')) % 4749) DAY)
                    WHEN CRC32(CONCAT(x.k, 'geracao')) % 100 < 85
                        THEN DATE_ADD(DATE'1990-01-01', INTERVAL (CRC32(CONCAT(x.k, 'nascimento')) % 6574) DAY)
                    ELSE DATE_ADD(DATE'1960-01-01', INTERVAL (CRC32(CONCAT(x.k, 'nascimento')) % 10958) DAY)
               END AS nascimento,
               DATE_SUB(:hoje, INTERVAL 1 + FLOOR(:dias_matricula
                                                   * POW(CRC32(CONCAT(x.k, 'matricula')) % 100000 / 100000, 2)) DAY)
                   AS matricula_sorteada,
               ((2 * x.n - 1) * 387420489 + 104729) % 1000000000 AS cpf_aluno,
               (2 * x.n * 387420489 + 104729) % 1000000000 AS cpf_responsavel,
               CRC32(CONCAT(x.k, 'sede')) % 100 AS r_sede,
               CRC32(CONCAT(x.k, 'bairro')) AS r_bairro,
               CRC32(CONCAT(x.k, 'combo')) AS r_combo,
               CRC32(CONCAT(x.k, 'nome')) AS r_nome,
               CRC32(CONCAT(x.k, 'sobrenome')) AS r_sobrenome,
               CRC32(CONCAT(x.k, 'responsavel')) AS r_responsavel,
               CRC32(CONCAT(x.k, 'rua')) AS r_rua,
               CRC32(CONCAT(x.k, 'numero')) AS r_numero,
               CRC32(CONCAT(x.k, 'fone')) AS r_fone,
               CRC32(CONCAT(x.k, 'celular')) AS r_celular,
               CRC32(CONCAT(x.k, 'celular_resp')) AS r_celular_resp,
               CRC32(CONCAT(x.k, 'rg')) AS r_rg,
               CRC32(CONCAT(x.k, 'ativo')) AS r_ativo,
               CRC32(CONCAT(x.k, 'saude')) AS r_saude,
               CRC32(CONCAT(x.k, 'uniforme')) AS r_uniforme,
               CRC32(CONCAT(x.k, 'peso')) % 1000 / 1000 AS u_peso,
               CRC32(CONCAT(x.k, 'altura')) % 1000 / 1000 AS u_altura
        FROM (
            SELECT CAST(s.seq AS SIGNED) AS n, CONCAT(:semente, '/', s.seq, '/') AS k
            FROM seq_1_to_10000000 s
            WHERE s.seq BETWEEN :primeiro AND :ultimo
        ) x
    ) y
) z
JOIN tmp_amostra_sede se ON z.r_sede >= se.faixa_inicio AND z.r_sede < se.faixa_fim
JOIN tmp_amostra_bairro ba ON ba.id_sede = se.id_sede AND ba.ordem = z.r_bairro % se.qtd_bairros
JOIN tmp_amostra_combo co ON co.id_sede = se.id_sede AND co.ordem = z.r_combo % se.qtd_combos
JOIN tmp_amostra_nome pn ON pn.lista = IF(z.sexo = 'M', 1, 2) AND pn.ordem = z.r_nome % :qtd_prenomes
JOIN tmp_amostra_nome rn ON rn.lista = 1 + z.r_responsavel % 2
                        AND rn.ordem = z.r_responsavel DIV 2 % :qtd_prenomes
JOIN tmp_amostra_nome s1 ON s1.lista = 3 AND s1.ordem = z.r_sobrenome % :qtd_sobrenomes
JOIN tmp_amostra_nome s2 ON s2.lista = 3
                        AND s2.ordem = (z.r_sobrenome % :qtd_sobrenomes + 1
                                        + z.r_sobrenome DIV 1000 % (:qtd_sobrenomes - 1)) % :qtd_sobrenomes
JOIN tmp_amostra_nome lg ON lg.lista = 4 AND lg.ordem = z.r_rua % :qtd_ruas
ORDER BY z.n
)SQL"_s.arg(cpfSql(u"z.cpf_aluno"_s), cpfSql(u"z.cpf_responsavel"_s));
}

// One enrolment per modality of the student's plan, in a class of that modality at the
// student's location; category and weight class by the first range that holds age and weight.
const QString kEnrolmentsSql = uR"SQL(
INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_entidade, codigo_aluno, id_graduacao,
                              data_ultima_graduacao, id_turma, data_matricula, id_posicao, id_categoria,
                              id_peso, id_federacao, seg, ter, qua, qui, sex, sab)
SELECT m.id_aluno, m.id_modalidade, m.id_entidade, m.codigo, m.id_graduacao, m.data_graduacao, m.id_turma,
       m.data_matricula, m.id_posicao, m.id_categoria,
       (SELECT p.id_peso FROM peso p
        WHERE p.id_categoria = m.id_categoria AND p.sexo = m.sexo
          AND m.peso BETWEEN p.peso_inicial AND p.peso_final
        ORDER BY p.id_peso LIMIT 1),
       m.id_federacao, m.seg, m.ter, m.qua, m.qui, m.sex, m.sab
FROM (
    SELECT e.id_aluno, e.id_modalidade, e.sexo, e.peso, e.data_matricula,
           tu.id_turma, tu.seg, tu.ter, tu.qua, tu.qui, tu.sex, tu.sab,
           g.id AS id_graduacao,
           IF(g.ordem > 0,
              DATE_ADD(e.data_matricula, INTERVAL (CRC32(CONCAT(e.k, 'data_graduacao'))
                                                   % GREATEST(DATEDIFF(:hoje, e.data_matricula), 1)) DAY),
              NULL) AS data_graduacao,
           IF(e.r_federacao % 10 < 6, en.id_pai, NULL) AS id_federacao,
           IF(e.r_federacao % 10 < 6, en.id, NULL) AS id_entidade,
           IF(e.r_federacao % 10 < 6, LPAD(e.id_aluno, 7, '0'), NULL) AS codigo,
           po.id AS id_posicao,
           (SELECT c.id_categoria FROM categoria c
            WHERE c.id_modalidade = e.id_modalidade
              AND :ano - YEAR(e.data_nascimento) BETWEEN c.idade_inicial AND c.idade_final
            ORDER BY c.id_categoria LIMIT 1) AS id_categoria
    FROM (
        SELECT a.id_aluno, a.id_sede, a.sexo, a.peso, a.data_nascimento, a.data_matricula, cd.id_modalidade,
               CONCAT(:semente, '/', a.id_aluno, '/', cd.id_modalidade, '/') AS k,
               CRC32(CONCAT(:semente, '/', a.id_aluno, '/', cd.id_modalidade, '/federacao')) AS r_federacao
        FROM aluno a
        JOIN combo_detalhe cd ON cd.id_combo = a.id_combo
        WHERE a.id_aluno BETWEEN :primeiro AND :ultimo
    ) e
    JOIN tmp_amostra_oferta o ON o.id_sede = e.id_sede AND o.id_modalidade = e.id_modalidade
    JOIN tmp_amostra_turma tt ON tt.id_sede = e.id_sede AND tt.id_modalidade = e.id_modalidade
                             AND tt.ordem = CRC32(CONCAT(e.k, 'turma')) % o.qtd_turmas
    JOIN turma tu ON tu.id_turma = tt.id_turma
    JOIN tmp_amostra_modalidade mo ON mo.id_modalidade = e.id_modalidade
    LEFT JOIN tmp_amostra_ref g ON g.tipo = 'G' AND g.id_modalidade = e.id_modalidade
          AND g.ordem = FLOOR(mo.qtd_graduacoes * POW(CRC32(CONCAT(e.k, 'graduacao')) % 10000 / 10000, 2))
    LEFT JOIN tmp_amostra_ref en ON en.tipo = 'E' AND en.id_modalidade = e.id_modalidade
          AND en.ordem = CRC32(CONCAT(e.k, 'entidade')) % NULLIF(mo.qtd_entidades, 0)
    LEFT JOIN tmp_amostra_ref po ON po.tipo = 'P' AND po.id_modalidade = e.id_modalidade
          AND po.ordem = CRC32(CONCAT(e.k, 'posicao')) % NULLIF(3 * mo.qtd_posicoes, 0)
) m
ORDER BY m.id_aluno, m.id_modalidade
)SQL"_s;

// Each student's schedule, once per chunk: the installment statement reads it row by row, so
// what it holds is computed once per student and not once per installment. Booklets of twelve
// run up to the one holding kAsOf (or, for a student who left, the day he left), and no
// installment falls due after kLastDueMonth.
const QString kScheduleSql = uR"SQL(
INSERT INTO tmp_amostra_plano (id_aluno, id_sede, valor, data_matricula, aberta, ate, primeiro, parcelas,
                               dia, id_combo, sorte)
SELECT b.id_aluno, b.id_sede, b.valor, b.data_matricula, b.aberta, b.ate, b.primeiro,
       LEAST((GREATEST(PERIOD_DIFF(EXTRACT(YEAR_MONTH FROM b.ate), EXTRACT(YEAR_MONTH FROM b.primeiro)), 0)
              DIV 12 + 1) * 12,
             PERIOD_DIFF(:ultimo_mes, EXTRACT(YEAR_MONTH FROM b.primeiro)) + 1),
       b.dia, b.id_combo, b.sorte
FROM (
    SELECT c.*,
           IF(c.dia_no_mes < c.data_matricula, DATE_ADD(c.dia_no_mes, INTERVAL 1 MONTH), c.dia_no_mes) AS primeiro
    FROM (
        SELECT a.id_aluno, a.id_sede, a.data_matricula, tc.total AS valor,
               IF(a.ativo = 'SIM', 'A', 'I') AS aberta,
               IF(a.ativo = 'SIM', :hoje,
                  DATE_ADD(a.data_matricula,
                           INTERVAL (CRC32(CONCAT(:semente, '/', a.id_aluno, '/saida'))
                                     % GREATEST(DATEDIFF(:hoje, a.data_matricula), 1)) DAY)) AS ate,
               5 * (1 + CRC32(CONCAT(:semente, '/', a.id_aluno, '/dia')) % 5) AS dia,
               DATE_ADD(DATE_SUB(a.data_matricula, INTERVAL (DAYOFMONTH(a.data_matricula) - 1) DAY),
                        INTERVAL (5 * (1 + CRC32(CONCAT(:semente, '/', a.id_aluno, '/dia')) % 5) - 1) DAY)
                   AS dia_no_mes,
               a.id_combo,
               CRC32(CONCAT(:semente, '/', a.id_aluno, '/parcelas')) AS sorte
        FROM aluno a
        JOIN tmp_amostra_combo tc ON tc.id_combo = a.id_combo
        WHERE a.id_aluno BETWEEN :primeiro AND :ultimo
    ) c
) b
)SQL"_s;

// One installment per month of the schedule, with the plan total and its bar code, taken from
// the student's codes of the year by the month it falls due.
// The per-installment chance h is plain integer arithmetic (squaring modulo 2^31 - 1): the
// statement refers to it several times, and it is cheap to evaluate again.
const QString kInstallmentsSql = uR"SQL(
INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, juros, multa,
                            status, codigo_barras, data_recebimento, desconto)
SELECT q.id_sede, q.id_aluno, :usuario AS id_usuario, q.emissao, q.vencimento, q.valor,
       IF(q.status = 'L', ROUND(:por_dia * GREATEST(DATEDIFF(q.pagamento, q.vencimento), 0), 2), NULL) AS juros,
       IF(q.status = 'L', IF(q.pagamento > q.vencimento, :multa, 0), NULL) AS multa,
       q.status,
       SUBSTRING(q.codigos, (MONTH(q.vencimento) - 1) * 13 + 1, 13) AS codigo_barras,
       IF(q.status = 'L', q.pagamento, NULL) AS data_recebimento,
       IF(q.status = 'L', 0, NULL) AS desconto
FROM (
    SELECT p.*,
           CASE WHEN p.vencimento < p.ate
                THEN CASE WHEN p.h % 100 < 92 THEN 'L' WHEN p.h % 100 < 98 THEN p.aberta ELSE 'C' END
                ELSE IF(p.h % 100 < 97, p.aberta, 'C') END AS status,
           LEAST(GREATEST(DATE_SUB(DATE_ADD(p.vencimento, INTERVAL (p.h DIV 100 % 20) DAY), INTERVAL 12 DAY),
                          p.emissao),
                 DATE_SUB(p.ate, INTERVAL 1 DAY)) AS pagamento
    FROM (
        SELECT pl.id_sede, pl.id_aluno, pl.valor, co.codigos, pl.aberta, pl.ate,
               DATE_ADD(pl.primeiro, INTERVAL m.seq MONTH) AS vencimento,
               IF(m.seq < 12, pl.data_matricula,
                  DATE_SUB(DATE_ADD(pl.primeiro, INTERVAL (m.seq DIV 12 * 12) MONTH), INTERVAL 15 DAY)) AS emissao,
               (pl.sorte + m.seq * 40503) % 2147483647 * ((pl.sorte + m.seq * 40503) % 2147483647) % 2147483647
                   AS h
        FROM tmp_amostra_plano pl
        JOIN tmp_amostra_codigo co ON co.id_aluno = pl.id_aluno
        JOIN seq_0_to_119 m ON m.seq < pl.parcelas
    ) p
) q
ORDER BY q.id_aluno, q.vencimento
)SQL"_s;

// The desk's cash entry for each paid installment, as receiving a payment writes it.
const QString kPaymentsCashSql = uR"SQL(
INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, id_sede)
SELECT cr.id_usuario, 'E', CONCAT(:prefixo, a.nome_aluno, :meio, cr.codigo_barras),
       cr.valor + cr.juros + cr.multa - cr.desconto, cr.data_recebimento, 'D', cr.id_sede
FROM contas_receber cr
JOIN aluno a ON a.id_aluno = cr.id_aluno
WHERE cr.id_aluno BETWEEN :primeiro AND :ultimo AND cr.status = 'L'
ORDER BY cr.id_contas_receber
)SQL"_s;

// A location's monthly expense, a little different each month.
const QString kExpensesCashSql = uR"SQL(
INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, id_sede)
SELECT :usuario, 'S', :descricao,
       ROUND(:valor * (90 + CRC32(CONCAT(:semente, '/', :descricao, '/', :sede, '/', m.seq)) % 21) / 100, 2),
       DATE_ADD(:inicio, INTERVAL m.seq MONTH), 'D', :sede
FROM seq_0_to_1199 m
WHERE m.seq < :meses
ORDER BY m.seq
)SQL"_s;

// The next student key: keys are given explicitly, so that a chunk's students have consecutive
// keys (an INSERT ... SELECT would let the server reserve, and skip, whole blocks of them).
qint64 nextStudentKey(Database& db)
{
    // Takes the larger of the table's counter and the highest key plus one. Example: counter 501
    // with highest key 480 gives 501; a counter that scalarId returns as 0 with highest key 480
    // gives 481.
    const qint64 counter = scalarId(db,
                                    u"SELECT AUTO_INCREMENT FROM information_schema.tables "
                                    u"WHERE table_schema = DATABASE() AND table_name = 'aluno'"_s,
                                    {});
    const qint64 highest = scalarId(db, u"SELECT COALESCE(MAX(id_aluno), 0) FROM aluno"_s, {});
    return std::max(counter, highest + 1);
}

// Each student's twelve bar codes, one per month his installments fall due in (always on the
// same day), so that the installment statement takes them from the one rule every part of the
// program uses.
void addBarCodes(Database& db)
{
    // Each student's twelve codes are built in memory and then written in batches.
    std::vector<std::pair<qint64, QString>> codes;
    // Only the current chunk's plans are read, since tmp_amostra_plano is emptied before each
    // schedule.
    Query plans = Query::run(db, u"SELECT id_aluno, id_combo, dia FROM tmp_amostra_plano"_s);
    while (plans.next()) {
        const qint64 student = plans.value(0).toLongLong();
        const qint64 plan = plans.value(1).toLongLong();
        const int day = plans.value(2).toInt();
        QString year;
        for (int month = 1; month <= 12; ++month)
            year += codigoBarrasParcela(QDate(2000, month, day), plan, student);
        codes.emplace_back(student, year);
    }
    // Many rows per statement: one round trip per student would dominate a large fill.
    constexpr qsizetype kBatch = 100;
    // Placeholders are numbered per row; two rows give (:aluno0, :codigos0), (:aluno1, :codigos1).
    const auto statement = [](qsizetype rows) {
        QStringList values;
        for (qsizetype i = 0; i < rows; ++i)
            values << u"(:aluno%1, :codigos%1)"_s.arg(i);
        return u"INSERT INTO tmp_amostra_codigo (id_aluno, codigos) VALUES "_s + values.join(u", "_s);
    };
    // The full-size statement is built once and bound again for every full batch; only a shorter
    // last batch gets its own statement. Example: 250 plans give two batches of 100 on the shared
    // statement and one of 50.
    std::optional<Query> full;
    for (qsizetype from = 0; from < qsizetype(codes.size()); from += kBatch) {
        const qsizetype rows = std::min<qsizetype>(kBatch, qsizetype(codes.size()) - from);
        std::optional<Query> partial;
        if (rows == kBatch && !full)
            full.emplace(db, statement(kBatch));
        else if (rows < kBatch)
            partial.emplace(db, statement(rows));
        // partial is set exactly when rows < kBatch, and full is set by the time rows == kBatch,
        // so the chosen reference always has an object behind it.
        Query& insert = rows == kBatch ? *full : *partial;
        for (qsizetype i = 0; i < rows; ++i) {
            insert.bind(u":aluno%1"_s.arg(i), codes[size_t(from + i)].first);
            insert.bind(u":codigos%1"_s.arg(i), codes[size_t(from + i)].second);
        }
        insert.exec();
    }
}

// Counts returned by Query::execute for each stage of one chunk, added up by fillSampleData.
struct ChunkCounts
{
    qint64 students = 0;
    qint64 enrolments = 0;
    qint64 installments = 0;
    // Stays 0 when the cash book is off.
    qint64 cash = 0;
};

// Rows firstRow..lastRow of the whole fill, as students with keys from `firstKey` on.
ChunkCounts addStudents(Database& db, const SampleDataOptions& options, qint64 firstRow, qint64 lastRow,
                        qint64 firstKey)
{
    ChunkCounts counts;
    // The seed goes into every hashed key as decimal text.
    const QString seed = QString::number(options.seed);
    const qint64 first = firstKey;
    // Keys map one to one onto rows. Example: rows 20001 to 40000 with firstKey 20501 give keys
    // 20501 to 40500 and :deslocamento 500. A row becomes a student only when each join finds its
    // row, which needs every location to have a neighbourhood and a plan.
    const qint64 last = firstKey + (lastRow - firstRow);
    // :dias_matricula is the days from kFirstEnrolment to kAsOf minus one. A hashed fraction is
    // squared before scaling, so enrolments cluster near kAsOf: fraction 0.5 lands a quarter of
    // the range back, about a year and a half.
    counts.students = Query::execute(db, studentsSql(),
                                     {{u":deslocamento"_s, firstKey - firstRow},
                                      {u":ano"_s, kAsOf.year()},
                                      {u":hoje"_s, kAsOf},
                                      {u":dias_matricula"_s, kFirstEnrolment.daysTo(kAsOf) - 1},
                                      {u":semente"_s, seed},
                                      {u":primeiro"_s, firstRow},
                                      {u":ultimo"_s, lastRow},
                                      {u":qtd_prenomes"_s, static_cast<int>(kMaleNames.size())},
                                      {u":qtd_sobrenomes"_s, static_cast<int>(kSurnames.size())},
                                      {u":qtd_ruas"_s, static_cast<int>(kStreets.size())}});
    // One row per modality of the student's plan. The class comes from tmp_amostra_turma by hash
    // modulo qtd_turmas. The graduation index is floor(count × u²), so with nine graduations u =
    // 0.5 gives index 2, and low ranks dominate. Three in five get a federation, an entity and the
    // key padded to seven digits as code. Only ranks above the first get a graduation date. Rows
    // are picked by key, so this must follow the student insert.
    counts.enrolments = Query::execute(db, kEnrolmentsSql,
                                       {{u":hoje"_s, kAsOf},
                                        {u":ano"_s, kAsOf.year()},
                                        {u":semente"_s, seed},
                                        {u":primeiro"_s, first},
                                        {u":ultimo"_s, last}});
    // The schedule and code tables hold one chunk at a time: they are emptied here and refilled
    // for keys first to last.
    Query::execute(db, u"DELETE FROM tmp_amostra_plano"_s);
    Query::execute(db, u"DELETE FROM tmp_amostra_codigo"_s);
    // The due day is 5, 10, 15, 20 or 25. The first due date is that day in the enrolment month,
    // or in the next month when it falls before enrolment. ate is kAsOf for active students and a
    // hashed day after enrolment for the others. Example: first due 2026-03-10 and ate 2026-12-01
    // are 9 months apart, 9 DIV 12 + 1 = 1 booklet, 12 installments, under the kLastDueMonth cap
    // of 22.
    Query::execute(db, kScheduleSql,
                   {{u":hoje"_s, kAsOf},
                    {u":semente"_s, seed},
                    {u":primeiro"_s, first},
                    {u":ultimo"_s, last},
                    {u":ultimo_mes"_s, kLastDueMonth}});
    // Must follow the schedule, which it reads. kInstallmentsSql takes month m's code from
    // character (m - 1) × 13 + 1 on, so March uses characters 27 to 39.
    addBarCodes(db);
    // Each plan row is repeated once per month below parcelas. The issue date is the enrolment day
    // for the first booklet and 15 days before each later one. h squares a per-month value modulo
    // 2^31 - 1. Before ate, h mod 100 below 92 means paid ('L'), below 98 keeps the plan's A or I,
    // else 'C'. After ate, below 97 keeps A or I, else 'C'. Payment is 12 days early to 7 late,
    // kept between issue date and the day before ate.
    counts.installments =
        Query::execute(db, kInstallmentsSql,
                       {{u":usuario"_s, kUser}, {u":por_dia"_s, kInterestPerDay}, {u":multa"_s, kFine}});
    // Cash entries are written only for paid installments in the chunk's key range, on the payment
    // date, for value plus juros plus multa minus desconto; 150.00 paid 5 days late gives 152.50.
    if (options.cashBook)
        counts.cash = Query::execute(db, kPaymentsCashSql,
                                     {{u":prefixo"_s, u"RECEBIMENTO ALUNO "_s},
                                      {u":meio"_s, u" / CÓDIGO DE BARRAS "_s},
                                      {u":primeiro"_s, first},
                                      {u":ultimo"_s, last}});
    return counts;
}

// One statement per location and expense, each writing one entry per month from the expense's day
// in January of kFirstEnrolment's year to the last such day before kAsOf.
qint64 addExpenses(Database& db, const std::vector<Location>& locs, quint32 seed)
{
    qint64 rows = 0;
    for (std::size_t l = 0; l < locs.size(); ++l) {
        for (const Expense& e : kExpenses) {
            // e.day must exist in January; all four expense days do.
            const QDate start(kFirstEnrolment.year(), 1, e.day);
            int months = 0;
            // Counts the months whose booking date falls before kAsOf: from 2021-01-05 this gives
            // 71, the last on 2026-11-05.
            while (start.addMonths(months) < kAsOf)
                ++months;
            // The amount is picked by the location's position, wrapping by modulo. The SQL then
            // scales it by 90 to 110 percent per month, so rent of 8500 ranges from 7650.00 to
            // 9350.00.
            rows += Query::execute(db, kExpensesCashSql,
                                   {{u":usuario"_s, kUser},
                                    {u":descricao"_s, text(e.description)},
                                    {u":valor"_s, e.amount[l % e.amount.size()]},
                                    {u":semente"_s, QString::number(seed)},
                                    {u":sede"_s, locs[l].id},
                                    {u":inicio"_s, start},
                                    {u":meses"_s, months}});
        }
    }
    return rows;
}

} // namespace

SampleDataSummary fillSampleData(db::Database& database, const SampleDataOptions& options)
{
    // Zero students is accepted: then only the reference data, instructors, classes, plans and,
    // with the cash book, expenses are written.
    if (options.students < 0 || options.students > kMaxStudents)
        throw std::invalid_argument(
            u"Quantidade de alunos fora do limite (0 a %1)"_s.arg(kMaxStudents).toStdString());
    SampleDataSummary summary;
    summary.asOf = kAsOf;
    // Created before the first transaction and destroyed on return or on an exception, so the
    // temporary tables last across every chunk.
    ScratchTables scratch(database);
    std::vector<Location> locs;
    {
        // All data except the students is committed together; commit is reached only when every
        // step before it has returned.
        db::Transaction tx(database);
        std::mt19937 random(options.seed);
        locs = addLocations(database);
        const auto modalityIds = addSportsReference(database);
        addInstructors(database, locs, random);
        addClasses(database, locs, modalityIds);
        addPlans(database, locs, modalityIds);
        // Must follow classes and plans, whose ids it copies, and precede every student chunk,
        // which joins these tables.
        fillScratchTables(database, locs);
        if (options.cashBook)
            summary.cashEntries += addExpenses(database, locs, options.seed);
        tx.commit();
    }
    summary.locations = static_cast<qint64>(locs.size());
    // Taken once, after the reference data is committed; later keys follow from the counts each
    // chunk reports.
    qint64 key = nextStudentKey(database);
    // Each chunk commits on its own, so an error keeps the chunks already committed. Rows are
    // numbered from 1 across the whole fill, so a row's data does not depend on kChunk; 25000
    // students give chunks of rows 1 to 20000 and 20001 to 25000.
    for (qint64 done = 0; done < options.students;) {
        const qint64 rows = std::min<qint64>(kChunk, options.students - done);
        db::Transaction tx(database);
        const ChunkCounts counts = addStudents(database, options, done + 1, done + rows, key);
        tx.commit();
        // key advances by the number of students actually inserted, so the next chunk's keys start
        // right after this one's.
        key += counts.students;
        summary.students += counts.students;
        summary.enrolments += counts.enrolments;
        summary.installments += counts.installments;
        summary.cashEntries += counts.cash;
        done += rows;
    }
    return summary;
}

} // namespace tervano
