#pragma once

#include "core/money.h"
#include "core/store/storedasede.h"

#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano {
class SettingsFile;
}

namespace tervano::finance {

// Who a booklet is for: the cover, and the payer of every coupon.
struct AlunoCarne
{
    QString idAluno;
    QString nomeAluno;
    QString codigoAluno;
    QString endereco;
    QString nomeCidade; // empty when the student has none
    QString nomeEstado;
    QString nomeBairro;
    QString nomeResponsavel;
    QString cpfResponsavel;
    QDate dataCadastro;
};

// One coupon: an open installment.
struct ParcelaCarne
{
    QString id;
    QDate emissao;
    QDate vencimento;
    Money valor;
    QString codigoBarras;
    // What the coupon prints under "PROCESSAMENTO".
    QDate processamento;
};

struct Carne
{
    AlunoCarne aluno;
    QList<ParcelaCarne> parcelas; // by due date
};

// The late-payment charges of the settings file, read in one place: the booklet prints them
// as typed, the desk charges their amounts.
struct EncargosAtraso
{
    Money multa;
    Money porDia;
    // Empty when both are amounts (a key left blank is zero); else the message naming the
    // key whose text is not one.
    QString erro;
};

// The payment booklets of the active location: what they print, read-only.
class CarneStore : public StoreDaSede
{
public:
    CarneStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The booklet of every open installment of the student, "PROCESSAMENTO" being the
    // student's registration date. A student without open installments gets his cover only.
    // Recusa for a student of another location.
    Carne carne(const QString& idAluno) const;

    // The student's open installments, by due date, for the reprint to choose from.
    QList<ParcelaCarne> parcelasAbertas(const QString& idAluno) const;

    // The reprint of the chosen installments (keys of `parcelasAbertas`), by due date,
    // "PROCESSAMENTO" being each one's emission date. Keys that are not open installments
    // of this student in the location are left out. Recusa for a student of elsewhere.
    Carne reimpressao(const QString& idAluno, const QStringList& idsParcelas) const;

    // The late-payment line of every coupon, with the fine and the amount a day as they are
    // typed in the settings file.
    static QString mensagemAtraso(const SettingsFile& ini);
    // The same two settings as amounts, for the desk that receives a late installment.
    static EncargosAtraso encargosAtraso(const SettingsFile& ini);

private:
    AlunoCarne aluno(const QString& idAluno) const;
    // The open installments, all or those whose keys the comma-separated list holds.
    QList<ParcelaCarne> parcelas(const QString& idAluno, const std::optional<QString>& idsParcelas) const;
};

} // namespace tervano::finance
