#pragma once

#include "core/money.h"
#include "core/session.h"

#include <optional>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

namespace tervano::db {
class Database;
}

namespace tervano::checkin {

// What the club sets for the door, kept in the base's parameters (one value for every location).
struct ParametrosCheckin
{
    // How many minutes before its start a class already takes check-ins.
    int toleranciaMinutos = 15;
    // Whether a student needs a medical certificate valid today; without one he is warned.
    bool exigeAtestado = false;
    // Whether a student with installments overdue is refused at the door instead of warned.
    bool bloqueiaAtraso = false;

    friend bool operator==(const ParametrosCheckin&, const ParametrosCheckin&) = default;
};

// One of the student's classes of the day: an enrolment whose class meets on that weekday and
// which the student attends on that weekday (the same students the roll-call screen lists).
struct TurmaCheckin
{
    qint64 idTurma = 0;
    QString nomeTurma;
    QString modalidade;
    QString graduacao; // the enrolment's graduation; empty when it has none
    QTime inicio;
    QTime fim;
};

enum class SituacaoAtestado
{
    NaoExigido, // the club does not ask for one
    EmDia,      // one covers today
    Ausente,    // none covers today and none ended before (none given, or one starting later)
    Vencido,    // none covers today and the last one ended before today
};

// What the desk must see about the student at the door. Never a reason to refuse him, except
// the overdue installments when the club blocks them.
struct AlertasCheckin
{
    int parcelasVencidas = 0;
    Money valorVencido; // the installments' face value, as the student's statement shows it
    SituacaoAtestado atestado = SituacaoAtestado::NaoExigido;
    QDate atestadoAte; // end of the last certificate; null when there is none
    bool aniversario = false;
};

// A student found by his card code, with what the panel shows and his classes of the day.
struct AlunoCheckin
{
    qint64 idAluno = 0;
    QString nome;
    QDate nascimento;
    QByteArray foto; // empty without a photo
    AlertasCheckin alertas;
    QList<TurmaCheckin> turmasDoDia; // by start time
    QList<TurmaCheckin> turmasAgora; // those of the day taking check-ins at that moment
};

enum class ResultadoCheckin
{
    Registrada,   // the presence was written now
    JaRegistrada, // the roll call of that class and day already had him: nothing was written
};

// The door's check-in: finds a student by his card code and marks his presence in the roll call
// of his class, the same row the roll-call screen writes and shows ticked.
class CheckinStore
{
public:
    CheckinStore(db::Database& db, const Session& sessao);

    // The classes of `turmas` taking check-ins at `hora`: from `tolerancia` minutes before the
    // start to the end, both included. Kept in the given order.
    static QList<TurmaCheckin> turmasNaHora(const QList<TurmaCheckin>& turmas, const QTime& hora,
                                            int toleranciaMinutos);
    // Whether `hoje` is the birthday of someone born on `nascimento`; one born on 29 February
    // has it on the 28th in a year without the 29th.
    static bool fazAniversario(const QDate& nascimento, const QDate& hoje);

    // Kept by the store; every `procura` reads them again.
    const ParametrosCheckin& parametros() const;
    // Throws Recusa for a tolerance outside 0 to 240 minutes.
    void gravaParametros(const ParametrosCheckin& parametros);

    // The student of the active location carrying this card code, at the moment `agora`.
    // Throws Recusa "Código inválido" when the code's check digit fails, and "Aluno não
    // encontrado nesta sede" / "Aluno inativo" when the card is of no active student here.
    AlunoCheckin procura(const QString& codigo, const QDateTime& agora) const;

    // Marks the student present in the class on that day, once: a second check-in writes
    // nothing and says so, and two desks at the same moment write one row. Throws Recusa when
    // the class is not one of his classes of that day in the active location, when he is not
    // an active student here, or when the club blocks overdue students and he has one.
    ResultadoCheckin marca(qint64 idAluno, qint64 idTurma, const QDate& dia);

private:
    db::Database& m_db;
    const Session& m_sessao;
    mutable std::optional<ParametrosCheckin> m_parametros;
};

} // namespace tervano::checkin
