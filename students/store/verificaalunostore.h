#pragma once

#include "core/store/storedasede.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervano::students {

// One installment as the student check lists it.
struct ParcelaVerificada
{
    QDate vencimento;
    QDate pagamento; // null while unpaid
    QString codigoBarras;
    QString status; // "A", "L" or "C"
    // "ABERTA", "LIQUIDADA", "CANCELADA"
    QString situacao() const;
};

// The installments the student check shows; it writes nothing. The student itself comes
// from the shared student picker.
class VerificaAlunoStore : public StoreDaSede
{
public:
    VerificaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The student's open installments of the location, with the paid and the cancelled ones
    // when asked, by due date; suspended and superseded ones never.
    QList<ParcelaVerificada> parcelas(const QString& idAluno, bool quitadas, bool canceladas) const;
};

} // namespace tervano::students
