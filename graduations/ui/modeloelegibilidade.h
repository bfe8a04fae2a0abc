#pragma once

#include "graduations/store/elegibilidadestore.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QVector>

namespace tervano::ui {
struct TabelaCsv;
}

namespace tervano::graduations {

// The eligibility list as the promotion screen shows it: the rows read once, a tick per row
// kept beside them, so ticking and counting never go back to the server however long the
// list is.
class ModeloElegibilidade : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Marca,
        Aluno,
        Turma,
        Graduacao,
        Proxima,
        Desde,
        Meses,
        Aulas,
        Situacao,
        Colunas
    };

    explicit ModeloElegibilidade(QObject* parent = nullptr);

    // The rows and the day they were computed for (APTO is told against it).
    void define(QList<LinhaElegibilidade> linhas, const QDate& dia);
    const LinhaElegibilidade& linha(int row) const { return m_linhas.at(row); }
    bool apto(int row) const { return m_linhas.at(row).apto(m_dia); }

    // Ticks the rows that are APTO on the day, leaving the others as they are.
    void marcaAptos();
    void desmarcaTodos();
    // The ticked rows, in the list's order.
    QList<int> marcadas() const;

    // The list as shown, titles first, without the tick column.
    ui::TabelaCsv tabela() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void marcasAlteradas();

private:
    QString texto(int row, int coluna) const;

    QList<LinhaElegibilidade> m_linhas;
    QVector<bool> m_marcas;
    QDate m_dia;
};

} // namespace tervano::graduations
