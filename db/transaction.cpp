/*
 * Implements nested transaction scopes over one Database. Only the scope created at depth zero
 * opens and commits the real transaction; inner scopes only move the Database's shared depth
 * counter and rollback-only flag. Scopes must finish in reverse order of creation. An inner scope
 * destroyed without commit marks the outer one rollback-only, so the outer commit throws and its
 * destructor rolls back.
 */
#include "db/transaction.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/pontosdefalha.h"

#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace tervano::db {

Transaction::Transaction(Database& db) : m_db(db), m_outermost(db.m_transactionDepth == 0)
{
    if (m_outermost) {
        QSqlDatabase handle = db.handle();
        if (!handle.transaction())
            throw DbError::fromSqlError(handle.lastError());
        db.m_rollbackOnly = false;
    }
    ++db.m_transactionDepth;
}

Transaction::~Transaction()
{
    if (m_finished)
        return;
    --m_db.m_transactionDepth;
    if (m_outermost) {
        m_db.handle().rollback();
        m_db.m_rollbackOnly = false;
    } else {
        // Only the flag is set here; the outermost scope acts on it later.
        m_db.m_rollbackOnly = true;
    }
}

void Transaction::commit()
{
    if (m_finished)
        return;
    if (!m_outermost) {
        m_finished = true;
        --m_db.m_transactionDepth;
        return;
    }
    if (m_db.m_rollbackOnly) {
        // Leave it to the destructor to roll back; the caller learns that nothing was kept.
        throw DbError(DbErrorKind::Other, u"Operação desfeita: uma etapa interna falhou"_s);
    }
    pontosdefalha::chama(m_db, u"COMMIT"_s);
    QSqlDatabase handle = m_db.handle();
    if (!handle.commit())
        throw DbError::fromSqlError(handle.lastError());
    m_finished = true;
    --m_db.m_transactionDepth;
}

} // namespace tervano::db
