#include "attendance/store/ausentesstore.h"

#include "core/texto.h"
#include "db/query.h"

namespace tervano::attendance {

AusentesStore::AusentesStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

db::Consulta AusentesStore::lista(int dias, const QDate& hoje) const
{
    // The classes that met are found first (a few hundred probes of the class/date index);
    // each of their students is then tested for a presence in the window on the
    // student/date index. One statement, no loop.
    return {
        u"SELECT al.id_aluno, al.nome_aluno, "
        "GROUP_CONCAT(DISTINCT tu.nome_turma ORDER BY tu.nome_turma SEPARATOR ', ') AS turmas, "
        "(SELECT MAX(c2.data_chamada) FROM chamada c2 WHERE c2.id_aluno = al.id_aluno) AS ultima_presenca, "
        "al.celular_responsavel "
        "FROM turma tu JOIN aluno_modalidade alm ON alm.id_turma = tu.id_turma "
        "JOIN aluno al ON al.id_aluno = alm.id_aluno "
        "WHERE tu.id_sede = :id_sede AND al.id_sede = :id_sede AND al.ativo = 'SIM' "
        "AND EXISTS (SELECT 1 FROM chamada c WHERE c.id_turma = tu.id_turma "
        "AND c.data_chamada BETWEEN :inicio AND :hoje) "
        "AND NOT EXISTS (SELECT 1 FROM chamada c WHERE c.id_aluno = al.id_aluno "
        "AND c.data_chamada BETWEEN :inicio AND :hoje) "
        "GROUP BY al.id_aluno, al.nome_aluno, al.celular_responsavel"_s,
        u"al.nome_aluno"_s,
        u"al.id_aluno"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"inicio"_s, hoje.addDays(1 - dias)}, {u"hoje"_s, hoje}}};
}

int AusentesStore::quantidade(int dias, const QDate& hoje) const
{
    // The same students as the list, counted without their classes and last presence; who
    // was present in the window is read once, as one short range of the date index.
    const QVariant n = db::Query::scalar(
        m_db,
        u"SELECT COUNT(DISTINCT al.id_aluno) FROM turma tu JOIN aluno_modalidade alm ON alm.id_turma = "
        u"tu.id_turma "
        "JOIN aluno al ON al.id_aluno = alm.id_aluno "
        "LEFT JOIN (SELECT DISTINCT c.id_aluno FROM chamada c WHERE c.data_chamada BETWEEN :inicio AND "
        ":hoje) presente "
        "ON presente.id_aluno = al.id_aluno "
        "WHERE tu.id_sede = :id_sede AND al.id_sede = :id_sede AND al.ativo = 'SIM' AND presente.id_aluno IS "
        "NULL "
        "AND EXISTS (SELECT 1 FROM chamada c WHERE c.id_turma = tu.id_turma AND c.data_chamada BETWEEN :inicio AND :hoje)"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
         {u":inicio"_s, hoje.addDays(1 - dias)},
         {u":hoje"_s, hoje}});
    return n.toInt();
}

} // namespace tervano::attendance
