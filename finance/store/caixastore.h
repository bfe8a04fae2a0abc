#pragma once

#include "core/money.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>

namespace tervano::finance {

// One movement of the cash book: "E" entry or "S" exit, paid "D" in cash, "C" by cheque,
// "P" by PIX or "T" by card. The amount is always positive; the type gives the direction.
struct DadosCaixa
{
    QDate data;
    QString tipo;
    QString descricao;
    Money valor;
    QString formaPagamento;
    QString observacao;
};

// The cash book of the active location: movements typed by hand and those the payment and
// reopening screens write themselves. Every read and write is limited to that location.
class CaixaStore : public StoreDaSede
{
public:
    CaixaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The movements, newest day first; a search matches the description, accents removed.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    // The movement of this location; none when the key is not one of its movements.
    std::optional<DadosCaixa> carrega(const QString& idCaixa) const;
    // A movement's field rules, in the order the edit screen checks them; insere and altera
    // refuse a movement that breaks one.
    static const RegrasCampos<DadosCaixa>& regras();
    // A movement typed by hand, with its log line; returns its key. Throws Recusa for a value
    // the cash book cannot keep.
    QString insere(const DadosCaixa& dados);
    // Everything but the date (and the user who recorded it) changes; the log line names
    // the stored date.
    void altera(const QString& idCaixa, const DadosCaixa& dados);
    void exclui(const QString& idCaixa);

    // A movement the program writes itself (a payment received, a payment reopened): today's
    // date, the method it was paid by (cash unless told), the logged-in user and the active
    // location. Returns the new key. No log line; it joins the caller's transaction.
    QString lancaAutomatico(const QString& tipo /* "E" or "S" */, const QString& descricao, Money valor,
                            const QString& formaPagamento = u"D"_s);

    struct TotaisDia
    {
        Money entradas;
        Money saidas;
        Money saldo;
        // Entries less exits of each method. Only `dinheiro` is in the drawer: PIX and card
        // go to the bank, cheques to the deposit.
        Money dinheiro;
        Money cheque;
        Money pix;
        Money cartao;
    };
    // The entries, exits and balance of one day of the active location, and each method's.
    TotaisDia totaisDoDia(const QDate& dia) const;

    // The rows of the day report and of the period report (newest day first): each movement
    // with its amount under ENTRADA or SAIDA and its payment method spelt out.
    db::Consulta relatorioDia(const QDate& dia) const;
    db::Consulta relatorioPeriodo(const QDate& inicial, const QDate& final) const;

    // Whether a typed amount can be kept: more than zero and within the column's size.
    static bool valorAceito(Money valor);
    // "ENTRADA"/"SAIDA" and "DINHEIRO"/"CHEQUE"/"PIX"/"CARTÃO" for the stored codes, and
    // back (empty when the text is none of them).
    static QString nomeTipo(const QString& codigo);
    static QString codigoTipo(const QString& nome);
    static QString nomeForma(const QString& codigo);
    static QString codigoForma(const QString& nome);
    // The methods as the hand entries offer them, and as the desk takes a payment (no cheques).
    static QStringList formasDoCaixa();
    static QStringList formasDoBalcao();
    // Throws Recusa (kFormaInvalida) for a code that is no payment method.
    static void confereForma(const QString& codigo);

    static inline const QString kFormaInvalida = u"Preencha com DINHEIRO, CHEQUE, PIX ou CARTÃO"_s;

private:
    // The stored movement; throws Recusa when the key is not one of this location's.
    DadosCaixa movimentoDaSede(const QString& idCaixa) const;
};

} // namespace tervano::finance
