#pragma once

#include "core/store/storedasede.h"
#include "core/texto.h"
#include "documents/store/documentmerge.h"

#include <QDate>
#include <QString>
#include <vector>

namespace tervano::events {

// One row of the passenger list: what the bus company asks of each traveller. Held only while
// the list is being prepared, never stored.
struct Viajante
{
    QString nome;
    QString nascimento; // dd/mm/yyyy as shown; empty when the student has none
    QString rg;
    QString colo; // "SIM", "NAO", or "NÃO" for the event's own participants
};

// The event as the passenger list's heading prints it.
struct CabecalhoViagem
{
    QString nome;
    QDate data;
    QString endereco;
    QString cidade;
    QString estado;
    QString bairro;
};

// One participant's travel authorisation: whose it is, the birth date that picks the
// template, and every placeholder with its value in the order they are replaced.
struct AutorizacaoViagem
{
    QString idAluno;
    QString nomeAluno;
    QDate nascimento;
    std::vector<documents::Placeholder> marcadores;
};

// What the travel documents of an event print. Reads only; an event of another location is
// refused, so neither its participants nor their guardians' data are read.
class ViagemStore : public StoreDaSede
{
public:
    ViagemStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    static inline const QString kColoParticipante = u"NÃO"_s;

    // The event's participants as travellers, in the order the event list shows them.
    std::vector<Viajante> viajantes(const QString& idEvento) const;

    CabecalhoViagem cabecalho(const QString& idEvento) const;

    // One per participant, in the order the event list shows them: the location's header
    // placeholders, then the student's, the guardian's and the event's, then today.
    std::vector<AutorizacaoViagem> autorizacoes(const QString& idEvento, const QDate& hoje) const;

    // The location's four header placeholders, for the passenger list.
    std::vector<documents::Placeholder> marcadoresCabecalho() const;
};

} // namespace tervano::events
