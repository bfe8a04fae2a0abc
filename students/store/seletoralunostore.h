#pragma once

#include "core/opcaolookup.h"
#include "core/store/storedasede.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tervano::students {

// What the student picker shows of the one student chosen.
struct ResumoAluno
{
    QString nome;
    QDate dataCadastro;
    QDate dataNascimento;
    QString nomeResponsavel;
    QByteArray foto; // JPEG bytes; empty when there is none
};

// The reads of the student picker the booklet and receipt screens start with. A student's
// row carries four pictures, so the look-up reads key and name only, and the chosen
// student's photo is read once, when asked for.
class SeletorAlunoStore : public StoreDaSede
{
public:
    SeletorAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // At most `limite` of the location's active students whose name contains `digitado`
    // (all when it is empty), by name and, for equal names, by key.
    OpcoesLookup alunosAtivos(const QString& digitado, int limite) const;

    // The student of the location; Recusa for a key of elsewhere.
    ResumoAluno resumo(const QString& idAluno) const;
};

} // namespace tervano::students
