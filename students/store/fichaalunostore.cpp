/*
 * Supplies the four statements the student sheet prints. Each method returns a db::Consulta built
 * from the statement and its bound values rather than running it, so the caller decides when to
 * read. Every statement joins the student and requires the active location from the session, so a
 * student of another location gives no rows instead of an error. The promotion history is
 * delegated to PromocaoStore.
 */
#include "students/store/fichaalunostore.h"

#include "core/texto.h"
#include "graduations/store/promocaostore.h"

namespace tervano::students {

FichaAlunoStore::FichaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

// Outer joins throughout: a student saved without a neighbourhood or a plan, or an
// enrolment without graduation or position, still prints with those names empty.

db::Consulta FichaAlunoStore::aluno(const QString& idAluno) const
{
    // A sexo other than 'F' or 'M', NULL included, falls to ELSE and prints as an empty AUXSexo
    // rather than NULL.
    return {
        u"SELECT aluno.*, cidade.nome_cidade, estado.nome_estado, estado.sigla_estado, bairro.nome_bairro, "
        "combo.nome_combo, "
        "CASE aluno.sexo WHEN 'F' THEN 'FEMININO' WHEN 'M' THEN 'MASCULINO' ELSE '' END AS AUXSexo "
        "FROM aluno "
        "LEFT JOIN cidade ON cidade.id_cidade = aluno.id_cidade "
        "LEFT JOIN estado ON estado.id_estado = aluno.id_estado "
        "LEFT JOIN bairro ON bairro.id_bairro = aluno.id_bairro "
        "LEFT JOIN combo ON combo.id_combo = aluno.id_combo "
        "WHERE aluno.id_aluno = :id_aluno AND aluno.id_sede = :id_sede"_s,
        {},
        u"aluno.id_aluno"_s,
        {{u"id_aluno"_s, idAluno}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

// The inner join with aluno is only there to apply the location filter. Each reference is an outer
// join, so an enrolment whose modality, class or weight class is missing is still listed.
// pe.descricao is renamed descricao_peso.
db::Consulta FichaAlunoStore::modalidades(const QString& idAluno) const
{
    return {u"SELECT am.id_aluno_modalidade, am.codigo_aluno, am.data_ultima_graduacao, am.data_matricula, "
            "am.seg, am.ter, am.qua, am.qui, am.sex, am.sab, "
            "mo.nome_modalidade, fe.nome_federacao, gr.nome_graduacao, tu.nome_turma, po.nome_posicao, "
            "ca.nome_categoria, pe.descricao AS descricao_peso, en.nome_entidade "
            "FROM aluno_modalidade am "
            "JOIN aluno al ON al.id_aluno = am.id_aluno "
            "LEFT JOIN modalidade mo ON mo.id_modalidade = am.id_modalidade "
            "LEFT JOIN federacao fe ON fe.id_federacao = am.id_federacao "
            "LEFT JOIN graduacao gr ON gr.id_graduacao = am.id_graduacao "
            "LEFT JOIN turma tu ON tu.id_turma = am.id_turma "
            "LEFT JOIN posicao po ON po.id_posicao = am.id_posicao "
            "LEFT JOIN categoria ca ON ca.id_categoria = am.id_categoria "
            "LEFT JOIN peso pe ON pe.id_peso = am.id_peso "
            "LEFT JOIN entidade en ON en.id_entidade = am.id_entidade "
            "WHERE am.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
            u"mo.nome_modalidade"_s,
            u"am.id_aluno_modalidade"_s,
            {{u"id_aluno"_s, idAluno}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

db::Consulta FichaAlunoStore::pontuacoes(const QString& idAluno) const
{
    // An outer join on pontuacao keeps an entry whose points type is gone, with NULL name and
    // value.
    return {u"SELECT ap.id_aluno_pontuacao, pt.nome_pontuacao, ap.data_pontuacao, pt.valor "
            "FROM aluno_pontuacao ap "
            "JOIN aluno al ON al.id_aluno = ap.id_aluno "
            "LEFT JOIN pontuacao pt ON pt.id_pontuacao = ap.id_pontuacao "
            "WHERE ap.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
            u"ap.data_pontuacao"_s,
            u"ap.id_aluno_pontuacao"_s,
            {{u"id_aluno"_s, idAluno}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

db::Consulta FichaAlunoStore::graduacoes(const QString& idAluno) const
{
    // The promotions' own statement, so the sheet and the enrolment screen tell one history.
    return graduations::PromocaoStore(m_db, m_funcoes, m_sessao).consultaHistorico(idAluno);
}

} // namespace tervano::students
