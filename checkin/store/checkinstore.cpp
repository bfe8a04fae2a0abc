#include "checkin/store/checkinstore.h"

#include "attendance/store/diasdaturmastore.h"
#include "core/codigocartao.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

#include <algorithm>

namespace tervano::checkin {

using db::Query;

namespace {

// The parameters' names in the `parametro` table.
const QString kTolerancia = u"CHECKIN_TOLERANCIA"_s;
const QString kExigeAtestado = u"CHECKIN_EXIGE_ATESTADO"_s;
const QString kBloqueiaAtraso = u"CHECKIN_BLOQUEIA_ATRASO"_s;

constexpr int kToleranciaMaxima = 240;
constexpr int kUltimoSegundoDoDia = 24 * 60 * 60 - 1;

int segundos(const QTime& hora)
{
    return hora.isValid() ? hora.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

CheckinStore::CheckinStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

QList<TurmaCheckin> CheckinStore::turmasNaHora(const QList<TurmaCheckin>& turmas, const QTime& hora,
                                               int toleranciaMinutos)
{
    // In seconds since midnight: a class starting just after midnight must not take its
    // tolerance from the evening before.
    const int agora = segundos(hora);
    QList<TurmaCheckin> lista;
    for (const TurmaCheckin& t : turmas) {
        // A class's end is not checked against its start when typed: one ending before it
        // starts ends at midnight ("00:00") or past it, and takes check-ins to its day's end.
        const int inicio = segundos(t.inicio);
        const int fim = segundos(t.fim) < inicio ? kUltimoSegundoDoDia : segundos(t.fim);
        if (agora >= inicio - toleranciaMinutos * 60 && agora <= fim)
            lista.append(t);
    }
    return lista;
}

bool CheckinStore::fazAniversario(const QDate& nascimento, const QDate& hoje)
{
    if (!nascimento.isValid() || !hoje.isValid())
        return false;
    if (nascimento.month() == 2 && nascimento.day() == 29 && !QDate::isLeapYear(hoje.year()))
        return hoje.month() == 2 && hoje.day() == 28;
    return nascimento.month() == hoje.month() && nascimento.day() == hoje.day();
}

const ParametrosCheckin& CheckinStore::parametros() const
{
    if (m_parametros)
        return *m_parametros;
    ParametrosCheckin p;
    Query q = Query::run(
        m_db,
        u"SELECT descricao, valor FROM parametro WHERE descricao IN (:tolerancia, :atestado, "
        ":atraso)"_s,
        {{u":tolerancia"_s, kTolerancia}, {u":atestado"_s, kExigeAtestado}, {u":atraso"_s, kBloqueiaAtraso}});
    while (q.next()) {
        const QString nome = q.value(0).toString();
        const QString valor = q.value(1).toString().trimmed();
        if (nome == kTolerancia) {
            // A value written by hand that is no number in range keeps the default.
            bool ok = false;
            const int minutos = valor.toInt(&ok);
            if (ok && minutos >= 0 && minutos <= kToleranciaMaxima)
                p.toleranciaMinutos = minutos;
        } else if (nome == kExigeAtestado) {
            p.exigeAtestado = valor == u"S"_s;
        } else if (nome == kBloqueiaAtraso) {
            p.bloqueiaAtraso = valor == u"S"_s;
        }
    }
    m_parametros = p;
    return *m_parametros;
}

void CheckinStore::gravaParametros(const ParametrosCheckin& p)
{
    if (p.toleranciaMinutos < 0 || p.toleranciaMinutos > kToleranciaMaxima)
        throw Recusa(RecusaTipo::CampoInvalido,
                     u"A tolerância deve ficar entre 0 e %1 minutos"_s.arg(kToleranciaMaxima));
    // One statement for the three rows, so they change together.
    Query::execute(m_db,
                   u"INSERT INTO parametro (descricao, valor, observacao) VALUES "
                   "(:n1, :v1, 'Check-in'), (:n2, :v2, 'Check-in'), (:n3, :v3, 'Check-in') "
                   "ON DUPLICATE KEY UPDATE valor = VALUES(valor)"_s,
                   {{u":n1"_s, kTolerancia},
                    {u":v1"_s, QString::number(p.toleranciaMinutos)},
                    {u":n2"_s, kExigeAtestado},
                    {u":v2"_s, p.exigeAtestado ? u"S"_s : u"N"_s},
                    {u":n3"_s, kBloqueiaAtraso},
                    {u":v3"_s, p.bloqueiaAtraso ? u"S"_s : u"N"_s}});
    m_parametros = p;
}

AlunoCheckin CheckinStore::procura(const QString& codigo, const QDateTime& agora) const
{
    const std::optional<qint64> id = alunoDoCartao(codigo);
    if (!id)
        throw Recusa(RecusaTipo::CampoInvalido, u"Código inválido"_s);
    // Read again at every scan: the door screen stays open all day, and a change made at
    // another desk (blocking overdue students) must reach it. Three rows by their key.
    m_parametros.reset();
    const ParametrosCheckin& p = parametros();
    const QDate hoje = agora.date();

    // The student, his overdue installments of this location and his certificates, in one read.
    Query q = Query::run(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.data_nascimento, al.img_foto, al.ativo, cr.n, cr.v, "
        "(SELECT MAX(a.data_final) FROM atestado a WHERE a.id_aluno = al.id_aluno), "
        "EXISTS (SELECT 1 FROM atestado a WHERE a.id_aluno = al.id_aluno AND a.data_inicial <= :hoje "
        "AND a.data_final >= :hoje) "
        "FROM aluno al JOIN (SELECT COUNT(*) AS n, COALESCE(SUM(valor), 0) AS v FROM contas_receber "
        "WHERE id_aluno = :id_aluno AND id_sede = :id_sede AND status = 'A' AND data_vencimento < :hoje) cr "
        "WHERE al.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
        {{u":id_aluno"_s, *id}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":hoje"_s, hoje}});
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"Aluno não encontrado nesta sede"_s);
    if (q.value(4).toString() != u"SIM"_s)
        throw Recusa(RecusaTipo::CampoInvalido, u"Aluno inativo: %1"_s.arg(q.value(1).toString()));

    AlunoCheckin aluno;
    aluno.idAluno = q.value(0).toLongLong();
    aluno.nome = q.value(1).toString();
    aluno.nascimento = q.value(2).toDate();
    aluno.foto = q.value(3).toByteArray();
    aluno.alertas.parcelasVencidas = q.value(5).toInt();
    aluno.alertas.valorVencido = Money::fromVariant(q.value(6));
    aluno.alertas.atestadoAte = q.value(7).toDate();
    if (p.exigeAtestado) {
        if (q.value(8).toBool())
            aluno.alertas.atestado = SituacaoAtestado::EmDia;
        else if (aluno.alertas.atestadoAte.isValid() && aluno.alertas.atestadoAte < hoje)
            aluno.alertas.atestado = SituacaoAtestado::Vencido;
        else
            aluno.alertas.atestado = SituacaoAtestado::Ausente;
    }
    aluno.alertas.aniversario = fazAniversario(aluno.nascimento, hoje);

    // No class meets on a Sunday.
    const QString dia = attendance::DiasDaTurmaStore::coluna(hoje);
    if (dia.isEmpty())
        return aluno;
    // The class must meet that weekday and the enrolment attend it: the students the roll-call
    // screen lists for that day, so a presence marked here is one it shows ticked. The
    // weekday's column is one of six fixed names.
    Query t = Query::run(
        m_db,
        u"SELECT t.id_turma, t.nome_turma, m.nome_modalidade, g.nome_graduacao, t.hora_inicio, t.hora_fim "
        "FROM aluno_modalidade alm JOIN turma t ON t.id_turma = alm.id_turma "
        "JOIN modalidade m ON m.id_modalidade = t.id_modalidade "
        "LEFT JOIN graduacao g ON g.id_graduacao = alm.id_graduacao "
        "WHERE alm.id_aluno = :id_aluno AND t.id_sede = :id_sede AND t.%1 <> '' AND alm.%1 <> '' "
        "ORDER BY t.hora_inicio, t.nome_turma, t.id_turma, alm.id_aluno_modalidade"_s.arg(dia),
        {{u":id_aluno"_s, aluno.idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    while (t.next()) {
        const qint64 idTurma = t.value(0).toLongLong();
        // Enrolled twice in one class: one class to choose.
        if (std::any_of(aluno.turmasDoDia.cbegin(), aluno.turmasDoDia.cend(),
                        [idTurma](const TurmaCheckin& x) { return x.idTurma == idTurma; }))
            continue;
        aluno.turmasDoDia.append({idTurma, t.value(1).toString(), t.value(2).toString(),
                                  t.value(3).toString(), t.value(4).toTime(), t.value(5).toTime()});
    }
    aluno.turmasAgora = turmasNaHora(aluno.turmasDoDia, agora.time(), p.toleranciaMinutos);
    return aluno;
}

ResultadoCheckin CheckinStore::marca(qint64 idAluno, qint64 idTurma, const QDate& dia)
{
    const QString coluna = attendance::DiasDaTurmaStore::coluna(dia);
    db::Transaction tr(m_db);
    // The class row is the lock the roll-call screen takes before replacing a day's roll call:
    // the door and that screen, or two doors, write one after the other.
    Query q = Query::run(
        m_db,
        u"SELECT (%1), "
        "EXISTS (SELECT 1 FROM aluno_modalidade alm JOIN aluno al ON al.id_aluno = alm.id_aluno "
        "WHERE alm.id_turma = t.id_turma AND alm.id_aluno = :id_aluno AND al.id_sede = t.id_sede "
        "AND al.ativo = 'SIM' AND (%2)) "
        "FROM turma t WHERE t.id_turma = :id_turma AND t.id_sede = :id_sede FOR UPDATE"_s.arg(
            coluna.isEmpty() ? u"FALSE"_s : u"t.%1 <> ''"_s.arg(coluna),
            coluna.isEmpty() ? u"FALSE"_s : u"alm.%1 <> ''"_s.arg(coluna)),
        {{u":id_aluno"_s, idAluno}, {u":id_turma"_s, idTurma}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"Turma não encontrada nesta sede"_s);
    if (!q.value(0).toBool())
        throw Recusa(RecusaTipo::CampoInvalido, u"Não há aulas nesse dia para essa turma"_s);
    if (!q.value(1).toBool())
        throw Recusa(RecusaTipo::CampoInvalido, u"O aluno não tem aula nessa turma nesse dia"_s);

    if (parametros().bloqueiaAtraso) {
        const int vencidas =
            Query::scalar(
                m_db,
                u"SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
                "AND status = 'A' AND data_vencimento < :dia"_s,
                {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":dia"_s, dia}})
                .toInt();
        if (vencidas > 0)
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"Check-in bloqueado: o aluno tem parcelas em atraso. Procure a secretaria."_s);
    }
    // The read of an INSERT ... SELECT is a locking one: it sees a presence another desk
    // committed a moment ago, not this transaction's snapshot. The unique key stands behind it.
    Query ins = Query::run(
        m_db,
        u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) SELECT :dia, :id_aluno, :id_turma "
        "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM chamada c WHERE c.id_turma = :id_turma "
        "AND c.data_chamada = :dia AND c.id_aluno = :id_aluno)"_s,
        {{u":dia"_s, dia}, {u":id_aluno"_s, idAluno}, {u":id_turma"_s, idTurma}});
    if (ins.numRowsAffected() == 0)
        return ResultadoCheckin::JaRegistrada;
    tr.commit();
    return ResultadoCheckin::Registrada;
}

} // namespace tervano::checkin
