#include "attendance/store/chamadadatastore.h"

#include "attendance/store/diasdaturmastore.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::attendance {

using db::Query;

ChamadaDataStore::ChamadaDataStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

FolhaEmBranco ChamadaDataStore::folhaEmBranco(const QString& idTurma, const QDate& inicial,
                                              const QDate& final)
{
    const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
    if (!Query::scalar(m_db, u"SELECT 1 FROM aluno_modalidade WHERE id_turma = :id_turma LIMIT 1"_s,
                       {{u":id_turma"_s, idTurma}})
             .isValid())
        throw Recusa(RecusaTipo::SemDados, u"Não há alunos cadastrados nessa turma"_s);

    FolhaEmBranco folha;
    QStringList flags; // the weekday column of each heading
    for (QDate d = inicial; d <= final && folha.dias.size() < kDiasNaFolha; d = d.addDays(1))
        if (turma.temAula(d)) {
            folha.dias << d.toString(u"dd/MM"_s);
            flags << DiasDaTurmaStore::coluna(d);
        }

    // A temporary table of the same name hides the shared one from this connection only, so
    // two desks building sheets at once never see each other's rows.
    Query::execute(m_db, u"DROP TEMPORARY TABLE IF EXISTS tmp_chamada"_s);
    QStringList colunas;
    for (int n = 1; n <= kDiasNaFolha; ++n)
        colunas << u"data%1 VARCHAR(1) NULL"_s.arg(n);
    Query::execute(
        m_db,
        u"CREATE TEMPORARY TABLE tmp_chamada (id_tmp_chamada INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
        "id_aluno INT NULL, %1, KEY idx_tmp_chamada_aluno (id_aluno)) "
        "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"_s.arg(colunas.join(u", "_s)));
    if (!folha.dias.isEmpty()) {
        // One statement for the whole sheet: per student, a day is ticked when any of the
        // student's enrolments in the class has that day's weekday. Column names come from
        // the fixed lists of weekdays and day numbers only.
        QStringList destino{u"id_aluno"_s}, valores{u"alm.id_aluno"_s}, algum;
        for (int n = 0; n < flags.size(); ++n) {
            const QString espera = u"COALESCE(alm.%1, '') <> ''"_s.arg(flags.at(n));
            destino << u"data%1"_s.arg(n + 1);
            valores << u"IF(MAX(%1), 'S', NULL)"_s.arg(espera);
            if (!algum.contains(espera))
                algum << espera;
        }
        Query::execute(m_db,
                       u"INSERT INTO tmp_chamada (%1) SELECT %2 FROM aluno_modalidade alm WHERE alm.id_turma "
                       u"= :id_turma "
                       "GROUP BY alm.id_aluno HAVING MAX(%3) ORDER BY alm.id_aluno"_s.arg(
                           destino.join(u", "_s), valores.join(u", "_s), algum.join(u" OR "_s)),
                       {{u":id_turma"_s, idTurma}});
    }
    folha.linhas = {
        u"SELECT tc.*, al.nome_aluno FROM tmp_chamada tc JOIN aluno al ON al.id_aluno = tc.id_aluno"_s,
        u"al.nome_aluno"_s,
        u"tc.id_tmp_chamada"_s,
        {}};
    return folha;
}

db::Consulta ChamadaDataStore::presentes(const QDate& dia, const QString& idTurma) const
{
    db::Consulta c{
        u"SELECT al.nome_aluno, tu.nome_turma, ch.data_chamada, ch.id_aluno, ch.id_turma, ch.id_chamada, "
        "alm.id_aluno_modalidade FROM chamada ch JOIN turma tu ON tu.id_turma = ch.id_turma "
        "JOIN aluno al ON al.id_aluno = ch.id_aluno "
        "JOIN aluno_modalidade alm ON alm.id_turma = tu.id_turma AND alm.id_aluno = al.id_aluno "
        "WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede AND ch.data_chamada = :dia"_s,
        u"al.nome_aluno, ch.id_chamada"_s,
        u"alm.id_aluno_modalidade"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"dia"_s, dia}}};
    if (!idTurma.isEmpty()) {
        const DiasDaTurmaStore turma(m_db, m_sessao, idTurma);
        Q_UNUSED(turma);
        c.sql += u" AND alm.id_turma = :id_turma"_s;
        c.parametros.insert(u"id_turma"_s, idTurma);
    }
    return c;
}

} // namespace tervano::attendance
