/*
 * Reads and writes a student's enrolments (aluno_modalidade) and fills the enrolment screen's
 * choice lists. Every read and write of an enrolment is tied to the active location by a join with
 * aluno or by confereSede. insere and altera first validate the data through confere, using reads
 * only. They then open a transaction, write through the bindings they share in grava, recompute
 * the enrolment's category and weight class inside that transaction, and commit. exclui removes
 * the enrolment and the student's points of its modality in one transaction.
 */
#include "students/store/matriculastore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"
#include "students/store/categoriasalunostore.h"

namespace tervano::students {

using db::Query;

namespace {

// The six day columns, in the index order shared by DadosMatricula::dias, DiasDeAula and the
// SELECT in diasDaTurma.
const char* const kDias[] = {"seg", "ter", "qua", "qui", "sex", "sab"};

QVariant chaveOuNulo(const QString& chave)
{
    // An empty key from an unselected field is stored as NULL rather than as an empty string.
    return chave.isEmpty() ? QVariant() : QVariant(chave);
}

QVariant dataOuNulo(const QDate& data)
{
    // An invalid QDate, such as a blank date field, is stored as NULL.
    return data.isValid() ? QVariant(data) : QVariant();
}

} // namespace

MatriculaStore::MatriculaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

db::Consulta MatriculaStore::matriculas(const QString& idAluno) const
{
    // The location condition sits inside the join. The join with modalidade is inner, so an
    // enrolment without an existing modality is not listed.
    return {u"SELECT am.id_aluno_modalidade, am.id_aluno, am.id_modalidade, am.id_turma, m.nome_modalidade, "
            "t.nome_turma, c.nome_categoria, g.nome_graduacao, p.nome_posicao "
            "FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = :id_sede "
            "JOIN modalidade m ON m.id_modalidade = am.id_modalidade "
            "LEFT JOIN turma t ON t.id_turma = am.id_turma LEFT JOIN categoria c ON c.id_categoria = "
            "am.id_categoria "
            "LEFT JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
            "LEFT JOIN posicao p ON p.id_posicao = am.id_posicao WHERE am.id_aluno = :id_aluno"_s,
            u"m.nome_modalidade, t.nome_turma"_s,
            u"am.id_aluno_modalidade"_s,
            {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"id_aluno"_s, idAluno}}};
}

QString MatriculaStore::alunoDaMatricula(const QString& idMatricula) const
{
    // Gives an empty string when the enrolment does not exist or its student belongs to another
    // location; altera and exclui treat that as a refusal.
    return Query::scalar(
               m_db,
               u"SELECT am.id_aluno FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
               "WHERE am.id_aluno_modalidade = :id AND a.id_sede = :id_sede"_s,
               {{u":id"_s, idMatricula}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
        .toString();
}

std::optional<DadosMatricula> MatriculaStore::carrega(const QString& idMatricula) const
{
    Query q = Query::run(m_db,
                         u"SELECT am.* FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
                         "WHERE am.id_aluno_modalidade = :id AND a.id_sede = :id_sede"_s,
                         {{u":id"_s, idMatricula}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // Not found and another location look the same: both give nullopt.
    if (!q.next())
        return std::nullopt;
    auto t = [&q](const char* coluna) { return q.value(QString::fromLatin1(coluna)).toString(); };
    DadosMatricula d;
    d.idModalidade = t("id_modalidade");
    d.idTurma = t("id_turma");
    d.idFederacao = t("id_federacao");
    d.idEntidade = t("id_entidade");
    d.idGraduacao = t("id_graduacao");
    d.idPosicao = t("id_posicao");
    d.codigoAluno = t("codigo_aluno");
    d.dataMatricula = q.value(u"data_matricula"_s).toDate();
    d.dataUltimaGraduacao = q.value(u"data_ultima_graduacao"_s).toDate();
    // A day counts as checked only when its column is exactly "S"; NULL or any other text is
    // false.
    for (int i = 0; i < 6; ++i)
        d.dias[i] = t(kDias[i]) == u"S";
    return d;
}

const RegrasCampos<DadosMatricula>& MatriculaStore::regras()
{
    // Built once, on the first call, and shared by every store object; each rule is keyed by the
    // screen field it marks.
    static const RegrasCampos<DadosMatricula> r{
        {u"DblCbModalidade"_s, [](const DadosMatricula& d) { return !d.idModalidade.isEmpty(); },
         u"Preencha a modalidade"_s},
        {u"DblCbTurma"_s, [](const DadosMatricula& d) { return !d.idTurma.isEmpty(); },
         u"Preencha a turma"_s},
    };
    return r;
}

void MatriculaStore::confere(const DadosMatricula& d) const
{
    // Required fields come first, so diasDaTurma is never asked about an empty modality or class.
    regras().confere(d);
    const std::optional<DiasDeAula> diasTurma = diasDaTurma(d.idModalidade, d.idTurma);
    if (!diasTurma)
        throw Recusa(RecusaTipo::ForaDaSede,
                     u"A turma %1 não é dessa modalidade na sede ativa"_s.arg(d.idTurma));
    // Each day the enrolment checks must be a day the class teaches. For example, a class with
    // only seg and qua marked, and an enrolment checking sex, is refused with "A turma não tem
    // aula em SEX".
    for (int i = 0; i < 6; ++i)
        if (d.dias[i] && !(*diasTurma)[i])
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"A turma não tem aula em %1"_s.arg(QString::fromLatin1(kDias[i]).toUpper()));
}

void MatriculaStore::grava(Query& q, const DadosMatricula& d) const
{
    // The caller binds the statement's own keys first; this binds the rest and runs it. A blank
    // code is stored as NULL; otherwise it is trimmed and passed through toStoredText.
    q.bind(
        {{u":id_federacao"_s, chaveOuNulo(d.idFederacao)},
         {u":id_entidade"_s, chaveOuNulo(d.idEntidade)},
         {u":id_graduacao"_s, chaveOuNulo(d.idGraduacao)},
         {u":id_turma"_s, d.idTurma},
         {u":id_posicao"_s, chaveOuNulo(d.idPosicao)},
         {u":codigo_aluno"_s,
          d.codigoAluno.trimmed().isEmpty() ? QVariant() : QVariant(toStoredText(d.codigoAluno.trimmed()))},
         {u":data_ultima_graduacao"_s, dataOuNulo(d.dataUltimaGraduacao)},
         {u":data_matricula"_s, dataOuNulo(d.dataMatricula)}});
    // An unchecked day is stored as NULL, not as another letter, matching carrega's test for "S".
    for (int i = 0; i < 6; ++i)
        q.bind(u":"_s + QString::fromLatin1(kDias[i]), d.dias[i] ? QVariant(u"S"_s) : QVariant());
    q.exec();
}

QString MatriculaStore::insere(const QString& idAluno, const DadosMatricula& d)
{
    // Validation runs before the transaction is opened; the location check of the student runs
    // inside it.
    confere(d);
    db::Transaction t(m_db);
    confereSede(idAluno);
    // A second enrolment with the same student, modality and class is refused; the same modality
    // in another class is allowed.
    const QVariant existe =
        Query::scalar(m_db,
                      u"SELECT 1 FROM aluno_modalidade WHERE id_modalidade = :m AND id_turma = :t "
                      "AND id_aluno = :a"_s,
                      {{u":m"_s, d.idModalidade}, {u":t"_s, d.idTurma}, {u":a"_s, idAluno}});
    if (existe.isValid())
        throw Recusa(RecusaTipo::JaCadastrado, kRepetida);
    Query q(
        m_db,
        u"INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_federacao, id_entidade, id_graduacao, "
        "id_turma, id_posicao, codigo_aluno, data_ultima_graduacao, data_matricula, seg, ter, qua, qui, sex, "
        "sab) "
        "VALUES (:id_aluno, :id_modalidade, :id_federacao, :id_entidade, :id_graduacao, :id_turma, "
        ":id_posicao, "
        ":codigo_aluno, :data_ultima_graduacao, :data_matricula, :seg, :ter, :qua, :qui, :sex, :sab)"_s);
    q.bind({{u":id_aluno"_s, idAluno}, {u":id_modalidade"_s, d.idModalidade}});
    grava(q, d);
    // The new key is read straight after this insert and then used for the category run and the
    // return value.
    const QString chave = q.lastInsertId().toString();
    // The category run joins this transaction. The age is the current year minus the birth year.
    atualizaCategorias(m_db, AlcanceCategorias::Matricula, chave, QDate::currentDate().year());
    t.commit();
    return chave;
}

void MatriculaStore::altera(const QString& idMatricula, const DadosMatricula& d)
{
    confere(d);
    db::Transaction t(m_db);
    if (alunoDaMatricula(idMatricula).isEmpty())
        throw Recusa(RecusaTipo::ForaDaSede, u"A matrícula %1 não pertence à sede ativa"_s.arg(idMatricula));
    // The modality stays: the screen never lets it change, and the points hang from it.
    Query q(m_db,
            u"UPDATE aluno_modalidade SET id_federacao = :id_federacao, id_entidade = :id_entidade, "
            "id_graduacao = :id_graduacao, id_posicao = :id_posicao, codigo_aluno = :codigo_aluno, "
            "data_ultima_graduacao = :data_ultima_graduacao, data_matricula = :data_matricula, "
            "id_turma = :id_turma, seg = :seg, ter = :ter, qua = :qua, qui = :qui, sex = :sex, sab = :sab "
            "WHERE id_aluno_modalidade = :id AND id_modalidade = :id_modalidade"_s);
    // id_modalidade is in the WHERE, so data carrying another modality than the stored one matches
    // no row and changes nothing.
    q.bind({{u":id"_s, idMatricula}, {u":id_modalidade"_s, d.idModalidade}});
    grava(q, d);
    atualizaCategorias(m_db, AlcanceCategorias::Matricula, idMatricula, QDate::currentDate().year());
    t.commit();
}

void MatriculaStore::exclui(const QString& idMatricula)
{
    db::Transaction t(m_db);
    const QString idAluno = alunoDaMatricula(idMatricula);
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::ForaDaSede, u"A matrícula %1 não pertence à sede ativa"_s.arg(idMatricula));
    // Read before the delete, since the row is needed to know which modality's points to remove.
    const QVariant modalidade =
        Query::scalar(m_db, u"SELECT id_modalidade FROM aluno_modalidade WHERE id_aluno_modalidade = :id"_s,
                      {{u":id"_s, idMatricula}});
    Query::execute(m_db, u"DELETE FROM aluno_modalidade WHERE id_aluno_modalidade = :id"_s,
                   {{u":id"_s, idMatricula}});
    // Points are earned in a modality, not in a class: they all go with the enrolment,
    // even when another class of the modality remains.
    Query::execute(m_db, u"DELETE FROM aluno_pontuacao WHERE id_aluno = :a AND id_modalidade = :m"_s,
                   {{u":a"_s, idAluno}, {u":m"_s, modalidade}});
    t.commit();
}

OpcoesLookup MatriculaStore::modalidades() const
{
    // Modalities are not tied to a location; classes, below, are. Every list sorts by name and
    // then by key, so equal names keep a fixed order.
    return opcoesDaConsulta(
        m_db,
        u"SELECT id_modalidade, nome_modalidade FROM modalidade ORDER BY nome_modalidade, id_modalidade"_s);
}

OpcoesLookup MatriculaStore::turmas(const QString& idModalidade) const
{
    return opcoesDaConsulta(
        m_db,
        u"SELECT id_turma, nome_turma FROM turma WHERE id_modalidade = :m AND id_sede = :s "
        "ORDER BY nome_turma, id_turma"_s,
        {{u":m"_s, idModalidade}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
}

OpcoesLookup MatriculaStore::federacoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                            u"SELECT id_federacao, nome_federacao FROM federacao WHERE id_modalidade = :m "
                            "ORDER BY nome_federacao, id_federacao"_s,
                            {{u":m"_s, idModalidade}});
}

OpcoesLookup MatriculaStore::entidades(const QString& idFederacao) const
{
    return opcoesDaConsulta(
        m_db,
        u"SELECT id_entidade, nome_entidade FROM entidade WHERE id_federacao = :f ORDER BY nome_entidade, id_entidade"_s,
        {{u":f"_s, idFederacao}});
}

OpcoesLookup MatriculaStore::graduacoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                            u"SELECT id_graduacao, nome_graduacao FROM graduacao WHERE id_modalidade = :m "
                            "ORDER BY nome_graduacao, id_graduacao"_s,
                            {{u":m"_s, idModalidade}});
}

OpcoesLookup MatriculaStore::posicoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(
        m_db,
        u"SELECT id_posicao, nome_posicao FROM posicao WHERE id_modalidade = :m ORDER BY nome_posicao, id_posicao"_s,
        {{u":m"_s, idModalidade}});
}

std::optional<DiasDeAula> MatriculaStore::diasDaTurma(const QString& idModalidade,
                                                      const QString& idTurma) const
{
    // Gives nullopt when the class is not of that modality or not in the active location; confere
    // turns that into the ForaDaSede refusal.
    Query q = Query::run(
        m_db,
        u"SELECT seg, ter, qua, qui, sex, sab FROM turma WHERE id_modalidade = :m AND id_turma = :t "
        "AND id_sede = :s"_s,
        {{u":m"_s, idModalidade}, {u":t"_s, idTurma}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    DiasDeAula dias{};
    for (int i = 0; i < 6; ++i)
        dias[i] = q.value(i).toString() == u"S";
    return dias;
}

} // namespace tervano::students
