#pragma once

#include "core/opcaolookup.h"
#include "core/storedasede.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tervano::students {

// What the student check shows of the chosen student.
struct AlunoVerificado
{
    QDate dataCadastro;
    QDate dataNascimento;
    QString nomeResponsavel;
    QByteArray foto; // JPEG bytes; empty when there is none
};

// One installment as the student check lists it.
struct ParcelaVerificada
{
    QDate vencimento;
    QDate pagamento; // null while unpaid
    QString codigoBarras;
    QString status;  // "A", "L" or "C"
    // "ABERTA", "LIQUIDADA", "CANCELADA"
    QString situacao() const;
};

// The reads of the student check: one active student of the location and the installments
// in the statuses asked for. It writes nothing.
class VerificaAlunoStore : public StoreDaSede
{
public:
    VerificaAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // At most `limite` of the location's active students whose name holds what was typed
    // (the first ones when nothing was), by name: key and name only, as a student's row
    // carries four pictures.
    OpcoesLookup alunosAtivos(const QString& digitado, int limite) const;
    // Recusa for a student of another location.
    AlunoVerificado aluno(const QString& idAluno) const;
    // The student's open installments of the location, with the paid and the cancelled ones
    // when asked, by due date.
    QList<ParcelaVerificada> parcelas(const QString& idAluno, bool quitadas, bool canceladas) const;
};

} // namespace tervano::students
