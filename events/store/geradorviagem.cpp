/*
 * Builds an event's travel documents: one authorisation per participant, merged from one of two
 * templates, and a passenger list typed into a single template. Each public entry runs inside
 * comMensagem, which lets refusals and lost connections through and turns every other failure into
 * the desk's message. Data comes from ViagemStore (participants with their placeholders, the event
 * heading, the location's header placeholders) and is written through DocumentMerge into the
 * event's folder from PastasSaida. Age is counted in calendar years only, and both the template
 * choice and the list's age column rest on it.
 */
#include "events/store/geradorviagem.h"

#include "core/dates.h"
#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "db/dberror.h"
#include "documents/store/pastassaida.h"

#include <QFileInfo>
#include <QSet>
#include <stdexcept>

namespace tervano::events {

using documents::DocumentMerge;
using documents::PastasSaida;

namespace {

const QString kFalhaAutorizacoes = u"Não consegui gerar as autorizações. Contate o administrador!"_s;
const QString kFalhaLista = u"Não consegui gerar a lista de passageiros. Contate o administrador!"_s;

// An empty path is refused without touching the file system; a path naming a folder is refused
// too, since isFile is false for it.
void confereModelo(const QString& modelo, const QString& mensagem)
{
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        throw Recusa(RecusaTipo::ModeloAusente, mensagem);
}

// Refusals keep their own message and a lost connection its kind (the error boundary reopens
// it); every other failure is told in the desk's words, the cause kept for the log.
template <typename Acao> auto comMensagem(const QString& mensagem, Acao&& acao)
{
    // Handlers are tried in order, so a Recusa never reaches the later handlers, and a
    // lost-connection DbError leaves through the rethrow before it could be wrapped.
    try {
        return acao();
    } catch (const Recusa&) {
        throw;
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbErrorKind::ConnectionLost)
            throw;
        throw ErroComMensagem(mensagem, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        throw ErroComMensagem(mensagem, QString::fromUtf8(e.what()));
    }
}

// The callback is optional; an empty Progresso is skipped.
void avisa(const GeradorViagem::Progresso& progresso, int feito, int total)
{
    if (progresso)
        progresso(feito, total);
}

} // namespace

// Only the years count: someone born late in one year is 1 on the first day of the next. A birth
// year after hoje's gives a negative number, which classeIdade reads as under 6 and menorDeIdade
// as a minor.
int GeradorViagem::idade(const QDate& nascimento, const QDate& hoje)
{
    // FNCCalculaIdade's rule on dates rather than texts, without its 16-bit wrap: a birth
    // date typed in the future must not class a baby as an adult.
    return hoje.year() - nascimento.year();
}

QString GeradorViagem::classeIdade(const QDate& nascimento, const QDate& hoje)
{
    if (!nascimento.isValid())
        return {};
    const int anos = idade(nascimento, hoje);
    // Bounds are inclusive: 5 gives "Menor de 6 anos", 6 through 12 "Criança", 13 through 17
    // "Adolescente", and 18 or more "Adulto".
    if (anos < 6)
        return u"Menor de 6 anos"_s;
    if (anos <= 12)
        return u"Criança 6 a 12 anos"_s;
    if (anos <= 17)
        return u"Adolescente até 17 anos"_s;
    return u"Adulto"_s;
}

bool GeradorViagem::menorDeIdade(const QDate& nascimento, const QDate& hoje)
{
    // 18 is the first age that takes the adults' template, the same age classeIdade first calls
    // "Adulto".
    return idade(nascimento, hoje) < 18;
}

int GeradorViagem::autorizacoes(const ViagemStore& store, const QString& modeloMenor,
                                const QString& modeloMaior, const QString& pastaSistema,
                                const QString& idEvento, const QDate& hoje, const Progresso& progresso)
{
    return comMensagem(kFalhaAutorizacoes, [&] {
        const std::vector<AutorizacaoViagem> lista = store.autorizacoes(idEvento, hoje);
        // An event with no participants is refused before the templates are looked at, so this
        // refusal wins when both apply.
        if (lista.empty())
            throw Recusa(RecusaTipo::SemDados, u"Não há alunos incluídos para poder gerar a autorização"_s);
        // Both templates before any document, whoever the participants are: a missing one is
        // found before the run, not at the first student who needs it.
        confereModelo(modeloMenor,
                      u"O Documento de Autorização Padrão para Menor de Idade não foi encontrado!"_s);
        // After this check, a participant without a birth date fails the whole run as a
        // runtime_error, which comMensagem wraps into the desk's message with the student named in
        // the detail, still before any file is written.
        confereModelo(modeloMaior,
                      u"O Documento de Autorização Padrão para Maior de Idade não foi encontrado!"_s);
        // Without a birth date there is no telling which template applies.
        for (const AutorizacaoViagem& a : lista)
            if (!a.nascimento.isValid())
                throw std::runtime_error(
                    u"O aluno %1 (%2) não tem data de nascimento"_s.arg(a.nomeAluno, a.idAluno)
                        .toStdString());
        const QString pasta = PastasSaida::pastaEvento(pastaSistema, store.cabecalho(idEvento).nome);
        const int total = static_cast<int>(lista.size());
        avisa(progresso, 0, total);
        // Two participants of the same name (or of names that become the same file name)
        // would otherwise overwrite each other's authorisation.
        QSet<QString> usados;
        for (int i = 0; i < total; ++i) {
            const AutorizacaoViagem& a = lista.at(i);
            QString nome = PastasSaida::nomeSeguro(u"Autorização de Viagem - "_s + a.nomeAluno);
            // Names are compared case-folded, and the suffix is added after nomeSeguro and checked
            // again. A second student of the same name becomes "Autorização de Viagem - <name>
            // (2)", a third "(3)".
            for (int n = 2; usados.contains(nome.toCaseFolded()); ++n)
                nome =
                    PastasSaida::nomeSeguro(u"Autorização de Viagem - "_s + a.nomeAluno) + u" (%1)"_s.arg(n);
            usados.insert(nome.toCaseFolded());
            DocumentMerge merge =
                DocumentMerge::open(menorDeIdade(a.nascimento, hoje) ? modeloMenor : modeloMaior);
            merge.replace(a.marcadores);
            merge.save(pasta, nome);
            avisa(progresso, i + 1, total);
        }
        return total;
    });
}

QString GeradorViagem::listaPassageiros(const ViagemStore& store, const QString& modelo,
                                        const QString& pastaSistema, const QString& idEvento,
                                        const std::vector<Viajante>& viajantes, const QDate& hoje,
                                        const Progresso& progresso)
{
    return comMensagem(kFalhaLista, [&] {
        if (viajantes.empty())
            throw Recusa(RecusaTipo::SemDados, u"Insira os nomes para geração da lista de passageiros"_s);
        const int total = static_cast<int>(viajantes.size());
        // Progress 0 is reported before the template check, so a missing template is refused after
        // the first callback.
        avisa(progresso, 0, total);
        confereModelo(modelo, u"O Documento de Listagem de Passageiros Padrão não foi encontrado!"_s);
        const CabecalhoViagem ev = store.cabecalho(idEvento);

        documents::TypedContent conteudo;
        conteudo.paragraphs = {
            {u"LISTAGEM DE PASSAGEIROS"_s, 14, true},
            {QString(), 14, true},
            {u"EVENTO : "_s + ev.nome, 11, false},
            {u"DATA : "_s + toScreenDate(ev.data), 11, false},
            {u"ENDEREÇO : "_s + ev.endereco, 11, false},
            {u"CIDADE : "_s + ev.cidade + u" / "_s + ev.estado + u" - BAIRRO: "_s + ev.bairro, 11, false},
            {QString(), 11, false},
        };
        documents::TypedTable tabela;
        tabela.header = {u"NOME"_s, u"DATA DE NASCIMENTO"_s, u"RG"_s, u"COLO"_s, u"SITUAÇÃO"_s};
        for (int i = 0; i < total; ++i) {
            const Viajante& v = viajantes.at(i);
            // The birth date arrives as screen text. Text that does not parse leaves an invalid
            // date, so the row keeps the text as typed and gets an empty age class.
            const QDate nascimento = parseScreenDate(v.nascimento).value_or(QDate());
            tabela.rows.push_back({v.nome, v.nascimento, v.rg, v.colo, classeIdade(nascimento, hoje)});
            avisa(progresso, i + 1, total);
        }
        conteudo.table = std::move(tabela);

        DocumentMerge merge = DocumentMerge::open(modelo);
        // The location's header placeholders are replaced before the typed heading and table are
        // put at the start of the document.
        merge.replace(store.marcadoresCabecalho());
        merge.insertAtStart(conteudo);
        return merge.save(PastasSaida::pastaEvento(pastaSistema, ev.nome), u"Listagem de Viagem - Ônibus"_s);
    });
}

} // namespace tervano::events
