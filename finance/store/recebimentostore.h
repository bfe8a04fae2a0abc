#pragma once

#include "core/money.h"
#include "core/store/storedasede.h"
#include "core/texto.h"

#include <optional>
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tervano::finance {

// What a late payment costs: the fine once, the interest per calendar day of delay
// (weekends and holidays count, no grace period).
struct Atraso
{
    int dias = 0;
    Money juros;
    Money multa;
    Money total; // the amount due plus interest and fine

    static Atraso calcula(Money valor, const QDate& vencimento, const QDate& pagamento, Money multa,
                          Money porDia);
};

// An installment found by its bar code at the desk.
struct ParcelaDoCodigo
{
    QString id;
    QString codigoBarras;
    QString nomeAluno;
    QByteArray foto;
    QDate vencimento;
    QDate recebimento;
    Money valor;
    Money desconto;
};

// A paid installment, as the receipt reprint lists it.
struct ParcelaPaga
{
    QString id;
    QDate recebimento;
    QDate vencimento;
    Money valor;
    Money juros;
    Money multa;
    Money desconto;
    Money total() const { return valor + juros + multa - desconto; }
};

// Receiving a payment at the desk and undoing one. Each write changes exactly the
// installment its search found (by key, never by code: codes repeat) and only while it is
// still in the state the search saw; the installment and its cash-book line are written
// together or not at all.
class RecebimentoStore : public StoreDaSede
{
public:
    RecebimentoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The open installment of the location with this code that is due first.
    std::optional<ParcelaDoCodigo> procuraAberta(const QString& codigo) const;
    // Settles it: status "L", the payment day, interest and fine worked out from its amount
    // and due date, the discount; and the cash entry of what was taken in, under the method
    // it was paid by (a cash-book code: "D" cash, "P" PIX, "T" card). Returns the amounts
    // settled. Throws Recusa when the method is unknown, the discount exceeds the total or
    // the installment is no longer open.
    Atraso recebe(const QString& id, const QDate& pagamento, Money multa, Money porDia, Money desconto,
                  const QString& formaPagamento = u"D"_s);

    // The paid installment of the location with this code that was paid last.
    std::optional<ParcelaDoCodigo> procuraPaga(const QString& codigo) const;
    // Opens it again, its receipt fields emptied, with the cash exit of amount − discount
    // (the interest and fine taken in are not given back). Returns that amount.
    Money reabre(const QString& id);

    // The student's paid installments in this location, oldest payment first.
    QList<ParcelaPaga> parcelasPagas(const QString& idAluno) const;

    static inline const QString kSemParcelaAberta = u"Não há parcelas em aberto para esse código digitado"_s;
    static inline const QString kSemParcelaPaga =
        u"Não há parcelas a serem reabertas para esse código digitado"_s;
    static inline const QString kDescontoMaior =
        u"O valor do desconto não pode ser maior do que o valor da parcela"_s;

private:
    std::optional<ParcelaDoCodigo> procura(const QString& codigo, bool paga) const;
};

} // namespace tervano::finance
