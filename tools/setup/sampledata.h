#pragma once

#include <QDate>
#include <QtGlobal>

namespace tervano::db {
class Database;
}

namespace tervano {

struct SampleDataOptions
{
    int students = 300;
    // Another seed gives other names, dates, plans and payments; the same seed and size always
    // give the same data on a fresh database.
    quint32 seed = 1;
    // Cash-book entries for every paid installment and the monthly expenses of each location.
    bool cashBook = true;
};

struct SampleDataSummary
{
    // The day the data is "as of": installments due before it are mostly paid, ages count from its year.
    QDate asOf;
    qint64 locations = 0;
    qint64 students = 0;
    qint64 enrolments = 0;
    qint64 installments = 0;
    qint64 cashEntries = 0;
};

// Fills a working database (schema and first content loaded) with realistic, clearly
// fictional data: locations, reference data, instructors, classes, plans, students with
// valid CPFs, enrolments and installments over several years. Meant for a fresh database:
// it adds to whatever is there and is not idempotent.
SampleDataSummary fillSampleData(db::Database& database, const SampleDataOptions& options);

} // namespace tervano
