#pragma once

#include "cobranca/store/lembretestore.h"

#include <QWidget>

class QTableView;

namespace tervano::ui {
class LazyQueryModel;
}

namespace tervano::students {

// The collection reminders a student's family got (sent, copied, e-mailed or snoozed), newest
// first, under the student's installments. It only reads.
class PainelLembretesAluno : public QWidget
{
    Q_OBJECT
public:
    PainelLembretesAluno(db::Database& conexao, const Session& sessao, QWidget* parent = nullptr);

    // Reads the student's reminders; false when the read failed (the user was told).
    bool mostra(qint64 idAluno);
    void limpa();

private:
    cobranca::LembreteStore m_store;
    ui::LazyQueryModel* m_modelo;
    QTableView* m_grade;
};

} // namespace tervano::students
