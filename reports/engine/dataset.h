#pragma once

#include "db/consulta.h"
#include "db/query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

class QSqlQueryModel;

namespace tervano::db {
class Database;
}

namespace tervano::reports {

// The rows one report band walks through, held in memory: a query's result or rows a
// screen builds itself (the booklet reprint, the roll-call sheet). Column names are matched
// without regard to case, as templates write them in upper case and the server answers in
// lower case.
class Dataset
{
public:
    Dataset() = default;
    explicit Dataset(QStringList columns);

    // Every row of a finished query. DECIMAL columns arrive as numbers, so templates can add
    // them up; those with two places (every amount the schema stores) are money columns.
    static Dataset fromQuery(db::Query& query);
    static Dataset fromSql(db::Database& db, const QString& sql, db::Params params = {});
    // A store's statement, in its full order, with the values it bound; with `limite`, only
    // its first rows.
    static Dataset fromConsulta(db::Database& db, const db::Consulta& consulta, int limite = 0);
    // The rows a list screen shows at this moment (a search filter included); fetches the
    // rows the model has not loaded yet.
    static Dataset fromModel(QSqlQueryModel& model);

    void addRow(QVector<QVariant> values);
    // The rows of `outra`, read by the same statement, after these.
    void acrescenta(Dataset&& outra);

    const QStringList& columns() const { return m_columns; }
    // A DECIMAL column with two places: its values still read as numbers here (the screens
    // and the CSV export take them so), and the report works with them in exact cents.
    bool isMoney(int column) const { return column >= 0 && column < m_money.size() && m_money[column]; }
    int columnIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QVariant& value(int row, int column) const { return m_rows[row][column]; }
    QVariant value(int row, const QString& column) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    QList<bool> m_money;
    std::vector<QVector<QVariant>> m_rows;
};

} // namespace tervano::reports
