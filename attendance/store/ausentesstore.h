#pragma once

#include "core/session.h"
#include "db/consulta.h"

#include <QDate>

namespace tervano::db {
class Database;
}

namespace tervano::attendance {

// The active students of the location who were not at any roll call in the last days
// although a class of theirs met then: the desk calls them before they drop out.
class AusentesStore
{
public:
    AusentesStore(db::Database& db, const Session& sessao);

    static constexpr int kDiasPadrao = 14;

    // One row per student, by name: id_aluno, nome_aluno, turmas (the classes that met, by
    // name), ultima_presenca (the last roll call the student was at, any time; empty when
    // never) and celular_responsavel. The window is the `dias` days ending on `hoje`.
    db::Consulta lista(int dias, const QDate& hoje) const;
    int quantidade(int dias, const QDate& hoje) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::attendance
