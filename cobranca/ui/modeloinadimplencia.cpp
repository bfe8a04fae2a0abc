/*
 * Table model over the ageing rows. define replaces all rows in one reset, and the grid, the CSV
 * export and the printed report's dataset all read the same column layout. The first four columns
 * are text; they are followed by the overdue buckets and a total, held as Money. valor maps each
 * money column onto the row's bucket list. The view and the CSV take their headers from one title
 * list, built on first use.
 */
#include "cobranca/ui/modeloinadimplencia.h"

#include "core/texto.h"
#include "reports/engine/dataset.h"
#include "ui/base/exportacaocsv.h"

namespace tervano::cobranca {

namespace {

const QStringList& titulos()
{
    // Built once, on first call; the bucket titles come from InadimplenciaStore::tituloFaixa in
    // upper case. The order must match the Coluna enum, because headerData indexes this list by
    // section.
    static const QStringList t = [] {
        QStringList l{u"RESPONSÁVEL"_s, u"TELEFONE"_s, u"ALUNOS"_s, u"PARCELAS"_s};
        for (int f = 0; f < kFaixas; ++f)
            l << InadimplenciaStore::tituloFaixa(f).toUpper();
        l << u"TOTAL"_s;
        return l;
    }();
    return t;
}

} // namespace

ModeloInadimplencia::ModeloInadimplencia(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloInadimplencia::define(QList<LinhaInadimplencia> linhas)
{
    // A full reset, so views drop their selection and read the counts again.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

Money ModeloInadimplencia::valor(const LinhaInadimplencia& l, int coluna)
{
    // Faixa1 maps to index 0 of faixas: column Faixa3 (6) reads faixas.at(2). Only money columns
    // may be passed.
    return coluna == Total ? l.total : l.faixas.at(coluna - Faixa1);
}

QString ModeloInadimplencia::texto(int row, int coluna) const
{
    const LinhaInadimplencia& l = m_linhas.at(row);
    switch (coluna) {
    case Responsavel:
        return l.responsavel;
    case Telefone:
        return l.telefone;
    case Alunos:
        return l.alunos;
    case Parcelas:
        return QString::number(l.parcelas);
    default:
        // Any column outside the text cases and the money range gives an empty string.
        return dinheiro(coluna) ? valor(l, coluna).toReais() : QString();
    }
}

ui::TabelaCsv ModeloInadimplencia::tabela() const
{
    ui::TabelaCsv t;
    t.cabecalho = titulos();
    t.linhas.reserve(m_linhas.size());
    for (int row = 0; row < m_linhas.size(); ++row) {
        QStringList celulas;
        // Money cells go through ExportacaoCsv::texto as a Money variant instead of toReais, so a
        // spreadsheet gets numbers; text cells reuse texto.
        for (int c = 0; c < Colunas; ++c)
            celulas << (dinheiro(c)
                            ? ui::ExportacaoCsv::texto(QVariant::fromValue(valor(m_linhas.at(row), c)))
                            : texto(row, c));
        t.linhas << celulas;
    }
    return t;
}

reports::Dataset ModeloInadimplencia::dataset() const
{
    // Nine field names for nine cells per row: the four text values, then Faixa1 through Total
    // from the loop below.
    reports::Dataset d({u"responsavel"_s, u"telefone"_s, u"alunos"_s, u"parcelas"_s, u"faixa1"_s, u"faixa2"_s,
                        u"faixa3"_s, u"faixa4"_s, u"total"_s});
    for (const LinhaInadimplencia& l : m_linhas) {
        QVector<QVariant> linha{l.responsavel, l.telefone, l.alunos, l.parcelas};
        for (int c = Faixa1; c <= Total; ++c)
            linha << QVariant::fromValue(valor(l, c));
        d.addRow(std::move(linha));
    }
    return d;
}

int ModeloInadimplencia::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloInadimplencia::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloInadimplencia::data(const QModelIndex& index, int role) const
{
    // An index past the end of the list gives an empty variant instead of reading out of range.
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Right-aligns the installment count and every money column.
        if (index.column() == Parcelas || dinheiro(index.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ModeloInadimplencia::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other orientations and roles are left to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Colunas)
        return titulos().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tervano::cobranca
