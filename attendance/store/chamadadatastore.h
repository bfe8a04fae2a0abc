#pragma once

#include "core/session.h"
#include "db/consulta.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tervano::db {
class Database;
}

namespace tervano::attendance {

// The blank attendance sheet of a class: its day headings ("dd/mm", at most 15) and the
// statement of its rows, one per student with "S" in each day's column they are expected.
struct FolhaEmBranco
{
    QStringList dias;
    db::Consulta linhas;
};

// The attendance documents of a date or period: the blank sheet to fill in by hand and the
// lists of the students present on a day according to the roll call.
class ChamadaDataStore
{
public:
    ChamadaDataStore(db::Database& db, const Session& sessao);

    static constexpr int kDiasNaFolha = 15;

    // The first 15 days of the period the class meets and who is expected on each: every
    // enrolment of the class on that weekday, whatever the student's state. The rows are
    // kept in this connection's own tmp_chamada, so the statement must be read on the same
    // connection, before the next sheet. Throws Recusa "Não há alunos cadastrados nessa
    // turma" for a class without enrolments, or when the class is not the location's.
    FolhaEmBranco folhaEmBranco(const QString& idTurma, const QDate& inicial, const QDate& final);

    // The location's active students present on the day, by name, with their class: in
    // every class (empty `idTurma`) or one. One row per enrolment in the class.
    db::Consulta presentes(const QDate& dia, const QString& idTurma) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::attendance
