#pragma once

#include "core/money.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>

namespace tervano::events {

// An event's own fields as the edit screen shows them.
struct DadosEvento
{
    QString nome;
    QString local;
    QDate data;
    QString telefone; // as typed, with the mask's brackets and hyphen
    QString celular;
    QString endereco;
    QString idEstado;
    QString idCidade;
    QString idBairro;
};

// The events of the active location with their participants (students and what each pays)
// and their price items (credits and debits of the event's statement). Every read and write
// is limited to the location; a participant or price item of another location's event is
// neither read nor changed.
class EventoStore : public StoreDaSede
{
public:
    EventoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    static inline const QString kSim = u"SIM"_s;
    static inline const QString kNao = u"NAO"_s;
    static inline const QString kCredito = u"CREDITO"_s;
    static inline const QString kDebito = u"DEBITO"_s;

    // By name; a search matches the name, accents removed.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    std::optional<DadosEvento> carrega(const QString& idEvento) const;
    // The event's field rules, in the order the edit screen checks them; insere and altera
    // refuse a record that breaks one.
    static const RegrasCampos<DadosEvento>& regras();
    // Returns the key the insert gave.
    QString insere(const DadosEvento& dados);
    void altera(const QString& idEvento, const DadosEvento& dados);
    // The event with its participants and price items, all at once.
    void exclui(const QString& idEvento);
    // A copy named "<name> - CLONE" with the same participants and amounts, all unpaid, and
    // no price items, in one transaction. Returns the new event's key.
    QString clona(const QString& idEvento);

    // Participants by student name: id_evento_aluno, id_aluno, nome_aluno, valor_aluno, pago.
    db::Consulta participantes(const QString& idEvento) const;
    // Recusa "O aluno já se encontra inserido" for a student the event already has; the
    // student must be one of the location's; `pago` "SIM" or "NAO".
    void incluiParticipante(const QString& idEvento, const QString& idAluno, Money valor,
                            const QString& pago);
    void alteraParticipante(const QString& idEvento, const QString& idAluno, Money valor,
                            const QString& pago);
    void excluiParticipante(const QString& idEventoAluno);

    // Price items in the order they were added: id_evento_valores, descricao, tipo ("C"/"D"),
    // tipo_texto ("CREDITO"/"DEBITO"), valor.
    db::Consulta valores(const QString& idEvento) const;
    // `tipo` "CREDITO" or "DEBITO" (Recusa otherwise). Recusa "Esta descrição já se encontra
    // inserida" for a description the event already has (accents removed before comparing).
    void incluiValor(const QString& idEvento, const QString& descricao, const QString& tipo, Money valor);
    // The description stays; the type and the amount change.
    void alteraValor(const QString& idEvento, const QString& idEventoValores, const QString& tipo,
                     Money valor);
    void excluiValor(const QString& idEventoValores);

    // The event's statement: one row per participant with the event's fields, and its items.
    db::Consulta relatorioParticipantes(const QString& idEvento) const;
    db::Consulta relatorioValores(const QString& idEvento) const;
    // Its heading and totals, exact to the cent: credit = every participant's amount (paid
    // or not) plus the credit items; balance = credit - debit.
    struct ResumoRelatorio
    {
        QString nome, local, endereco, cidade, bairro, telefone, celular; // cidade: "CIDADE/UF"
        QDate data;
        Money participantes, creditos, debitos;
        Money totalCredito() const { return participantes + creditos; }
        Money saldo() const { return totalCredito() - debitos; }
    };
    ResumoRelatorio resumoRelatorio(const QString& idEvento) const;

private:
    static QString codigoTipo(const QString& tipo);
    static void conferePago(const QString& pago);
};

} // namespace tervano::events
