#pragma once

#include "core/session.h"

#include <QString>
#include <QVariantMap>

class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano {

// What every store of a location-scoped table shares: its rows are read and changed only
// in the active location, and its writes leave a log line in the same transaction.
class StoreDaSede
{
protected:
    // `tabela` is one of the program's own table names (its key is id_ + tabela); `artigo`
    // starts the refusal message ("O professor", "A turma").
    StoreDaSede(db::Database& db, TFuncoes& funcoes, const Session& sessao, QString tabela, QString artigo);

    // The row with this key when it belongs to the active location; empty otherwise.
    QVariantMap linhaDaSede(const QString& chave) const;
    // Throws Recusa when the key is not a row of the active location, so nothing is written.
    void confereSede(const QString& chave) const;
    void gravaLog(const QString& texto);
    // The log line followed by " - Sede " and the active location's name.
    void gravaLogDaSede(const QString& texto);

    db::Database& m_db;
    TFuncoes& m_funcoes;
    const Session& m_sessao;

private:
    QString m_tabela;
    QString m_artigo;
};

} // namespace tervano
