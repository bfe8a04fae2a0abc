// Times the template merge on the shipped default templates: one student contract, then the
// travel authorisations of an event with 50 participants (each from its own template copy);
// with --smoke, 2 contracts and 3 authorisations. Checks that every document was written.
#include "bench/basebench.h"
#include "core/texto.h"
#include "documents/store/documentmerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::documents;

namespace {

// Root folder of the default templates; the contract and authorisation paths below are built by
// appending subfolders and file names to it.
const QString kDocumentos = P(TERVANO_DOCUMENTOS_DIR);

// School header fields that every merged document gets, placed first in the list that contrato
// builds.
std::vector<Placeholder> cabecalho()
{
    return {{u"[sede_escola]"_s, u"ACADEMIA CENTRAL DE LUTAS"_s},
            {u"[sede_endereco]"_s, u"RUA DAS PALMEIRAS, 120 / CENTRO"_s},
            {u"[sede_cidade]"_s, u"SAO PAULO / SP"_s},
            {u"[sede_telefone]"_s, u"(11)3333-4444"_s}};
}

// Builds the full placeholder list for document n. Only the student name and code vary with n,
// e.g. n = 7 gives "ALUNO DE TESTE 7" and code "7". The same list, with its event fields, also
// serves the travel authorisations.
std::vector<Placeholder> contrato(int n)
{
    std::vector<Placeholder> list = cabecalho();
    const QString nome = u"ALUNO DE TESTE %1"_s.arg(n);
    list.insert(list.end(), {{u"[nome_empresa]"_s, u"ACADEMIA CENTRAL DE LUTAS"_s},
                             {u"[responsavel_escola]"_s, u"MARIA DA SILVA"_s},
                             {u"[endereco_escola]"_s, u"RUA DAS PALMEIRAS, 120"_s},
                             {u"[bairro_escola]"_s, u"CENTRO"_s},
                             {u"[cidade_escola]"_s, u"SAO PAULO / SP"_s},
                             {u"[telefone_escola]"_s, u"(11)3333-4444"_s},
                             {u"[cnpj_escola]"_s, u"11.222.333/0001-81"_s},
                             {u"[validade_inicial]"_s, u"10/02/2025"_s},
                             {u"[validade_final]"_s, u"10/12/2025"_s},
                             {u"[nome_aluno]"_s, nome},
                             {u"[codigo_aluno]"_s, QString::number(n)},
                             {u"[data_nascimento]"_s, u"05/03/2012"_s},
                             {u"[endereco_responsavel]"_s, u"RUA A, 10 / Complemento : AP 3"_s},
                             {u"[bairro_responsavel]"_s, u"CENTRO"_s},
                             {u"[cidade_responsavel]"_s, u"SAO PAULO"_s},
                             {u"[estado_responsavel]"_s, u"SAO PAULO"_s},
                             {u"[telefone_responsavel]"_s, u"(11)2222-1111"_s},
                             {u"[celular_responsavel]"_s, u"(11)99999-8888"_s},
                             {u"[valor_pagamento]"_s, u"R$ 150,00"_s},
                             {u"[responsavel_atleta]"_s, u"JOSE DE SOUZA"_s},
                             {u"[cpf_responsavel]"_s, u"529.982.247-25"_s},
                             {u"[data_atual]"_s, u"01/02/2025"_s},
                             {u"[nome_evento]"_s, u"COPA ESTADUAL"_s},
                             {u"[data_evento]"_s, u"20/04/2025"_s},
                             {u"[nome_cidade]"_s, u"CAMPINAS / SAO PAULO"_s},
                             {u"[nome_federacao]"_s, u"FEDERACAO PAULISTA"_s}});
    return list;
}

// Opens the template again on each call, so every document starts from the unmerged template. The
// output name carries n, so distinct n values give distinct files, which the file count check
// relies on.
void merge(const QString& modelo, const QString& pasta, int n)
{
    DocumentMerge doc = DocumentMerge::open(modelo);
    doc.replace(contrato(n));
    doc.save(pasta, u"Documento - ALUNO DE TESTE %1"_s.arg(n));
}

// Counts only regular files, not subfolders; a folder that was never created gives an empty list
// and so 0.
int arquivos(const QString& pasta)
{
    return int(QDir(pasta).entryList(QDir::Files).size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Argumentos args(argc, argv);
    return bench::executa([&] {
        QTextStream out(stdout);
        // The temporary folder and everything written into it are removed when it goes out of
        // scope at the end of the run.
        QTemporaryDir saida;
        bench::Conferencia conferencia;

        const QString modeloContrato = kDocumentos + u"/contratos/_contrato padrao.docx"_s;
        const QString pastaContratos = saida.filePath(u"contratos"_s);
        const int quantosContratos = args.tamanho(20, 2);
        // Each run gets its own index i, so each contract is saved under its own name and none
        // overwrites another.
        const bench::Tempos contratos =
            bench::cronometra(quantosContratos, [&](int i) { merge(modeloContrato, pastaContratos, i); });
        out << u"Contrato (1 documento): mediana %1 ms, pior %2 ms (limite 100 ms)\n"_s
                   .arg(contratos.mediana(), 0, 'f', 2)
                   .arg(contratos.pior(), 0, 'f', 2);
        out.flush();
        // If two runs had written the same name, the later file would replace the earlier one and
        // this count would come up short.
        conferencia.iguais(quantosContratos, arquivos(pastaContratos), u"contracts written"_s);

        const QString menor = kDocumentos + u"/eventos/_autorizacao viagem menor - padrao.docx"_s;
        const QString maior = kDocumentos + u"/eventos/_autorizacao viagem maior - padrao.docx"_s;
        const QString pastaEvento = saida.filePath(u"eventos/COPA ESTADUAL"_s);
        const int participantes = args.tamanho(50, 3);
        // The authorisations are timed as one batch, giving a single total rather than a median
        // per document as for the contracts.
        QElapsedTimer timer;
        timer.start();
        // Every third participant, from index 0 on, gets the adult template and the rest the minor
        // one: with 50 participants that is i = 0, 3, …, 48, so 17 adult and 33 minor documents.
        for (int i = 0; i < participantes; ++i)
            merge(i % 3 == 0 ? maior : menor, pastaEvento, i);
        out << u"Autorizações (%1 documentos): %2 ms (limite 5000 ms para 50)\n"_s.arg(participantes)
                   .arg(bench::ms(timer), 0, 'f', 1);
        out.flush();
        // All participants share one event folder, so the count checks that every authorisation
        // landed there under its own name.
        conferencia.iguais(participantes, arquivos(pastaEvento), u"authorisations written"_s);
        // The check results decide the value returned from the benchmark body.
        return conferencia.codigo();
    });
}
