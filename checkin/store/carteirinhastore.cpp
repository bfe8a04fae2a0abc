/*
 * Builds the rows of student cards from the database, never leaving the session's active location.
 * dosAlunos removes repeated keys and reads each student with all his enrolments packed by
 * GROUP_CONCAT into one column, which preencheModalidades unpacks. daTurma reads a class's active
 * students with the class's modality and each student's first graduation in it. Both fill the
 * shared fields through cartaoDaLinha, so their first four columns must keep its order. A key or
 * class of another location raises Recusa instead of returning a partial list.
 */
#include "checkin/store/carteirinhastore.h"

#include "core/codigocartao.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::checkin {

using db::Query;

namespace {

// Separators of the enrolments packed into one column: control characters no name holds.
constexpr char16_t kEntreMatriculas = 0x1E;
// Both separators are also spliced into the SQL of dosAlunos, so changing one changes both what
// the query packs and what preencheModalidades splits.
constexpr char16_t kEntreCampos = 0x1F;

// "JIU-JITSU / JUDÔ" and "AZUL / AMARELA" from the enrolments packed by name; a modality
// enrolled in twice (two classes) is named once, with the graduation of its first enrolment.
void preencheModalidades(CartaoAluno& cartao, const QString& pacote)
{
    QStringList modalidades;
    QStringList graduacoes;
    for (const QString& matricula : pacote.split(kEntreMatriculas, Qt::SkipEmptyParts)) {
        const QString modalidade = matricula.section(kEntreCampos, 0, 0);
        // The query sorts by modality name and then enrolment key, so the graduation kept here is
        // that of the earliest enrolment.
        if (modalidades.contains(modalidade))
            continue;
        modalidades << modalidade;
        graduacoes << matricula.section(kEntreCampos, 1);
    }
    cartao.modalidade = modalidades.join(u" / "_s);
    // Nothing but separators when no enrolment has a graduation.
    if (!graduacoes.join(QString()).trimmed().isEmpty())
        cartao.graduacao = graduacoes.join(u" / "_s);
}

// Expects id, name, photo and location name in columns 0 to 3.
CartaoAluno cartaoDaLinha(const Query& q)
{
    CartaoAluno c;
    c.idAluno = q.value(0).toLongLong();
    c.nome = q.value(1).toString();
    c.codigo = codigoCartao(c.idAluno);
    c.foto = q.value(2).toByteArray();
    c.sede = q.value(3).toString();
    return c;
}

} // namespace

CarteirinhaStore::CarteirinhaStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

QList<CartaoAluno> CarteirinhaStore::dosAlunos(const QList<qint64>& idsAlunos) const
{
    QList<qint64> alunos;
    for (qint64 id : idsAlunos)
        if (!alunos.contains(id))
            alunos.append(id);
    // Returning here keeps an empty "IN ()" list out of the SQL.
    if (alunos.isEmpty())
        return {};
    // One placeholder per distinct key, bound after the location at position 0.
    QStringList marcas;
    for (int i = 0; i < alunos.size(); ++i)
        marcas << u"?"_s;
    // The enrolments come packed in one column, so the photo is read once per student.
    Query q(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.img_foto, s.nome, "
        "(SELECT GROUP_CONCAT(CONCAT(m.nome_modalidade, '"_s +
            QChar(kEntreCampos) +
            u"', "
            "COALESCE(g.nome_graduacao, '')) ORDER BY m.nome_modalidade, alm.id_aluno_modalidade "
            "SEPARATOR '"_s +
            QChar(kEntreMatriculas) +
            u"') FROM aluno_modalidade alm JOIN modalidade m ON m.id_modalidade = alm.id_modalidade "
            "LEFT JOIN graduacao g ON g.id_graduacao = alm.id_graduacao WHERE alm.id_aluno = al.id_aluno) "
            "FROM aluno al JOIN sede s ON s.id_sede = al.id_sede "
            "WHERE al.id_sede = ? AND al.id_aluno IN ("_s +
            marcas.join(u',') + u") ORDER BY al.nome_aluno, al.id_aluno"_s);
    int pos = 0;
    q.bindPosicao(pos++, m_sessao.AUXIdSedeAtiva);
    for (qint64 id : alunos)
        q.bindPosicao(pos++, id);
    q.exec();
    QList<CartaoAluno> cartoes;
    while (q.next()) {
        CartaoAluno c = cartaoDaLinha(q);
        preencheModalidades(c, q.value(4).toString());
        cartoes.append(std::move(c));
    }
    // Keys are distinct and each matches at most one student, so fewer rows than keys means a key
    // is missing or belongs to another location; for example, 3 keys and 2 rows give a refusal and
    // no cards.
    if (cartoes.size() != alunos.size())
        throw Recusa(RecusaTipo::ForaDaSede, u"Há aluno que não pertence à sede ativa entre os escolhidos"_s);
    return cartoes;
}

QList<CartaoAluno> CarteirinhaStore::daTurma(qint64 idTurma) const
{
    // The same parameters serve the card query and the class count below.
    const db::Params params{{u":id_turma"_s, idTurma}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}};
    Query q = Query::run(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.img_foto, s.nome, m.nome_modalidade, "
        "(SELECT g.nome_graduacao FROM aluno_modalidade alm JOIN graduacao g ON g.id_graduacao = "
        "alm.id_graduacao "
        "WHERE alm.id_aluno = al.id_aluno AND alm.id_turma = t.id_turma ORDER BY alm.id_aluno_modalidade "
        "LIMIT 1) "
        "FROM turma t JOIN modalidade m ON m.id_modalidade = t.id_modalidade JOIN sede s ON s.id_sede = "
        "t.id_sede "
        "JOIN aluno al ON al.id_sede = t.id_sede AND al.ativo = 'SIM' "
        "WHERE t.id_turma = :id_turma AND t.id_sede = :id_sede AND EXISTS (SELECT 1 FROM aluno_modalidade e "
        "WHERE e.id_turma = t.id_turma AND e.id_aluno = al.id_aluno) "
        "ORDER BY al.nome_aluno, al.id_aluno"_s,
        params);
    QList<CartaoAluno> cartoes;
    while (q.next()) {
        CartaoAluno c = cartaoDaLinha(q);
        c.modalidade = q.value(4).toString();
        // A student without a graduation in this class gets a null from the subquery, read as an
        // empty string.
        c.graduacao = q.value(5).toString();
        cartoes.append(std::move(c));
    }
    // No rows may also mean a class of another location: that is refused, not an empty sheet.
    if (cartoes.isEmpty() &&
        Query::scalar(m_db, u"SELECT COUNT(*) FROM turma WHERE id_turma = :id_turma AND id_sede = :id_sede"_s,
                      params)
                .toInt() == 0)
        throw Recusa(RecusaTipo::ForaDaSede, u"A turma não pertence à sede ativa"_s);
    return cartoes;
}

QList<std::pair<qint64, QString>> CarteirinhaStore::turmas() const
{
    Query q = Query::run(
        m_db,
        u"SELECT id_turma, nome_turma FROM turma WHERE id_sede = :id_sede ORDER BY nome_turma, id_turma"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    QList<std::pair<qint64, QString>> lista;
    while (q.next())
        lista.append({q.value(0).toLongLong(), q.value(1).toString()});
    return lista;
}

} // namespace tervano::checkin
