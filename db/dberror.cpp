/*
 * Turns Qt SQL errors into DbError values whose kind tells a screen a blocked delete, a missing
 * reference, a duplicate key or a dropped connection from any other failure. The message is kept
 * both as a QString and as the std::runtime_error text.
 */
#include "db/dberror.h"

#include <QSqlError>

namespace tervano::db {

DbError::DbError(DbErrorKind kind, const QString& message, int nativeCode)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_nativeCode(nativeCode)
{
}

DbErrorKind DbError::kindOfNativeCode(int nativeCode)
{
    switch (nativeCode) {
    case 1451: // ER_ROW_IS_REFERENCED_2
    case 1217: // ER_ROW_IS_REFERENCED
        return DbErrorKind::ReferenceInUse;
    case 1452: // ER_NO_REFERENCED_ROW_2
    case 1216: // ER_NO_REFERENCED_ROW
        return DbErrorKind::MissingReference;
    case 1062: // ER_DUP_ENTRY
    case 1586: // ER_DUP_ENTRY_WITH_KEY_NAME
        return DbErrorKind::Duplicate;
    case 2002: // CR_CONNECTION_ERROR
    case 2003: // CR_CONN_HOST_ERROR
    case 2006: // CR_SERVER_GONE_ERROR
    case 2013: // CR_SERVER_LOST
    case 2055: // CR_SERVER_LOST_EXTENDED
    case 1927: // ER_CONNECTION_KILLED
    case 1053: // ER_SERVER_SHUTDOWN
        return DbErrorKind::ConnectionLost;
    // Every code not listed above is Other.
    default:
        return DbErrorKind::Other;
    }
}

DbError DbError::fromSqlError(const QSqlError& error)
{
    bool ok = false;
    // The driver reports its native code as text.
    const int code = error.nativeErrorCode().toInt(&ok);
    DbErrorKind kind = ok ? kindOfNativeCode(code) : DbErrorKind::Other;
    // A code that is not a number is stored as 0, yet a connection-type error still counts as
    // ConnectionLost.
    if (!ok && error.type() == QSqlError::ConnectionError)
        kind = DbErrorKind::ConnectionLost;
    return DbError(kind, error.text(), ok ? code : 0);
}

} // namespace tervano::db
