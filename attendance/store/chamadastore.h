#pragma once

#include "core/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::db {
class Database;
}

namespace tervano::attendance {

// One student of a class's roll call.
struct AlunoChamada
{
    qint64 idAluno = 0;
    QString nome;
    QDate nascimento;
    bool atestado = false; // a medical certificate covers the day
    bool presente = false; // the day's roll call already has the student
};

// The check of a class over a period: the first six days its roll call was taken and, per
// enrolled active student, one cell per day: "SIM", "ATESTADO" or "-".
struct VerificacaoChamada
{
    QList<QDate> datas;
    struct Linha
    {
        qint64 idAluno = 0;
        QString nome;
        QStringList celulas; // always six
    };
    QList<Linha> linhas;
};

// The roll call of the active location's classes: who is expected on a day, who was there.
// Absence is never stored; a class's roll call of a day is its set of present students.
class ChamadaStore
{
public:
    ChamadaStore(db::Database& db, const Session& sessao);

    static constexpr int kDatasVerificadas = 6;

    // The active students of the location enrolled in the class on that weekday, by name.
    // Throws Recusa "Não há aulas nesse dia para essa turma" when the class does not meet
    // that day (never on a Sunday), or when the class is not the location's.
    QList<AlunoChamada> alunos(const QString& idTurma, const QDate& dia) const;

    // Replaces the class's roll call of the day with the students given (none: the day has
    // no roll call), all at once: a failure leaves the earlier roll call as it was.
    void grava(const QString& idTurma, const QDate& dia, const QList<qint64>& presentes);
    // As the screen saves it: `presentesAoAbrir` are the students the roll call had when the
    // screen read it. Only those now left out are taken off, and the ones given are added, so a
    // presence marked meanwhile at the door (or at another desk) stays.
    void grava(const QString& idTurma, const QDate& dia, const QList<qint64>& presentes,
               const QList<qint64>& presentesAoAbrir);

    // The check of the class over the period (both days kept). Presence counts in this class
    // only. No roll call in the period gives no dates and no rows.
    VerificacaoChamada verifica(const QString& idTurma, const QDate& inicial, const QDate& final) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::attendance
