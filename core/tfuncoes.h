#pragma once

#include <QString>

class QObject;

namespace tervano::db {
class Database;
}

// The two shared routines that need the working connection. Screens keep one as AUXFuncoes.
class TFuncoes
{
public:
    explicit TFuncoes(tervano::db::Database& db);

    // Weekdays (Monday to Friday) after `dataIni` up to and including `dataFin`, both
    // dd/mm/yyyy; 0 when `dataFin` is not later. A text that is not a date throws
    // tervano::ConversionError.
    int FNCDifDataUtil(const QString& dataIni, const QString& dataFin) const;

    // Writes one line of the activity log for user key `usuario`, stamped with the local
    // date and time. Database errors reach the caller as tervano::db::DbError.
    void PROGravaLog(QObject* sender, const QString& log, const QString& usuario, bool commitTransacao);

private:
    tervano::db::Database& m_db;
};
