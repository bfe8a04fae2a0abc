#pragma once

#include "core/opcaolookup.h"
#include "core/session.h"
#include "db/consulta.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::events {

// A student who can be put on a tournament's line-up: enrolled in the chosen category (and
// class), with the graduation of that enrolment.
struct CandidatoEscalacao
{
    qint64 idAluno = 0;
    QString nome;
    QString graduacao;
};

struct SelecionadoEscalacao
{
    qint64 idAluno = 0;
    QString nome;
};

// The numbered line-up sheet of a tournament: candidates from the enrolments of the active
// location, a selection kept in this connection's own tmp_escalacao (two desks never see or
// empty each other's), the sheet's rows in name order. Nothing is stored for good.
class EscalacaoRelatorioStore
{
public:
    EscalacaoRelatorioStore(db::Database& db, const Session& sessao);

    // An empty selection, made anew (at opening and when the user starts again).
    void iniciaSelecao();

    OpcoesLookup categorias() const;
    // The location's classes.
    OpcoesLookup turmas() const;
    // Active students of the location with an enrolment in the category (and the class when
    // given), each once, by name; the graduation is that of their first such enrolment.
    QList<CandidatoEscalacao> candidatos(const QString& idCategoria, const QString& idTurma) const;

    // Recusa "O aluno já está selecionado" for a student already in it; the student must be
    // one of the location's.
    void seleciona(qint64 idAluno);
    void retira(qint64 idAluno);
    void retiraTodos();
    QList<SelecionadoEscalacao> selecao() const;
    // The selection numbered from 1 in name order.
    db::Consulta relatorio() const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::events
