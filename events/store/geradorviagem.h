#pragma once

#include "events/store/viagemstore.h"

#include <functional>
#include <QDate>
#include <QString>
#include <vector>

namespace tervano::events {

// Makes an event's travel documents in its folder documentos/eventos/<event name>/ under the
// program folder, from the templates the settings name (.docx, .odt, or .doc through
// LibreOffice). An earlier file of the same name is replaced.
//
// Failures: what the system refuses is a Recusa with its own message (nothing to generate, a
// template missing, an event of another location), always before any document is written;
// a lost connection keeps its kind; anything else is an ErroComMensagem with the desk's
// message and the cause as its detail.
class GeradorViagem
{
public:
    // Called with how many are done out of how many, first with 0.
    using Progresso = std::function<void(int feito, int total)>;

    // The current year minus the year of birth, whatever the day.
    static int idade(const QDate& nascimento, const QDate& hoje);
    // "Menor de 6 anos", "Criança 6 a 12 anos", "Adolescente até 17 anos" or "Adulto"; empty
    // for an unknown birth date.
    static QString classeIdade(const QDate& nascimento, const QDate& hoje);
    // Whether the authorisation of someone born then is made from the minors' template.
    static bool menorDeIdade(const QDate& nascimento, const QDate& hoje);

    // One "Autorização de Viagem - <student>" per participant, in the order of the event
    // list's grid, each from the minors' or the adults' template by the student's age.
    // Returns how many were written. Refusals: "Não há alunos incluídos para poder gerar a
    // autorização", then the minors' template missing, then the adults' one. A failure
    // half-way ("Não consegui gerar as autorizações. Contate o administrador!") keeps the
    // documents already written.
    static int autorizacoes(const ViagemStore& store, const QString& modeloMenor, const QString& modeloMaior,
                            const QString& pastaSistema, const QString& idEvento, const QDate& hoje,
                            const Progresso& progresso = {});

    // "Listagem de Viagem - Ônibus": the event's heading and a table of `viajantes` in their
    // order, each classed by age. Returns the path written. Refusals: "Insira os nomes para
    // geração da lista de passageiros", then the template missing; a failure of the document
    // is "Não consegui gerar a lista de passageiros. Contate o administrador!".
    static QString listaPassageiros(const ViagemStore& store, const QString& modelo,
                                    const QString& pastaSistema, const QString& idEvento,
                                    const std::vector<Viajante>& viajantes, const QDate& hoje,
                                    const Progresso& progresso = {});
};

} // namespace tervano::events
