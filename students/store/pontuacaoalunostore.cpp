/*
 * Reads and writes the points rows of the active location's students, each row tying a student to
 * a kind of points of one modality on a date. Each write opens a db::Transaction and commits only
 * as its last step, so a Recusa thrown by any check leaves the method before the commit call.
 * insere and altera both go through confere, which applies the field rules, the student's
 * location, the student's enrolment in the modality and the kind's modality, in that order; only
 * insere then refuses a repeated kind. altera takes the row's student from the row itself, limited
 * to the location, before checking.
 */
#include "students/store/pontuacaoalunostore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::students {

using db::Query;

PontuacaoAlunoStore::PontuacaoAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

// Joining aluno on the active location makes a student of another location give no rows rather
// than an error; the LEFT JOIN on pontuacao keeps a row whose kind is missing, with a null name,
// and the two strings after the query give newest dates first and the row key.
db::Consulta PontuacaoAlunoStore::pontuacoes(const QString& idAluno) const
{
    return {
        u"SELECT ap.id_aluno_pontuacao, ap.id_aluno, ap.id_modalidade, ap.id_pontuacao, ap.data_pontuacao, "
        "p.nome_pontuacao, m.nome_modalidade FROM aluno_pontuacao ap "
        "JOIN aluno a ON a.id_aluno = ap.id_aluno AND a.id_sede = :id_sede "
        "JOIN modalidade m ON m.id_modalidade = ap.id_modalidade "
        "LEFT JOIN pontuacao p ON p.id_pontuacao = ap.id_pontuacao WHERE ap.id_aluno = :id_aluno"_s,
        u"ap.data_pontuacao DESC"_s,
        u"ap.id_aluno_pontuacao"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"id_aluno"_s, idAluno}}};
}

std::optional<DadosPontuacao> PontuacaoAlunoStore::carrega(const QString& idPontuacaoAluno) const
{
    // The same location filter as pontuacoes: a row of a student in another location reads as
    // std::nullopt, just as a missing key does.
    Query q = Query::run(
        m_db,
        u"SELECT ap.id_modalidade, ap.id_pontuacao, ap.data_pontuacao FROM aluno_pontuacao ap "
        "JOIN aluno a ON a.id_aluno = ap.id_aluno WHERE ap.id_aluno_pontuacao = :id AND a.id_sede = :s"_s,
        {{u":id"_s, idPontuacaoAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    // Column order of the SELECT: modality, kind, date, as DadosPontuacao declares its fields.
    return DadosPontuacao{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate()};
}

// The static table is built on the first call and shared by every later one; the modality rule
// sets no mensagemEnter, so it has one message for both checks.
const RegrasCampos<DadosPontuacao>& PontuacaoAlunoStore::regras()
{
    // The Enter check words them without accents, the save with them.
    static const RegrasCampos<DadosPontuacao> r{
        {u"DblCbModalidade"_s, [](const DadosPontuacao& d) { return !d.idModalidade.isEmpty(); },
         u"Preencha a modalidade"_s},
        {.campo = u"DblCbNomePontuacao"_s,
         .valido = [](const DadosPontuacao& d) { return !d.idPontuacao.isEmpty(); },
         .mensagem = u"Preencha o nome da pontuação"_s,
         .mensagemEnter = u"Preencha o nome da pontuacao"_s},
        {.campo = u"DbEdtDataPontuacao"_s,
         .valido = [](const DadosPontuacao& d) { return d.data.isValid(); },
         .mensagem = u"Preencha a data da pontuação"_s,
         .mensagemEnter = u"Preencha a data da pontuacao"_s},
    };
    return r;
}

void PontuacaoAlunoStore::confere(const QString& idAluno, const DadosPontuacao& d) const
{
    // The field rules run first, so an empty modality or kind is refused with its field's message
    // before any query uses it.
    regras().confere(d);
    confereSede(idAluno);
    // LIMIT 1 because a student may hold several enrolments in one modality, one per class; an
    // invalid QVariant from Query::scalar means no row matched.
    const QVariant matriculado =
        Query::scalar(m_db,
                      u"SELECT 1 FROM aluno_modalidade WHERE id_aluno = :a AND id_modalidade = :m "
                      "LIMIT 1"_s,
                      {{u":a"_s, idAluno}, {u":m"_s, d.idModalidade}});
    if (!matriculado.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"O aluno não está matriculado nessa modalidade"_s);
    // A kind that belongs to another modality is refused with the same words as an empty kind, so
    // the screen treats it as not filled in.
    const QVariant daModalidade =
        Query::scalar(m_db, u"SELECT 1 FROM pontuacao WHERE id_pontuacao = :p AND id_modalidade = :m"_s,
                      {{u":p"_s, d.idPontuacao}, {u":m"_s, d.idModalidade}});
    if (!daModalidade.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha o nome da pontuação"_s);
}

QString PontuacaoAlunoStore::insere(const QString& idAluno, const DadosPontuacao& d)
{
    db::Transaction t(m_db);
    confere(idAluno, d);
    // The repeat check ignores the date: a second row of the same kind in the same modality is
    // refused even on another day.
    const QVariant existe =
        Query::scalar(m_db,
                      u"SELECT 1 FROM aluno_pontuacao WHERE id_modalidade = :m AND id_pontuacao = :p "
                      "AND id_aluno = :a LIMIT 1"_s,
                      {{u":m"_s, d.idModalidade}, {u":p"_s, d.idPontuacao}, {u":a"_s, idAluno}});
    if (existe.isValid())
        throw Recusa(RecusaTipo::JaCadastrado, kRepetida);
    // The generated key comes back as a number and leaves as text, e.g. 42 becomes "42".
    const qint64 chave = Query::insert(
        m_db,
        u"INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
        "VALUES (:a, :m, :p, :d)"_s,
        {{u":a"_s, idAluno}, {u":m"_s, d.idModalidade}, {u":p"_s, d.idPontuacao}, {u":d"_s, d.data}});
    t.commit();
    return QString::number(chave);
}

void PontuacaoAlunoStore::altera(const QString& idPontuacaoAluno, const DadosPontuacao& d)
{
    db::Transaction t(m_db);
    // The student is read from the row, not taken from the caller, and only within the active
    // location; an empty result covers both a missing key and a row of elsewhere.
    const QString idAluno =
        Query::scalar(m_db,
                      u"SELECT ap.id_aluno FROM aluno_pontuacao ap JOIN aluno a ON a.id_aluno = ap.id_aluno "
                      "WHERE ap.id_aluno_pontuacao = :id AND a.id_sede = :s"_s,
                      {{u":id"_s, idPontuacaoAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}})
            .toString();
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::ForaDaSede,
                     u"A pontuação %1 não pertence à sede ativa"_s.arg(idPontuacaoAluno));
    confere(idAluno, d);
    // The student of the row is never changed, and no repetition check runs here, so an update can
    // make two equal rows, which exclui later removes together.
    Query::execute(m_db,
                   u"UPDATE aluno_pontuacao SET id_modalidade = :m, id_pontuacao = :p, data_pontuacao = :d "
                   "WHERE id_aluno_pontuacao = :id"_s,
                   {{u":m"_s, d.idModalidade},
                    {u":p"_s, d.idPontuacao},
                    {u":d"_s, d.data},
                    {u":id"_s, idPontuacaoAluno}});
    t.commit();
}

// Keyed by student, modality and kind rather than by row key, so one call removes every matching
// row, whatever its date; only the student's location is checked first.
void PontuacaoAlunoStore::exclui(const QString& idAluno, const QString& idModalidade,
                                 const QString& idPontuacao)
{
    db::Transaction t(m_db);
    confereSede(idAluno);
    Query::execute(
        m_db,
        u"DELETE FROM aluno_pontuacao WHERE id_aluno = :a AND id_modalidade = :m AND id_pontuacao = :p"_s,
        {{u":a"_s, idAluno}, {u":m"_s, idModalidade}, {u":p"_s, idPontuacao}});
    t.commit();
}

OpcoesLookup PontuacaoAlunoStore::modalidadesDoAluno(const QString& idAluno) const
{
    // The subquery carries the location filter, so a student of another location gets an empty
    // list; IN lists a modality once even when the student has several enrolments in it, and the
    // key breaks ties between equal names.
    return opcoesDaConsulta(
        m_db,
        u"SELECT m.id_modalidade, m.nome_modalidade FROM modalidade m WHERE m.id_modalidade IN "
        "(SELECT am.id_modalidade FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
        "WHERE am.id_aluno = :a AND a.id_sede = :s) ORDER BY m.nome_modalidade, m.id_modalidade"_s,
        {{u":a"_s, idAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
}

OpcoesLookup PontuacaoAlunoStore::tipos(const QString& idModalidade) const
{
    // No location filter here: the kinds of points are read by modality alone.
    return opcoesDaConsulta(m_db,
                            u"SELECT id_pontuacao, nome_pontuacao FROM pontuacao WHERE id_modalidade = :m "
                            "ORDER BY nome_pontuacao, id_pontuacao"_s,
                            {{u":m"_s, idModalidade}});
}

} // namespace tervano::students
