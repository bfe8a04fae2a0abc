#pragma once

#include <QVariant>

namespace tervano::db {
class Database;
}

namespace tervano::students {

// Which enrolments a category run rewrites: one student's, one enrolment, or every
// enrolment of a location's students.
enum class AlcanceCategorias { Aluno, Matricula, Sede };

// The age category and weight class of enrolments, from each student's stored birth date,
// weight and sex. The age is `ano` minus the birth year; ranges hold both bounds; where
// several categories or weight classes match, the lowest key wins, so two runs agree. No
// category leaves both NULL; no weight class leaves the weight NULL. A student without a
// birth date has no age: its enrolments are left as they are. Set-based: one statement
// whatever the number of enrolments, inside the caller's transaction when there is one.
void atualizaCategorias(db::Database& db, AlcanceCategorias alcance, const QVariant& chave, int ano);

// The same for the students of every location whose key lies from `primeiroAluno` to
// `ultimoAluno`: the yearly run walks the whole table in such slices.
void atualizaCategoriasDosAlunos(db::Database& db, qint64 primeiroAluno, qint64 ultimoAluno, int ano);

} // namespace tervano::students
