#pragma once

#include "cobranca/store/inadimplenciastore.h"

#include <QAbstractTableModel>
#include <QList>

namespace tervano::reports {
class Dataset;
}
namespace tervano::ui {
struct TabelaCsv;
}

namespace tervano::cobranca {

// The overdue list as the ageing screen shows it: the rows read once and kept here, so
// scrolling, printing and exporting never go back to the server however many families owe.
class ModeloInadimplencia : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Responsavel,
        Telefone,
        Alunos,
        Parcelas,
        Faixa1,
        Faixa2,
        Faixa3,
        Faixa4,
        Total,
        Colunas
    };

    explicit ModeloInadimplencia(QObject* parent = nullptr);

    void define(QList<LinhaInadimplencia> linhas);
    const QList<LinhaInadimplencia>& linhas() const { return m_linhas; }
    const LinhaInadimplencia& linha(int row) const { return m_linhas.at(row); }
    static bool dinheiro(int coluna) { return coluna >= Faixa1 && coluna <= Total; }

    // The list as shown, titles first; amounts as numbers a spreadsheet adds up ("1234,50").
    ui::TabelaCsv tabela() const;
    // The rows for the printed report, amounts as Money so its sums stay exact.
    reports::Dataset dataset() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static Money valor(const LinhaInadimplencia& l, int coluna);
    QString texto(int row, int coluna) const;

    QList<LinhaInadimplencia> m_linhas;
};

} // namespace tervano::cobranca
