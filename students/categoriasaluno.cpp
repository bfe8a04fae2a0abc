#include "students/categoriasaluno.h"

#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::students {

namespace {

// `filtro` is one of the fixed conditions below, on `am` (the enrolment) and `a` (its
// student); `chaves` binds its placeholders.
void atualiza(db::Database& db, const QString& filtro, const QVariantMap& chaves, int ano)
{
    db::Transaction t(db);
    db::Query categoria(db, P("UPDATE aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno SET am.id_categoria = ("
                              "SELECT c.id_categoria FROM categoria c "
                              "WHERE :ano - YEAR(a.data_nascimento) BETWEEN c.idade_inicial AND c.idade_final "
                              "AND c.id_modalidade = am.id_modalidade ORDER BY c.id_categoria LIMIT 1) "
                              "WHERE a.data_nascimento IS NOT NULL AND ")
                                + filtro);
    categoria.bind(P(":ano"), ano);
    // A weight class belongs to the category just found; an empty weight or sex finds none.
    db::Query peso(db, P("UPDATE aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno SET am.id_peso = ("
                         "SELECT p.id_peso FROM peso p WHERE a.peso BETWEEN p.peso_inicial AND p.peso_final "
                         "AND p.id_categoria = am.id_categoria AND p.id_modalidade = am.id_modalidade "
                         "AND p.sexo = a.sexo ORDER BY p.id_peso LIMIT 1) WHERE a.data_nascimento IS NOT NULL AND ")
                           + filtro);
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it) {
        categoria.bind(P(":") + it.key(), it.value());
        peso.bind(P(":") + it.key(), it.value());
    }
    categoria.exec();
    peso.exec();
    t.commit();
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
