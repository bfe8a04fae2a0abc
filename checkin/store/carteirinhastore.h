#pragma once

#include "core/session.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace tervano::db {
class Database;
}

namespace tervano::checkin {

// What one student's card prints.
struct CartaoAluno
{
    qint64 idAluno = 0;
    QString nome;
    QString codigo;  // codigoCartao(idAluno): what the QR code and the Code 128 carry
    QByteArray foto; // JPEG bytes; empty without a photo
    // For a class's cards, the class's modality and the student's graduation in it. For chosen
    // students, every modality he is enrolled in, by name, joined by " / ", and their
    // graduations in the same order (a modality without one leaves its place empty), so
    // a student of two martial arts shows both on one card.
    QString modalidade;
    QString graduacao;
    QString sede; // the location's name
};

// The rows of the student cards, read only in the active location. The card bears no validity
// date: it identifies the student, and whether he may train is decided at the door, where
// his enrolments, certificate and installments are read when he shows it.
class CarteirinhaStore
{
public:
    CarteirinhaStore(db::Database& db, const Session& sessao);

    // The cards of these students, by name, each once however often its key is given; an
    // inactive student chosen by hand gets his card too. Throws Recusa (ForaDaSede) when
    // any key is no student of the active location, so no sheet is printed half of another
    // location's students.
    QList<CartaoAluno> dosAlunos(const QList<qint64>& idsAlunos) const;

    // The cards of the active students enrolled in this class, by name. Throws Recusa
    // (ForaDaSede) for a class of another location.
    QList<CartaoAluno> daTurma(qint64 idTurma) const;

    // The active location's classes, key and name, by name: what the print dialog offers.
    QList<std::pair<qint64, QString>> turmas() const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::checkin
