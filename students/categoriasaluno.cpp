#include "students/categoriasaluno.h"

#include "core/texto.h"
#include "db/query.h"

namespace tervano::students {

namespace {

// `filtro` is one of the fixed conditions below, on `am` (the enrolment) and `a` (its
// student); `chaves` binds its placeholders.
//
// One statement writes both columns, so each enrolment is written once. The category and
// the weight class are joined rather than looked up row by row; `c2` and `p2` find a
// matching row of lower key, and only the combination without one is kept, so where ranges
// overlap the lowest key wins. The weight class is joined on the category just found.
// The indexes are named: on tables just filled, before the server has counted their rows,
// it may otherwise walk every weight class of the modality for each enrolment, which turns
// seconds into minutes.
void atualiza(db::Database& db, const QString& filtro, const QVariantMap& chaves, int ano)
{
    db::Query q(db, P("UPDATE aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
                      "LEFT JOIN categoria c FORCE INDEX (idx_categoria_modalidade_idade) "
                      "ON c.id_modalidade = am.id_modalidade "
                      "AND :ano - YEAR(a.data_nascimento) BETWEEN c.idade_inicial AND c.idade_final "
                      "LEFT JOIN categoria c2 FORCE INDEX (idx_categoria_modalidade_idade) "
                      "ON c2.id_modalidade = am.id_modalidade "
                      "AND :ano - YEAR(a.data_nascimento) BETWEEN c2.idade_inicial AND c2.idade_final "
                      "AND c2.id_categoria < c.id_categoria "
                      // An empty weight or sex finds no weight class.
                      "LEFT JOIN peso p FORCE INDEX (idx_peso_categoria_sexo) "
                      "ON p.id_categoria = c.id_categoria AND p.sexo = a.sexo "
                      "AND p.id_modalidade = am.id_modalidade AND a.peso BETWEEN p.peso_inicial AND p.peso_final "
                      "LEFT JOIN peso p2 FORCE INDEX (idx_peso_categoria_sexo) "
                      "ON p2.id_categoria = c.id_categoria AND p2.sexo = a.sexo "
                      "AND p2.id_modalidade = am.id_modalidade AND a.peso BETWEEN p2.peso_inicial AND p2.peso_final "
                      "AND p2.id_peso < p.id_peso "
                      "SET am.id_categoria = c.id_categoria, am.id_peso = p.id_peso "
                      "WHERE c2.id_categoria IS NULL AND p2.id_peso IS NULL AND a.data_nascimento IS NOT NULL "
                      // A yearly run leaves most enrolments where they were: those are not touched.
                      "AND NOT (am.id_categoria <=> c.id_categoria AND am.id_peso <=> p.id_peso) AND ")
                        + filtro);
    q.bind(P(":ano"), ano);
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
        q.bind(P(":") + it.key(), it.value());
    q.exec();
}

} // namespace

void atualizaCategorias(db::Database& db, AlcanceCategorias alcance, const QVariant& chave, int ano)
{
    QString filtro;
    switch (alcance) {
    case AlcanceCategorias::Aluno: filtro = P("am.id_aluno = :chave"); break;
    case AlcanceCategorias::Matricula: filtro = P("am.id_aluno_modalidade = :chave"); break;
    case AlcanceCategorias::Sede: filtro = P("a.id_sede = :chave"); break;
    }
    atualiza(db, filtro, {{P("chave"), chave}}, ano);
}

void atualizaCategoriasDosAlunos(db::Database& db, qint64 primeiroAluno, qint64 ultimoAluno, int ano)
{
    // On the enrolment's own column, so the slice is read through its index.
    atualiza(db, P("am.id_aluno BETWEEN :primeiro AND :ultimo"),
             {{P("primeiro"), primeiroAluno}, {P("ultimo"), ultimoAluno}}, ano);
}

} // namespace tervano::students
