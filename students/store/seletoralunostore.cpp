/*
 * Serves the student picker with two reads, both limited to the active location: a name look-up of
 * its active students and the summary, photo included, of the one chosen.
 */
#include "students/store/seletoralunostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"

namespace tervano::students {

using db::Query;

SeletorAlunoStore::SeletorAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

OpcoesLookup SeletorAlunoStore::alunosAtivos(const QString& digitado, int limite) const
{
    // Walks the (location, name) index in order and stops at the limit, so a location of
    // 100,000 students answers as quickly as a small one.
    const bool filtra = !digitado.trimmed().isEmpty();
    // The LIKE clause and the binding of :parte depend on the same flag, so the placeholder is
    // bound exactly when the clause is in the text; a search of only spaces lists every active
    // student.
    Query q(m_db, u"SELECT id_aluno, nome_aluno FROM aluno WHERE id_sede = :id_sede AND ativo = 'SIM'"_s +
                      (filtra ? u" AND nome_aluno LIKE :parte"_s : QString()) +
                      u" ORDER BY nome_aluno, id_aluno LIMIT :limite"_s);
    q.bind({{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":limite"_s, limite}});
    if (filtra)
        q.bind(u":parte"_s, padraoPesquisa(digitado));
    q.exec();
    return opcoesDaConsulta(q);
}

ResumoAluno SeletorAlunoStore::resumo(const QString& idAluno) const
{
    Query q = Query::run(m_db,
                         u"SELECT nome_aluno, data_cadastro, data_nascimento, nome_responsavel, img_foto "
                         "FROM aluno WHERE id_aluno = :id_aluno AND id_sede = :id_sede"_s,
                         {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // A missing key and a student of another location give the same refusal.
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    // Column order matches the fields of ResumoAluno; img_foto is read as raw bytes.
    return {q.value(0).toString(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toString(),
            q.value(4).toByteArray()};
}

} // namespace tervano::students
