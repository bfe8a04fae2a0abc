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

const QString kFalhaAutorizacoes =
    QStringLiteral("Não consegui gerar as autorizações. Contate o administrador!");
const QString kFalhaLista =
    QStringLiteral("Não consegui gerar a lista de passageiros. Contate o administrador!");

void confereModelo(const QString& modelo, const QString& mensagem)
{
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        throw Recusa(RecusaTipo::ModeloAusente, mensagem);
}

// Refusals keep their own message and a lost connection its kind (the error boundary reopens
// it); every other failure is told in the desk's words, the cause kept for the log.
template <typename Acao> auto comMensagem(const QString& mensagem, Acao&& acao)
{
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

void avisa(const GeradorViagem::Progresso& progresso, int feito, int total)
{
    if (progresso)
        progresso(feito, total);
}

} // namespace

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
    if (anos < 6)
        return P("Menor de 6 anos");
    if (anos <= 12)
        return P("Criança 6 a 12 anos");
    if (anos <= 17)
        return P("Adolescente até 17 anos");
    return P("Adulto");
}

bool GeradorViagem::menorDeIdade(const QDate& nascimento, const QDate& hoje)
{
    return idade(nascimento, hoje) < 18;
}

int GeradorViagem::autorizacoes(const ViagemStore& store, const QString& modeloMenor,
                                const QString& modeloMaior, const QString& pastaSistema,
                                const QString& idEvento, const QDate& hoje, const Progresso& progresso)
{
    return comMensagem(kFalhaAutorizacoes, [&] {
        const std::vector<AutorizacaoViagem> lista = store.autorizacoes(idEvento, hoje);
        if (lista.empty())
            throw Recusa(RecusaTipo::SemDados, P("Não há alunos incluídos para poder gerar a autorização"));
        // Both templates before any document, whoever the participants are: a missing one is
        // found before the run, not at the first student who needs it.
        confereModelo(modeloMenor,
                      P("O Documento de Autorização Padrão para Menor de Idade não foi encontrado!"));
        confereModelo(modeloMaior,
                      P("O Documento de Autorização Padrão para Maior de Idade não foi encontrado!"));
        // Without a birth date there is no telling which template applies.
        for (const AutorizacaoViagem& a : lista)
            if (!a.nascimento.isValid())
                throw std::runtime_error(P("O aluno %1 (%2) não tem data de nascimento")
                                             .arg(a.nomeAluno, a.idAluno)
                                             .toStdString());
        const QString pasta = PastasSaida::pastaEvento(pastaSistema, store.cabecalho(idEvento).nome);
        const int total = static_cast<int>(lista.size());
        avisa(progresso, 0, total);
        // Two participants of the same name (or of names that become the same file name)
        // would otherwise overwrite each other's authorisation.
        QSet<QString> usados;
        for (int i = 0; i < total; ++i) {
            const AutorizacaoViagem& a = lista.at(i);
            QString nome = PastasSaida::nomeSeguro(P("Autorização de Viagem - ") + a.nomeAluno);
            for (int n = 2; usados.contains(nome.toCaseFolded()); ++n)
                nome =
                    PastasSaida::nomeSeguro(P("Autorização de Viagem - ") + a.nomeAluno) + P(" (%1)").arg(n);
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
            throw Recusa(RecusaTipo::SemDados, P("Insira os nomes para geração da lista de passageiros"));
        const int total = static_cast<int>(viajantes.size());
        avisa(progresso, 0, total);
        confereModelo(modelo, P("O Documento de Listagem de Passageiros Padrão não foi encontrado!"));
        const CabecalhoViagem ev = store.cabecalho(idEvento);

        documents::TypedContent conteudo;
        conteudo.paragraphs = {
            {P("LISTAGEM DE PASSAGEIROS"), 14, true},
            {QString(), 14, true},
            {P("EVENTO : ") + ev.nome, 11, false},
            {P("DATA : ") + toScreenDate(ev.data), 11, false},
            {P("ENDEREÇO : ") + ev.endereco, 11, false},
            {P("CIDADE : ") + ev.cidade + P(" / ") + ev.estado + P(" - BAIRRO: ") + ev.bairro, 11, false},
            {QString(), 11, false},
        };
        documents::TypedTable tabela;
        tabela.header = {P("NOME"), P("DATA DE NASCIMENTO"), P("RG"), P("COLO"), P("SITUAÇÃO")};
        for (int i = 0; i < total; ++i) {
            const Viajante& v = viajantes.at(i);
            const QDate nascimento = parseScreenDate(v.nascimento).value_or(QDate());
            tabela.rows.push_back({v.nome, v.nascimento, v.rg, v.colo, classeIdade(nascimento, hoje)});
            avisa(progresso, i + 1, total);
        }
        conteudo.table = std::move(tabela);

        DocumentMerge merge = DocumentMerge::open(modelo);
        merge.replace(store.marcadoresCabecalho());
        merge.insertAtStart(conteudo);
        return merge.save(PastasSaida::pastaEvento(pastaSistema, ev.nome), P("Listagem de Viagem - Ônibus"));
    });
}

} // namespace tervano::events
