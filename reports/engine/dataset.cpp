/*
 * Builds in-memory Datasets from a db::Query, a store's Consulta, a QSqlQueryModel, or rows added
 * by hand. The query and model paths take column names and money flags from the result's header
 * record and then copy each row, passing every value through normalised so DECIMAL text becomes a
 * double. The constructor builds the lower-case name index that columnIndex and value(row, name)
 * rely on. acrescenta appends another dataset's rows, adopting it whole when this one has no
 * columns yet.
 */
#include "reports/engine/dataset.h"

#include "reports/engine/reporterror.h"

#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

// The driver may hand DECIMAL values over as text; a report sums them, so they become
// numbers here once instead of at every evaluation.
QVariant normalised(const QVariant& value, QMetaType::Type type)
{
    if (value.isNull())
        return value;
    // Only a Double-typed column whose value still arrives as a string is converted; text that
    // does not parse as a number is kept as the original string.
    if (type == QMetaType::Double && value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? QVariant(number) : value;
    }
    return value;
}

QStringList columnNames(const QSqlRecord& record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// The driver names a DECIMAL's places as the field's precision; a computed average or a
// DECIMAL(10,0) is no amount.
QList<bool> moneyColumns(const QSqlRecord& record)
{
    QList<bool> money;
    for (int i = 0; i < record.count(); ++i)
        money << (record.field(i).metaType().id() == QMetaType::Double && record.field(i).precision() == 2);
    return money;
}

} // namespace

Dataset::Dataset(QStringList columns) : m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // With "select a.*, b.*" a name can come twice; the first one wins, as the old
        // datasets did.
        const QString key = m_columns[i].toLower();
        // Example: columns ID, NOME, id index as {id→0, nome→1}; the third column stays in
        // m_columns and in every row but cannot be reached by name.
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

Dataset Dataset::fromQuery(db::Query& query)
{
    const QSqlRecord record = query.raw().record();
    Dataset dataset(columnNames(record));
    dataset.m_money = moneyColumns(record);
    // The types are read once from the header, so the row loop does not query field metadata for
    // every value.
    std::vector<QMetaType::Type> types;
    for (int i = 0; i < record.count(); ++i)
        types.push_back(static_cast<QMetaType::Type>(record.field(i).metaType().id()));
    while (query.next()) {
        // Each row is sized to the header's column count, which matches m_columns.
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = normalised(query.value(i), types[i]);
        dataset.m_rows.push_back(std::move(row));
    }
    return dataset;
}

Dataset Dataset::fromSql(db::Database& db, const QString& sql, db::Params params)
{
    db::Query query = db::Query::run(db, sql, params);
    return fromQuery(query);
}

Dataset Dataset::fromConsulta(db::Database& db, const db::Consulta& consulta, int limite)
{
    // ordenada is used only when the store has an order or key; otherwise its sql text is run
    // unchanged.
    QString sql = consulta.ordem.isEmpty() && consulta.chave.isEmpty() ? consulta.sql : consulta.ordenada();
    // The limit is appended after any ordering, so it keeps the first ordered rows, and it is
    // bound as a parameter rather than spliced into the text.
    if (limite > 0)
        sql += u" LIMIT :limite_linhas"_s;
    db::Query query(db, sql);
    for (auto it = consulta.parametros.cbegin(); it != consulta.parametros.cend(); ++it)
        query.bind(u':' + it.key(), it.value());
    if (limite > 0)
        query.bind(u":limite_linhas"_s, limite);
    // Read once, in order: the driver need not keep every row for going back.
    query.raw().setForwardOnly(true);
    query.exec();
    return fromQuery(query);
}

void Dataset::acrescenta(Dataset&& outra)
{
    // An empty target takes over outra's columns, index and money flags too; otherwise only the
    // rows move, and the columns are not compared.
    if (m_columns.isEmpty()) {
        *this = std::move(outra);
        return;
    }
    m_rows.reserve(m_rows.size() + outra.m_rows.size());
    for (auto& linha : outra.m_rows)
        m_rows.push_back(std::move(linha));
    // outra is left with its columns but no rows.
    outra.m_rows.clear();
}

Dataset Dataset::fromModel(QSqlQueryModel& model)
{
    // The model loads rows in batches; without this loop rowCount would count only the rows loaded
    // so far.
    while (model.canFetchMore())
        model.fetchMore();
    const QSqlRecord header = model.record();
    Dataset dataset(columnNames(header));
    dataset.m_money = moneyColumns(header);
    for (int r = 0; r < model.rowCount(); ++r) {
        const QSqlRecord record = model.record(r);
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] =
                normalised(record.value(i), static_cast<QMetaType::Type>(record.field(i).metaType().id()));
        dataset.m_rows.push_back(std::move(row));
    }
    return dataset;
}

void Dataset::addRow(QVector<QVariant> values)
{
    // Keeps every row as wide as m_columns so indexing by column stays in range; e.g. 3 values for
    // 4 columns throws.
    if (values.size() != m_columns.size())
        throw ReportError(u"Linha com %1 valores para %2 colunas"_s.arg(values.size()).arg(m_columns.size()));
    m_rows.push_back(std::move(values));
}

QVariant Dataset::value(int row, const QString& column) const
{
    const int index = columnIndex(column);
    // An unknown column gives a null QVariant; the row index itself is not checked.
    return index < 0 ? QVariant() : m_rows[row][index];
}

} // namespace tervano::reports
