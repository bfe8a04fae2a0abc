#pragma once

#include "db/query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// One column of a list grid: its caption, the result column it shows, and how to show it.
struct ColunaGrade
{
    QString titulo;
    QString campo;
    std::function<QString(const QVariant&)> formato = {};
    int largura = 0;
};

// A read-only grid model over one SELECT that loads only the pages the view asks for, so a
// list of 100,000 rows opens at once. The statement is fixed text with named parameters.
class LazyQueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    LazyQueryModel(db::Database& db, QList<ColunaGrade> colunas, QObject* parent = nullptr);

    // Runs `sql` (its rows are counted first; pages are read as they are shown). Throws DbError.
    void abre(const QString& sql, const QVariantMap& parametros = {});
    void reabre() { abre(m_sql, m_parametros); }
    void fecha();

    QString sql() const { return m_sql; }
    const QVariantMap& parametros() const { return m_parametros; }
    const QList<ColunaGrade>& colunas() const { return m_colunas; }

    // The whole row as the statement returned it (every column, by name).
    QVariantMap linha(int row) const;
    QVariant valor(int row, const QString& campo) const { return linha(row).value(campo); }
    // Position of the row whose `campo` equals `valor`, or -1. Reads only that column.
    int procura(const QString& campo, const QVariant& valor) const;
    // Every row, for printing exactly what the list shows.
    QList<QVariantMap> todasAsLinhas() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows that also get a custom look (inactive records shown struck through, say).
    std::function<QVariant(const QVariantMap& linha, int role)> estilo;

    static constexpr int kTamanhoPagina = 200;

private:
    db::Query preparada(const QString& sql) const;
    const QList<QVariantMap>& pagina(int numero) const;

    db::Database& m_db;
    QList<ColunaGrade> m_colunas;
    QString m_sql;
    QVariantMap m_parametros;
    int m_total = 0;
    mutable QHash<int, QList<QVariantMap>> m_paginas;
};

} // namespace tervano::ui
