// Times collections as the desk opens them: the overdue ageing of a location, the day's reminder
// queue, and the messages of its lines. The location holds 100,000 students: six in ten minors
// whose responsible is named (families of two or three children share the responsible's CPF,
// typed with dots for some and bare for others; one responsible in seven has no CPF and one in
// eleven a CPF too short to count, so the name and mobile name the family; some mobiles are
// landlines, some missing), a few minors without a responsible, adults with their own mobile
// or a landline, and students on both sides of their 18th birthday. Each has 24 monthly
// installments over two years, due on days spread over the month: the past ones mostly paid,
// one student in five one to four months behind, one in twenty-three behind for ten months, one
// in eight late by up to 20 days, those at the edges of the family rule two months, some cancelled or
// superseded; and one in fifty an overdue one kept in the other location, whose own students share CPFs with
// the main one's families. The ageing is compared, family by family and bucket by bucket, with a count the
// bench makes itself; the queue with the families and installments the schedule picks, before and after a few
// reminders sent and snoozed. With --smoke, on 400 students. Needs the database server of the tests
// (TERVANO_DB_*); creates its own database and drops it.
#include "bench/basebench.h"
#include "cobranca/store/inadimplenciastore.h"
#include "cobranca/store/lembretestore.h"
#include "core/contato.h"
#include "core/money.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/store/pixsedestore.h"
#include "db/pontosdefalha.h"
#include "db/query.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

using namespace tervano;
using bench::S;
using cobranca::InadimplenciaStore;
using cobranca::Lembrete;
using cobranca::LembreteStore;
using cobranca::LinhaInadimplencia;

namespace {

// A Wednesday in the middle of the month.
const QDate kDia(2026, 6, 17);
constexpr qint64 kPrimeiroNorte = 1000001;
constexpr int kFaixas = cobranca::kFaixas;

// The student's columns, by `s.seq` (the student's number in his location). The responsible of
// a minor is numbered `r`: the second child of a group of ten shares the first one's, and the
// third shares it in every other group, so families have one, two or three children.
const char* const kResponsavel = "(CASE WHEN s.seq % 10 = 1 THEN s.seq - 1 "
                                 "WHEN s.seq % 10 = 2 AND s.seq % 20 = 2 THEN s.seq - 2 ELSE s.seq END)";

void preencheAlunos(db::Database& db, qint64 primeiro, int sede, const QString& prefixo, int n)
{
    const QString r = S(kResponsavel);
    // The CPF's eleven digits; a mobile's last eight.
    const QString cpf = S("CONCAT('9', LPAD(%1, 10, '0'))").arg(r);
    const QString oito = S("LPAD(%1, 8, '0')").arg(r);
    const QString nome =
        S("IF(%1 % 7 = 3, CONCAT('MARIA DE SOUZA ', %1 % 40), CONCAT('RESPONSAVEL ', LPAD(%1, 6, '0')))")
            .arg(r);
    const QString sql =
        S("INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, nome_aluno, ativo, data_matricula, "
          "data_nascimento, nome_responsavel, cpf_responsavel, celular_responsavel, celular_responsavel2, "
          "celular, telefone1, email) "
          "SELECT :primeiro + s.seq - 1, :sede, c.id_cidade, c.id_estado, CONCAT(:prefixo, LPAD(s.seq, 6, "
          "'0')), "
          "'SIM', DATE_SUB(:dia1, INTERVAL 800 DAY), "
          // Minors from 4 to 16, one turning 18 tomorrow, some without a birth date; adults from
          // 18 to 59, one turning 18 today.
          "CASE WHEN s.seq % 10 < 6 THEN (CASE WHEN s.seq % 97 = 0 THEN NULL "
          "WHEN s.seq % 1000 = 4 THEN DATE_SUB(DATE_ADD(:dia2, INTERVAL 1 DAY), INTERVAL 18 YEAR) "
          "ELSE DATE_SUB(:dia3, INTERVAL 1500 + s.seq * 37 % 4500 DAY) END) "
          "WHEN s.seq % 1000 = 7 THEN DATE_SUB(:dia4, INTERVAL 18 YEAR) "
          "ELSE DATE_SUB(:dia5, INTERVAL 6600 + s.seq * 41 % 15000 DAY) END, "
          // The responsible: none, or only blanks, for a few minors; a name some siblings typed
          // in lower case between blanks; the same name for many of those without a CPF, told
          // apart by the mobile; an adult's left from when he was a child.
          "CASE WHEN s.seq % 10 < 6 THEN (CASE WHEN s.seq % 50 = 5 THEN NULL WHEN s.seq % 50 = 15 THEN '  ' "
          "ELSE IF(s.seq % 2 = 1, CONCAT(' ', LOWER(%4), ' '), %4) END) "
          "WHEN s.seq % 30 = 6 OR s.seq % 1000 = 7 THEN CONCAT('PAI DE ', s.seq) ELSE NULL END, "
          "CASE WHEN s.seq % 10 >= 6 THEN NULL WHEN %1 % 7 = 3 THEN IF(s.seq % 2 = 0, NULL, '') "
          "WHEN %1 % 11 = 5 THEN LEFT(%2, 9) WHEN s.seq % 2 = 0 THEN CONCAT(SUBSTR(%2, 1, 3), '.', "
          "SUBSTR(%2, 4, 3), '.', SUBSTR(%2, 7, 3), '-', SUBSTR(%2, 10, 2)) ELSE %2 END, "
          "CASE WHEN s.seq % 10 >= 6 OR %1 % 23 = 0 THEN NULL "
          "WHEN %1 % 9 = 4 THEN CONCAT('(11) 3', LPAD(%1 % 10000000, 7, '0')) "
          "WHEN s.seq % 2 = 0 THEN CONCAT('(11)9', SUBSTR(%3, 1, 4), '-', SUBSTR(%3, 5, 4)) "
          "ELSE CONCAT('119', %3) END, "
          "IF(s.seq % 10 < 6 AND %1 % 23 = 0, CONCAT('219', %3), NULL), "
          "IF(s.seq % 10 >= 6 AND s.seq % 20 <> 9, CONCAT('(21)9', SUBSTR(LPAD(s.seq, 8, '0'), 1, 4), '-', "
          "SUBSTR(LPAD(s.seq, 8, '0'), 5, 4)), NULL), "
          "IF(s.seq % 10 >= 6 AND s.seq % 20 = 9, CONCAT('(21) 2', LPAD(s.seq % 10000000, 7, '0')), NULL), "
          "IF(s.seq % 3 = 0, CONCAT('aluno', s.seq, '@exemplo.com.br'), NULL) "
          "FROM seq_1_to_100000 s JOIN (SELECT id_cidade, id_estado FROM cidade LIMIT 1) c WHERE s.seq <= :n")
            .arg(r, cpf, oito, nome);
    db::Query::execute(db, sql,
                       {{S(":primeiro"), primeiro},
                        {S(":sede"), sede},
                        {S(":prefixo"), prefixo},
                        {S(":dia1"), kDia},
                        {S(":dia2"), kDia},
                        {S(":dia3"), kDia},
                        {S(":dia4"), kDia},
                        {S(":dia5"), kDia},
                        {S(":n"), n}});
}

void preenche(db::Database& db, int alunos)
{
    // Set-based and without checking every key against its parent: the fill writes the keys
    // itself, and the checks would double its time.
    db::Query::execute(db, S("SET SESSION foreign_key_checks = 0"));
    db::Query::execute(
        db, S("INSERT INTO sede (id_sede, nome, id_estado, id_cidade, endereco, responsavel, telefone, "
              "celular) SELECT 2, 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
              "FROM cidade LIMIT 1"));
    preencheAlunos(db, 1, 1, S("ALUNO "), alunos);
    preencheAlunos(db, kPrimeiroNorte, 2, S("NORTE "), std::max(20, alunos / 50));
    db::Query::execute(db, S("ANALYZE TABLE aluno"));

    // 24 installments a student, monthly from January of last year, due on a day of the month
    // that goes with the student. Cents that do not round.
    db::Query::execute(
        db,
        S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, "
          "status, codigo_barras, data_recebimento) "
          "SELECT v.id_sede, v.id_aluno, 1, :inicio, v.vencimento, 89.91 + (v.id_aluno % 37) * 1.37, "
          "v.status, "
          "LPAD(v.id_aluno * 24 + v.mes, 13, '0'), IF(v.status = 'L', v.vencimento, NULL) "
          "FROM (SELECT w.*, CASE WHEN w.vencimento >= :dia1 THEN 'A' "
          "WHEN w.id_aluno % 13 = 0 AND w.mes IN (5, 16) THEN 'C' "
          "WHEN (w.id_aluno + w.mes) % 50 = 0 THEN 'N' "
          "WHEN w.id_aluno % 5 = 0 AND w.vencimento >= DATE_SUB(:dia2, INTERVAL w.id_aluno % 4 + 1 MONTH) "
          "THEN 'A' "
          "WHEN w.id_aluno % 23 = 0 AND w.vencimento >= DATE_SUB(:dia3, INTERVAL 10 MONTH) THEN 'A' "
          "WHEN w.id_aluno % 8 = 1 AND w.vencimento >= DATE_SUB(:dia4, INTERVAL 20 DAY) THEN 'A' "
          "WHEN w.id_aluno % 31 = 0 AND w.mes = 3 THEN 'A' "
          // The students at the edges of the family rule owe the last two months.
          "WHEN (w.id_aluno % 1000 IN (4, 7) OR w.id_aluno % 97 = 0) "
          "AND w.vencimento >= DATE_SUB(:dia5, INTERVAL 2 MONTH) THEN 'A' ELSE 'L' END AS status "
          "FROM (SELECT a.id_sede, a.id_aluno, m.seq AS mes, "
          "DATE_ADD(DATE_ADD(:inicio2, INTERVAL m.seq MONTH), INTERVAL a.id_aluno % 28 DAY) AS vencimento "
          "FROM aluno a JOIN seq_0_to_23 m) w) v"),
        {{S(":inicio"), QDate(kDia.year() - 1, 1, 1)},
         {S(":inicio2"), QDate(kDia.year() - 1, 1, 1)},
         {S(":dia1"), kDia},
         {S(":dia2"), kDia},
         {S(":dia3"), kDia},
         {S(":dia4"), kDia},
         {S(":dia5"), kDia}});
    // An overdue installment kept in the other location: the main location's lists leave it out.
    db::Query::execute(
        db,
        S("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, "
          "data_vencimento, valor, status, codigo_barras) "
          "SELECT 2, id_aluno, 1, DATE_SUB(:dia1, INTERVAL 60 DAY), DATE_SUB(:dia2, INTERVAL 15 DAY), "
          "77.77, 'A', LPAD(id_aluno, 13, '9') FROM aluno WHERE id_sede = 1 AND id_aluno % 50 = 4"),
        {{S(":dia1"), kDia}, {S(":dia2"), kDia}});
    db::Query::execute(db, S("ANALYZE TABLE aluno, contas_receber"));
    db::Query::execute(db, S("SET SESSION foreign_key_checks = 1"));
}

// The bench's own reading of who pays for a student, from his record as typed.
struct Aluno
{
    QString familia;
    QString nome;
};

QString digitos(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

QHash<qint64, Aluno> leAlunos(db::Database& db)
{
    QHash<qint64, Aluno> alunos;
    db::Query q = db::Query::run(db, S("SELECT id_aluno, nome_aluno, nome_responsavel, cpf_responsavel, "
                                       "celular_responsavel, data_nascimento FROM aluno"));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString responsavel = q.value(2).toString().trimmed();
        const QDate nascimento = q.value(5).toDate();
        // A minor on the day with someone named answers to that person; anyone else to himself.
        const bool menor =
            !responsavel.isEmpty() && (!nascimento.isValid() || nascimento > kDia.addYears(-18));
        QString familia;
        if (!menor)
            familia = S("A%1").arg(id);
        else if (const QString cpf = digitos(q.value(3).toString()); cpf.size() == 11)
            familia = S("C") + cpf;
        else
            familia = S("N%1|%2").arg(responsavel.toUpper(), digitos(q.value(4).toString()));
        alunos.insert(id, {familia, q.value(1).toString()});
    }
    return alunos;
}

struct Parcela
{
    qint64 id = 0;
    qint64 idAluno = 0;
    QDate vencimento;
    Money valor;
};

// The location's open installments due up to `limite`.
QList<Parcela> leAbertas(db::Database& db, const QDate& limite)
{
    QList<Parcela> abertas;
    db::Query q =
        db::Query::run(db,
                       S("SELECT id_contas_receber, id_aluno, data_vencimento, valor FROM contas_receber "
                         "WHERE id_sede = 1 AND status = 'A' AND data_vencimento <= :limite"),
                       {{S(":limite"), limite}});
    while (q.next())
        abertas.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDate(),
                        Money::fromVariant(q.value(3))});
    return abertas;
}

struct Familia
{
    int parcelas = 0;
    std::array<Money, kFaixas> faixas{};
    Money total;
};

int faixaDe(const QDate& vencimento)
{
    const qint64 dias = vencimento.daysTo(kDia);
    return dias <= 30 ? 0 : dias <= 60 ? 1 : dias <= 90 ? 2 : 3;
}

// The ageing against the bench's own count: per family and bucket, and the location's totals
// per bucket summed by due-date ranges on the server.
void confereIdade(bench::Conferencia& conferencia, db::Database& db, const QList<LinhaInadimplencia>& linhas,
                  const QHash<qint64, Aluno>& alunos, const QList<Parcela>& abertas)
{
    QHash<QString, Familia> esperadas;
    for (const Parcela& p : abertas) {
        if (p.vencimento >= kDia)
            continue;
        Familia& f = esperadas[alunos.value(p.idAluno).familia];
        ++f.parcelas;
        f.faixas[faixaDe(p.vencimento)] += p.valor;
        f.total += p.valor;
    }
    conferencia.iguais(esperadas.size(), linhas.size(), S("families in the ageing"));
    int diferentes = 0;
    QSet<QString> vistas;
    for (const LinhaInadimplencia& l : linhas) {
        const auto it = esperadas.constFind(l.familia);
        bool igual = it != esperadas.constEnd() && !vistas.contains(l.familia) &&
                     it->parcelas == l.parcelas && it->total == l.total;
        for (int f = 0; igual && f < kFaixas; ++f)
            igual = it->faixas[f] == l.faixas[f];
        vistas.insert(l.familia);
        if (!igual && ++diferentes <= 5)
            conferencia.confere(false, S("family %1 (%2): %3 installments, %4 in the ageing")
                                           .arg(l.familia, l.responsavel)
                                           .arg(it == esperadas.constEnd() ? -1 : it->parcelas)
                                           .arg(l.parcelas));
    }
    conferencia.iguais(0, diferentes, S("families whose ageing differs from the direct count"));
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (!conferencia.confere(linhas[i - 1].total >= linhas[i].total,
                                 S("the ageing is not by total, largest first, at line %1").arg(i)))
            break;

    const cobranca::TotaisInadimplencia t = InadimplenciaStore::totais(linhas);
    db::Query q =
        db::Query::run(db,
                       S("SELECT SUM(IF(data_vencimento >= :d30, valor, 0)), "
                         "SUM(IF(data_vencimento < :d30b AND data_vencimento >= :d60, valor, 0)), "
                         "SUM(IF(data_vencimento < :d60b AND data_vencimento >= :d90, valor, 0)), "
                         "SUM(IF(data_vencimento < :d90b, valor, 0)), SUM(valor), COUNT(*) "
                         "FROM contas_receber WHERE id_sede = 1 AND status = 'A' AND data_vencimento < :dia"),
                       {{S(":d30"), kDia.addDays(-30)},
                        {S(":d30b"), kDia.addDays(-30)},
                        {S(":d60"), kDia.addDays(-60)},
                        {S(":d60b"), kDia.addDays(-60)},
                        {S(":d90"), kDia.addDays(-90)},
                        {S(":d90b"), kDia.addDays(-90)},
                        {S(":dia"), kDia}});
    q.next();
    for (int f = 0; f < kFaixas; ++f) {
        conferencia.iguais(Money::fromVariant(q.value(f)).cents(), t.faixas[f].cents(),
                           S("cents of bucket %1").arg(InadimplenciaStore::tituloFaixa(f)));
        // A fill that no longer reaches a bucket would time less than a real location.
        conferencia.confere(t.faixas[f] > Money(),
                            S("bucket %1 is empty").arg(InadimplenciaStore::tituloFaixa(f)));
    }
    conferencia.iguais(Money::fromVariant(q.value(4)).cents(), t.total.cents(), S("cents overdue"));
    conferencia.iguais(q.value(5).toLongLong(), t.parcelas, S("overdue installments"));
}

// Who the queue of the day should hold, from the schedule, the snoozes the bench made and the
// bench's own families: the families of the students with an installment to remind, each with
// all its open installments due up to the last "before" day.
struct Agenda
{
    QList<int> dias;
    QSet<qint64> voltamHoje; // snoozed until the day
    QSet<qint64> adiadas;    // snoozed past the day
};

bool lembraHoje(const Parcela& p, const Agenda& a)
{
    return !a.adiadas.contains(p.id) &&
           (a.dias.contains(int(p.vencimento.daysTo(kDia))) || a.voltamHoje.contains(p.id));
}

void confereFila(bench::Conferencia& conferencia, const QList<Lembrete>& fila,
                 const QHash<qint64, Aluno>& alunos, const QList<Parcela>& abertas, const Agenda& agenda,
                 const QString& quando)
{
    QSet<QString> chamadas;
    for (const Parcela& p : abertas)
        if (lembraHoje(p, agenda))
            chamadas.insert(alunos.value(p.idAluno).familia);
    QSet<qint64> esperadas;
    for (const Parcela& p : abertas)
        if (chamadas.contains(alunos.value(p.idAluno).familia))
            esperadas.insert(p.id);

    conferencia.iguais(chamadas.size(), fila.size(), S("families in the queue %1").arg(quando));
    QSet<QString> familias;
    QSet<qint64> naFila;
    QHash<qint64, const Parcela*> porId;
    for (const Parcela& p : abertas)
        porId.insert(p.id, &p);
    int foraDaRegra = 0;
    for (const Lembrete& l : fila) {
        conferencia.confere(!familias.contains(l.responsavel.familia),
                            S("family %1 twice in the queue %2").arg(l.responsavel.familia, quando));
        familias.insert(l.responsavel.familia);
        bool algumaLembrada = false;
        Money total;
        for (const cobranca::ParcelaLembrete& p : l.parcelas) {
            naFila.insert(p.idParcela);
            total += p.valor;
            const Parcela* aberta = porId.value(p.idParcela);
            // Every installment is open, of the family, and on the schedule or riding along
            // with one of its family that is.
            if (!aberta || alunos.value(aberta->idAluno).familia != l.responsavel.familia) {
                ++foraDaRegra;
                continue;
            }
            algumaLembrada = algumaLembrada || lembraHoje(*aberta, agenda);
        }
        if (!algumaLembrada || total != l.total)
            ++foraDaRegra;
    }
    conferencia.iguais(0, foraDaRegra, S("queue lines %1 outside the schedule or its family").arg(quando));
    conferencia.iguais(esperadas.size(), naFila.size(), S("installments in the queue %1").arg(quando));
    conferencia.confere(naFila == esperadas,
                        S("the queue %1 holds other installments than the schedule picks").arg(quando));
}

QString segundos(double ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000, 'f', 2);
}

QString milis(double ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms, 'f', ms < 100 ? 1 : 0);
}

// The plan of every statement `passo` sends, explained with the values the bench knows by
// their names; a parameter the bench does not know leaves that statement unexplained.
void explica(db::Database& db, const char* oQue, const std::function<void()>& passo,
             const QVariantMap& conhecidos)
{
    QStringList enviadas;
    db::pontosdefalha::define([&](db::Database& conexao, const QString& sql) {
        if (&conexao == &db)
            enviadas << sql;
    });
    // A step stopped by the time cap still shows what it sent.
    QString parou;
    try {
        passo();
    } catch (const std::exception& e) {
        parou = QString::fromUtf8(e.what());
    }
    db::pontosdefalha::define(nullptr);
    if (!parou.isEmpty())
        std::printf("%s stopped: %s\n", oQue, qPrintable(parou));

    static const QRegularExpression marcador(S(":([A-Za-z_][A-Za-z0-9_]*)"));
    static const QRegularExpression explicavel(S("^\\s*(SELECT|WITH)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    std::printf("statements of %s (%lld sent):\n", oQue, qlonglong(enviadas.size()));
    for (const QString& sql : enviadas) {
        std::printf("  %s\n", qPrintable(sql.simplified()));
        if (!explicavel.match(sql).hasMatch())
            continue;
        // A list of keys bound by position: the values are the step's own, not the bench's.
        if (sql.contains(u'?')) {
            std::printf("    plan: not explained, values bound by position\n");
            continue;
        }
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
    // The full run takes minutes: each figure is seen as soon as it is known.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        const int nAlunos = args.tamanho(100000, 400);
        const int vezes = args.tamanho(5, 2);
        bench::BaseDeBench base(S("cobranca"), args);
        db::Database& db = base.db();
        bench::Conferencia conferencia;
        QElapsedTimer t;
        t.start();
        preenche(db, nAlunos);
        const qint64 parcelas =
            db::Query::scalar(db, S("SELECT COUNT(*) FROM contas_receber WHERE id_sede = 1")).toLongLong();
        std::printf(
            "%d students, %lld installments of the location, %lld open and overdue (filled in %.1f s)\n",
            db::Query::scalar(db, S("SELECT COUNT(*) FROM aluno")).toInt(), parcelas,
            db::Query::scalar(db,
                              S("SELECT COUNT(*) FROM contas_receber WHERE id_sede = 1 AND "
                                "status = 'A' AND data_vencimento < :dia"),
                              {{S(":dia"), kDia}})
                .toLongLong(),
            bench::ms(t) / 1000);
        const QString tamanho = S("(%1 alunos, %2 parcelas)").arg(nAlunos).arg(parcelas);

        const Session sessao = bench::sessaoDaSedePrincipal();
        pix::PixSedeStore(db, sessao).grava({S("financeiro@academia.com.br"), {}, {}});
        const InadimplenciaStore idade(db, sessao);
        LembreteStore lembretes(db, sessao);
        Agenda agenda;
        agenda.dias = lembretes.parametros().dias;
        int antes = 0;
        for (int d : agenda.dias)
            antes = std::max(antes, -d);

        const QHash<qint64, Aluno> alunos = leAlunos(db);
        const QList<Parcela> abertas = leAbertas(db, kDia.addDays(antes));

        // (a) The ageing.
        QList<LinhaInadimplencia> linhas;
        const bench::Tempos tIdade = bench::cronometra(vezes, [&](int) { linhas = idade.linhas(kDia); });
        confereIdade(conferencia, db, linhas, alunos, abertas);
        int familiasDeVarios = 0;
        for (const LinhaInadimplencia& l : linhas)
            familiasDeVarios += l.alunos.contains(u',');
        conferencia.confere(familiasDeVarios > 0, S("no family of the ageing has two students"));
        std::printf("%lld families owe, %d of them for more than one student\n", qlonglong(linhas.size()),
                    familiasDeVarios);
        std::printf("%s\n",
                    qPrintable(S("inadimplência por idade %1: %2 s (meta 1 s; pior %3 s)")
                                   .arg(tamanho, segundos(tIdade.mediana()), segundos(tIdade.pior()))));

        // (b) The day's queue.
        // Under a cap at full size: a queue that takes minutes is reported as such, and a queue that
        // takes over half a minute is timed once.
        const int teto = args.tamanho(90, 0);
        db::Query::execute(db, S("SET SESSION max_statement_time = %1").arg(teto));
        QList<Lembrete> fila;
        bench::Tempos tFila;
        QString interrompida;
        try {
            tFila = bench::cronometra(1, [&](int) { fila = lembretes.fila(kDia); });
            if (tFila.mediana() < 30000)
                tFila = bench::cronometra(vezes, [&](int) { fila = lembretes.fila(kDia); });
        } catch (const std::exception& e) {
            interrompida = QString::fromUtf8(e.what());
            std::printf("%s\n", qPrintable(S("fila de lembretes do dia %1 %2: mais de %3 s, interrompida")
                                               .arg(kDia.toString(S("dd/MM/yyyy")), tamanho)
                                               .arg(teto)));
        }
        if (interrompida.isEmpty()) {
            confereFila(conferencia, fila, alunos, abertas, agenda, S("of the day"));
            qsizetype naFila = 0;
            int semCelular = 0;
            for (const Lembrete& l : fila) {
                naFila += l.parcelas.size();
                semCelular += !l.responsavel.celular.has_value();
            }
            conferencia.confere(
                fila.size() >= 6 && semCelular > 0 && semCelular < fila.size(),
                S("the queue misses a path: %1 lines, %2 without a mobile").arg(fila.size()).arg(semCelular));
            std::printf("%lld families in the queue of %s, %lld installments, %d without a mobile\n",
                        qlonglong(fila.size()), qPrintable(kDia.toString(S("dd/MM/yyyy"))), qlonglong(naFila),
                        semCelular);
            std::printf("%s\n", qPrintable(S("fila de lembretes do dia %1 %2: %3 s (pior %4 s)")
                                               .arg(kDia.toString(S("dd/MM/yyyy")), tamanho,
                                                    segundos(tFila.mediana()), segundos(tFila.pior()))));

            // (c) The messages of 200 lines, those with most installments first (the longest texts,
            // cut to fit the link).
            QList<Lembrete> maiores = fila;
            std::stable_sort(maiores.begin(), maiores.end(), [](const Lembrete& a, const Lembrete& b) {
                return a.parcelas.size() > b.parcelas.size();
            });
            maiores = maiores.mid(0, 200);
            QStringList mensagens;
            const bench::Tempos tMensagem = bench::cronometra(vezes, [&](int) {
                mensagens.clear();
                for (const Lembrete& l : maiores)
                    mensagens << lembretes.mensagem(l);
            });
            int longas = 0;
            for (qsizetype i = 0; i < maiores.size(); ++i) {
                const Lembrete& l = maiores[i];
                const QString& m = mensagens[i];
                conferencia.confere(
                    m.contains(l.total.toReais()) && m.contains(S("PIX copia e cola")),
                    S("the message of %1 lacks its total or its PIX code").arg(l.responsavel.familia));
                if (l.responsavel.celular)
                    conferencia.confere(linkWhatsApp(*l.responsavel.celular, m).toEncoded().size() <=
                                            kLimiteLinkWhatsApp,
                                        S("the link of %1 is over the limit").arg(l.responsavel.familia));
                longas += m.contains(S("… e mais"));
            }
            std::printf("%s\n", qPrintable(S("mensagem de %1 lembretes: %2 ms (pior %3 ms; %4 cortadas)")
                                               .arg(maiores.size())
                                               .arg(milis(tMensagem.mediana()), milis(tMensagem.pior()))
                                               .arg(longas)));

            // Untimed: a few lines sent, a few snoozed past the day, and a few families of four days
            // ago, not on today's schedule, snoozed until today; the queue follows.
            if (fila.size() >= 6) {
                const QList<Lembrete> anterior = lembretes.fila(kDia.addDays(-4));
                QSet<QString> hoje;
                for (const Lembrete& l : fila)
                    hoje.insert(l.responsavel.familia);
                QSet<QString> enviadas, adiadas, voltam;
                for (int i = 0; i < 3; ++i) {
                    lembretes.registra(fila[i], kDia, cobranca::Canal::WhatsApp);
                    enviadas.insert(fila[i].responsavel.familia);
                    lembretes.adia(fila[3 + i], kDia, kDia.addDays(7));
                    adiadas.insert(fila[3 + i].responsavel.familia);
                    for (const cobranca::ParcelaLembrete& p : fila[3 + i].parcelas)
                        agenda.adiadas.insert(p.idParcela);
                }
                for (const Lembrete& l : anterior) {
                    if (voltam.size() == 3)
                        break;
                    if (hoje.contains(l.responsavel.familia))
                        continue;
                    lembretes.adia(l, kDia.addDays(-4), kDia);
                    voltam.insert(l.responsavel.familia);
                    for (const cobranca::ParcelaLembrete& p : l.parcelas)
                        agenda.voltamHoje.insert(p.idParcela);
                }
                conferencia.iguais(3, voltam.size(), S("families of four days ago off today's queue"));
                bool recusou = false;
                try {
                    lembretes.registra(fila[0], kDia, cobranca::Canal::Copia);
                } catch (const Recusa& r) {
                    recusou =
                        r.mensagem() == S("Lembrete já enviado hoje para %1").arg(fila[0].responsavel.nome);
                }
                conferencia.confere(recusou, S("a second reminder of %1 today was not refused as such")
                                                 .arg(fila[0].responsavel.familia));

                const QList<Lembrete> depois = lembretes.fila(kDia);
                confereFila(conferencia, depois, alunos, abertas, agenda, S("after the contacts"));
                int contatadas = 0;
                for (const Lembrete& l : depois) {
                    conferencia.confere(!adiadas.contains(l.responsavel.familia),
                                        S("snoozed family %1 still in the queue").arg(l.responsavel.familia));
                    voltam.remove(l.responsavel.familia);
                    const bool enviada = enviadas.contains(l.responsavel.familia);
                    contatadas += enviada;
                    conferencia.confere(
                        enviada == (l.contato.has_value() && l.contato->canal == cobranca::Canal::WhatsApp),
                        S("family %1: contact of the day %2")
                            .arg(l.responsavel.familia, l.contato ? S("shown") : S("missing")));
                }
                conferencia.iguais(3, contatadas, S("families contacted today in the queue"));
                conferencia.confere(voltam.isEmpty(),
                                    S("families whose snooze ends today missing from the queue: %1")
                                        .arg(QStringList(voltam.cbegin(), voltam.cend()).join(S(", "))));
            } else {
                conferencia.confere(false, S("the queue has fewer than six lines"));
            }
        }

        QVariantMap conhecidos = {{S("id_sede"), 1},
                                  {S("dia"), kDia},
                                  {S("limite"), kDia.addDays(antes)},
                                  {S("dias"), S("COBRANCA_DIAS")},
                                  {S("modelo"), S("COBRANCA_MODELO")}};
        for (qsizetype i = 0; i < agenda.dias.size(); ++i)
            conhecidos.insert(S("v%1").arg(i), kDia.addDays(-agenda.dias[i]));
        explica(
            db, "the ageing", [&] { idade.linhas(kDia); }, conhecidos);
        explica(
            db, "the queue", [&] { LembreteStore(db, sessao).fila(kDia); }, conhecidos);
        db::Query::execute(db, S("SET SESSION max_statement_time = 0"));
        if (!fila.isEmpty())
            explica(
                db, "one message", [&] { lembretes.mensagem(fila.constFirst()); }, conhecidos);
        if (!interrompida.isEmpty()) {
            std::fflush(stdout);
            std::fprintf(stderr, "failed: the queue of the day was not read within %d s: %s\n", teto,
                         qPrintable(interrompida));
            return 1;
        }
        return conferencia.codigo();
    });
}
