#include "students/store/matriculastore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"
#include "students/store/categoriasalunostore.h"

namespace tervano::students {

using db::Query;

namespace {

const char* const kDias[] = {"seg", "ter", "qua", "qui", "sex", "sab"};

QVariant chaveOuNulo(const QString& chave)
{
    return chave.isEmpty() ? QVariant() : QVariant(chave);
}

QVariant dataOuNulo(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

} // namespace

MatriculaStore::MatriculaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

db::Consulta MatriculaStore::matriculas(const QString& idAluno) const
{
    return {P("SELECT am.id_aluno_modalidade, am.id_aluno, am.id_modalidade, am.id_turma, m.nome_modalidade, "
              "t.nome_turma, c.nome_categoria, g.nome_graduacao, p.nome_posicao "
              "FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = :id_sede "
              "JOIN modalidade m ON m.id_modalidade = am.id_modalidade "
              "LEFT JOIN turma t ON t.id_turma = am.id_turma LEFT JOIN categoria c ON c.id_categoria = am.id_categoria "
              "LEFT JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
              "LEFT JOIN posicao p ON p.id_posicao = am.id_posicao WHERE am.id_aluno = :id_aluno"),
            P("m.nome_modalidade, t.nome_turma"),
            P("am.id_aluno_modalidade"),
            {{P("id_sede"), m_sessao.AUXIdSedeAtiva}, {P("id_aluno"), idAluno}}};
}

QString MatriculaStore::alunoDaMatricula(const QString& idMatricula) const
{
    return Query::scalar(m_db,
                         P("SELECT am.id_aluno FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
                           "WHERE am.id_aluno_modalidade = :id AND a.id_sede = :id_sede"),
                         {{P(":id"), idMatricula}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}})
        .toString();
}

std::optional<DadosMatricula> MatriculaStore::carrega(const QString& idMatricula) const
{
    Query q = Query::run(m_db,
                         P("SELECT am.* FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
                           "WHERE am.id_aluno_modalidade = :id AND a.id_sede = :id_sede"),
                         {{P(":id"), idMatricula}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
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
    d.dataMatricula = q.value(P("data_matricula")).toDate();
    d.dataUltimaGraduacao = q.value(P("data_ultima_graduacao")).toDate();
    for (int i = 0; i < 6; ++i)
        d.dias[i] = t(kDias[i]) == u"S";
    return d;
}

const RegrasCampos<DadosMatricula>& MatriculaStore::regras()
{
    static const RegrasCampos<DadosMatricula> r{
        {P("DblCbModalidade"), [](const DadosMatricula& d) { return !d.idModalidade.isEmpty(); },
         P("Preencha a modalidade")},
        {P("DblCbTurma"), [](const DadosMatricula& d) { return !d.idTurma.isEmpty(); },
         P("Preencha a turma")},
    };
    return r;
}

void MatriculaStore::confere(const DadosMatricula& d) const
{
    regras().confere(d);
    const std::optional<DiasDeAula> diasTurma = diasDaTurma(d.idModalidade, d.idTurma);
    if (!diasTurma)
        throw Recusa(RecusaTipo::ForaDaSede, P("A turma %1 não é dessa modalidade na sede ativa").arg(d.idTurma));
    for (int i = 0; i < 6; ++i)
        if (d.dias[i] && !(*diasTurma)[i])
            throw Recusa(RecusaTipo::CampoInvalido,
                         P("A turma não tem aula em %1").arg(QString::fromLatin1(kDias[i]).toUpper()));
}

void MatriculaStore::grava(Query& q, const DadosMatricula& d) const
{
    q.bind({{P(":id_federacao"), chaveOuNulo(d.idFederacao)},
            {P(":id_entidade"), chaveOuNulo(d.idEntidade)},
            {P(":id_graduacao"), chaveOuNulo(d.idGraduacao)},
            {P(":id_turma"), d.idTurma},
            {P(":id_posicao"), chaveOuNulo(d.idPosicao)},
            {P(":codigo_aluno"), d.codigoAluno.trimmed().isEmpty() ? QVariant() : QVariant(toStoredText(d.codigoAluno.trimmed()))},
            {P(":data_ultima_graduacao"), dataOuNulo(d.dataUltimaGraduacao)},
            {P(":data_matricula"), dataOuNulo(d.dataMatricula)}});
    for (int i = 0; i < 6; ++i)
        q.bind(P(":") + QString::fromLatin1(kDias[i]), d.dias[i] ? QVariant(P("S")) : QVariant());
    q.exec();
}

QString MatriculaStore::insere(const QString& idAluno, const DadosMatricula& d)
{
    confere(d);
    db::Transaction t(m_db);
    confereSede(idAluno);
    const QVariant existe = Query::scalar(m_db,
                                          P("SELECT 1 FROM aluno_modalidade WHERE id_modalidade = :m AND id_turma = :t "
                                            "AND id_aluno = :a"),
                                          {{P(":m"), d.idModalidade}, {P(":t"), d.idTurma}, {P(":a"), idAluno}});
    if (existe.isValid())
        throw Recusa(RecusaTipo::JaCadastrado, kRepetida);
    Query q(m_db, P("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_federacao, id_entidade, id_graduacao, "
                    "id_turma, id_posicao, codigo_aluno, data_ultima_graduacao, data_matricula, seg, ter, qua, qui, sex, sab) "
                    "VALUES (:id_aluno, :id_modalidade, :id_federacao, :id_entidade, :id_graduacao, :id_turma, :id_posicao, "
                    ":codigo_aluno, :data_ultima_graduacao, :data_matricula, :seg, :ter, :qua, :qui, :sex, :sab)"));
    q.bind({{P(":id_aluno"), idAluno}, {P(":id_modalidade"), d.idModalidade}});
    grava(q, d);
    const QString chave = q.lastInsertId().toString();
    atualizaCategorias(m_db, AlcanceCategorias::Matricula, chave, QDate::currentDate().year());
    t.commit();
    return chave;
}

void MatriculaStore::altera(const QString& idMatricula, const DadosMatricula& d)
{
    confere(d);
    db::Transaction t(m_db);
    if (alunoDaMatricula(idMatricula).isEmpty())
        throw Recusa(RecusaTipo::ForaDaSede, P("A matrícula %1 não pertence à sede ativa").arg(idMatricula));
    // The modality stays: the screen never lets it change, and the points hang from it.
    Query q(m_db, P("UPDATE aluno_modalidade SET id_federacao = :id_federacao, id_entidade = :id_entidade, "
                    "id_graduacao = :id_graduacao, id_posicao = :id_posicao, codigo_aluno = :codigo_aluno, "
                    "data_ultima_graduacao = :data_ultima_graduacao, data_matricula = :data_matricula, "
                    "id_turma = :id_turma, seg = :seg, ter = :ter, qua = :qua, qui = :qui, sex = :sex, sab = :sab "
                    "WHERE id_aluno_modalidade = :id AND id_modalidade = :id_modalidade"));
    q.bind({{P(":id"), idMatricula}, {P(":id_modalidade"), d.idModalidade}});
    grava(q, d);
    atualizaCategorias(m_db, AlcanceCategorias::Matricula, idMatricula, QDate::currentDate().year());
    t.commit();
}

void MatriculaStore::exclui(const QString& idMatricula)
{
    db::Transaction t(m_db);
    const QString idAluno = alunoDaMatricula(idMatricula);
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::ForaDaSede, P("A matrícula %1 não pertence à sede ativa").arg(idMatricula));
    const QVariant modalidade = Query::scalar(m_db, P("SELECT id_modalidade FROM aluno_modalidade WHERE id_aluno_modalidade = :id"),
                                              {{P(":id"), idMatricula}});
    Query::execute(m_db, P("DELETE FROM aluno_modalidade WHERE id_aluno_modalidade = :id"), {{P(":id"), idMatricula}});
    // Points are earned in a modality, not in a class: they all go with the enrolment,
    // even when another class of the modality remains.
    Query::execute(m_db, P("DELETE FROM aluno_pontuacao WHERE id_aluno = :a AND id_modalidade = :m"),
                   {{P(":a"), idAluno}, {P(":m"), modalidade}});
    t.commit();
}

OpcoesLookup MatriculaStore::modalidades() const
{
    return opcoesDaConsulta(m_db, P("SELECT id_modalidade, nome_modalidade FROM modalidade ORDER BY nome_modalidade, id_modalidade"));
}

OpcoesLookup MatriculaStore::turmas(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                 P("SELECT id_turma, nome_turma FROM turma WHERE id_modalidade = :m AND id_sede = :s "
                   "ORDER BY nome_turma, id_turma"),
                 {{P(":m"), idModalidade}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
}

OpcoesLookup MatriculaStore::federacoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                 P("SELECT id_federacao, nome_federacao FROM federacao WHERE id_modalidade = :m "
                   "ORDER BY nome_federacao, id_federacao"),
                 {{P(":m"), idModalidade}});
}

OpcoesLookup MatriculaStore::entidades(const QString& idFederacao) const
{
    return opcoesDaConsulta(m_db,
                 P("SELECT id_entidade, nome_entidade FROM entidade WHERE id_federacao = :f ORDER BY nome_entidade, id_entidade"),
                 {{P(":f"), idFederacao}});
}

OpcoesLookup MatriculaStore::graduacoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                 P("SELECT id_graduacao, nome_graduacao FROM graduacao WHERE id_modalidade = :m "
                   "ORDER BY nome_graduacao, id_graduacao"),
                 {{P(":m"), idModalidade}});
}

OpcoesLookup MatriculaStore::posicoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                 P("SELECT id_posicao, nome_posicao FROM posicao WHERE id_modalidade = :m ORDER BY nome_posicao, id_posicao"),
                 {{P(":m"), idModalidade}});
}

std::optional<DiasDeAula> MatriculaStore::diasDaTurma(const QString& idModalidade, const QString& idTurma) const
{
    Query q = Query::run(m_db,
                         P("SELECT seg, ter, qua, qui, sex, sab FROM turma WHERE id_modalidade = :m AND id_turma = :t "
                           "AND id_sede = :s"),
                         {{P(":m"), idModalidade}, {P(":t"), idTurma}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    DiasDeAula dias{};
    for (int i = 0; i < 6; ++i)
        dias[i] = q.value(i).toString() == u"S";
    return dias;
}

} // namespace tervano::students
