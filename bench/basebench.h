#pragma once

#include "db/connectionsettings.h"
#include "db/database.h"
#include "db/schemaloader.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

namespace tervano::bench {

// A working database of its own on the tests' server (TERVANO_DB_*), with the schema and
// the first content, for one timing run; dropped when the run ends, whatever happened.
class BaseDeBench
{
public:
    explicit BaseDeBench(const QString& prefixo)
        : m_nome(prefixo + QString::number(QCoreApplication::applicationPid()))
    {
        m_servidor.open(db::ConnectionSettings::doAmbiente());
        db::SchemaLoader::createDatabase(m_servidor, m_nome, true);
        db::ConnectionSettings s = db::ConnectionSettings::doAmbiente();
        s.database = m_nome;
        m_db.open(s);
        const db::SchemaLoader loader(QStringLiteral(TERVANO_SOURCE_DB_DIR));
        loader.createWorkingSchema(m_db);
        loader.loadFirstContent(m_db);
    }
    ~BaseDeBench()
    {
        m_db.close();
        try {
            db::SchemaLoader::dropDatabase(m_servidor, m_nome);
        } catch (const std::exception&) {
            // A base left behind is dropped with the other scratch bases by the test script.
        }
    }
    BaseDeBench(const BaseDeBench&) = delete;
    BaseDeBench& operator=(const BaseDeBench&) = delete;

    db::Database& db() { return m_db; }

    // Whether the scripts exported a server to time against.
    static bool servidorDefinido() { return !db::ConnectionSettings::doAmbiente().user.isEmpty(); }

private:
    QString m_nome;
    db::Database m_servidor;
    db::Database m_db;
};

} // namespace tervano::bench
