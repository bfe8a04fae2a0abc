#pragma once

#include "cobranca/store/lembretestore.h"

#include <QAbstractTableModel>
#include <QList>

namespace tervano::cobranca {

// The day's reminder queue as the screen shows it: the lines read once, so selecting,
// painting and counting never go back to the server.
class ModeloLembretes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Responsavel,
        Celular,
        Alunos,
        Parcelas,
        Total,
        Situacao,
        Colunas
    };

    explicit ModeloLembretes(QObject* parent = nullptr);

    void define(QList<Lembrete> lembretes);
    const QList<Lembrete>& lembretes() const { return m_lembretes; }
    const Lembrete& lembrete(int row) const { return m_lembretes.at(row); }
    // The row of a family, or -1 when it left the queue.
    int linhaDaFamilia(const QString& familia) const;

    // "+55 11 98765-4321"; a number that is no mobile as typed, marked so.
    static QString textoCelular(const cobranca::Responsavel& r);
    // "Contatado 14:32 – WhatsApp – USUARIO"; empty before the day's contact.
    static QString textoSituacao(const Lembrete& l);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString texto(int row, int coluna) const;

    QList<Lembrete> m_lembretes;
};

} // namespace tervano::cobranca
