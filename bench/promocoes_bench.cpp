// Times the eligibility list of a grading on a location of 100,000 students of one modality
// (one in ten inactive, one in twenty also enrolled in a second modality) in five classes, on a
// path of seven belts (six steps with months, classes, some with a minimum age and a fee), with
// 300,000 roll-call rows over the last 18 months: the store's one statement against a loop a
// desk program would run (its enrolments read, then per enrolment one statement for its
// presences since the last graduation and in the pace window, the rules worked out in C++).
// Both must give the same rows, in the same order, with the same months, classes, date and
// situation. At full size the loop is timed on a sample of 5,000 enrolments and scaled to all
// of them, and the sampled rows are compared; with --smoke, on 400 students, every row is. The
// fill also holds what each rule must leave out or tell apart: another location's students and
// class, presences in another modality and in another location's class, enrolments without
// graduation, off the path, at its last graduation, without date, graduated after the day,
// students without birth date, roll calls on the day a graduation began, at the edge of the
// pace window and after the day. Needs the database server of the tests (TERVANO_DB_*);
// creates its own database and drops it.
#include "bench/basebench.h"
#include "core/money.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "graduations/store/elegibilidadestore.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSet>

using namespace tervano;
using bench::S;
using graduations::LinhaElegibilidade;

namespace {

// The last day of a 30-day month, so a step begun on the 31st is reached on the 30th.
const QDate kHoje(2026, 6, 30);
constexpr int kDiasRitmo = 90;

struct Passo
{
    const char* graduacao;
    const char* proxima;
    int meses;
    int aulas;
    int idade;        // 0: none
    int taxaCentavos; // 0: none
};

// The path of the main modality, and how many of every twenty students hold each belt.
const Passo kCaminho[] = {
    {"BRANCA", "AZUL", 12, 20, 16, 0}, {"AZUL", "ROXA", 24, 30, 16, 8000},
    {"ROXA", "MARROM", 18, 25, 18, 0}, {"MARROM", "PRETA", 12, 20, 19, 12000},
    {"PRETA", "CORAL", 36, 40, 0, 0},  {"CORAL", "VERMELHA", 60, 0, 50, 0},
    {"VERMELHA", nullptr, 0, 0, 0, 0},
};
const int kLimitesFaixa[] = {8, 12, 15, 17, 18, 19, 20};

qint64 graduacao(db::Database& db, const QString& nome, qint64 modalidade)
{
    return db::Query::insert(db, S("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES (:n, :m)"),
                             {{S(":n"), nome}, {S(":m"), modalidade}});
}

void regra(db::Database& db, qint64 id, int ordem, const QVariant& proxima, const Passo& p)
{
    db::Query::execute(
        db,
        S("INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
          "aulas_minimas, idade_minima, valor_taxa) VALUES (:g, :o, :p, :m, :a, :i, :t)"),
        {{S(":g"), id},
         {S(":o"), ordem},
         {S(":p"), proxima},
         {S(":m"), p.meses},
         {S(":a"), p.aulas},
         {S(":i"), p.idade ? QVariant(p.idade) : QVariant(QMetaType(QMetaType::Int))},
         {S(":t"), p.taxaCentavos ? QVariant(Money::fromCents(p.taxaCentavos).toSqlText())
                                  : QVariant(QMetaType(QMetaType::QString))}});
}

// The main modality's key. Students "ALUNO 000001" on are numbered by their name's end.
QString preenche(db::Database& db, int alunos, int chamadas)
{
    db::Query::execute(
        db, S("INSERT INTO sede (id_sede, nome, id_estado, id_cidade, endereco, responsavel, telefone, "
              "celular) SELECT 2, 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
              "FROM cidade LIMIT 1"));
    const qint64 jj =
        db::Query::insert(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JIU-JITSU')"));
    const qint64 judo = db::Query::insert(db, S("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')"));

    QList<qint64> faixas;
    for (const Passo& p : kCaminho)
        faixas << graduacao(db, S(p.graduacao), jj);
    for (int i = 0; i < faixas.size(); ++i)
        regra(db, faixas[i], i + 1,
              i + 1 < faixas.size() ? QVariant(faixas[i + 1]) : QVariant(QMetaType(QMetaType::LongLong)),
              kCaminho[i]);
    const qint64 avulsa = graduacao(db, S("FAIXA AVULSA"), jj);
    const qint64 judoBranca = graduacao(db, S("JUDO BRANCA"), judo);
    const qint64 judoAmarela = graduacao(db, S("JUDO AMARELA"), judo);
    // Everyone of the other modality is due at once: counted by mistake, they would show.
    regra(db, judoBranca, 1, judoAmarela, {"", "", 0, 0, 0, 0});
    regra(db, judoAmarela, 2, QVariant(QMetaType(QMetaType::LongLong)), {"", nullptr, 0, 0, 0, 0});

    const QString turmas = S("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, "
                             "hora_fim, seg, qua, sex) SELECT :m, :s, %1, 'NOITE', '19:00', '20:00', 'S', "
                             "'S', 'S' FROM seq_1_to_5 WHERE seq <= :k");
    db::Query::execute(db, turmas.arg(S("CONCAT('JIU-JITSU ', seq)")),
                       {{S(":m"), jj}, {S(":s"), 1}, {S(":k"), 5}});
    db::Query::execute(db, turmas.arg(S("'JUDO 1'")), {{S(":m"), judo}, {S(":s"), 1}, {S(":k"), 1}});
    db::Query::execute(db, turmas.arg(S("'JIU-JITSU NORTE'")), {{S(":m"), jj}, {S(":s"), 2}, {S(":k"), 1}});
    auto turma = [&](const QString& nome) {
        return db::Query::scalar(db, S("SELECT id_turma FROM turma WHERE nome_turma = :n"),
                                 {{S(":n"), nome}});
    };

    // Ages from 5 to 60; one in 53 without birth date; one in ten inactive.
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
          "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO ', LPAD(s.seq, 6, '0')), "
          "IF(s.seq % 10 = 3, 'NAO', 'SIM'), "
          "IF(s.seq % 53 = 0, NULL, DATE_SUB(:hoje, INTERVAL 1800 + s.seq * 3739 % 20000 DAY)) "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
          "WHERE s.seq <= :n"),
        {{S(":hoje"), kHoje}, {S(":n"), alunos}});
    db::Query::execute(
        db,
        S("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
          "SELECT 2, c.id_cidade, c.id_estado, CONCAT('NORTE ', LPAD(s.seq, 6, '0')), 'SIM', '1990-01-01' "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c "
          "WHERE s.seq <= :n"),
        {{S(":n"), std::max(3, alunos / 100)}});

    // Belts by kLimitesFaixa; one in 97 without graduation, one in 89 off the path. Last
    // graduations spread over six years, one in 31 without (the enrolment date counts then,
    // missing for one in seven), one in 397 typed after the day.
    const QString numero = S("CAST(SUBSTRING(a.nome_aluno, 7) AS UNSIGNED)");
    QString faixa = S("CASE WHEN n % 97 = 0 THEN NULL WHEN n % 89 = 0 THEN :avulsa");
    for (int i = 0; i < faixas.size(); ++i)
        faixa += S(" WHEN n % 20 < %1 THEN :g%2").arg(kLimitesFaixa[i]).arg(i);
    faixa += S(" END");
    db::Query matriculas(
        db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
              "data_ultima_graduacao, data_matricula, seg, qua, sex) "
              "SELECT x.id_aluno, t.id_modalidade, t.id_turma, %1, "
              "CASE WHEN n % 31 = 0 THEN NULL WHEN n % 397 = 0 THEN DATE_ADD(:hoje, INTERVAL 10 DAY) "
              "ELSE DATE_SUB(:hoje2, INTERVAL n * 53 % 2200 DAY) END, "
              "IF(n % 7 = 0, NULL, DATE_SUB(:hoje3, INTERVAL n * 53 % 2200 + n % 400 DAY)), 'S', 'S', 'S' "
              "FROM (SELECT a.id_aluno, %2 AS n FROM aluno a WHERE a.id_sede = 1) x "
              "JOIN turma t ON t.id_sede = 1 AND t.nome_turma = CONCAT('JIU-JITSU ', n % 5 + 1)")
                .arg(faixa, numero));
    matriculas.bind(
        {{S(":avulsa"), avulsa}, {S(":hoje"), kHoje}, {S(":hoje2"), kHoje}, {S(":hoje3"), kHoje}});
    for (int i = 0; i < faixas.size(); ++i)
        matriculas.bind(S(":g%1").arg(i), faixas[i]);
    matriculas.exec();
    db::Query::execute(
        db,
        S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
          "data_ultima_graduacao, data_matricula) "
          "SELECT a.id_aluno, :m, :t, :g, DATE_SUB(:hoje, INTERVAL 400 DAY), NULL "
          "FROM aluno a WHERE a.id_sede = 1 AND %1 % 20 = 0")
            .arg(numero),
        {{S(":m"), judo}, {S(":t"), turma(S("JUDO 1"))}, {S(":g"), judoBranca}, {S(":hoje"), kHoje}});
    db::Query::execute(db,
                       S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
                         "data_ultima_graduacao) SELECT id_aluno, :m, :t, :g, '2023-01-10' FROM aluno "
                         "WHERE id_sede = 2"),
                       {{S(":m"), jj}, {S(":t"), turma(S("JIU-JITSU NORTE"))}, {S(":g"), faixas[0]}});

    // Without statistics of the students just written, the server may scan them all for
    // every roll-call row below.
    db::Query::execute(db, S("ANALYZE TABLE aluno, aluno_modalidade, turma"));

    // A third of the rows spread over every student, the rest over the first tenth, who
    // train often. Each is in the student's class, except: three in seven of a student also
    // enrolled in judo are in the judo class, one in 13 in the other location's class, one in
    // 11 in another class of the location. One in 997 is dated after the day. The rows lead
    // the join. A drawn row repeating a student's class and day is dropped: the base keeps one
    // presence of each.
    db::Query::execute(
        db,
        S("INSERT IGNORE INTO chamada (data_chamada, id_aluno, id_turma) "
          "SELECT STRAIGHT_JOIN IF(s.seq % 997 = 0, DATE_ADD(:hoje, INTERVAL 3 DAY), "
          "DATE_SUB(:hoje2, INTERVAL s.seq * 7907 % 548 DAY)), a.id_aluno, "
          "CASE WHEN aj.id_turma IS NOT NULL AND s.seq % 7 < 3 THEN aj.id_turma "
          "WHEN s.seq % 13 = 0 THEN :norte WHEN s.seq % 11 = 0 THEN :outra ELSE am.id_turma END "
          "FROM seq_1_to_300000 s "
          "JOIN aluno a ON a.id_sede = 1 AND a.nome_aluno = CONCAT('ALUNO ', LPAD(IF(s.seq % 3 = 0, "
          "s.seq * 7919 % :n, s.seq * 104729 % :frequentes) + 1, 6, '0')) "
          "JOIN aluno_modalidade am ON am.id_aluno = a.id_aluno AND am.id_modalidade = :jj "
          "LEFT JOIN aluno_modalidade aj ON aj.id_aluno = a.id_aluno AND aj.id_modalidade = :judo "
          "WHERE s.seq <= :linhas"),
        {{S(":hoje"), kHoje},
         {S(":hoje2"), kHoje},
         {S(":norte"), turma(S("JIU-JITSU NORTE"))},
         {S(":outra"), turma(S("JIU-JITSU 1"))},
         {S(":n"), alunos},
         {S(":frequentes"), std::max(1, alunos / 10)},
         {S(":jj"), jj},
         {S(":judo"), judo},
         {S(":linhas"), chamadas}});
    db::Query::execute(
        db,
        S("INSERT IGNORE INTO chamada (data_chamada, id_aluno, id_turma) "
          "SELECT DATE_SUB(:hoje, INTERVAL s.seq * 11 DAY), am.id_aluno, am.id_turma "
          "FROM seq_1_to_5 s JOIN aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
          "AND a.id_sede = 2"),
        {{S(":hoje"), kHoje}});
    // The edges of the counts: a class on the day the graduation started (it still counts for
    // the graduation before), on the day before the pace window and on the day itself.
    db::Query::execute(db,
                       S("INSERT IGNORE INTO chamada (data_chamada, id_aluno, id_turma) "
                         "SELECT COALESCE(data_ultima_graduacao, data_matricula), id_aluno, id_turma "
                         "FROM aluno_modalidade WHERE id_modalidade = :jj AND id_aluno % 17 = 0 "
                         "AND COALESCE(data_ultima_graduacao, data_matricula) IS NOT NULL"),
                       {{S(":jj"), jj}});
    db::Query::execute(db,
                       S("INSERT IGNORE INTO chamada (data_chamada, id_aluno, id_turma) "
                         "SELECT DATE_SUB(:hoje, INTERVAL s.seq * :dias DAY), am.id_aluno, am.id_turma "
                         "FROM seq_0_to_1 s JOIN aluno_modalidade am "
                         "WHERE am.id_modalidade = :jj AND am.id_aluno % 19 = 0"),
                       {{S(":hoje"), kHoje}, {S(":dias"), kDiasRitmo}, {S(":jj"), jj}});
    db::Query::execute(
        db, S("ANALYZE TABLE aluno, turma, aluno_modalidade, graduacao, graduacao_regra, chamada"));
    return QString::number(jj);
}

// An enrolment as the loop reads it, before its presences are counted.
struct Matricula
{
    LinhaElegibilidade linha;
    QDate nascimento;
    bool desdeAMatricula = false; // never graduated: the enrolment day's class counts too
};

// Whole calendar months from `de` to `ate` as the requirement counts them: the most months
// that added to `de` (the month's last day when it is shorter) do not pass `ate`; negative when
// `ate` comes first.
int mesesEntre(const QDate& de, const QDate& ate)
{
    if (ate < de)
        return -mesesEntre(ate, de);
    int meses = (ate.year() - de.year()) * 12 + ate.month() - de.month();
    if (ate.day() < de.day())
        --meses;
    if (de.addMonths(meses + 1) <= ate)
        ++meses;
    return meses;
}

// The rules of the list, one enrolment at a time: the latest of the day, the months reached,
// the age reached and the missing classes at the student's pace; no date at the path's last
// graduation, or when the start, the birth date the step asks for, or the pace of a student
// still short of classes is missing.
void aplicaRegras(LinhaElegibilidade& l, const QDate& nascimento, int recentes)
{
    l.meses = l.desde.isValid() ? mesesEntre(l.desde, kHoje) : 0;
    const int faltam = l.aulasMinimas - l.aulas;
    const bool semIdade = l.idadeMinima && !nascimento.isValid();
    const bool ultima = l.idProxima.isEmpty();
    if (ultima || !l.desde.isValid() || semIdade || (faltam > 0 && recentes == 0)) {
        l.dataApto = {};
    } else {
        QDate d = std::max(kHoje, l.desde.addMonths(l.mesesMinimos));
        if (l.idadeMinima)
            d = std::max(d, nascimento.addYears(*l.idadeMinima));
        if (faltam > 0)
            d = std::max(d, kHoje.addDays((qint64(faltam) * kDiasRitmo + recentes - 1) / recentes));
        l.dataApto = d;
    }
    if (ultima)
        l.situacao = S("ÚLTIMA GRADUAÇÃO");
    else if (l.dataApto.isValid())
        l.situacao = l.dataApto <= kHoje ? S("APTO") : S("APTO EM ") + l.dataApto.toString(S("dd/MM/yyyy"));
    else if (!l.desde.isValid())
        l.situacao = S("SEM DATA DA GRADUAÇÃO");
    else if (semIdade)
        l.situacao = S("SEM DATA DE NASCIMENTO");
    else
        l.situacao = faltam == 1 ? S("FALTA 1 AULA") : S("FALTAM %1 AULAS").arg(faltam);
}

// Every enrolment the list shows: active students of the location at a graduation on the
// path, in its order (student name, then key).
QList<Matricula> leMatriculas(db::Database& db, const QString& modalidade)
{
    db::Query q(db,
                S("SELECT am.id_aluno_modalidade, am.id_aluno, a.nome_aluno, t.nome_turma, am.id_graduacao, "
                  "g.nome_graduacao, r.id_graduacao_proxima, gp.nome_graduacao AS nome_proxima, "
                  "COALESCE(am.data_ultima_graduacao, am.data_matricula) AS desde, a.data_nascimento, "
                  "r.meses_minimos, r.aulas_minimas, r.idade_minima, r.valor_taxa, "
                  "am.data_ultima_graduacao IS NULL "
                  "FROM aluno_modalidade am JOIN turma t ON t.id_turma = am.id_turma "
                  "JOIN aluno a ON a.id_aluno = am.id_aluno "
                  "JOIN graduacao_regra r ON r.id_graduacao = am.id_graduacao "
                  "JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
                  "LEFT JOIN graduacao gp ON gp.id_graduacao = r.id_graduacao_proxima "
                  "WHERE am.id_modalidade = :m AND t.id_sede = :sede AND a.id_sede = :sede_aluno "
                  "AND a.ativo = 'SIM' ORDER BY a.nome_aluno, am.id_aluno_modalidade"));
    const QString sede = bench::sessaoDaSedePrincipal().AUXIdSedeAtiva;
    q.bind({{S(":m"), modalidade}, {S(":sede"), sede}, {S(":sede_aluno"), sede}}).exec();
    QList<Matricula> lista;
    while (q.next()) {
        Matricula m;
        LinhaElegibilidade& l = m.linha;
        l.idAlunoModalidade = q.value(0).toString();
        l.idAluno = q.value(1).toString();
        l.nomeAluno = q.value(2).toString();
        l.nomeTurma = q.value(3).toString();
        l.idGraduacao = q.value(4).toString();
        l.nomeGraduacao = q.value(5).toString();
        // Empty at the path's last graduation.
        if (!q.value(6).isNull())
            l.idProxima = q.value(6).toString();
        l.nomeProxima = q.value(7).toString();
        l.desde = q.value(8).toDate();
        m.nascimento = q.value(9).toDate();
        l.mesesMinimos = q.value(10).toInt();
        l.aulasMinimas = q.value(11).toInt();
        if (!q.value(12).isNull())
            l.idadeMinima = q.value(12).toInt();
        if (!q.value(13).isNull())
            l.taxa = Money::fromVariant(q.value(13));
        m.desdeAMatricula = q.value(14).toBool();
        lista << m;
    }
    return lista;
}

// The loop: per enrolment one statement for its presences in the modality's classes of the
// location up to the day, since its start and within the pace window.
QList<LinhaElegibilidade> laco(db::Database& db, const QString& modalidade,
                               const QList<Matricula>& matriculas)
{
    db::Query q(db, S("SELECT COUNT(CASE WHEN c.data_chamada > :desde THEN 1 END), "
                      "COUNT(CASE WHEN c.data_chamada > :inicio THEN 1 END) "
                      "FROM chamada c JOIN turma t ON t.id_turma = c.id_turma "
                      "WHERE c.id_aluno = :aluno AND t.id_modalidade = :m AND t.id_sede = :sede "
                      "AND c.data_chamada <= :hoje"));
    const QString sede = bench::sessaoDaSedePrincipal().AUXIdSedeAtiva;
    QList<LinhaElegibilidade> linhas;
    linhas.reserve(matriculas.size());
    for (const Matricula& m : matriculas) {
        LinhaElegibilidade l = m.linha;
        const QDate contaDesde = m.desdeAMatricula ? l.desde.addDays(-1) : l.desde;
        q.bind({{S(":desde"),
                 contaDesde.isValid() ? QVariant(contaDesde) : QVariant(QMetaType(QMetaType::QDate))},
                {S(":inicio"), kHoje.addDays(-kDiasRitmo)},
                {S(":aluno"), l.idAluno},
                {S(":m"), modalidade},
                {S(":sede"), sede},
                {S(":hoje"), kHoje}})
            .exec();
        q.next();
        l.aulas = q.value(0).toInt();
        aplicaRegras(l, m.nascimento, q.value(1).toInt());
        linhas << l;
    }
    return linhas;
}

QString opcional(const std::optional<int>& v)
{
    return v ? QString::number(*v) : S("-");
}

QString descreve(const LinhaElegibilidade& l)
{
    return S("[%1 aluno %2 %3, %4, %5 %6 -> %7 %8, desde %9, %10 meses, %11 aulas, mínimos %12/%13/%14, apto "
             "%15, "
             "\"%16\", taxa %17]")
        .arg(l.idAlunoModalidade, l.idAluno, l.nomeAluno, l.nomeTurma, l.idGraduacao, l.nomeGraduacao,
             l.idProxima, l.nomeProxima, l.desde.toString(Qt::ISODate))
        .arg(l.meses)
        .arg(l.aulas)
        .arg(l.mesesMinimos)
        .arg(l.aulasMinimas)
        .arg(opcional(l.idadeMinima), l.dataApto.toString(Qt::ISODate), l.situacao,
             l.taxa ? l.taxa->toReais() : S("-"));
}

bool iguais(const LinhaElegibilidade& a, const LinhaElegibilidade& b)
{
    return a.idAlunoModalidade == b.idAlunoModalidade && a.idAluno == b.idAluno &&
           a.nomeAluno == b.nomeAluno && a.nomeTurma == b.nomeTurma && a.idGraduacao == b.idGraduacao &&
           a.nomeGraduacao == b.nomeGraduacao && a.idProxima == b.idProxima &&
           a.nomeProxima == b.nomeProxima && a.desde == b.desde && a.meses == b.meses && a.aulas == b.aulas &&
           a.mesesMinimos == b.mesesMinimos && a.aulasMinimas == b.aulasMinimas &&
           a.idadeMinima == b.idadeMinima && a.dataApto == b.dataApto && a.situacao == b.situacao &&
           a.taxa == b.taxa;
}

QString segundos(double ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000, 'f', ms < 10000 ? 2 : 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int alunos = args.tamanho(100000, 400);
        bench::BaseDeBench base(S("promocoes"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        // At full size three rows a student; the smoke run's few frequent students get more, so
        // some of them reach the classes their step asks for.
        const QString modalidade = preenche(db, alunos, args.tamanho(300000, 2000));
        const int chamadas = db::Query::scalar(db, S("SELECT COUNT(*) FROM chamada")).toInt();
        std::printf("%d students, %d enrolments, %d roll-call rows (filled in %.1f s)\n",
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno")).toInt(),
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno_modalidade")).toInt(), chamadas,
                    bench::ms(t) / 1000);

        const Session sessao = bench::sessaoDaSedePrincipal();
        TFuncoes funcoes(db);
        graduations::ElegibilidadeStore store(db, funcoes, sessao);
        graduations::FiltroElegibilidade filtro;
        filtro.idModalidade = modalidade;
        filtro.hoje = kHoje;
        filtro.diasRitmo = kDiasRitmo;

        QList<LinhaElegibilidade> conjunto;
        const int vezesConjunto = args.tamanho(5, 2);
        const double tConjunto =
            bench::cronometra(vezesConjunto, [&](int) { conjunto = store.linhas(filtro); }).mediana();

        // The loop reads every enrolment; at full size only a sample is counted and worked out,
        // evenly spread over the list, and its time scaled to the whole.
        QList<Matricula> matriculas;
        QList<Matricula> amostra;
        QList<LinhaElegibilidade> doLaco;
        const int tamanhoAmostra = args.tamanho(5000, 0);
        const int vezesLaco = args.tamanho(3, 2);
        double tLeitura = 0;
        const double tAmostra = bench::cronometra(vezesLaco, [&](int) {
                                    QElapsedTimer l;
                                    l.start();
                                    matriculas = leMatriculas(db, modalidade);
                                    tLeitura = bench::ms(l);
                                    if (amostra.isEmpty()) {
                                        const int passo =
                                            tamanhoAmostra > 0 && matriculas.size() > tamanhoAmostra
                                                ? matriculas.size() / tamanhoAmostra
                                                : 1;
                                        for (int i = 0; i < matriculas.size(); i += passo)
                                            amostra << matriculas[i];
                                    }
                                    doLaco = laco(db, modalidade, amostra);
                                }).mediana();
        const bool todas = amostra.size() == matriculas.size();
        const double tLaco = todas ? tAmostra
                                   : tLeitura + (tAmostra - tLeitura) * double(matriculas.size()) /
                                                    double(std::max<qsizetype>(1, amostra.size()));

        // The same enrolments in the same order, then the rows themselves.
        conferencia.iguais(matriculas.size(), conjunto.size(),
                           S("rows of the list against enrolments the loop read"));
        QHash<QString, int> posicao;
        for (int i = 0; i < conjunto.size(); ++i)
            conferencia.confere(!posicao.contains(conjunto[i].idAlunoModalidade),
                                S("enrolment %1 listed twice").arg(conjunto[i].idAlunoModalidade));
        for (int i = 0; i < conjunto.size(); ++i)
            posicao.insert(conjunto[i].idAlunoModalidade, i);
        // Rows one side has and the other lacks, shown whole.
        QSet<QString> lidas;
        for (const Matricula& m : matriculas)
            lidas.insert(m.linha.idAlunoModalidade);
        int sobrando = 0;
        for (const LinhaElegibilidade& l : conjunto)
            if (!lidas.contains(l.idAlunoModalidade) && ++sobrando <= 3)
                conferencia.confere(false,
                                    S("listed, but not an enrolment the loop reads: %1").arg(descreve(l)));
        int faltando = 0;
        for (const Matricula& m : matriculas)
            if (!posicao.contains(m.linha.idAlunoModalidade) && ++faltando <= 3)
                conferencia.confere(false, S("read by the loop, but not listed: enrolment %1 of %2")
                                               .arg(m.linha.idAlunoModalidade, m.linha.nomeAluno));
        int foraDeOrdem = 0;
        for (int i = 0; i < matriculas.size() && foraDeOrdem < 3; ++i)
            if (i >= conjunto.size() ||
                conjunto[i].idAlunoModalidade != matriculas[i].linha.idAlunoModalidade) {
                ++foraDeOrdem;
                conferencia.confere(
                    false, S("row %1: loop has enrolment %2, list has %3")
                               .arg(i)
                               .arg(matriculas[i].linha.idAlunoModalidade,
                                    i < conjunto.size() ? conjunto[i].idAlunoModalidade : S("none")));
            }
        int diferentes = 0;
        for (const LinhaElegibilidade& l : doLaco) {
            const int i = posicao.value(l.idAlunoModalidade, -1);
            if (i >= 0 && iguais(conjunto[i], l))
                continue;
            if (++diferentes <= 5)
                conferencia.confere(false,
                                    S("rows differ\n  list: %1\n  loop: %2")
                                        .arg(i >= 0 ? descreve(conjunto[i]) : S("(missing)"), descreve(l)));
        }
        conferencia.iguais(0, diferentes, S("rows that differ between the list and the loop"));

        // What the rows hold, so a fill that no longer reaches a rule is seen.
        QHash<QString, int> situacoes;
        int mesesAbaixo = 0;
        for (const LinhaElegibilidade& l : conjunto) {
            const QString s = l.situacao.startsWith(S("APTO EM")) ? S("APTO EM")
                              : l.situacao.startsWith(S("FALTA")) ? S("FALTAM")
                                                                  : l.situacao;
            ++situacoes[s];
            if (l.apto(kHoje) && l.meses < l.mesesMinimos)
                ++mesesAbaixo;
        }
        for (const QString& s : {S("APTO"), S("APTO EM"), S("FALTAM"), S("SEM DATA DA GRADUAÇÃO"),
                                 S("SEM DATA DE NASCIMENTO"), S("ÚLTIMA GRADUAÇÃO")}) {
            std::printf("  %s: %d\n", s.toUtf8().constData(), situacoes.value(s));
            conferencia.confere(situacoes.value(s) > 0,
                                S("no row of situation %1: the fill misses a rule").arg(s));
        }
        // The months shown count as the requirement does: an eligible row never shows fewer.
        conferencia.iguais(0, mesesAbaixo, S("APTO rows showing fewer months than their step asks"));

        QString linha =
            S("lista de aptos (%1 alunos, %2 chamadas, %3 linhas): conjunto %4 s; laço por aluno %5 s")
                .arg(alunos)
                .arg(chamadas)
                .arg(conjunto.size())
                .arg(segundos(tConjunto), segundos(tLaco));
        if (!todas)
            linha += S(" (estimado: medido em %1 de %2 matrículas e escalado; %3 linhas comparadas)")
                         .arg(amostra.size())
                         .arg(matriculas.size())
                         .arg(doLaco.size());
        linha += S(" (medianas de %1 e %2 vezes; meta do conjunto < 1 s)").arg(vezesConjunto).arg(vezesLaco);
        std::printf("%s\n", linha.toUtf8().constData());
        for (const QString& l : bench::plano(db, store.consulta(filtro)))
            std::printf("  plan: %s\n", qPrintable(l));
        return conferencia.codigo();
    });
}
