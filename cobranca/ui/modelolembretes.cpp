/*
 * Table model over the day's reminder queue. define swaps in the whole queue in one reset, and
 * each Lembrete fills six columns from its responsible person, installments, total and optional
 * contact. Rows without a mobile are painted grey in every column. textoCelular and textoSituacao
 * are static, so other code can format a number or a contact exactly as the grid does. After the
 * queue is read again, linhaDaFamilia lets a caller find the same family.
 */
#include "cobranca/ui/modelolembretes.h"

#include "core/texto.h"

#include <QBrush>
#include <QColor>

namespace tervano::cobranca {

namespace {

const QStringList& titulos()
{
    static const QStringList t{u"RESPONSÁVEL"_s, u"CELULAR"_s, u"ALUNOS"_s,
                               u"PARCELAS"_s,    u"TOTAL"_s,   u"SITUAÇÃO"_s};
    return t;
}

QString nomeCanal(Canal c)
{
    switch (c) {
    case Canal::WhatsApp:
        return u"WhatsApp"_s;
    case Canal::Copia:
        return u"Copiado"_s;
    case Canal::Email:
        return u"E-mail"_s;
    case Canal::Adiado:
        return u"Adiado"_s;
    }
    // Reached only by a value outside the listed cases, which gets an empty name.
    return {};
}

} // namespace

ModeloLembretes::ModeloLembretes(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloLembretes::define(QList<Lembrete> lembretes)
{
    beginResetModel();
    m_lembretes = std::move(lembretes);
    endResetModel();
}

int ModeloLembretes::linhaDaFamilia(const QString& familia) const
{
    // A linear scan: the first row whose family matches wins.
    for (int row = 0; row < m_lembretes.size(); ++row)
        if (m_lembretes.at(row).responsavel.familia == familia)
            return row;
    return -1;
}

QString ModeloLembretes::textoCelular(const cobranca::Responsavel& r)
{
    if (r.celular) {
        // "+5511987654321": country, area code, then the number split as it is read aloud.
        const QString& n = *r.celular;
        // The middle part is the length minus nine: a 13-character "+551187654321" gives "+55 11
        // 8765-4321".
        return u"%1 %2 %3-%4"_s.arg(n.left(3), n.mid(3, 2), n.mid(5, n.size() - 9), n.right(4));
    }
    // A blank or whitespace-only phone counts as having none; any other phone is shown trimmed and
    // labelled as not a mobile.
    if (r.telefone.trimmed().isEmpty())
        return u"(sem telefone)"_s;
    return u"%1 (não é celular)"_s.arg(r.telefone.trimmed());
}

QString ModeloLembretes::textoSituacao(const Lembrete& l)
{
    if (!l.contato)
        return {};
    // Only the time of the contact is shown, since the queue is for one day.
    return u"Contatado %1 – %2 – %3"_s.arg(l.contato->quando.toString(u"HH:mm"_s),
                                           nomeCanal(l.contato->canal), l.contato->usuario);
}

QString ModeloLembretes::texto(int row, int coluna) const
{
    const Lembrete& l = m_lembretes.at(row);
    switch (coluna) {
    case Responsavel:
        return l.responsavel.nome;
    case Celular:
        return textoCelular(l.responsavel);
    case Alunos:
        return l.responsavel.alunos.join(u", "_s);
    case Parcelas:
        // The number of installments, not their value.
        return QString::number(l.parcelas.size());
    case Total:
        return l.total.toReais();
    case Situacao:
        return textoSituacao(l);
    default:
        return {};
    }
}

int ModeloLembretes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lembretes.size());
}

int ModeloLembretes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloLembretes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lembretes.size())
        return {};
    const int row = index.row();
    const int c = index.column();
    // A line without a mobile cannot go by WhatsApp: greyed, so the desk sees it at a glance.
    const bool semCelular = !m_lembretes.at(row).responsavel.celular.has_value();
    switch (role) {
    case Qt::DisplayRole:
        return texto(row, c);
    case Qt::TextAlignmentRole:
        // Only the count and the total are right-aligned here.
        if (c == Parcelas || c == Total)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // Light grey background with dark grey text for a row without a mobile; every other row
        // keeps the view's defaults.
        return semCelular ? QVariant(QBrush(QColor(232, 232, 232))) : QVariant();
    case Qt::ForegroundRole:
        return semCelular ? QVariant(QBrush(QColor(105, 105, 105))) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloLembretes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Colunas)
        return titulos().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tervano::cobranca
