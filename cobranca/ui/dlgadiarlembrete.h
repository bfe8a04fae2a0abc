#pragma once

#include "cobranca/store/lembretestore.h"

#include <QDate>
#include <QDialog>

class QLineEdit;

namespace tervano::cobranca {

// Asks until when a family's reminder waits and snoozes it through the store, which refuses a
// date not after the queue's day; a refusal keeps the dialog open on what was typed.
class DlgAdiarLembrete : public QDialog
{
    Q_OBJECT
public:
    DlgAdiarLembrete(LembreteStore& store, const Lembrete& lembrete, const QDate& dia,
                     QWidget* parent = nullptr);

private:
    void confirma();

    LembreteStore& m_store;
    const Lembrete& m_lembrete;
    QDate m_dia;
    QLineEdit* m_data;
};

} // namespace tervano::cobranca
