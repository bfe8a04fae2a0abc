#pragma once

#include <optional>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace tervano::db {
class Database;
}

namespace tervano::students {

// Which enrolments a category run rewrites: one student's, one enrolment, or every
// enrolment of a location's students.
enum class AlcanceCategorias
{
    Aluno,
    Matricula,
    Sede
};

// The age category and weight class of enrolments, from each student's stored birth date,
// weight and sex. The age is `ano` minus the birth year; ranges hold both bounds; where
// several categories or weight classes match, the lowest key wins, so two runs agree. No
// category leaves both NULL; no weight class leaves the weight NULL. A student without a
// birth date has no age: its enrolments are left as they are. Runs inside the caller's
// transaction when there is one.
//
// The categories and weight classes are few: they are read once, and each enrolment is
// matched against them here; only the enrolments whose values change are written, in a few
// multi-row statements. The yearly run keeps one object for all its slices.
class CategoriasAlunoStore
{
public:
    CategoriasAlunoStore(db::Database& db, int ano);
    ~CategoriasAlunoStore();
    CategoriasAlunoStore(const CategoriasAlunoStore&) = delete;
    CategoriasAlunoStore& operator=(const CategoriasAlunoStore&) = delete;

    // Returns how many enrolments were written.
    int atualiza(AlcanceCategorias alcance, const QVariant& chave);
    // The students of every location whose key lies from `primeiroAluno` to `ultimoAluno`.
    int atualizaAlunos(qint64 primeiroAluno, qint64 ultimoAluno);

private:
    struct Categoria;
    struct Peso;
    struct Alteracao
    {
        qint64 matricula;
        std::optional<qint64> categoria;
        std::optional<qint64> peso;
    };

    static QString chavePeso(qint64 categoria, const QString& sexo);
    int atualiza(const QString& filtro, const QVariantList& valores);
    std::optional<qint64> categoriaDa(qint64 modalidade, int idade) const;
    std::optional<qint64> pesoDa(qint64 categoria, qint64 modalidade, const QString& sexo,
                                 qint64 centesimos) const;
    void grava(const std::vector<Alteracao>& alteracoes);

    db::Database& m_db;
    int m_ano;
    // Per modality, and per category and sex, in key order.
    QHash<qint64, std::vector<Categoria>> m_categorias;
    QHash<QString, std::vector<Peso>> m_pesos;
};

// One run of the above.
void atualizaCategorias(db::Database& db, AlcanceCategorias alcance, const QVariant& chave, int ano);

} // namespace tervano::students
