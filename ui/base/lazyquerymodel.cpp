#include "ui/base/lazyquerymodel.h"

#include "db/database.h"

#include <QSqlRecord>

namespace tervano::ui {

LazyQueryModel::LazyQueryModel(db::Database& db, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_colunas(std::move(colunas))
{
}

db::Query LazyQueryModel::preparada(const QString& sql) const
{
    db::Query q(m_db, sql);
    for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it)
        q.bind(u':' + it.key(), it.value());
    return q;
}

void LazyQueryModel::abre(const QString& sql, const QVariantMap& parametros)
{
    // Counted and read before the model changes, so a failure leaves the old list in place.
    const QVariantMap antigos = m_parametros;
    m_parametros = parametros;
    int total = 0;
    try {
        db::Query contagem = preparada(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") AS listagem"));
        contagem.exec();
        total = contagem.next() ? contagem.value(0).toInt() : 0;
    } catch (...) {
        m_parametros = antigos;
        throw;
    }
    beginResetModel();
    m_sql = sql;
    m_total = total;
    m_paginas.clear();
    endResetModel();
}

void LazyQueryModel::fecha()
{
    beginResetModel();
    m_sql.clear();
    m_parametros.clear();
    m_total = 0;
    m_paginas.clear();
    endResetModel();
}

const QList<QVariantMap>& LazyQueryModel::pagina(int numero) const
{
    auto it = m_paginas.find(numero);
    if (it != m_paginas.end())
        return *it;
    QList<QVariantMap> linhas;
    try {
        db::Query q = preparada(m_sql + QStringLiteral(" LIMIT :tervano_limite OFFSET :tervano_inicio"));
        q.bind(QStringLiteral(":tervano_limite"), kTamanhoPagina);
        q.bind(QStringLiteral(":tervano_inicio"), numero * kTamanhoPagina);
        q.exec();
        while (q.next())
            linhas.append(q.linha());
    } catch (const std::exception&) {
        // A page that cannot be read shows empty rows; the next reopen tries again.
    }
    return *m_paginas.insert(numero, linhas);
}

QVariantMap LazyQueryModel::linha(int row) const
{
    if (row < 0 || row >= m_total)
        return {};
    const QList<QVariantMap>& p = pagina(row / kTamanhoPagina);
    const int dentro = row % kTamanhoPagina;
    return dentro < p.size() ? p.at(dentro) : QVariantMap();
}

int LazyQueryModel::procura(const QString& campo, const QVariant& valor) const
{
    if (m_sql.isEmpty() || !valor.isValid())
        return -1;
    db::Query q = preparada(m_sql);
    q.exec();
    const int coluna = q.raw().record().indexOf(campo);
    if (coluna < 0)
        return -1;
    const QString procurado = valor.toString();
    for (int row = 0; q.next(); ++row)
        if (q.value(coluna).toString() == procurado)
            return row;
    return -1;
}

QList<QVariantMap> LazyQueryModel::todasAsLinhas() const
{
    QList<QVariantMap> linhas;
    if (m_sql.isEmpty())
        return linhas;
    db::Query q = preparada(m_sql);
    q.exec();
    while (q.next())
        linhas.append(q.linha());
    return linhas;
}

int LazyQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_total;
}

int LazyQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant LazyQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariantMap l = linha(index.row());
    if (role == Qt::DisplayRole) {
        const ColunaGrade& coluna = m_colunas.at(index.column());
        const QVariant v = l.value(coluna.campo);
        return coluna.formato ? coluna.formato(v) : v.toString();
    }
    if (estilo)
        return estilo(l, role);
    return {};
}

QVariant LazyQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_colunas.size())
        return m_colunas.at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tervano::ui
