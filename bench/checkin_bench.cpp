// Times the door's check-in as the desk runs it: a card code scanned, the student found with his
// panel (photo, overdue installments, certificate, birthday, classes of the day and of the
// moment), then his presence marked when exactly one class takes check-ins now. The location
// holds 100,000 students (one in ten inactive, one in eight with a photo of 20 to 40 KB) in 48
// classes of three modalities from 06:00 to 22:00, Monday to Saturday; one in six is also
// enrolled in a class at another hour and one in forty in a class at the same hour, so the desk
// has two classes to choose from and marks nothing. Each student has 24 monthly installments
// (one in seven with one to three overdue, some cancelled or superseded, and one in fifty with
// an overdue one of the other location), one in four a medical certificate (valid or expired),
// and 300,000 roll-call rows lie over the last three months; one in seven of those whose class
// meets now is already ticked today. A second location holds its own students, classes and
// installments. One store serves every check-in, as the screen keeps it. A few hundred random
// students check in twice: the first marks them (one new roll-call row each, and only for
// them), the second finds them marked; the panel's figures are compared with a direct count.
// With --smoke, on 400 students. Needs the database server of the tests (TERVANO_DB_*);
// creates its own database and drops it.
#include "bench/basebench.h"
#include "checkin/store/checkinstore.h"
#include "core/codigocartao.h"
#include "core/money.h"
#include "core/recusa.h"
#include "core/session.h"
#include "db/pontosdefalha.h"
#include "db/query.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>
#include <vector>

using namespace tervano;
using bench::S;
using checkin::CheckinStore;
using checkin::ResultadoCheckin;
using checkin::SituacaoAtestado;

namespace {

// A Wednesday evening: the 19:00 classes are running, the 18:00 ones have ended and the 20:00
// ones are still beyond the 15 minutes of tolerance.
const QDateTime kAgora(QDate(2026, 6, 17), QTime(19, 10));
constexpr int kTolerancia = 15;
// Classes of the main location: index i (0 to 47) is of modality i % 3 and starts at 06:00 plus
// i / 3 hours; its key is i + 1. A student's first class is the one of index (his key % 48).
constexpr int kTurmas = 48;
constexpr qint64 kPrimeiroNorte = 1000001;

// The weekday columns of classes and enrolments, Monday first.
QString colunaDoDia(const QDate& dia)
{
    static const char* const dias[] = {"seg", "ter", "qua", "qui", "sex", "sab"};
    return S(dias[dia.dayOfWeek() - 1]);
}

// Bytes of the size and look of a small JPEG portrait (a start marker, then noise that does not
// compress), cut to each student's own length by the fill.
QByteArray fotoDeMostra()
{
    QByteArray foto(40000, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& c : foto) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xff);
    }
    foto[0] = char(0xff);
    foto[1] = char(0xd8);
    foto[2] = char(0xff);
    foto[3] = char(0xe0);
    return foto;
}

void preenche(db::Database& db, int alunos, int chamadas)
{
    const QDate hoje = kAgora.date();
    // Set-based and without checking every key against its parent: the fill writes the keys
    // itself, and the checks would double its time.
    db::Query::execute(db, S("SET SESSION foreign_key_checks = 0"));
    db::Query::execute(
        db, S("INSERT INTO sede (id_sede, nome, id_estado, id_cidade, endereco, responsavel, telefone, "
              "celular) SELECT 2, 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
              "FROM cidade LIMIT 1"));
    db::Query::execute(db, S("INSERT INTO modalidade (id_modalidade, nome_modalidade) VALUES "
                             "(1, 'JIU-JITSU'), (2, 'JUDO'), (3, 'MUAY THAI')"));
    // Three graduations a modality: key modality * 10 + 1 to 3.
    db::Query::execute(db,
                       S("INSERT INTO graduacao (id_graduacao, nome_graduacao, id_modalidade) "
                         "SELECT m.id_modalidade * 10 + g.seq, CONCAT(m.nome_modalidade, ' GRAU ', g.seq), "
                         "m.id_modalidade FROM modalidade m JOIN seq_1_to_3 g"));
    db::Query::execute(
        db,
        S("INSERT INTO turma (id_turma, id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
          "seg, ter, qua, qui, sex, sab) "
          "SELECT s.seq + 1, s.seq % 3 + 1, 1, CONCAT('TURMA ', LPAD(6 + s.seq DIV 3, 2, '0'), 'H ', "
          "s.seq % 3 + 1), CASE WHEN s.seq < 18 THEN 'MANHA' WHEN s.seq < 36 THEN 'TARDE' ELSE 'NOITE' END, "
          "MAKETIME(6 + s.seq DIV 3, 0, 0), MAKETIME(7 + s.seq DIV 3, 0, 0), 'S', 'S', 'S', 'S', 'S', 'S' "
          "FROM seq_0_to_47 s"));
    // The other location's classes meet at the same hour as the main one's evening classes.
    db::Query::execute(db,
                       S("INSERT INTO turma (id_turma, id_modalidade, id_sede, nome_turma, periodo, "
                         "hora_inicio, hora_fim, seg, ter, qua, qui, sex, sab) "
                         "SELECT 100 + m.seq, m.seq, 2, CONCAT('NORTE ', m.seq), 'NOITE', '19:00', '20:00', "
                         "'S', 'S', 'S', 'S', 'S', 'S' FROM seq_1_to_3 m"));

    // Birth dates spread so that some fall on the day; one in ten inactive.
    const QString alunosSql = S(
        "INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento, "
        "data_matricula) SELECT %1 + s.seq, %2, c.id_cidade, c.id_estado, CONCAT(%3, LPAD(s.seq, 6, '0')), "
        "IF(s.seq % 10 = 3, 'NAO', 'SIM'), DATE_SUB(:hoje, INTERVAL 2000 + s.seq * 37 % 15000 DAY), "
        "DATE_SUB(:hoje2, INTERVAL s.seq % 900 DAY) "
        "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c WHERE s.seq <= :n");
    db::Query::execute(db, alunosSql.arg(S("0"), S("1"), S("'ALUNO '")),
                       {{S(":hoje"), hoje}, {S(":hoje2"), hoje}, {S(":n"), alunos}});
    const int norte = std::max(20, alunos / 100);
    db::Query::execute(db, alunosSql.arg(QString::number(kPrimeiroNorte - 1), S("2"), S("'NORTE '")),
                       {{S(":hoje"), hoje}, {S(":hoje2"), hoje}, {S(":n"), norte}});
    db::Query::execute(db,
                       S("UPDATE aluno SET img_foto = SUBSTRING(:foto, 1, 20000 + id_aluno * 7 % 20000) "
                         "WHERE id_aluno % 8 = 5"),
                       {{S(":foto"), fotoDeMostra()}});

    // Enrolments: the first class by the key; one in six also at another hour (another
    // modality), one in forty also at the same hour (another modality). Without graduation one
    // in seventeen.
    const QString dias = S("'S', 'S', 'S', 'S', 'S', 'S'");
    const QString matricula =
        S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, data_matricula, "
          "seg, ter, qua, qui, sex, sab) "
          "SELECT x.id_aluno, x.i % 3 + 1, x.i + 1, IF(x.id_aluno % 17 = 0, NULL, (x.i % 3 + 1) * 10 + "
          "x.id_aluno % 3 + 1), a.data_matricula, %1 "
          "FROM (SELECT id_aluno, %2 AS i FROM aluno WHERE id_sede = 1 %3) x JOIN aluno a ON a.id_aluno = "
          "x.id_aluno");
    db::Query::execute(db, matricula.arg(dias, S("id_aluno % 48"), QString()));
    db::Query::execute(db, matricula.arg(dias, S("(id_aluno % 48 + 1 + 3 * (id_aluno % 5 + 1)) % 48"),
                                         S("AND id_aluno % 6 = 1")));
    db::Query::execute(db, matricula.arg(dias, S("id_aluno % 48 DIV 3 * 3 + (id_aluno % 3 + 1) % 3"),
                                         S("AND id_aluno % 40 = 8")));
    db::Query::execute(
        db, S("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
              "data_matricula, seg, ter, qua, qui, sex, sab) "
              "SELECT id_aluno, id_aluno % 3 + 1, 100 + id_aluno % 3 + 1, (id_aluno % 3 + 1) * 10 + 1, "
              "data_matricula, %1 FROM aluno WHERE id_sede = 2")
                .arg(dias));

    // 24 installments a student, due on the 10th from twelve months back; those due before
    // the day paid, except: one in seven has the last one to three open (overdue), one in
    // thirteen had one cancelled by a plan change, and one in fifty was superseded by a new
    // booklet. Cents that do not round.
    db::Query::execute(
        db,
        S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, "
          "status, codigo_barras, data_recebimento) "
          "SELECT v.id_sede, v.id_aluno, 1, DATE_SUB(:inicio, INTERVAL 5 DAY), v.vencimento, "
          "89.91 + (v.id_aluno % 37) * 1.37, "
          "CASE WHEN v.vencimento >= :hoje THEN 'A' "
          "WHEN v.id_aluno % 7 = 0 AND v.mes >= 12 - v.id_aluno % 3 THEN 'A' "
          "WHEN v.id_aluno % 13 = 0 AND v.mes = 5 THEN 'C' "
          "WHEN (v.id_aluno + v.mes) % 50 = 0 THEN 'N' ELSE 'L' END, "
          "LPAD(v.id_aluno * 24 + v.mes, 13, '0'), "
          "IF(v.vencimento < :hoje2 AND NOT (v.id_aluno % 7 = 0 AND v.mes >= 12 - v.id_aluno % 3), "
          "v.vencimento, NULL) "
          "FROM (SELECT a.id_sede, a.id_aluno, m.seq AS mes, DATE_ADD(:inicio2, INTERVAL m.seq MONTH) "
          "AS vencimento FROM aluno a JOIN seq_0_to_23 m) v"),
        {{S(":inicio"), QDate(hoje.year() - 1, hoje.month(), 10)},
         {S(":inicio2"), QDate(hoje.year() - 1, hoje.month(), 10)},
         {S(":hoje"), hoje},
         {S(":hoje2"), hoje}});
    // An overdue installment kept in the other location: the main location's panel leaves it out.
    db::Query::execute(
        db,
        S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, "
          "data_vencimento, valor, status, codigo_barras) "
          "SELECT 2, id_aluno, 1, DATE_SUB(:hoje, INTERVAL 60 DAY), DATE_SUB(:hoje2, INTERVAL 30 DAY), "
          "77.77, 'A', LPAD(id_aluno, 13, '9') FROM aluno WHERE id_sede = 1 AND id_aluno % 50 = 4"),
        {{S(":hoje"), hoje}, {S(":hoje2"), hoje}});

    // Certificates for one in four: valid today for half of them, ended ten days ago for the
    // others; one in sixteen also has an older one.
    db::Query::execute(db,
                       S("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) "
                         "SELECT id_aluno, DATE_SUB(:hoje, INTERVAL 100 DAY), IF(id_aluno % 8 = 0, "
                         "DATE_ADD(:hoje2, INTERVAL 30 DAY), DATE_SUB(:hoje3, INTERVAL 10 DAY)), id_sede "
                         "FROM aluno WHERE id_aluno % 4 = 0"),
                       {{S(":hoje"), hoje}, {S(":hoje2"), hoje}, {S(":hoje3"), hoje}});
    db::Query::execute(
        db,
        S("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) "
          "SELECT id_aluno, DATE_SUB(:hoje, INTERVAL 400 DAY), DATE_SUB(:hoje2, INTERVAL 300 DAY), "
          "id_sede FROM aluno WHERE id_aluno % 16 = 0"),
        {{S(":hoje"), hoje}, {S(":hoje2"), hoje}});

    // Roll calls in each student's first class: row s is student ((s - 1) mod n) * 7919 mod n + 1
    // (every student once in each block of n rows), block k on a day of the k-th month back, a
    // Sunday moved to the Saturday before; so no student has two rows of one class and day.
    db::Query::execute(
        db,
        S("INSERT INTO chamada (data_chamada, id_aluno, id_turma) "
          "SELECT DATE_SUB(:hoje, INTERVAL x.d + (DAYOFWEEK(DATE_SUB(:hoje2, INTERVAL x.d DAY)) = 1) "
          "DAY), x.id_aluno, x.id_aluno % 48 + 1 "
          "FROM (SELECT (s.seq - 1) DIV :n * 30 + ((s.seq - 1) % :n2 * 7919 % :n3 + 1) % 29 + 1 AS d, "
          "(s.seq - 1) % :n4 * 7919 % :n5 + 1 AS id_aluno FROM seq_1_to_300000 s "
          "WHERE s.seq <= :linhas) x"),
        {{S(":hoje"), hoje},
         {S(":hoje2"), hoje},
         {S(":n"), alunos},
         {S(":n2"), alunos},
         {S(":n3"), alunos},
         {S(":n4"), alunos},
         {S(":n5"), alunos},
         {S(":linhas"), chamadas}});
    db::Query::execute(
        db,
        S("INSERT INTO chamada (data_chamada, id_aluno, id_turma) "
          "SELECT DATE_SUB(:hoje, INTERVAL id_aluno % 20 + 1 DAY), id_aluno, 100 + id_aluno % 3 + 1 "
          "FROM aluno WHERE id_sede = 2"),
        {{S(":hoje"), hoje}});
    // Ticked today already, from the roll-call screen, in the class meeting now.
    db::Query::execute(db,
                       S("INSERT INTO chamada (data_chamada, id_aluno, id_turma) "
                         "SELECT :hoje, id_aluno, id_aluno % 48 + 1 FROM aluno "
                         "WHERE id_sede = 1 AND id_aluno % 48 DIV 3 = 13 AND id_aluno DIV 48 % 7 = 0"),
                       {{S(":hoje"), hoje}});
    db::Query::execute(db, S("SET SESSION foreign_key_checks = 1"));
    db::Query::execute(db,
                       S("ANALYZE TABLE aluno, aluno_modalidade, turma, contas_receber, chamada, atestado"));
}

// What the panel must show, counted straight from the tables for the active location.
struct Esperado
{
    qint64 vencidas = 0;
    qint64 centavos = 0;
    SituacaoAtestado atestado = SituacaoAtestado::Ausente;
    QList<qint64> turmasAgora;
};

Esperado contaDireto(db::Database& db, qint64 idAluno)
{
    const QDate hoje = kAgora.date();
    Esperado e;
    db::Query v(db, S("SELECT COUNT(*), COALESCE(SUM(ROUND(valor * 100)), 0) FROM contas_receber "
                      "WHERE id_aluno = :a AND id_sede = 1 AND status = 'A' AND data_vencimento < :hoje"));
    v.bind({{S(":a"), idAluno}, {S(":hoje"), hoje}}).exec();
    v.next();
    e.vencidas = v.value(0).toLongLong();
    e.centavos = v.value(1).toLongLong();
    db::Query a(db,
                S("SELECT COUNT(*), COUNT(CASE WHEN :hoje BETWEEN data_inicial AND data_final THEN 1 END) "
                  "FROM atestado WHERE id_aluno = :a AND id_sede = 1"));
    a.bind({{S(":a"), idAluno}, {S(":hoje"), hoje}}).exec();
    a.next();
    e.atestado = a.value(1).toInt() > 0   ? SituacaoAtestado::EmDia
                 : a.value(0).toInt() > 0 ? SituacaoAtestado::Vencido
                                          : SituacaoAtestado::Ausente;
    const QString dia = colunaDoDia(hoje);
    db::Query t(db, S("SELECT t.id_turma FROM aluno_modalidade am JOIN turma t ON t.id_turma = am.id_turma "
                      "WHERE am.id_aluno = :a AND t.id_sede = 1 AND t.%1 = 'S' AND am.%1 = 'S' "
                      "AND :hora BETWEEN SUBTIME(t.hora_inicio, SEC_TO_TIME(:tol * 60)) AND t.hora_fim "
                      "ORDER BY t.id_turma")
                        .arg(dia));
    t.bind({{S(":a"), idAluno}, {S(":hora"), kAgora.time()}, {S(":tol"), kTolerancia}}).exec();
    while (t.next())
        e.turmasAgora << t.value(0).toLongLong();
    return e;
}

// The panel's alerts against the direct count, and which kinds of them were seen, so a fill or
// sample that no longer reaches one is noticed.
struct ConferenciaAlertas
{
    int vencidas = 0;
    int foraDaSede = 0;
    QHash<int, int> atestados;

    void confere(bench::Conferencia& conferencia, qint64 id, const checkin::AlertasCheckin& a,
                 const Esperado& e)
    {
        conferencia.iguais(e.vencidas, a.parcelasVencidas, S("overdue installments of student %1").arg(id));
        conferencia.iguais(e.centavos, a.valorVencido.cents(), S("overdue cents of student %1").arg(id));
        conferencia.iguais(int(e.atestado), int(a.atestado),
                           S("certificate situation of student %1").arg(id));
        vencidas += e.vencidas > 0;
        foraDaSede += id % 50 == 4;
        ++atestados[int(e.atestado)];
    }
};

qint64 presencas(db::Database& db, qint64 idAluno, qint64 idTurma)
{
    return db::Query::scalar(db,
                             S("SELECT COUNT(*) FROM chamada WHERE id_turma = :t AND data_chamada = :d "
                               "AND id_aluno = :a"),
                             {{S(":t"), idTurma}, {S(":d"), kAgora.date()}, {S(":a"), idAluno}})
        .toLongLong();
}

qint64 totalChamadas(db::Database& db)
{
    return db::Query::scalar(db, S("SELECT COUNT(*) FROM chamada")).toLongLong();
}

QString msBr(double ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms, 'f', ms < 100 ? 1 : 0);
}

// Median, 95th percentile and worst of a pass, as the note quotes them.
QString resumo(std::vector<double> v)
{
    if (v.empty())
        return S("nenhuma");
    std::sort(v.begin(), v.end());
    const auto em = [&](double q) {
        return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
    };
    return S("mediana %1 ms; p95 %2 ms; máx %3 ms").arg(msBr(em(0.5)), msBr(em(0.95)), msBr(v.back()));
}

// One desk action: the card read, then the mark when exactly one class takes check-ins now.
struct Passagem
{
    checkin::AlunoCheckin aluno;
    std::optional<ResultadoCheckin> resultado;
    qint64 idTurma = 0;
};

Passagem passa(CheckinStore& store, qint64 idAluno)
{
    Passagem p;
    p.aluno = store.procura(codigoCartao(idAluno), kAgora);
    if (p.aluno.turmasAgora.size() == 1) {
        p.idTurma = p.aluno.turmasAgora.first().idTurma;
        p.resultado = store.marca(p.aluno.idAluno, p.idTurma, kAgora.date());
    }
    return p;
}

// The plan of every statement one check-in sends. They are caught on the check-in of one
// student and explained with the values of another who has not checked in yet (his one class
// now), so the presence's insert is planned as it runs, not as after it; a parameter name the
// bench does not know leaves that statement unexplained.
void explicaCheckin(db::Database& db, CheckinStore& store, qint64 idAluno, qint64 idOutro,
                    qint64 turmaDoOutro)
{
    QStringList enviadas;
    db::pontosdefalha::define([&](db::Database& conexao, const QString& sql) {
        if (&conexao == &db)
            enviadas << sql;
    });
    try {
        passa(store, idAluno);
    } catch (...) {
        db::pontosdefalha::define(nullptr);
        throw;
    }
    db::pontosdefalha::define(nullptr);

    const QDate hoje = kAgora.date();
    const QVariantMap conhecidos = {
        {S("id_aluno"), idOutro},   {S("aluno"), idOutro}, {S("id_turma"), turmaDoOutro},
        {S("turma"), turmaDoOutro}, {S("id_sede"), 1},     {S("sede"), 1},
        {S("hoje"), hoje},          {S("dia"), hoje},      {S("agora"), kAgora},
        {S("hora"), kAgora.time()},
    };
    static const QRegularExpression marcador(S(":([A-Za-z_][A-Za-z0-9_]*)"));
    static const QRegularExpression explicavel(S("^\\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    std::printf("statements of one check-in (%lld sent):\n", qlonglong(enviadas.size()));
    for (const QString& sql : enviadas) {
        std::printf("  %s\n", qPrintable(sql.simplified()));
        if (!explicavel.match(sql).hasMatch())
            continue;
        QVariantMap parametros;
        QStringList desconhecidos;
        for (auto it = marcador.globalMatch(sql); it.hasNext();) {
            const QString nome = it.next().captured(1);
            if (conhecidos.contains(nome))
                parametros.insert(nome, conhecidos.value(nome));
            else if (!desconhecidos.contains(nome))
                desconhecidos << nome;
        }
        if (!desconhecidos.isEmpty()) {
            std::printf("    plan: not explained, unknown parameters %s\n",
                        qPrintable(desconhecidos.join(S(", "))));
            continue;
        }
        for (const QString& l : bench::plano(db, sql, parametros))
            std::printf("    plan: %s\n", qPrintable(l));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int alunos = args.tamanho(100000, 400);
        bench::BaseDeBench base(S("checkin"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        preenche(db, alunos, args.tamanho(300000, 2000));
        const qint64 parcelas =
            db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber WHERE id_sede = 1")).toLongLong();
        const qint64 chamadasAntes = totalChamadas(db);
        std::printf("%d students, %lld installments, %lld roll-call rows, %d photos (filled in %.1f s)\n",
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno")).toInt(), parcelas, chamadasAntes,
                    db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno WHERE img_foto IS NOT NULL")).toInt(),
                    bench::ms(t) / 1000);

        const Session sessao = bench::sessaoDaSedePrincipal();
        CheckinStore store(db, sessao);
        checkin::ParametrosCheckin parametros;
        parametros.toleranciaMinutos = kTolerancia;
        parametros.exigeAtestado = true;
        parametros.bloqueiaAtraso = false;
        store.gravaParametros(parametros);

        // Random active students of the location: three in four among those with a class now
        // (the desk's busy hour), the rest among all; the same seed every run.
        QRandomGenerator aleatorio(20260617);
        const int amostra = args.tamanho(400, 60);
        const QString dia = colunaDoDia(kAgora.date());
        QList<qint64> comAula;
        {
            db::Query q(db,
                        S("SELECT DISTINCT a.id_aluno FROM aluno a JOIN aluno_modalidade am ON am.id_aluno = "
                          "a.id_aluno JOIN turma t ON t.id_turma = am.id_turma WHERE a.id_sede = 1 AND "
                          "a.ativo = 'SIM' AND t.%1 = 'S' AND am.%1 = 'S' AND :hora BETWEEN "
                          "SUBTIME(t.hora_inicio, SEC_TO_TIME(:tol * 60)) AND t.hora_fim ORDER BY a.id_aluno")
                            .arg(dia));
            q.bind({{S(":hora"), kAgora.time()}, {S(":tol"), kTolerancia}}).exec();
            while (q.next())
                comAula << q.value(0).toLongLong();
        }
        if (comAula.size() < 2)
            throw std::runtime_error("the fill left no students with a class now");
        std::shuffle(comAula.begin(), comAula.end(), aleatorio);
        // Two of them are kept out of the sample for the plans: one checks in, the other's values
        // are explained.
        const qint64 paraPlano = comAula.takeLast();
        qint64 outro = 0;
        qint64 turmaDoOutro = 0;
        while (!comAula.isEmpty() && !outro) {
            const qint64 id = comAula.takeLast();
            const Esperado e = contaDireto(db, id);
            if (e.turmasAgora.size() == 1 && presencas(db, id, e.turmasAgora.first()) == 0) {
                outro = id;
                turmaDoOutro = e.turmasAgora.first();
            }
        }
        if (!outro)
            throw std::runtime_error("no student with one class now is left for the plans");
        QList<qint64> escolhidos = comAula.mid(0, amostra * 3 / 4);
        QSet<qint64> jaEscolhidos(escolhidos.cbegin(), escolhidos.cend());
        jaEscolhidos.insert(paraPlano);
        jaEscolhidos.insert(outro);
        while (escolhidos.size() < amostra) {
            const qint64 id = 1 + aleatorio.bounded(alunos);
            if (id % 10 != 3 && !jaEscolhidos.contains(id)) {
                escolhidos << id;
                jaEscolhidos.insert(id);
            }
        }
        std::shuffle(escolhidos.begin(), escolhidos.end(), aleatorio);

        // What the roll call held before, for every student of the sample in each of his classes now.
        QHash<qint64, Esperado> esperados;
        QHash<QPair<qint64, qint64>, qint64> antes;
        for (qint64 id : escolhidos) {
            const Esperado e = contaDireto(db, id);
            esperados.insert(id, e);
            for (qint64 turma : e.turmasAgora)
                antes.insert({id, turma}, presencas(db, id, turma));
        }

        std::vector<double> primeira;
        std::vector<double> segunda;
        QList<Passagem> passagens;
        for (qint64 id : escolhidos) {
            QElapsedTimer c;
            c.start();
            Passagem p = passa(store, id);
            primeira.push_back(bench::ms(c));
            passagens << p;
        }
        const qint64 chamadasDepois = totalChamadas(db);
        for (qint64 id : escolhidos) {
            QElapsedTimer c;
            c.start();
            const Passagem p = passa(store, id);
            segunda.push_back(bench::ms(c));
            conferencia.confere(!p.resultado || *p.resultado == ResultadoCheckin::JaRegistrada,
                                S("student %1 checked in twice: the second wrote a presence").arg(id));
        }
        conferencia.iguais(chamadasDepois, totalChamadas(db), S("roll-call rows after the second check-ins"));

        // Every student marked has his one row of that class and day, new unless he was already
        // ticked; nobody else got one.
        ConferenciaAlertas alertas;
        int registradas = 0;
        int jaTinham = 0;
        int duasAulas = 0;
        int semAula = 0;
        for (int i = 0; i < escolhidos.size(); ++i) {
            const qint64 id = escolhidos[i];
            const Passagem& p = passagens[i];
            const Esperado& e = esperados[id];
            conferencia.iguais(id, p.aluno.idAluno, S("student found by the card of %1").arg(id));
            QList<qint64> agora;
            for (const checkin::TurmaCheckin& turma : p.aluno.turmasAgora)
                agora << turma.idTurma;
            std::sort(agora.begin(), agora.end());
            conferencia.confere(agora == e.turmasAgora,
                                S("classes now of student %1: %2 classes, expected %3")
                                    .arg(id)
                                    .arg(agora.size())
                                    .arg(e.turmasAgora.size()));
            alertas.confere(conferencia, id, p.aluno.alertas, e);
            if (e.turmasAgora.size() > 1)
                ++duasAulas;
            else if (e.turmasAgora.isEmpty())
                ++semAula;
            if (!p.resultado)
                continue;
            const qint64 tinha = antes.value({id, p.idTurma});
            conferencia.iguais(1, presencas(db, id, p.idTurma),
                               S("roll-call rows of student %1 in class %2 today").arg(id).arg(p.idTurma));
            conferencia.confere((*p.resultado == ResultadoCheckin::JaRegistrada) == (tinha == 1),
                                S("student %1: %2 though the roll call had %3 rows")
                                    .arg(id)
                                    .arg(int(*p.resultado))
                                    .arg(tinha));
            if (*p.resultado == ResultadoCheckin::Registrada)
                ++registradas;
            else
                ++jaTinham;
        }
        conferencia.iguais(chamadasAntes + registradas, chamadasDepois,
                           S("roll-call rows after the check-ins"));
        // A fill or sample that no longer reaches a path would time less than the desk does.
        conferencia.confere(registradas > 0 && jaTinham > 0 && duasAulas > 0 && semAula > 0,
                            S("the sample misses a path: %1 marked, %2 already ticked, %3 with two classes, "
                              "%4 without a class now")
                                .arg(registradas)
                                .arg(jaTinham)
                                .arg(duasAulas)
                                .arg(semAula));

        // The alerts also of the location's first active students, untimed: every kind the fill
        // makes is among them, whatever the random sample drew.
        for (qint64 id = 1; id <= std::min(alunos, 240); ++id)
            if (id % 10 != 3 && !jaEscolhidos.contains(id))
                alertas.confere(conferencia, id, store.procura(codigoCartao(id), kAgora).alertas,
                                contaDireto(db, id));
        conferencia.confere(alertas.vencidas > 0 && alertas.foraDaSede > 0 &&
                                alertas.atestados.value(int(SituacaoAtestado::EmDia)) > 0 &&
                                alertas.atestados.value(int(SituacaoAtestado::Vencido)) > 0 &&
                                alertas.atestados.value(int(SituacaoAtestado::Ausente)) > 0,
                            S("the alerts compared miss a kind: %1 overdue, %2 with another location's "
                              "installment, certificates valid/expired/none %3/%4/%5")
                                .arg(alertas.vencidas)
                                .arg(alertas.foraDaSede)
                                .arg(alertas.atestados.value(int(SituacaoAtestado::EmDia)))
                                .arg(alertas.atestados.value(int(SituacaoAtestado::Vencido)))
                                .arg(alertas.atestados.value(int(SituacaoAtestado::Ausente))));

        // Cards the desk must refuse: another location's student, an inactive one, a mistyped code.
        const QString mistyped = [] {
            QString c = codigoCartao(12);
            c[c.size() - 1] = QChar(u'0' + (c.back().digitValue() + 1) % 10);
            return c;
        }();
        for (const QString& codigo : {codigoCartao(kPrimeiroNorte), codigoCartao(3), mistyped}) {
            bool recusou = false;
            try {
                store.procura(codigo, kAgora);
            } catch (const Recusa&) {
                recusou = true;
            }
            conferencia.confere(recusou, S("card %1 was not refused").arg(codigo));
        }

        const QString tamanho =
            S("(%1 alunos, %2 parcelas, %3 chamadas)").arg(alunos).arg(parcelas).arg(chamadasAntes);
        std::printf(
            "%d check-ins: %d marked, %d already ticked, %d with two classes now, %d without a class now\n",
            int(escolhidos.size()), registradas, jaTinham, duasAulas, semAula);
        std::printf("%s\n", qPrintable(S("check-in %1: %2 (meta 300 ms)").arg(tamanho, resumo(primeira))));
        std::printf(
            "%s\n",
            qPrintable(
                S("check-in repetido, já registrada %1: %2 (meta 300 ms)").arg(tamanho, resumo(segunda))));

        explicaCheckin(db, store, paraPlano, outro, turmaDoOutro);
        return conferencia.codigo();
    });
}
