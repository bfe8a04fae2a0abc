/*
 * Reads and writes a class's roll call. alunos lists who is expected on a day the class meets. The
 * two grava overloads store who was present. verifica lays out presence over up to six roll-call
 * dates. Every method first builds a DiasDaTurmaStore for the class, which also checks that the
 * class belongs to the location. Writes run in one db::Transaction, lock the class row and only
 * commit at the end, so any Recusa thrown on the way leaves before commit. Student keys are bound
 * positionally into IN lists built with one "?" per key.
 */
#include "attendance/store/chamadastore.h"

#include "attendance/store/diasdaturmastore.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QHash>
#include <QSet>

namespace tervano::attendance {

using db::Query;

ChamadaStore::ChamadaStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

QList<AlunoChamada> ChamadaStore::alunos(const QString& idTurma, const QDate& dia) const
{
    const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
    // A day the class does not meet is refused before any student query runs.
    if (!turma.temAula(dia))
        throw Recusa(RecusaTipo::CampoInvalido, u"Não há aulas nesse dia para essa turma"_s);
    // The weekday's flag is one of six fixed column names; an enrolment without it (empty
    // or NULL) does not attend that day.
    const QString flag = u"alm."_s + DiasDaTurmaStore::coluna(dia);
    // One row per enrolment carrying the weekday flag, so a student enrolled twice on that weekday
    // appears twice. The two EXISTS columns tell whether a certificate covers the day and whether
    // a presence is already stored for this class and day. They arrive as the last two fields of
    // AlunoChamada.
    Query q = Query::run(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.data_nascimento, "
        "EXISTS (SELECT 1 FROM atestado a WHERE a.id_aluno = al.id_aluno AND :dia BETWEEN a.data_inicial AND "
        "a.data_final), "
        "EXISTS (SELECT 1 FROM chamada c WHERE c.id_aluno = al.id_aluno AND c.id_turma = alm.id_turma "
        "AND c.data_chamada = :dia) "
        "FROM aluno al JOIN aluno_modalidade alm ON alm.id_aluno = al.id_aluno "
        "WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede AND alm.id_turma = :id_turma AND %1 <> '' "
        "ORDER BY al.nome_aluno, al.id_aluno, alm.id_aluno_modalidade"_s.arg(flag),
        {{u":dia"_s, dia}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":id_turma"_s, idTurma}});
    QList<AlunoChamada> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDate(),
                      q.value(3).toBool(), q.value(4).toBool()});
    return lista;
}

void ChamadaStore::grava(const QString& idTurma, const QDate& dia, const QList<qint64>& presentes)
{
    db::Transaction t(m_db);
    // Checked inside the transaction, so a class of another location is never touched.
    const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
    Q_UNUSED(turma);
    // Two desks saving one class's roll call queue on the class row: the later one replaces
    // the earlier whole, instead of both inserting into an empty day (or deadlocking on it).
    Query::scalar(m_db, u"SELECT id_turma FROM turma WHERE id_turma = :id_turma FOR UPDATE"_s,
                  {{u":id_turma"_s, idTurma}});
    // This overload replaces the whole day. Every stored presence of the class on that day is
    // deleted, and only the list given is put back.
    Query::execute(m_db, u"DELETE FROM chamada WHERE data_chamada = :dia AND id_turma = :id_turma"_s,
                   {{u":dia"_s, dia}, {u":id_turma"_s, idTurma}});
    // A student listed twice (enrolled twice in the class) is present once.
    QList<qint64> alunos;
    for (qint64 id : presentes)
        if (!alunos.contains(id))
            alunos.append(id);
    if (!alunos.isEmpty()) {
        // Only the location's students can be marked present.
        QStringList marcas;
        // Example: presentes {5, 7, 5} is deduplicated to {5, 7}, which gives "?,?". The bind
        // order then follows the placeholders: 0 is dia, 1 is idTurma, 2 is the location, 3 is 5
        // and 4 is 7.
        for (int i = 0; i < alunos.size(); ++i)
            marcas << u"?"_s;
        Query q(
            m_db,
            u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) SELECT ?, al.id_aluno, ? FROM aluno al "
            "WHERE al.id_sede = ? AND al.id_aluno IN ("_s +
                marcas.join(u',') + u") ORDER BY al.id_aluno"_s);
        int pos = 0;
        q.bindPosicao(pos++, dia);
        q.bindPosicao(pos++, idTurma);
        q.bindPosicao(pos++, m_sessao.AUXIdSedeAtiva);
        for (qint64 id : alunos)
            q.bindPosicao(pos++, id);
        q.exec();
        // The INSERT's SELECT drops keys of other locations. Because the list was deduplicated,
        // one row per key is expected, and any shortfall means some key is not the location's. It
        // is then refused before commit.
        if (q.numRowsAffected() != alunos.size())
            throw Recusa(RecusaTipo::ForaDaSede, u"Há aluno que não pertence à sede ativa na chamada"_s);
    }
    t.commit();
}

// The merging overload changes only what the desk changed since opening. Keys present on opening
// and now missing are deleted, and new keys are added. Presences stored by another desk meanwhile,
// which were in neither list, are kept.
void ChamadaStore::grava(const QString& idTurma, const QDate& dia, const QList<qint64>& presentes,
                         const QList<qint64>& presentesAoAbrir)
{
    db::Transaction t(m_db);
    const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
    Q_UNUSED(turma);
    Query::scalar(m_db, u"SELECT id_turma FROM turma WHERE id_turma = :id_turma FOR UPDATE"_s,
                  {{u":id_turma"_s, idTurma}});
    QList<qint64> alunos;
    for (qint64 id : presentes)
        if (!alunos.contains(id))
            alunos.append(id);
    // Example: presentes {5, 7} and presentesAoAbrir {5, 9} give retirados {9}. Only 9 is deleted,
    // 5 is left as stored, and 7 is inserted.
    QList<qint64> retirados;
    for (qint64 id : presentesAoAbrir)
        if (!alunos.contains(id) && !retirados.contains(id))
            retirados.append(id);
    const auto marcas = [](qsizetype n) {
        QStringList l;
        for (qsizetype i = 0; i < n; ++i)
            l << u"?"_s;
        return l.join(u',');
    };
    if (!retirados.isEmpty()) {
        Query q(m_db, u"DELETE FROM chamada WHERE data_chamada = ? AND id_turma = ? AND id_aluno IN ("_s +
                          marcas(retirados.size()) + u")"_s);
        int pos = 0;
        q.bindPosicao(pos++, dia);
        q.bindPosicao(pos++, idTurma);
        for (qint64 id : retirados)
            q.bindPosicao(pos++, id);
        q.exec();
    }
    if (!alunos.isEmpty()) {
        // Only the location's students can be marked present; one already there stays as is.
        Query conta(m_db, u"SELECT COUNT(*) FROM aluno WHERE id_sede = ? AND id_aluno IN ("_s +
                              marcas(alunos.size()) + u")"_s);
        int pos = 0;
        conta.bindPosicao(pos++, m_sessao.AUXIdSedeAtiva);
        for (qint64 id : alunos)
            conta.bindPosicao(pos++, id);
        conta.exec();
        // Here the location check is a count made before inserting, because the later INSERT skips
        // existing rows and its affected count cannot be compared.
        if (!conta.next() || conta.value(0).toInt() != alunos.size())
            throw Recusa(RecusaTipo::ForaDaSede, u"Há aluno que não pertence à sede ativa na chamada"_s);
        Query q(m_db,
                u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) SELECT ?, al.id_aluno, ? "
                "FROM aluno al WHERE al.id_aluno IN ("_s +
                    marcas(alunos.size()) +
                    u") AND NOT EXISTS (SELECT 1 FROM chamada c WHERE c.id_turma = ? AND c.data_chamada = ? "
                    "AND c.id_aluno = al.id_aluno) ORDER BY al.id_aluno"_s);
        // Binds follow the placeholders in order: dia and idTurma for the SELECT list, then the
        // keys, then idTurma and dia again for the NOT EXISTS.
        pos = 0;
        q.bindPosicao(pos++, dia);
        q.bindPosicao(pos++, idTurma);
        for (qint64 id : alunos)
            q.bindPosicao(pos++, id);
        q.bindPosicao(pos++, idTurma);
        q.bindPosicao(pos++, dia);
        q.exec();
    }
    t.commit();
}

VerificacaoChamada ChamadaStore::verifica(const QString& idTurma, const QDate& inicial,
                                          const QDate& final) const
{
    const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
    Q_UNUSED(turma);
    VerificacaoChamada v;
    // At most six distinct dates in the period, oldest first. The join to aluno counts only
    // presences whose student row exists. With no dates, the result comes back with no lines.
    Query datas = Query::run(
        m_db,
        u"SELECT DISTINCT ch.data_chamada FROM chamada ch JOIN aluno al ON al.id_aluno = ch.id_aluno "
        "WHERE ch.id_turma = :id_turma AND ch.data_chamada >= :inicial AND ch.data_chamada <= :final "
        "ORDER BY ch.data_chamada LIMIT 6"_s,
        {{u":id_turma"_s, idTurma}, {u":inicial"_s, inicial}, {u":final"_s, final}});
    while (datas.next())
        v.datas.append(datas.value(0).toDate());
    if (v.datas.isEmpty())
        return v;
    const QDate ultima = v.datas.last();

    // Who was present on those days in this class, and the certificates over them.
    QSet<QPair<qint64, QDate>> presencas;
    Query p =
        Query::run(m_db,
                   u"SELECT id_aluno, data_chamada FROM chamada WHERE id_turma = :id_turma "
                   "AND data_chamada >= :inicial AND data_chamada <= :ultima"_s,
                   {{u":id_turma"_s, idTurma}, {u":inicial"_s, v.datas.first()}, {u":ultima"_s, ultima}});
    while (p.next())
        presencas.insert({p.value(0).toLongLong(), p.value(1).toDate()});
    // Certificates of students enrolled in the class that overlap the span from the first found
    // date to the last, grouped by student.
    QHash<qint64, QList<QPair<QDate, QDate>>> atestados;
    Query a =
        Query::run(m_db,
                   u"SELECT a.id_aluno, a.data_inicial, a.data_final FROM atestado a "
                   "JOIN aluno_modalidade alm ON alm.id_aluno = a.id_aluno AND alm.id_turma = :id_turma "
                   "WHERE a.data_final >= :inicial AND a.data_inicial <= :ultima"_s,
                   {{u":id_turma"_s, idTurma}, {u":inicial"_s, v.datas.first()}, {u":ultima"_s, ultima}});
    while (a.next())
        atestados[a.value(0).toLongLong()].append({a.value(1).toDate(), a.value(2).toDate()});

    // One line per enrolment of an active student of the location, in name order, so a student
    // enrolled twice gets two lines.
    Query alunos = Query::run(m_db,
                              u"SELECT al.id_aluno, al.nome_aluno FROM aluno al "
                              "JOIN aluno_modalidade alm ON alm.id_aluno = al.id_aluno "
                              "WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede AND alm.id_turma = :id_turma "
                              "ORDER BY al.nome_aluno, al.id_aluno, alm.id_aluno_modalidade"_s,
                              {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":id_turma"_s, idTurma}});
    while (alunos.next()) {
        VerificacaoChamada::Linha l{alunos.value(0).toLongLong(), alunos.value(1).toString(), {}};
        for (int i = 0; i < kDatasVerificadas; ++i) {
            QString celula = u"-"_s;
            // A cell is "SIM" for a presence, turned into "ATESTADO" when any of the student's
            // certificates covers that date. It stays "-" otherwise, including columns past the
            // dates found. Example: dates 03/02 and 05/02, present on 05/02 only, certificate
            // 04/02 to 06/02: the cells are "-", "ATESTADO", then "-".
            if (i < v.datas.size() && presencas.contains({l.idAluno, v.datas.at(i)})) {
                celula = u"SIM"_s;
                for (const auto& [de, ate] : atestados.value(l.idAluno))
                    if (v.datas.at(i) >= de && v.datas.at(i) <= ate)
                        celula = u"ATESTADO"_s;
            }
            l.celulas.append(celula);
        }
        v.linhas.append(l);
    }
    return v;
}

} // namespace tervano::attendance
