/*
 * Checks the templates shipped under TERVANO_DOCUMENTOS_DIR against the placeholders each document
 * fills. kModelos pairs each template file with its list, and the four header placeholders are
 * shared by all of them. The first test replaces every listed placeholder and requires that no '['
 * is left. The second, only when LibreOffice and pdftotext exist, fills the contract and a 60-row
 * passenger list and checks their PDF text.
 */
#include "core/texto.h"
#include "documents/store/documentmerge.h"
#include "tests/documents/modelosteste.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace tervano::documents;
using tervano::P;

namespace {

const QString kDocumentos = P(TERVANO_DOCUMENTOS_DIR);

// The header placeholders every shipped template must contain.
const QStringList kCabecalho = {u"[sede_escola]"_s, u"[sede_endereco]"_s, u"[sede_cidade]"_s,
                                u"[sede_telefone]"_s};

struct ModeloPadrao
{
    QString arquivo; // as the settings file's first-run keys name it
    QStringList marcadores;
};

// The placeholders each calling screen fills; every one must appear in the shipped template.
const ModeloPadrao kModelos[] = {
    {u"contratos/_contrato padrao.docx"_s,
     kCabecalho + QStringList{u"[nome_empresa]"_s,         u"[responsavel_escola]"_s,
                              u"[endereco_escola]"_s,      u"[bairro_escola]"_s,
                              u"[cidade_escola]"_s,        u"[telefone_escola]"_s,
                              u"[cnpj_escola]"_s,          u"[validade_inicial]"_s,
                              u"[validade_final]"_s,       u"[nome_aluno]"_s,
                              u"[codigo_aluno]"_s,         u"[data_nascimento]"_s,
                              u"[endereco_responsavel]"_s, u"[bairro_responsavel]"_s,
                              u"[cidade_responsavel]"_s,   u"[estado_responsavel]"_s,
                              u"[telefone_responsavel]"_s, u"[celular_responsavel]"_s,
                              u"[valor_pagamento]"_s,      u"[responsavel_atleta]"_s,
                              u"[cpf_responsavel]"_s,      u"[data_atual]"_s}},
    {u"eventos/_autorizacao viagem menor - padrao.docx"_s,
     kCabecalho + QStringList{u"[nome_aluno]"_s, u"[endereco_responsavel]"_s, u"[bairro_responsavel]"_s,
                              u"[cidade_responsavel]"_s, u"[estado_responsavel]"_s,
                              u"[telefone_responsavel]"_s, u"[celular_responsavel]"_s,
                              u"[responsavel_atleta]"_s, u"[cpf_responsavel]"_s, u"[nome_evento]"_s,
                              u"[data_evento]"_s, u"[nome_cidade]"_s, u"[nome_federacao]"_s,
                              u"[data_atual]"_s}},
    {u"eventos/_autorizacao viagem maior - padrao.docx"_s,
     kCabecalho + QStringList{u"[nome_aluno]"_s, u"[endereco_responsavel]"_s, u"[bairro_responsavel]"_s,
                              u"[cidade_responsavel]"_s, u"[estado_responsavel]"_s,
                              u"[telefone_responsavel]"_s, u"[celular_responsavel]"_s,
                              u"[responsavel_atleta]"_s, u"[cpf_responsavel]"_s, u"[nome_evento]"_s,
                              u"[data_evento]"_s, u"[nome_cidade]"_s, u"[nome_federacao]"_s,
                              u"[data_atual]"_s}},
    {u"eventos/_listagem de passageiro - padrao.docx"_s, kCabecalho},
};

// A value that names its placeholder, so a merged text shows which one filled each spot.
QString valorDe(const QString& marcador)
{
    // Drops the first and last characters and upper-cases the rest, so "[nome_aluno]" gives
    // "<NOME_ALUNO>". The result holds no '[' and so cannot be taken for a leftover placeholder.
    return u"<"_s + marcador.mid(1, marcador.size() - 2).toUpper() + u">"_s;
}

TEST(ModelosPadrao, HoldEveryPlaceholderTheirDocumentFillsAndNoOther)
{
    for (const ModeloPadrao& m : kModelos) {
        SCOPED_TRACE(m.arquivo.toStdString());
        DocumentMerge merge = DocumentMerge::open(kDocumentos + u'/' + m.arquivo);
        const QString antes = merge.text();
        // Checked on the text before any replacement, so each header placeholder must be in the
        // template itself.
        for (const QString& marcador : kCabecalho)
            EXPECT_TRUE(antes.contains(marcador)) << "header placeholder " << marcador.toStdString();
        for (const QString& marcador : m.marcadores)
            EXPECT_GE(merge.replace(marcador, valorDe(marcador)), 1) << marcador.toStdString();
        const QString depois = merge.text();
        // Any '[' at all fails, so a template may hold no bracket beyond the listed placeholders.
        EXPECT_FALSE(depois.contains(u'[')) << "placeholder left over:\n" << depois.toStdString();
        EXPECT_TRUE(depois.contains(u"<SEDE_ESCOLA>"_s));
    }
}

TEST(ModelosPadrao, MergedContractAndPassengerListConvertToPdf)
{
    if (!tervano::test::libreOfficeInstalado())
        GTEST_SKIP()
            << "LibreOffice (soffice) ou pdftotext não está instalado: conversão para PDF não verificada";
    QTemporaryDir dir;

    DocumentMerge contrato = DocumentMerge::open(kDocumentos + u'/' + kModelos[0].arquivo);
    // [nome_aluno] gets a real name first, so the loop below finds none left for it and fills only
    // the rest.
    contrato.replace(u"[nome_aluno]"_s, u"JOÃO D'ÁVILA & IRMÃOS"_s);
    for (const QString& marcador : kModelos[0].marcadores)
        contrato.replace(marcador, valorDe(marcador));
    const QString pdfContrato =
        tervano::test::textoPdf(contrato.save(dir.filePath(u"contratos"_s), u"JOÃO"_s), dir.path());
    ASSERT_FALSE(pdfContrato.isEmpty());
    for (const QString& esperado :
         {u"CONTRATO DE PRESTAÇÃO DE SERVIÇOS"_s, u"<SEDE_ESCOLA>"_s, u"<SEDE_TELEFONE>"_s,
          u"JOÃO D'ÁVILA & IRMÃOS"_s, u"<VALOR_PAGAMENTO>"_s, u"<DATA_ATUAL>"_s})
        EXPECT_TRUE(pdfContrato.contains(esperado)) << esperado.toStdString() << "\n"
                                                    << pdfContrato.toStdString();
    // No '[' left in the PDF text means every placeholder was filled.
    EXPECT_FALSE(pdfContrato.contains(u'[')) << pdfContrato.toStdString();

    DocumentMerge lista = DocumentMerge::open(kDocumentos + u'/' + kModelos[3].arquivo);
    for (const QString& marcador : kCabecalho)
        lista.replace(marcador, valorDe(marcador));
    TypedContent conteudo;
    conteudo.paragraphs = {
        {u"LISTAGEM DE PASSAGEIROS"_s, 14, true}, {QString(), 14, true}, {u"EVENTO : COPA"_s, 11, false}};
    TypedTable tabela;
    tabela.header = {u"NOME"_s, u"DATA DE NASCIMENTO"_s, u"RG"_s, u"COLO"_s, u"SITUAÇÃO"_s};
    // Sixty rows make the table run past one page, and the checks below look for its first and
    // last rows.
    for (int i = 0; i < 60; ++i)
        tabela.rows.push_back({u"ATLETA %1"_s.arg(i), u"01/01/2010"_s, u"12.345.678-9 SSP/SP"_s, u"NÃO"_s,
                               u"Adolescente até 17 anos"_s});
    conteudo.table = tabela;
    lista.insertAtStart(conteudo);
    const QString pdfLista = tervano::test::textoPdf(
        lista.save(dir.filePath(u"eventos"_s), u"Listagem de Viagem - Ônibus"_s), dir.path());
    ASSERT_FALSE(pdfLista.isEmpty());
    // The trailing space after the row name makes the match end at the name's cell in pdftotext's
    // -layout output, so "ATLETA 5" could not match inside "ATLETA 59". The shipped template's own
    // text must still appear after the long table.
    for (const QString& esperado : {u"LISTAGEM DE PASSAGEIROS"_s, u"EVENTO : COPA"_s, u"ATLETA 0 "_s,
                                    u"ATLETA 59 "_s, u"Responsável pela delegação"_s, u"<SEDE_ESCOLA>"_s})
        EXPECT_TRUE(pdfLista.contains(esperado)) << esperado.toStdString() << "\n" << pdfLista.toStdString();
}

} // namespace
