/*
 * Builds a numbered line-up sheet from a selection held in a temporary table that belongs to the
 * current connection. iniciaSelecao must run first on the connection, because every selection
 * method addresses tmp_escalacao and only iniciaSelecao creates it. categorias, turmas and
 * candidatos fill the pickers. seleciona, retira and retiraTodos change the selection, and selecao
 * and relatorio read it back in name order. The active location is read from the session at each
 * call.
 */
#include "events/store/escalacaorelatoriostore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::events {

using db::Query;

EscalacaoRelatorioStore::EscalacaoRelatorioStore(db::Database& db, const Session& sessao)
    : m_db(db), m_sessao(sessao)
{
}

void EscalacaoRelatorioStore::iniciaSelecao()
{
    // A temporary table of the same name hides the shared one from this connection only; the
    // student's key identifies a selected row, so namesakes are two rows.
    Query::execute(m_db, u"DROP TEMPORARY TABLE IF EXISTS tmp_escalacao"_s);
    // The unique key on id_aluno backs the duplicate check in seleciona inside the database
    // itself; id_escalacao only numbers the rows.
    Query::execute(
        m_db, u"CREATE TEMPORARY TABLE tmp_escalacao (id_escalacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
              "id_aluno INT NOT NULL, nome_aluno VARCHAR(255) NULL, rg VARCHAR(20) NULL, "
              "data_nascimento DATE NULL, UNIQUE KEY uq_tmp_escalacao_aluno (id_aluno)) "
              "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"_s);
}

OpcoesLookup EscalacaoRelatorioStore::categorias() const
{
    return opcoesDaConsulta(
        m_db, u"SELECT id_categoria, nome_categoria FROM categoria ORDER BY nome_categoria, id_categoria"_s);
}

// Unlike categorias, the list is limited to the session's active location.
OpcoesLookup EscalacaoRelatorioStore::turmas() const
{
    return opcoesDaConsulta(
        m_db,
        u"SELECT id_turma, nome_turma FROM turma WHERE id_sede = :id_sede ORDER BY nome_turma, id_turma"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
}

QList<CandidatoEscalacao> EscalacaoRelatorioStore::candidatos(const QString& idCategoria,
                                                              const QString& idTurma) const
{
    // The class filter is spliced in at both %1 marks, so the graduation subquery and the EXISTS
    // look at the same enrolments. With an empty idTurma both marks vanish and :id_turma is never
    // bound.
    const QString turma = idTurma.isEmpty() ? QString() : u" AND alm.id_turma = :id_turma"_s;
    // The subquery takes the matching enrolment with the lowest id_aluno_modalidade. When that
    // enrolment's graduation row is missing, the subquery yields NULL, which is read below as an
    // empty string.
    Query q(m_db,
            u"SELECT al.id_aluno, al.nome_aluno, "
            "(SELECT g.nome_graduacao FROM aluno_modalidade alm JOIN graduacao g ON g.id_graduacao = "
            "alm.id_graduacao "
            "WHERE alm.id_aluno = al.id_aluno AND alm.id_categoria = :id_categoria%1 "
            "ORDER BY alm.id_aluno_modalidade LIMIT 1) "
            "FROM aluno al WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede AND EXISTS (SELECT 1 FROM "
            "aluno_modalidade alm WHERE alm.id_aluno = al.id_aluno AND alm.id_categoria = :id_categoria%1) "
            "ORDER BY al.nome_aluno, al.id_aluno"_s.arg(turma));
    q.bind({{u":id_categoria"_s, idCategoria}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!idTurma.isEmpty())
        q.bind(u":id_turma"_s, idTurma);
    q.exec();
    QList<CandidatoEscalacao> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return lista;
}

void EscalacaoRelatorioStore::seleciona(qint64 idAluno)
{
    // Checked first, so a repeat gets a Recusa rather than a unique-key error from the insert.
    if (Query::scalar(m_db, u"SELECT 1 FROM tmp_escalacao WHERE id_aluno = :a"_s, {{u":a"_s, idAluno}})
            .isValid())
        throw Recusa(RecusaTipo::JaCadastrado, u"O aluno já está selecionado"_s);
    // The student's name, rg and birth date are copied at selection time; only the location is
    // filtered, not ativo.
    Query q = Query::run(
        m_db,
        u"INSERT INTO tmp_escalacao (id_aluno, nome_aluno, rg, data_nascimento) "
        "SELECT id_aluno, nome_aluno, rg, data_nascimento FROM aluno WHERE id_aluno = :a AND id_sede = :s"_s,
        {{u":a"_s, idAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
    // Zero affected rows covers both an unknown key and a student of another location, and both
    // get the same Recusa.
    if (q.numRowsAffected() != 1)
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
}

void EscalacaoRelatorioStore::retira(qint64 idAluno)
{
    // Removing a student who is not selected deletes nothing and raises nothing.
    Query::execute(m_db, u"DELETE FROM tmp_escalacao WHERE id_aluno = :a"_s, {{u":a"_s, idAluno}});
}

void EscalacaoRelatorioStore::retiraTodos()
{
    Query::execute(m_db, u"DELETE FROM tmp_escalacao"_s);
}

QList<SelecionadoEscalacao> EscalacaoRelatorioStore::selecao() const
{
    Query q =
        Query::run(m_db, u"SELECT id_aluno, nome_aluno FROM tmp_escalacao ORDER BY nome_aluno, id_aluno"_s);
    QList<SelecionadoEscalacao> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), q.value(1).toString()});
    return lista;
}

db::Consulta EscalacaoRelatorioStore::relatorio() const
{
    // Numbers come from ROW_NUMBER over the whole table, by name and then key, so a selection of
    // three students gives 1, 2 and 3 whatever sort the Consulta applies later. No parameters are
    // needed because the table already belongs to this connection alone.
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY nome_aluno, id_aluno) AS numero, nome_aluno, rg, "
            u"data_nascimento, id_aluno "
            "FROM tmp_escalacao"_s,
            u"nome_aluno"_s,
            u"id_aluno"_s,
            {}};
}

} // namespace tervano::events
