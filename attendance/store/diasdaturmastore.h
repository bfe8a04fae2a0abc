#pragma once

#include "core/opcaolookup.h"
#include "core/session.h"

#include <QDate>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::attendance {

// The weekday flags of a class and of an enrolment: "seg" to "sab", set when their text is
// not empty. There is no Sunday: no class meets then.
class DiasDaTurmaStore
{
public:
    // "seg" … "sab" for Monday to Saturday; empty for a Sunday. Only these six names ever
    // reach a statement as a column.
    static QString coluna(const QDate& dia);

    // The location's classes by name, for the class look-ups.
    static OpcoesLookup turmasDaSede(db::Database& db, const Session& sessao);

    // Reads the flags of a class of the active location; throws Recusa when the key is not
    // one of its classes.
    DiasDaTurmaStore(db::Database& db, const Session& sessao, const QString& idTurma);

    // Whether the class meets on that day (never on a Sunday).
    bool temAula(const QDate& dia) const;
    const QString& nomeTurma() const { return m_nome; }

private:
    QString m_nome;
    bool m_dias[6] = {};
};

} // namespace tervano::attendance
