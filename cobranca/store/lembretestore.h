#pragma once

#include "core/money.h"
#include "core/session.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::db {
class Database;
}

namespace tervano::cobranca {

// What the club sets for the reminders, kept in the base's parameters.
struct ParametrosCobranca
{
    // The days, counted from the due date, on which an open installment is reminded: negative
    // before it, 0 on it, positive after it.
    QList<int> dias = {-3, 0, 5, 15};
    // The message, with {responsavel}, {alunos}, {parcelas} (one line per installment: student,
    // due date, amount), {total}, {sede} and {pix} (the PIX "copia e cola" of the total, or
    // nothing when the location has no key).
    QString modelo;

    static QString modeloPadrao();
    friend bool operator==(const ParametrosCobranca&, const ParametrosCobranca&) = default;
};

// The person a reminder goes to: a minor's responsible (the one named in his record), or the
// student himself when adult (18 on the day, or no responsible named). Students whose
// responsible has the same CPF (or, without a CPF, the same name and mobile) are one family:
// one message lists them all.
struct Responsavel
{
    QString familia; // the grouping key
    QString nome;
    QString telefone;               // as typed in the record
    std::optional<QString> celular; // "+55…"; nothing when the number is no Brazilian mobile
    QString email;
    QStringList alunos;
    QList<qint64> idsAlunos;
};

struct ParcelaLembrete
{
    qint64 idParcela = 0;
    qint64 idAluno = 0;
    QString nomeAluno;
    QDate vencimento;
    Money valor;
    QString codigoBarras;
};

enum class Canal
{
    WhatsApp, // 'W'
    Copia,    // 'C': the message copied to be sent by hand
    Email,    // 'E'
    Adiado,   // 'A': not reminded until a date
};

struct ContatoLembrete
{
    QDateTime quando;
    Canal canal = Canal::WhatsApp;
    QString usuario;
    QDate adiadoAte; // for Adiado
};

// One line of the day's queue: a family and its open installments.
struct Lembrete
{
    Responsavel responsavel;
    QList<ParcelaLembrete> parcelas; // by due date, then student
    Money total;
    std::optional<ContatoLembrete> contato; // this day's contact, when there was one
};

// The day's reminder queue and its contact log.
class LembreteStore
{
public:
    LembreteStore(db::Database& db, const Session& sessao);

    // Whether an installment due on `vencimento` is reminded on `dia`.
    static bool lembraNoDia(const QDate& vencimento, const QDate& dia, const QList<int>& dias);

    // Read once per store and kept; a store that wrote them keeps the new ones.
    const ParametrosCobranca& parametros() const;
    // Throws Recusa for no day, a day outside -60 … 365, or an empty message.
    void gravaParametros(const ParametrosCobranca& parametros);

    // The families with an open installment of the location to remind on `dia` (on the
    // schedule, or whose snooze ends that day, and not snoozed past it), each with all its open
    // installments due up to the last "before" day of the schedule, snoozed ones included when
    // another calls the family. By the responsible's name; one already contacted that day
    // comes with its contact.
    QList<Lembrete> fila(const QDate& dia) const;

    // The message of a line from the club's template, cut to fit a chat link.
    QString mensagem(const Lembrete& lembrete) const;

    // Records that the line was sent (or copied, or e-mailed) on `dia` by the logged user.
    // Throws Recusa "Lembrete já enviado hoje para RESPONSAVEL" when that day's reminder of
    // those installments was already recorded: a second desk or a second click sends nothing.
    void registra(const Lembrete& lembrete, const QDate& dia, Canal canal);
    // No reminder of these installments until `ate` (after `dia`).
    void adia(const Lembrete& lembrete, const QDate& dia, const QDate& ate);

    // The student's reminders, newest first: dia, canal, usuario, parcelas, total, adiado_ate.
    db::Consulta historico(qint64 idAluno) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
    mutable std::optional<ParametrosCobranca> m_parametros;
};

} // namespace tervano::cobranca
