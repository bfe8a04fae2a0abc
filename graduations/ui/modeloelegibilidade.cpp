/*
 * Holds the eligibility rows handed to define() together with a parallel vector of ticks, and
 * serves both to a table view through the standard model overrides. Ticks change in only three
 * ways: setData from the view, marcaAptos and desmarcaTodos. Each of them emits marcasAlteradas
 * after the view has been told, so a listener can recount with marcadas(). Display text and the
 * CSV export both come from texto(), so the exported file reads like the grid. Whether a row is
 * APTO is always judged against the day passed to define().
 */
#include "graduations/ui/modeloelegibilidade.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/exportacaocsv.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace tervano::graduations {

namespace {

// The titles are indexed by Coluna. Entry 0 is a blank header over the tick column, and tabela()
// drops it with mid(Aluno).
const QStringList& titulos()
{
    // The list is a function-local static, so it is built once and the returned reference stays
    // valid for the program's life.
    static const QStringList t{u" "_s,     u"ALUNO"_s, u"TURMA"_s, u"GRADUAÇÃO"_s, u"PRÓXIMA"_s,
                               u"DESDE"_s, u"MESES"_s, u"AULAS"_s, u"SITUAÇÃO"_s};
    return t;
}

} // namespace

ModeloElegibilidade::ModeloElegibilidade(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloElegibilidade::define(QList<LinhaElegibilidade> linhas, const QDate& dia)
{
    // The reset brackets the swap so views drop every index into the old rows. The tick vector is
    // rebuilt at the new size, which keeps m_marcas.size() equal to m_linhas.size(), so index i
    // means the same row in both.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_marcas = QVector<bool>(m_linhas.size(), false);
    m_dia = dia;
    endResetModel();
    // This is emitted after the reset, so a listener recounting the ticks sees zero.
    emit marcasAlteradas();
}

void ModeloElegibilidade::marcaAptos()
{
    // Rows that are already ticked stay ticked, even when they are not APTO.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (apto(i))
            m_marcas[i] = true;
    // With no rows, index(-1, Marca) would be invalid, so nothing is emitted. Otherwise one signal
    // covers the whole column; for example, 5 rows gives rows 0 to 4 of column 0.
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, Marca), index(int(m_linhas.size()) - 1, Marca), {Qt::CheckStateRole});
    emit marcasAlteradas();
}

void ModeloElegibilidade::desmarcaTodos()
{
    // fill() keeps the vector's size, so the one-tick-per-row rule still holds.
    m_marcas.fill(false);
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, Marca), index(int(m_linhas.size()) - 1, Marca), {Qt::CheckStateRole});
    emit marcasAlteradas();
}

QList<int> ModeloElegibilidade::marcadas() const
{
    QList<int> linhas;
    for (int i = 0; i < m_marcas.size(); ++i)
        if (m_marcas.at(i))
            linhas << i;
    return linhas;
}

ui::TabelaCsv ModeloElegibilidade::tabela() const
{
    ui::TabelaCsv t;
    // Nine titles less the blank one leaves eight, ALUNO through SITUAÇÃO, matching the eight
    // cells each row gets below.
    t.cabecalho = titulos().mid(Aluno);
    t.linhas.reserve(m_linhas.size());
    for (int row = 0; row < m_linhas.size(); ++row) {
        QStringList celulas;
        // Cells go through texto(), so dates come out in screen format and counts as plain digits,
        // exactly as the grid shows them.
        for (int c = Aluno; c < Colunas; ++c)
            celulas << texto(row, c);
        t.linhas << celulas;
    }
    return t;
}

QString ModeloElegibilidade::texto(int row, int coluna) const
{
    const LinhaElegibilidade& l = m_linhas.at(row);
    switch (coluna) {
    case Aluno:
        return l.nomeAluno;
    case Turma:
        return l.nomeTurma;
    case Graduacao:
        return l.nomeGraduacao;
    case Proxima:
        return l.nomeProxima;
    case Desde:
        // A row with no date shows an empty cell instead of formatting an invalid date.
        return l.desde.isValid() ? toScreenDate(l.desde) : QString();
    case Meses:
        return QString::number(l.meses);
    case Aulas:
        return QString::number(l.aulas);
    case Situacao:
        return l.situacao;
    // Marca and any column past Situacao have no text; the tick column shows only its check box.
    default:
        return {};
    }
}

int ModeloElegibilidade::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloElegibilidade::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloElegibilidade::data(const QModelIndex& index, int role) const
{
    // Indexes past the current rows, such as ones left over from before a reset, get no data.
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const int row = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return texto(row, c);
    case Qt::CheckStateRole:
        // Returning no check state for a row with no next graduation makes the view draw no box
        // there. This matches flags() and setData().
        if (c != Marca || m_linhas.at(row).idProxima.isEmpty())
            return {};
        return m_marcas.at(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (c == Desde)
            return int(Qt::AlignCenter);
        if (c == Meses || c == Aulas)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Who may be promoted today stands out in green; the rest stays as text.
        return c == Situacao && apto(row) ? QVariant(QBrush(QColor(0, 128, 0))) : QVariant();
    case Qt::FontRole:
        // This uses the same APTO test as the foreground colour, so green and bold always appear
        // together.
        if (c == Situacao && apto(row)) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        return {};
    default:
        return {};
    }
}

bool ModeloElegibilidade::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A student at the last graduation of his path has nothing to be promoted to.
    if (!index.isValid() || index.column() != Marca || role != Qt::CheckStateRole ||
        m_linhas.at(index.row()).idProxima.isEmpty())
        return false;
    // Any value other than Qt::Checked, Unchecked and PartiallyChecked included, clears the tick.
    m_marcas[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit marcasAlteradas();
    return true;
}

Qt::ItemFlags ModeloElegibilidade::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Rows are checkable exactly where data() offers a check state and setData() accepts one.
    if (index.isValid() && index.column() == Marca && !m_linhas.at(index.row()).idProxima.isEmpty())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloElegibilidade::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the list; anything else falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Colunas)
        return titulos().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tervano::graduations
