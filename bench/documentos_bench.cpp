// Times the template merge on the shipped default templates: one student contract, then the
// travel authorisations of an event with 50 participants (each from its own template copy);
// with --smoke, 2 contracts and 3 authorisations. Checks that every document was written.
#include "bench/basebench.h"
#include "documents/store/documentmerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tervano;
using namespace tervano::documents;

namespace {

const QString kDocumentos = QStringLiteral(TERVANO_DOCUMENTOS_DIR);

std::vector<Placeholder> cabecalho()
{
    return {{QStringLiteral("[sede_escola]"), QStringLiteral("ACADEMIA CENTRAL DE LUTAS")},
            {QStringLiteral("[sede_endereco]"), QStringLiteral("RUA DAS PALMEIRAS, 120 / CENTRO")},
            {QStringLiteral("[sede_cidade]"), QStringLiteral("SAO PAULO / SP")},
            {QStringLiteral("[sede_telefone]"), QStringLiteral("(11)3333-4444")}};
}

std::vector<Placeholder> contrato(int n)
{
    std::vector<Placeholder> list = cabecalho();
    const QString nome = QStringLiteral("ALUNO DE TESTE %1").arg(n);
    list.insert(list.end(),
                {{QStringLiteral("[nome_empresa]"), QStringLiteral("ACADEMIA CENTRAL DE LUTAS")},
                 {QStringLiteral("[responsavel_escola]"), QStringLiteral("MARIA DA SILVA")},
                 {QStringLiteral("[endereco_escola]"), QStringLiteral("RUA DAS PALMEIRAS, 120")},
                 {QStringLiteral("[bairro_escola]"), QStringLiteral("CENTRO")},
                 {QStringLiteral("[cidade_escola]"), QStringLiteral("SAO PAULO / SP")},
                 {QStringLiteral("[telefone_escola]"), QStringLiteral("(11)3333-4444")},
                 {QStringLiteral("[cnpj_escola]"), QStringLiteral("11.222.333/0001-81")},
                 {QStringLiteral("[validade_inicial]"), QStringLiteral("10/02/2025")},
                 {QStringLiteral("[validade_final]"), QStringLiteral("10/12/2025")},
                 {QStringLiteral("[nome_aluno]"), nome},
                 {QStringLiteral("[codigo_aluno]"), QString::number(n)},
                 {QStringLiteral("[data_nascimento]"), QStringLiteral("05/03/2012")},
                 {QStringLiteral("[endereco_responsavel]"), QStringLiteral("RUA A, 10 / Complemento : AP 3")},
                 {QStringLiteral("[bairro_responsavel]"), QStringLiteral("CENTRO")},
                 {QStringLiteral("[cidade_responsavel]"), QStringLiteral("SAO PAULO")},
                 {QStringLiteral("[estado_responsavel]"), QStringLiteral("SAO PAULO")},
                 {QStringLiteral("[telefone_responsavel]"), QStringLiteral("(11)2222-1111")},
                 {QStringLiteral("[celular_responsavel]"), QStringLiteral("(11)99999-8888")},
                 {QStringLiteral("[valor_pagamento]"), QStringLiteral("R$ 150,00")},
                 {QStringLiteral("[responsavel_atleta]"), QStringLiteral("JOSE DE SOUZA")},
                 {QStringLiteral("[cpf_responsavel]"), QStringLiteral("529.982.247-25")},
                 {QStringLiteral("[data_atual]"), QStringLiteral("01/02/2025")},
                 {QStringLiteral("[nome_evento]"), QStringLiteral("COPA ESTADUAL")},
                 {QStringLiteral("[data_evento]"), QStringLiteral("20/04/2025")},
                 {QStringLiteral("[nome_cidade]"), QStringLiteral("CAMPINAS / SAO PAULO")},
                 {QStringLiteral("[nome_federacao]"), QStringLiteral("FEDERACAO PAULISTA")}});
    return list;
}

void merge(const QString& modelo, const QString& pasta, int n)
{
    DocumentMerge doc = DocumentMerge::open(modelo);
    doc.replace(contrato(n));
    doc.save(pasta, QStringLiteral("Documento - ALUNO DE TESTE %1").arg(n));
}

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
        QTemporaryDir saida;
        bench::Conferencia conferencia;

        const QString modeloContrato = kDocumentos + QStringLiteral("/contratos/_contrato padrao.docx");
        const QString pastaContratos = saida.filePath(QStringLiteral("contratos"));
        const int quantosContratos = args.tamanho(20, 2);
        const bench::Tempos contratos =
            bench::cronometra(quantosContratos, [&](int i) { merge(modeloContrato, pastaContratos, i); });
        out << QStringLiteral("Contrato (1 documento): mediana %1 ms, pior %2 ms (limite 100 ms)\n")
                   .arg(contratos.mediana(), 0, 'f', 2)
                   .arg(contratos.pior(), 0, 'f', 2);
        out.flush();
        conferencia.iguais(quantosContratos, arquivos(pastaContratos), QStringLiteral("contracts written"));

        const QString menor =
            kDocumentos + QStringLiteral("/eventos/_autorizacao viagem menor - padrao.docx");
        const QString maior =
            kDocumentos + QStringLiteral("/eventos/_autorizacao viagem maior - padrao.docx");
        const QString pastaEvento = saida.filePath(QStringLiteral("eventos/COPA ESTADUAL"));
        const int participantes = args.tamanho(50, 3);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < participantes; ++i)
            merge(i % 3 == 0 ? maior : menor, pastaEvento, i);
        out << QStringLiteral("Autorizações (%1 documentos): %2 ms (limite 5000 ms para 50)\n")
                   .arg(participantes)
                   .arg(bench::ms(timer), 0, 'f', 1);
        out.flush();
        conferencia.iguais(participantes, arquivos(pastaEvento), QStringLiteral("authorisations written"));
        return conferencia.codigo();
    });
}
