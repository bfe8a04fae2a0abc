// Times the template merge on the shipped default templates: one student contract, then the
// travel authorisations of an event with 50 participants (each from its own template copy).
#include "documents/documentmerge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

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
    list.insert(list.end(), {{QStringLiteral("[nome_empresa]"), QStringLiteral("ACADEMIA CENTRAL DE LUTAS")},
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

double merge(const QString& modelo, const QString& pasta, int n)
{
    QElapsedTimer timer;
    timer.start();
    DocumentMerge doc = DocumentMerge::open(modelo);
    doc.replace(contrato(n));
    doc.save(pasta, QStringLiteral("Documento - ALUNO DE TESTE %1").arg(n));
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir saida;

    const QString modeloContrato = kDocumentos + QStringLiteral("/contratos/_contrato padrao.docx");
    std::vector<double> contratos;
    for (int i = 0; i < 20; ++i)
        contratos.push_back(merge(modeloContrato, saida.filePath(QStringLiteral("contratos")), i));
    std::sort(contratos.begin(), contratos.end());
    out << QStringLiteral("Contrato (1 documento): mediana %1 ms, pior %2 ms (limite 100 ms)\n")
               .arg(contratos[contratos.size() / 2], 0, 'f', 2)
               .arg(contratos.back(), 0, 'f', 2);

    const QString menor = kDocumentos + QStringLiteral("/eventos/_autorizacao viagem menor - padrao.docx");
    const QString maior = kDocumentos + QStringLiteral("/eventos/_autorizacao viagem maior - padrao.docx");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 50; ++i)
        merge(i % 3 == 0 ? maior : menor, saida.filePath(QStringLiteral("eventos/COPA ESTADUAL")), i);
    out << QStringLiteral("Autorizações (50 documentos): %1 ms (limite 5000 ms)\n")
               .arg(static_cast<double>(timer.nsecsElapsed()) / 1e6, 0, 'f', 1);
    return 0;
}
