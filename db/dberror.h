#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace tervano::db {

// The few database failures a screen reacts to differently; everything else is Other.
enum class DbErrorKind
{
    ReferenceInUse,
    MissingReference,
    Duplicate,
    ConnectionLost,
    Other
};

class DbError : public std::runtime_error
{
public:
    DbError(DbErrorKind kind, const QString& message, int nativeCode = 0);

    static DbError fromSqlError(const QSqlError& error);
    static DbErrorKind kindOfNativeCode(int nativeCode);

    DbErrorKind kind() const { return m_kind; }
    QString message() const { return m_message; }
    int nativeCode() const { return m_nativeCode; }

private:
    DbErrorKind m_kind;
    QString m_message;
    int m_nativeCode;
};

} // namespace tervano::db
