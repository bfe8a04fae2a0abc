#pragma once

#include "core/storedasede.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tervano::finance {

// The installments (contas_receber) of the active location: their generation from a plan,
// the status rules that follow a student being made inactive or active again, the plan
// change and the new booklets. Codes may repeat (no year in them): nothing here treats a
// bar code as unique.
class ContasReceberStore : public StoreDaSede
{
public:
    ContasReceberStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The due date one calendar month after `data`: the same day, or the month's last day
    // when the month is shorter.
    static QDate proximoVencimento(const QDate& data);

    // PROInsereContasReceber: `quantidade` installments of the plan's current total, one a
    // month from `primeiroVencimento`, status "A", in one statement. Runs inside the caller's
    // transaction when there is one (a new student, a plan change), so a failure leaves no
    // half series. Throws Recusa for a quantity outside 1..99 or an invalid date.
    void PROInsereContasReceber(const QString& idAluno, const QString& idCombo, const QDate& primeiroVencimento,
                                int quantidade);

    // The student saved as active: suspended installments due today or later open again.
    // Saved as inactive: every open installment is suspended.
    void aplicaSituacaoAluno(const QString& idAluno, bool ativo);
};

} // namespace tervano::finance
