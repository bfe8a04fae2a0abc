#pragma once

#include "db/consulta.h"

#include <functional>
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariantMap>

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// What a grid column holds. Amounts and other two-decimal numbers (weights, points) read
// right-aligned in the form every grid shows them ("1234,50"): the kind sets both, so no
// screen can give one without the other.
enum class TipoColuna
{
    Texto,
    Dinheiro,
    Numero
};

// One column of a list grid: its caption, the result column it shows, and how to show it.
struct ColunaGrade
{
    QString titulo;
    QString campo;
    std::function<QString(const QVariant&)> formato = {};
    int largura = 0;
    Qt::Alignment alinhamento = {}; // empty: the view's own
    TipoColuna tipo = TipoColuna::Texto;

    static ColunaGrade dinheiro(QString titulo, QString campo, int largura = 0)
    {
        return {std::move(titulo), std::move(campo), {}, largura, {}, TipoColuna::Dinheiro};
    }
    static ColunaGrade numero(QString titulo, QString campo, int largura = 0)
    {
        return {std::move(titulo), std::move(campo), {}, largura, {}, TipoColuna::Numero};
    }

    // The text the grid shows for `valor`; an export writes the same.
    QString texto(const QVariant& valor) const;
    // How the cells are aligned; empty leaves it to the view.
    Qt::Alignment alinhamentoCelula() const;
};

// A read-only grid model over one store statement that loads only the pages the view asks
// for, so a list of 100,000 rows opens at once. Pages are read in the statement's order
// with its key as the last sort key, so no row repeats or goes missing between pages.
class LazyQueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    LazyQueryModel(db::Database& db, QList<ColunaGrade> colunas, QObject* parent = nullptr);

    // Counts the rows of `consulta` (pages are read as they are shown). Throws DbError and
    // then keeps the list it had.
    void abre(const db::Consulta& consulta);
    void reabre() { abre(m_consulta); }
    void fecha();

    const db::Consulta& consulta() const { return m_consulta; }
    const QList<ColunaGrade>& colunas() const { return m_colunas; }

    // The whole row as the statement returned it (every column, by name).
    QVariantMap linha(int row) const;
    QVariant valor(int row, const QString& campo) const { return linha(row).value(campo); }
    // Position of the row with this key in the list's order, or -1: one query on the
    // server, however long the list. Throws DbError.
    int posicaoDaChave(const QVariant& chave) const;
    // Every row, for printing exactly what the list shows. Throws DbError.
    QList<QVariantMap> todasAsLinhas() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows that also get a custom look (inactive records shown struck through, say).
    using Estilo = std::function<QVariant(const QVariantMap& linha, int role)>;
    Estilo estilo;
    // A picture drawn in a cell (Qt::DecorationRole), by row and column.
    using Decoracao = std::function<QVariant(const QVariantMap& linha, int coluna)>;
    Decoracao decoracao;
    // Rows whose `campo` is "NAO" (inactive) shown struck through in red, still listed.
    static Estilo estiloInativos(const QString& campo);

    static constexpr int kTamanhoPagina = 200;

signals:
    // A page could not be read (the connection dropped, say). Its rows show the failure
    // and are read again on the next look; the screen tells the user once.
    void falhaLeitura(const QString& classeErro, const QString& detalhe) const;

private:
    const QList<QVariantMap>* pagina(int numero) const;

    db::Database& m_db;
    QList<ColunaGrade> m_colunas;
    db::Consulta m_consulta;
    int m_total = 0;
    mutable QHash<int, QList<QVariantMap>> m_paginas;
    mutable bool m_avisou = false;
};

} // namespace tervano::ui
