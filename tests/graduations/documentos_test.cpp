// What a grading leaves on paper: the certificates merged for the promoted students, read
// back from the documents and from LibreOffice's conversion, and the printed list of the
// grading, read from its PDF.
#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "documents/store/documentmerge.h"
#include "graduations/store/certificadostore.h"
#include "graduations/store/promocaostore.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/dataset.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"
#include "reports/ui/reportoutput.h"
#include "tests/documents/modelosteste.h"
#include "tests/graduations/graduacaofixture.h"
#include "tests/support/appfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// The shipped template, and the default template passed to gera.
const QString kModeloCertificado = P(TERVANO_DOCUMENTOS_DIR "/certificados/_certificado padrao.docx");
// The promotion day: it shows as "13 de dezembro de 2026" on certificates and as 13/12/2026 on the
// list.
const QDate kDia(2026, 12, 13);

class DocumentosGraduacaoDb : public GraduacaoStoreDb
{
protected:
    // Adds MESTRE RAUL to location 1, taking state, city and neighbourhood from the first bairro
    // row. He becomes the instructor of turmaJiu only, so classes made later with turma() have
    // none.
    void SetUp() override
    {
        GraduacaoStoreDb::SetUp();
        usaModelosDoFonte();
        const qint64 professor =
            insere("INSERT INTO professor (id_sede, id_estado, id_cidade, id_bairro, nome_professor) "
                   "SELECT 1, id_estado, id_cidade, id_bairro, 'MESTRE RAUL' FROM bairro LIMIT 1");
        db::Query::execute(testDb(), u"UPDATE turma SET id_professor = :p WHERE id_turma = :t"_s,
                           {{u":p"_s, professor}, {u":t"_s, turmaJiu}});
    }

    // An active student of the main location enrolled in `idTurma` at `graduacao` since 2020.
    QString matriculado(const char* nome, qint64 idTurma, qint64 graduacao)
    {
        // The birth date is fixed because no case depends on it.
        const qint64 idAluno = aluno(nome, QDate(1990, 5, 20));
        return QString::number(matricula(idAluno, jiu, idTurma, graduacao, QDate(2020, 1, 10)));
    }

    // Every promotion is dated kDia and uses the fixture's funcoes and sessao.
    QList<graduations::Promocao> promove(const QList<graduations::ItemPromocao>& itens)
    {
        return graduations::PromocaoStore(testDb(), funcoes, sessao).promove(itens, kDia);
    }

    // Writes under the fixture's program folder and returns the paths of the files written.
    QStringList gera(const QList<graduations::Promocao>& promocoes,
                     const QString& modelo = kModeloCertificado)
    {
        const graduations::CertificadoStore store(testDb(), funcoes, sessao);
        return graduations::GeradorCertificado::gera(store, modelo, pasta.caminho(), promocoes);
    }

    QString pastaCertificados() const
    {
        return pasta.caminho() + u"/documentos/certificados/SEDE PRINCIPAL/"_s;
    }

    // A promotion of a student of another location, written as its own desk would.
    graduations::Promocao promocaoDeOutraSede(qint64 de, qint64 para) const
    {
        // Inserted straight into promocao, past PromocaoStore, so the row belongs to the other
        // location.
        const qint64 sede = insereOutraSede();
        const qint64 idAluno = aluno("ALUNO DO NORTE", QDate(1990, 1, 1), "SIM", sede);
        graduations::Promocao p;
        p.idPromocao = QString::number(insere(
            "INSERT INTO promocao (id_sede, id_aluno, id_modalidade, id_graduacao_de, id_graduacao_para, "
            "data_promocao, id_usuario) VALUES (:s, :a, :m, :de, :para, '2026-12-13', 1)",
            {{u":s"_s, sede}, {u":a"_s, idAluno}, {u":m"_s, jiu}, {u":de"_s, de}, {u":para"_s, para}}));
        return p;
    }

    PastaPrograma pasta;
};

// Takes a copy and strips only the space character.
QString semEspacos(QString texto)
{
    return texto.remove(u' ');
}

// Keeps a copy of `arquivo` where TERVANO_CAPTURAS names, to be looked at.
void guardaParaVer(const QString& arquivo, const QString& nome)
{
    // Only when the variable is set. QFile::copy does not overwrite, so a copy already there
    // stays.
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        QFile::copy(arquivo, QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(nome));
}

TEST_F(DocumentosGraduacaoDb, EachPromotedStudentGetsHisCertificateInTheLocationFolder)
{
    const QString ana = matriculado("ANA SOUZA", turmaJiu, branca);
    // A class without instructor: the signature line stays unnamed.
    const qint64 semProfessor = turma("JIU KIDS", jiu, 1);
    const QString bruno = matriculado("BRUNO LIMA", semProfessor, azul);
    // Each item pairs an enrollment with its current graduation. White goes to AZUL and AZUL goes
    // to ROXA, as the file names below show.
    const auto promocoes = promove({{ana, QString::number(branca)}, {bruno, QString::number(azul)}});

    const QStringList arquivos = gera(promocoes);

    // Files are named "student - new graduation" in the location's folder, in the order of the
    // promotions.
    ASSERT_EQ(arquivos, (QStringList{pastaCertificados() + u"ANA SOUZA - AZUL.docx"_s,
                                     pastaCertificados() + u"BRUNO LIMA - ROXA.docx"_s}));
    // The merge left no other document behind.
    EXPECT_EQ(pasta.documentosProduzidos(), arquivos);
    guardaParaVer(arquivos[0], u"certificado.docx"_s);

    // ausentes keeps each certificate to its own student. Bruno's class has no instructor, so
    // MESTRE RAUL must not appear on his.
    const struct
    {
        const char* aluno;
        QStringList esperados;
        QStringList ausentes;
    } casos[] = {
        {"ANA SOUZA",
         {u"CERTIFICADO DE GRADUAÇÃO"_s,
          u"Certificamos que ANA SOUZA foi promovido(a) à graduação AZUL na modalidade JIU-JITSU em 13 de "
          "dezembro de 2026."_s,
          u"Graduação anterior: BRANCA"_s, u"SEDE PRINCIPAL, SAO PAULO, 13 de dezembro de 2026."_s,
          u"MESTRE RAUL"_s},
         {u"BRUNO"_s}},
        {"BRUNO LIMA",
         {u"Certificamos que BRUNO LIMA foi promovido(a) à graduação ROXA na modalidade JIU-JITSU"_s,
          u"Graduação anterior: AZUL"_s},
         {u"MESTRE RAUL"_s, u"ANA"_s}},
    };
    QTemporaryDir conversao;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(casos[i].aluno);
        std::vector<std::pair<const char*, QString>> leituras;
        // The merged document is always read directly; the LibreOffice PDF is read as well only
        // where it is installed.
        leituras.emplace_back("document", documents::DocumentMerge::open(arquivos[i]).text());
        if (libreOfficeInstalado())
            leituras.emplace_back("LibreOffice PDF", textoPdf(arquivos[i], conversao.path()));
        for (const auto& [leitura, texto] : leituras) {
            SCOPED_TRACE(leitura);
            // Collapses runs of whitespace and line breaks into single spaces before searching.
            const QString lido = texto.simplified();
            ASSERT_FALSE(lido.isEmpty());
            // Spaces left out: the PDF breaks lines where it likes ("JIU-" "JITSU").
            for (const QString& esperado : casos[i].esperados)
                EXPECT_TRUE(semEspacos(lido).contains(semEspacos(esperado))) << esperado.toStdString() << "\n"
                                                                             << lido.toStdString();
            for (const QString& ausente : casos[i].ausentes)
                EXPECT_FALSE(lido.contains(ausente)) << ausente.toStdString();
            // Any '[' left in the text counts as a placeholder that was not filled.
            EXPECT_FALSE(lido.contains(u'[')) << "a placeholder left: " << lido.toStdString();
        }
    }
    // The conversion writes its PDFs into a pdf folder under the temporary directory.
    guardaParaVer(QDir(conversao.path()).filePath(u"pdf/ANA SOUZA - AZUL.pdf"_s), u"certificado.pdf"_s);
}

TEST_F(DocumentosGraduacaoDb, TheClubsOwnOdtTemplateTakesThePlaceOfTheShippedOne)
{
    const QString pastaModelos = pasta.caminho() + u"/documentos/certificados/"_s;
    QDir().mkpath(pastaModelos);
    // With the folder empty, the default is the docx name in the program's certificate folder.
    EXPECT_EQ(graduations::GeradorCertificado::modeloPadrao(pasta.caminho()),
              pastaModelos + u"_certificado padrao.docx"_s);

    const QString odt = escreveModelo(Formato::Odt, pastaModelos, u"_certificado padrao"_s);
    ASSERT_EQ(odt, pastaModelos + u"_certificado padrao.odt"_s);
    QFile::copy(kModeloCertificado, pastaModelos + u"_certificado padrao.docx"_s);
    // With both files present, the ODT is chosen over the docx.
    EXPECT_EQ(graduations::GeradorCertificado::modeloPadrao(pasta.caminho()), odt);

    // The certificate takes the template's format.
    const QString ana = matriculado("ANA SOUZA", turmaJiu, branca);
    EXPECT_EQ(gera(promove({{ana, QString::number(branca)}}), odt),
              QStringList{pastaCertificados() + u"ANA SOUZA - AZUL.odt"_s});
}

// One certificate that cannot be made leaves none of the grading's: the error is the desk's,
// with what went wrong underneath as its detail.
TEST_F(DocumentosGraduacaoDb, ACertificateThatFailsLeavesNoneOfTheGradingsFiles)
{
    const QString ana = matriculado("ANA SOUZA", turmaJiu, branca);
    // The slash in the name makes a file name that cannot be written. Ana's certificate comes
    // first, so her file must be gone afterwards.
    const QString barra = matriculado("JOAO A/B", turmaJiu, branca);
    const auto promocoes = promove({{ana, QString::number(branca)}, {barra, QString::number(branca)}});

    try {
        gera(promocoes);
        ADD_FAILURE() << "generated";
    } catch (const ErroComMensagem& e) {
        EXPECT_EQ(e.message(),
                  u"Não consegui gerar o certificado de JOAO A/B.\nVerifique se os nomes do atleta "
                  "e da graduação não possuem caracteres inválidos."_s);
        // The detail carries the failing file name.
        EXPECT_TRUE(e.detalhe().contains(u"JOAO A/B - AZUL"_s)) << e.detalhe().toStdString();
    }
    // Ana's certificate, written before the failure, is gone too.
    EXPECT_EQ(pasta.documentosProduzidos(), QStringList());
}

TEST_F(DocumentosGraduacaoDb, APromotionOfAnotherLocationOrAMissingTemplateIsRefused)
{
    const QString ana = matriculado("ANA SOUZA", turmaJiu, branca);
    const auto promocoes = promove({{ana, QString::number(branca)}});
    const graduations::Promocao deOutraSede = promocaoDeOutraSede(branca, azul);
    struct Caso
    {
        const char* caso;
        QString modelo;
        QList<graduations::Promocao> promocoes;
        RecusaTipo tipo;
        QString mensagem;
    };
    // An empty path and a path to a missing file are both refused as a missing template.
    // Other-location refusal carries the promotion's id.
    const Caso casos[] = {
        {"no template", QString(), promocoes, RecusaTipo::ModeloAusente,
         u"O Documento de Certificado Padrão não foi encontrado!"_s},
        {"template gone", pasta.caminho() + u"/documentos/certificados/apagado.docx"_s, promocoes,
         RecusaTipo::ModeloAusente, u"O Documento de Certificado Padrão não foi encontrado!"_s},
        // After a certificate of the grading was written: it goes too.
        {"other location", kModeloCertificado, promocoes + QList{deOutraSede}, RecusaTipo::ForaDaSede,
         u"A promoção %1 não pertence à sede ativa"_s.arg(deOutraSede.idPromocao)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            gera(c.promocoes, c.modelo);
            ADD_FAILURE() << "generated";
        } catch (const Recusa& e) {
            EXPECT_EQ(e.tipo(), c.tipo);
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
        // Nothing is left behind after any refusal.
        EXPECT_EQ(pasta.documentosProduzidos(), QStringList());
    }
    // Reading the placeholders of the other location's promotion is refused as well.
    EXPECT_THROW(graduations::CertificadoStore(testDb(), funcoes, sessao).marcadores(deOutraSede.idPromocao),
                 Recusa);
}

TEST_F(DocumentosGraduacaoDb, PrintedGradingListsEachPromotedStudentAndTheFeeTotal)
{
    // Two steps with the fee of 50,00 and one without: 100,00 in all.
    const QString ana = matriculado("ANA SOUZA", turmaJiu, branca);
    const QString bruno = matriculado("BRUNO LIMA", turmaJiu, azul);
    const QString carla = matriculado("CARLA DIAS", turmaJiu, branca);
    const QString fora = matriculado("DANIEL FORA", turmaJiu, branca);
    QStringList ids;
    // Promoted in the order Carla, Ana, Bruno; the list below must come out sorted by name.
    for (const graduations::Promocao& p : promove({{carla, QString::number(branca)},
                                                   {ana, QString::number(branca)},
                                                   {bruno, QString::number(azul)}}))
        ids << p.idPromocao;
    // Promoted too, but in another grading: not on this list.
    promove({{fora, QString::number(branca)}});

    auto relatorio = reports::CatalogoRelatorios::carrega(reports::Relatorio::Promocoes);
    // The catalog report reads its rows from the dataset named frxDBDataset1, here the query for
    // just these promotion ids.
    relatorio->setDataset(
        u"frxDBDataset1"_s,
        reports::Dataset::fromConsulta(
            testDb(), graduations::PromocaoStore(testDb(), funcoes, sessao).consultaPromovidos(ids)));
    reports::CabecalhoRelatorio::preenche(*relatorio, testDb(), sessao);
    const reports::PreparedReport preparado = relatorio->prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"promocoes.pdf"_s);
    reports::ReportOutput::writePdf(preparado, pdf);
    guardaParaVer(pdf, u"promocoes.pdf"_s);
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        reports::ReportOutput::renderPage(preparado, 0, 110)
            .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(u"promocoes_pagina1.png"_s));

    // Three students fit on one page.
    ASSERT_EQ(preparado.pages.size(), 1u);
    QStringList linhas;
    // Blank lines are dropped and each kept line has its spaces collapsed.
    for (const QString& linha : textoDoPdf(pdf).split(u'\n'))
        if (!linha.simplified().isEmpty())
            linhas << linha.simplified();
    const QString texto = linhas.join(u'\n');
    EXPECT_TRUE(texto.contains(u"PROMOÇÕES DE GRADUAÇÃO"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"ALUNO MODALIDADE TURMA DE PARA DATA TAXA"_s)) << texto.toStdString();
    // By name, each with its class, both graduations, the day and the fee where the step has one.
    const QStringList esperadas{
        u"ANA SOUZA JIU-JITSU JIU ADULTO BRANCA AZUL 13/12/2026 R$ 50,00"_s,
        u"BRUNO LIMA JIU-JITSU JIU ADULTO AZUL ROXA 13/12/2026"_s,
        u"CARLA DIAS JIU-JITSU JIU ADULTO BRANCA AZUL 13/12/2026 R$ 50,00"_s,
    };
    QStringList linhasDeAluno;
    // Student lines are found by their modality name.
    for (const QString& linha : linhas)
        if (linha.contains(u"JIU-JITSU"_s))
            linhasDeAluno << linha;
    EXPECT_EQ(linhasDeAluno, esperadas);
    EXPECT_FALSE(texto.contains(u"DANIEL FORA"_s));
    EXPECT_TRUE(texto.contains(u"TOTAL DE ALUNOS PROMOVIDOS: 3"_s)) << texto.toStdString();
    // Ana's and Carla's steps carry 50,00 each and Bruno's none, for 100,00 in all.
    EXPECT_TRUE(texto.contains(u"TOTAL DAS TAXAS R$ 100,00"_s)) << texto.toStdString();
}

} // namespace
} // namespace tervano::test
