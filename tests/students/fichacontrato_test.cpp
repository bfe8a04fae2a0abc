// The student sheet and the student contract, read back as a person reads them: the sheet
// from its PDF, the contract from the merged document and from LibreOffice's conversion.
#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "documents/store/documentmerge.h"
#include "reports/engine/dataset.h"
#include "reports/engine/textmetrics.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"
#include "students/store/alunostore.h"
#include "students/store/contratoalunostore.h"
#include "students/store/fichaalunostore.h"
#include "students/ui/fichaaluno.h"
#include "tests/documents/modelosteste.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QDirIterator>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// The contract template kept with the sources; every contract here is generated from it, except
// the cases that pass an empty path or a path to a file that was never created.
const QString kModeloContrato = P(TERVANO_DOCUMENTOS_DIR "/contratos/_contrato padrao.docx");
// Passed to the generator as today's date, so both the [data_atual] value and the signing line
// read 15/03/2026.
const QDate kHoje(2026, 3, 15);

// Whether a one-line text fits the width of its box, measured the way the engine measures.
bool cabe(const reports::PreparedReport& relatorio, const reports::PageItem& item)
{
    // Only unwrapped text items are measured; pictures, other item kinds and wrapping texts count
    // as fitting.
    if (item.kind != reports::PageItem::Kind::Text || item.wrap)
        return true;
    // The 1x1 image is only the paint device whose resolution QFontMetricsF measures with, and the
    // static lambda builds it once for every call.
    static const QImage medida = [] {
        QImage imagem(1, 1, QImage::Format_ARGB32);
        // 600 dots per inch in dots per metre: 600 / 25.4 ≈ 23.62 dots per millimetre, times 1000
        // and rounded gives 23622.
        imagem.setDotsPerMeterX(qRound(600 / 25.4 * 1000));
        imagem.setDotsPerMeterY(qRound(600 / 25.4 * 1000));
        return imagem;
    }();
    const QFontMetricsF metricas(reports::toQFont(relatorio.fonts.at(item.font)), &medida);
    // The advance is in dots at 600 per inch, and 25.4 / 600 turns it into millimetres, so 1200
    // dots gives 50.8. The comparison uses <=, so a text exactly as wide as its box still fits.
    return metricas.horizontalAdvance(item.text) * 25.4 / 600 <= item.rect.width();
}

// The modality and class ids that matricula() creates, kept as strings, the form in which a
// contract request takes them.
struct Matricula
{
    QString modalidade;
    QString turma;
};

// The location's data, a plan of two modalities and the neighbourhood a student lives in, for
// the store and the screen cases alike.
class DadosDaFicha : public AjudasDoBanco
{
protected:
    // Must run after the database set-up, as both SetUp methods do. It fills judo, karate, plano
    // and the three place ids that dadosDoAluno copies into every student.
    void insereDados()
    {
        usaModelosDoFonte();
        // Location 1's CNPJ, address, representative and phone feed the contract's header and
        // opening clause, and the contract test expects them word for word.
        db::Query::execute(testDb(),
                           u"UPDATE sede SET cnpj = '12.345.678/0001-95', endereco = 'AV. CENTRAL, 500', "
                           "responsavel = 'CARLOS DIRETOR', telefone = '(11)3333-4444' WHERE id_sede = 1"_s);
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        karate = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('KARATE')");
        plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('PLANO OURO', 1)");
        // 1.000,00 + 234,50: a total with thousands and cents.
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 1000.00)",
               {{u":c"_s, plano}, {u":m"_s, judo}});
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 234.50)",
               {{u":c"_s, plano}, {u":m"_s, karate}});
        // The neighbourhood is looked up, not inserted: CENTRO comes with its own state and city,
        // which the contract prints as SAO PAULO.
        db::Query q = db::Query::run(
            testDb(), u"SELECT id_estado, id_cidade, id_bairro FROM bairro WHERE nome_bairro = 'CENTRO'"_s);
        q.next();
        estado = q.value(0).toString();
        cidade = q.value(1).toString();
        bairro = q.value(2).toString();
    }

    // A student with every field filled, to be stored with his plan.
    students::DadosAluno dadosDoAluno(const char* nome, const QByteArray& foto) const
    {
        students::DadosAluno d;
        d.nome = P(nome);
        d.sexo = u"M"_s;
        d.dataNascimento = QDate(2010, 12, 31);
        d.cpf = u"111.444.777-35"_s;
        d.telefone1 = u"(11)4444-5555"_s;
        d.endereco = u"RUA DAS FLORES"_s;
        d.complemento = u"APTO 12"_s;
        d.idEstado = estado;
        d.idCidade = cidade;
        d.idBairro = bairro;
        // Weight and height are stored as text with a decimal comma, and the sheet prints them
        // unchanged, as "PESO : 72,50".
        d.peso = u"72,50"_s;
        d.altura = u"1,75"_s;
        d.uniforme = u"SIM"_s;
        d.nomeResponsavel = u"MARIA DAS DORES"_s;
        d.cpfResponsavel = u"529.982.247-25"_s;
        d.telefoneResponsavel = u"(11)2222-1111"_s;
        d.celularResponsavel = u"(11)99999-8888"_s;
        d.nomeResponsavel2 = u"JOAO DAS DORES"_s;
        // The trailing space matters: the doubling below joins the two copies as "... COMPETICAO.
        // TREINA DESDE ...", the seam the sheet test looks for to show that the long remark
        // wrapped whole.
        d.observacao =
            u"TREINA DESDE OS SEIS ANOS; PREFERE AS AULAS DA MANHA E PRECISA DE AUTORIZACAO DOS PAIS PARA "
            "VIAGENS DE COMPETICAO. "_s;
        d.observacao += d.observacao;
        // With no photo, all four image fields stay unset. With one, the same bytes fill the photo
        // and the three document images, which the sheet shows on its first and second pages.
        if (!foto.isEmpty())
            d.foto = d.rgFrente = d.rgVerso = d.imagemCpf = foto;
        return d;
    }

    // An enrolment with every name of its own (class, graduation, ...) and the weekday
    // flags `dias` ("SEG", "QUA") set, the others NULL.
    Matricula matricula(const QString& aluno, qint64 modalidade, const char* codigo,
                        const QStringList& dias = {})
    {
        // The modality's name is read back so that each row created below carries it: JUDO gives
        // "TURMA JUDO", "FAIXA JUDO", "MEDIO JUDO" and so on, which is how the sheet test tells
        // one enrolment from the other.
        const QString nome = escalar("SELECT nome_modalidade FROM modalidade WHERE id_modalidade = :m",
                                     {{u":m"_s, modalidade}})
                                 .toString();
        // Shared by every insert below that binds both :m and :n; the entity and the weight bind
        // other parameters and get their own.
        const db::Params m{{u":m"_s, modalidade}, {u":n"_s, nome}};
        const qint64 turma =
            insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim) "
                   "VALUES (:m, 1, CONCAT('TURMA ', :n), 'MANHA', '08:00', '09:00')",
                   m);
        const qint64 graduacao = insere(
            "INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, CONCAT('FAIXA ', :n))", m);
        const qint64 federacao = insere(
            "INSERT INTO federacao (id_modalidade, nome_federacao) VALUES (:m, CONCAT('FEDERACAO ', :n))", m);
        const qint64 entidade =
            insere("INSERT INTO entidade (id_federacao, nome_entidade) VALUES (:f, 'CLUBE CENTRAL')",
                   {{u":f"_s, federacao}});
        const qint64 posicao = insere(
            "INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:m, CONCAT('POSICAO ', :n))", m);
        const qint64 categoria = insere(
            "INSERT INTO categoria (id_modalidade, nome_categoria) VALUES (:m, CONCAT('JUVENIL ', :n))", m);
        const qint64 peso = insere(
            "INSERT INTO peso (id_modalidade, id_categoria, descricao) VALUES (:m, :c, CONCAT('MEDIO ', :n))",
            {{u":m"_s, modalidade}, {u":c"_s, categoria}, {u":n"_s, nome}});
        // The dates stored here come back on the sheet as 05/02/2024 and 30/11/2025.
        db::Query q(
            testDb(),
            u"INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, id_federacao, "
            "id_entidade, id_posicao, id_categoria, id_peso, codigo_aluno, data_matricula, "
            "data_ultima_graduacao, seg, ter, qua, qui, sex, sab) VALUES (:a, :m, :t, :g, :f, :e, :p, "
            ":c, :w, :codigo, '2024-02-05', '2025-11-30', :seg, :ter, :qua, :qui, :sex, :sab)"_s);
        q.bind({{u":a"_s, aluno},
                {u":m"_s, modalidade},
                {u":t"_s, turma},
                {u":g"_s, graduacao},
                {u":f"_s, federacao},
                {u":e"_s, entidade},
                {u":p"_s, posicao},
                {u":c"_s, categoria},
                {u":w"_s, peso},
                {u":codigo"_s, P(codigo)}});
        // Each of the six day parameters gets 'S' when its upper-cased name is in dias, and a null
        // QVariant otherwise. For example, {"SEG", "QUA"} gives seg = S, qua = S and four NULLs.
        for (const char* dia : {"seg", "ter", "qua", "qui", "sex", "sab"})
            q.bind(u":"_s + P(dia), dias.contains(P(dia).toUpper()) ? QVariant(u"S"_s) : QVariant());
        q.exec();
        // Only the modality and the new class are returned. The other ids created here are
        // reachable only through the enrolment row.
        return {QString::number(modalidade), QString::number(turma)};
    }

    // insereOutraSede creates a second location, and the INSERT ... SELECT copies its id, state
    // and city into the new student, so the student is complete but outside the session's
    // location. Returns the new student's id.
    static qint64 alunoDeOutraSede()
    {
        return insere(
            "INSERT INTO aluno (id_sede, id_estado, id_cidade, nome_aluno, sexo, ativo) "
            "SELECT id_sede, id_estado, id_cidade, 'ALUNO DO NORTE', 'F', 'SIM' FROM sede WHERE id_sede = :s",
            {{u":s"_s, insereOutraSede()}});
    }

    // Zero and empty until insereDados runs.
    qint64 judo = 0, karate = 0, plano = 0;
    QString estado, cidade, bairro;
};

// Tests at the store level: the contract generator and the placeholder list, without the screens.
class FichaContratoStoreDb : public StoreDb, public DadosDaFicha
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because insereDados writes into the database it prepares.
        StoreDb::SetUp();
        insereDados();
    }

    // A student of the active location with its plan's three installments from 31/01/2027.
    QString alunoComPlano(const char* nome, const QByteArray& foto = {})
    {
        // Returns the new student's id as a string, the form every request and query below takes
        // it in.
        return students::AlunoStore(testDb(), funcoes, sessao)
            .insere(dadosDoAluno(nome, foto), {QString::number(plano), 3, QDate(2027, 1, 31)});
    }

    // Contracts land in a folder named after the active location. The expected file is this folder
    // plus the requested name plus ".docx".
    QString pastaContratos() const { return pasta.caminho() + u"/documentos/contratos/SEDE PRINCIPAL/"_s; }

    // Every file under the program folder's documentos/, wherever a save may have left one.
    // Hidden ones too: a name starting with a dot makes a hidden folder.
    QStringList documentosGravados() const { return pasta.documentosProduzidos(); }

    // A new store is built for each call from the current session. The program folder is the
    // destination root, and kHoje stands as today.
    QString geraContrato(const students::PedidoContrato& pedido)
    {
        const students::ContratoAlunoStore store(testDb(), funcoes, sessao);
        return students::GeradorContrato::gera(store, kModeloContrato, pasta.caminho(), pedido, kHoje);
    }

    // The program folder the contracts are written under; documentosGravados lists what ends up in
    // it.
    PastaPrograma pasta;
};

// Tests at the screen level: the sheet is opened the way the list's button opens it, then printed
// to PDF.
class FichaContratoDb : public RegisterDb, public DadosDaFicha
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
        // The session is set only after insereDados, on location 1, which holds the plan and the
        // students created here.
        sessao = sessaoNaSede(u"1"_s);
    }

    // A student of the active location with its plan's three installments from 31/01/2027.
    QString alunoComPlano(const char* nome, const QByteArray& foto = {})
    {
        return students::AlunoStore(testDb(), funcoes, sessao)
            .insere(dadosDoAluno(nome, foto), {QString::number(plano), 3, QDate(2027, 1, 31)});
    }

    // The sheet as the list's button opens it, written to PDF; its pages' texts, one per page.
    QStringList imprimeFicha(const QString& aluno, reports::PreparedReport* prepared = nullptr)
    {
        // A null preview means the sheet had nothing to show. The empty list returned then makes
        // the callers' page-count assertions fail.
        reports::ReportPreview* preview =
            students::mostraFichaAluno(principal.get(), testDb(), sessao, funcoes, aluno);
        if (!preview)
            return {};
        // The temporary folder and its PDF are removed when this method returns, so the text is
        // extracted below before the return.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"ficha.pdf"_s);
        reports::ReportOutput::writePdf(preview->report(), pdf);
        // With TERVANO_CAPTURAS set, the PDF is kept there under the test's name, to be looked at.
        if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
            QFile::copy(pdf,
                        QDir(qEnvironmentVariable("TERVANO_CAPTURAS"))
                            .filePath(P(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                      u".pdf"_s));
        // Every item on every page goes through cabe. An overflowing one-line text fails the test
        // but does not stop it.
        for (const reports::Page& pagina : preview->report().pages)
            for (const reports::PageItem& item : pagina.items)
                EXPECT_TRUE(cabe(preview->report(), item))
                    << "runs out of its box: " << item.text.toStdString();
        if (prepared)
            *prepared = preview->report();
        preview->close();
        // The extracted text separates pages with form feeds. The empty piece after the last one
        // is dropped, so a two-page sheet gives two entries.
        QStringList paginas = textoDoPdf(pdf).split(u'\f');
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        return paginas;
    }

    Session sessao;
    // Built from testDb() when the fixture is constructed, before SetUp runs.
    TFuncoes funcoes{testDb()};
};

// Returns the value of the first placeholder with that name. A missing placeholder records a
// failure and returns an empty string, so a test expecting an empty value still fails when the
// name is absent.
QString valorDe(const std::vector<documents::Placeholder>& marcadores, const char* nome)
{
    for (const documents::Placeholder& m : marcadores)
        if (m.name == P(nome))
            return m.value;
    ADD_FAILURE() << "no placeholder " << nome;
    return {};
}

// The lines of a page holding `rotulo`, spaces collapsed, from the caption on.
QStringList linhasCom(const QString& pagina, const QString& rotulo)
{
    // Each line is simplified and then searched, and only the part from the first match on is
    // kept: "  X   NOME :  ANA" searched for "NOME :" gives "NOME : ANA". Lines without the
    // caption are left out.
    QStringList linhas;
    for (const QString& linha : pagina.split(u'\n'))
        if (const qsizetype i = linha.simplified().indexOf(rotulo); i >= 0)
            linhas << linha.simplified().mid(i);
    return linhas;
}

TEST_F(FichaContratoStoreDb, ContractIsFilledFromTheLocationTheStudentAndTheSelectedEnrolment)
{
    const QString aluno = alunoComPlano("JOSE D'ÁVILA");
    // An enrolment that is not selected; its code K-7 must not reach the contract.
    matricula(aluno, karate, "K-7");
    const Matricula selecionada = matricula(aluno, judo, "J-0042");
    // The plan's installments fall on 31/01, 28/02 and 28/03/2027. The first one paid, a later
    // one cancelled and an earlier open one added last: the contract runs over the open ones
    // by due date, not by the order they were written.
    db::Query::execute(
        testDb(),
        u"UPDATE contas_receber SET status = 'L' WHERE id_aluno = :a AND data_vencimento = '2027-01-31'"_s,
        {{u":a"_s, aluno}});
    // After these writes the open installments are 28/02 and 28/03 from the plan plus 10/02 added
    // here, while 31/01 is paid and 30/06 is cancelled. The earliest open and latest open dates
    // give "vigora de 10/02/2027 a 28/03/2027".
    for (const auto& [vencimento, status] :
         {std::pair{QDate(2027, 6, 30), "C"}, std::pair{QDate(2027, 2, 10), "A"}})
        insere("INSERT INTO contas_receber (id_sede, id_aluno, valor, data_vencimento, status) VALUES (1, "
               ":a, 10, :d, :s)",
               {{u":a"_s, aluno}, {u":d"_s, vencimento}, {u":s"_s, P(status)}});

    const QString arquivo =
        geraContrato({aluno, u"JOSE D'AVILA"_s, selecionada.modalidade, selecionada.turma});

    // The file is named after the name in the request, without the accent stored with the student.
    EXPECT_EQ(arquivo, pastaContratos() + u"JOSE D'AVILA.docx"_s);
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        QFile::copy(arquivo, QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(u"contrato.docx"_s));
    // The monthly value is the plan's 1000.00 + 234.50, printed as "R$ 1234,50" with no thousands
    // separator, unlike the sheet's "1.500,00".
    const QStringList esperados{
        u"SEDE PRINCIPAL"_s,
        u"AV. CENTRAL, 500 / CENTRO"_s,
        u"(11)3333-4444"_s,
        u"Matrícula nº J-0042"_s,
        u"inscrita no CNPJ sob o nº 12.345.678/0001-95, com sede em AV. CENTRAL, 500, bairro CENTRO, SAO "
        "PAULO / SP"_s,
        u"representada por CARLOS DIRETOR"_s,
        u"CONTRATANTE: MARIA DAS DORES, inscrito(a) no CPF sob o nº 529.982.247-25"_s,
        u"residente em RUA DAS FLORES / Complemento : APTO 12, bairro CENTRO, SAO PAULO – SAO PAULO"_s,
        u"telefone (11)2222-1111, celular (11)99999-8888"_s,
        u"ALUNO(A): JOSE D'AVILA, nascido(a) em 31/12/2010."_s,
        u"vigora de 10/02/2027 a 28/03/2027"_s,
        u"valor mensal de R$ 1234,50"_s,
        u"SAO PAULO / SP, 15/03/2026."_s,
    };
    // The same expectations are checked on the merged document's text and, when LibreOffice is
    // installed, on the text of the PDF it converts the document to.
    std::vector<std::pair<const char*, QString>> leituras{
        {"document", documents::DocumentMerge::open(arquivo).text()}};
    QTemporaryDir conversao;
    if (libreOfficeInstalado())
        leituras.emplace_back("LibreOffice PDF", textoPdf(arquivo, conversao.path()));
    for (const auto& [leitura, texto] : leituras) {
        SCOPED_TRACE(leitura);
        // Simplifying collapses line breaks and runs of spaces, so an expected phrase may span
        // lines of the page.
        const QString lido = texto.simplified();
        ASSERT_FALSE(lido.isEmpty());
        for (const QString& esperado : esperados)
            EXPECT_TRUE(lido.contains(esperado)) << esperado.toStdString() << "\n" << lido.toStdString();
        // A '[' left in the text means some placeholder was not replaced.
        EXPECT_FALSE(lido.contains(u'[')) << lido.toStdString();
        EXPECT_FALSE(lido.contains(u"K-7"_s)) << "the code of an enrolment that was not selected";
    }
}

TEST_F(FichaContratoStoreDb, WithoutOpenInstallmentsOrSelectedEnrolmentOnlyThoseValuesAreEmpty)
{
    const QString aluno = alunoComPlano("ANA");
    // Every installment is marked paid, so none is open and both validity dates come out empty.
    // The request names no enrolment, so the code comes out empty too.
    matricula(aluno, judo, "J-1");
    db::Query::execute(testDb(), u"UPDATE contas_receber SET status = 'L' WHERE id_aluno = :a"_s,
                       {{u":a"_s, aluno}});

    const auto marcadores =
        students::ContratoAlunoStore(testDb(), funcoes, sessao).marcadores({aluno, u"ANA"_s, {}, {}}, kHoje);
    EXPECT_EQ(valorDe(marcadores, "[validade_inicial]"), QString());
    EXPECT_EQ(valorDe(marcadores, "[validade_final]"), QString());
    EXPECT_EQ(valorDe(marcadores, "[codigo_aluno]"), QString());
    EXPECT_EQ(valorDe(marcadores, "[nome_aluno]"), u"ANA"_s);
    EXPECT_EQ(valorDe(marcadores, "[responsavel_atleta]"), u"MARIA DAS DORES"_s);
    // The value comes from the plan's details, so paying the installments does not change it.
    EXPECT_EQ(valorDe(marcadores, "[valor_pagamento]"), u"R$ 1234,50"_s);
    EXPECT_EQ(valorDe(marcadores, "[data_atual]"), u"15/03/2026"_s);
}

TEST_F(FichaContratoStoreDb, ASecondContractReplacesTheFirstFile)
{
    const QString aluno = alunoComPlano("ANA");
    const Matricula m = matricula(aluno, judo, "J-1");
    const students::PedidoContrato pedido{aluno, u"ANA"_s, m.modalidade, m.turma};
    const QString primeiro = geraContrato(pedido);
    // The guardian changes between the two runs, so the second file's content shows which run
    // wrote it.
    db::Query::execute(testDb(), u"UPDATE aluno SET nome_responsavel = 'PEDRO NOVO' WHERE id_aluno = :a"_s,
                       {{u":a"_s, aluno}});

    const QString segundo = geraContrato(pedido);

    EXPECT_EQ(segundo, primeiro);
    // Only the one file exists after both runs, so the second contract was written over the first
    // under the same path.
    EXPECT_EQ(documentosGravados(), QStringList{pastaContratos() + u"ANA.docx"_s})
        << "one file, no leftovers";
    const QString texto = documents::DocumentMerge::open(segundo).text();
    EXPECT_TRUE(texto.contains(u"PEDRO NOVO"_s));
    EXPECT_FALSE(texto.contains(u"MARIA DAS DORES"_s));
}

// Names a file system refuses are refused, not renamed: "A/B" saved as "A-B" would overwrite
// the contract of a student called "A-B".
TEST_F(FichaContratoStoreDb, ANameAFileCannotHoldIsRefusedAndNothingIsWritten)
{
    const QString aluno = alunoComPlano("ANA");
    // Path separators of both kinds, wildcard and reserved characters, a trailing dot, a trailing
    // space, a tab and an empty name. Each must throw ErroComMensagem, and a call that returns is
    // a failure.
    for (const char* nome :
         {"A/B", "A\\B", "ANA?", "A:B", "ANA*", "A\"B", "A<B>", "A|B", "ANA.", "ANA ", "A\tB", ""}) {
        SCOPED_TRACE(nome);
        try {
            geraContrato({aluno, P(nome), {}, {}});
            ADD_FAILURE() << "generated";
        } catch (const ErroComMensagem& e) {
            EXPECT_EQ(e.message(), u"Não consegui gerar o contrato.\nVerifique se o nome do atleta não "
                                   "possui caracteres inválidos."_s);
            // Besides the message for the user, the error carries a non-empty detail.
            EXPECT_FALSE(e.detalhe().isEmpty());
        }
    }
    // No attempt leaves any file behind.
    EXPECT_EQ(documentosGravados(), QStringList());
}

TEST_F(FichaContratoStoreDb, AMissingTemplateOrAStudentOfAnotherLocationIsRefused)
{
    const QString aluno = alunoComPlano("ANA");
    const QString deOutraSede = QString::number(alunoDeOutraSede());
    struct Caso
    {
        const char* caso;
        QString modelo;
        QString aluno;
        RecusaTipo tipo;
        QString mensagem;
    };
    // An empty template path and a path to a file never created both give ModeloAusente. A student
    // of another location gives ForaDaSede, with the student's id in the message.
    const Caso casos[] = {
        {"no template set", QString(), aluno, RecusaTipo::ModeloAusente,
         u"O Documento de Contrato Padrão não foi encontrado!"_s},
        {"template gone", pasta.caminho() + u"/documentos/contratos/apagado.docx"_s, aluno,
         RecusaTipo::ModeloAusente, u"O Documento de Contrato Padrão não foi encontrado!"_s},
        {"other location", kModeloContrato, deOutraSede, RecusaTipo::ForaDaSede,
         u"O aluno %1 não pertence à sede ativa"_s.arg(deOutraSede)},
    };
    const students::ContratoAlunoStore store(testDb(), funcoes, sessao);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            students::GeradorContrato::gera(store, c.modelo, pasta.caminho(), {c.aluno, u"ANA"_s, {}, {}},
                                            kHoje);
            ADD_FAILURE() << "generated";
        } catch (const Recusa& e) {
            EXPECT_EQ(e.tipo(), c.tipo);
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
    // The placeholder list alone refuses the other location's student as well, with no template
    // involved.
    EXPECT_THROW(store.marcadores({deOutraSede, u"ALUNO DO NORTE"_s, {}, {}}, kHoje), Recusa);
    EXPECT_EQ(documentosGravados(), QStringList());
}

TEST_F(FichaContratoDb, SheetPrintsTheStudentItsEnrolmentsWithTheirDaysItsPointsAndTheDocumentsPage)
{
    // One picture fills the photo and the three document images, so all four image items have
    // content.
    const QString aluno = alunoComPlano("JOSE D'ÁVILA", jpegDeTamanho(4000));
    const struct
    {
        qint64 modalidade;
        const char* codigo;
        QStringList dias;
    } matriculas[] = {{judo, "J-0042", {u"SEG"_s, u"QUA"_s, u"SEX"_s}},
                      {karate, "K-7", {u"TER"_s, u"QUI"_s, u"SAB"_s}}};
    for (const auto& m : matriculas)
        matricula(aluno, m.modalidade, m.codigo, m.dias);
    const qint64 pontoJudo = insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES "
                                    "(:m, 'CAMPEONATO ESTADUAL', 1500.00)",
                                    {{u":m"_s, judo}});
    const qint64 pontoKarate =
        insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'PRESENCA', 12.50)",
               {{u":m"_s, karate}});
    // The karate point is inserted first but carries the later date. The expected order, judo's
    // 10/05 before karate's 01/06, can therefore only come from the dates.
    insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) VALUES (:a, "
           ":m, :p, '2025-06-01')",
           {{u":a"_s, aluno}, {u":m"_s, karate}, {u":p"_s, pontoKarate}});
    insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) VALUES (:a, "
           ":m, :p, '2025-05-10')",
           {{u":a"_s, aluno}, {u":m"_s, judo}, {u":p"_s, pontoJudo}});

    reports::PreparedReport prepared;
    const QStringList paginas = imprimeFicha(aluno, &prepared);

    // The first page is the sheet and the second is the documents page.
    ASSERT_EQ(paginas.size(), 2);
    const QString& ficha = paginas[0];
    for (const char* esperado : {"RELATÓRIO DE ALUNOS",
                                 "NOME : JOSE D'AVILA",
                                 "DATA DE NASCIMENTO : 31/12/2010",
                                 "SEXO : MASCULINO",
                                 "PESO : 72,50",
                                 "ALTURA : 1,75",
                                 "COMPROU UNIFORME : SIM",
                                 "ENDEREÇO : RUA DAS FLORES - APTO 12",
                                 "BAIRRO : CENTRO",
                                 "RESPONSÁVEL : MARIA DAS DORES",
                                 "CPF : 529.982.247-25",
                                 "RESPONSÁVEL : JOAO DAS DORES",
                                 "COMBO : PLANO OURO",
                                 "MODALIDADE : JUDO",
                                 "CÓDIGO : J-0042",
                                 "TURMA : TURMA JUDO",
                                 "DATA DA MATRÍCULA : 05/02/2024",
                                 "TABELA DE PESO : MEDIO JUDO",
                                 "GRADUAÇÃO : FAIXA JUDO",
                                 "DATA DA ÚLTIMA GRADUAÇÃO : 30/11/2025",
                                 "MODALIDADE : KARATE"})
        EXPECT_FALSE(linhasCom(ficha, P(esperado)).isEmpty()) << esperado << "\n" << ficha.toStdString();
    EXPECT_TRUE(ficha.simplified().contains(u"VIAGENS DE COMPETICAO. TREINA DESDE"_s))
        << "the long remark wraps whole";

    // Enrolments by modality name: each shows exactly the days of its own flags, and the
    // position beside them.
    const QStringList dias = linhasCom(ficha, u"DIAS DE AULA :"_s);
    ASSERT_EQ(dias.size(), 2);
    // For i = 0 the expected line is "DIAS DE AULA : SEG QUA SEX POSIÇÃO : POSICAO JUDO", so the
    // days and the position share one line.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dias[i].toStdString(), (u"DIAS DE AULA : "_s + matriculas[i].dias.join(u' ') +
                                          u" POSIÇÃO : POSICAO "_s + (i == 0 ? u"JUDO"_s : u"KARATE"_s))
                                             .toStdString());

    // Points by date.
    EXPECT_EQ(linhasCom(ficha, u"NOME DA PONTUAÇÃO :"_s),
              (QStringList{u"NOME DA PONTUAÇÃO : CAMPEONATO ESTADUAL DATA : 10/05/2025 VALOR : 1.500,00"_s,
                           u"NOME DA PONTUAÇÃO : PRESENCA DATA : 01/06/2025 VALOR : 12,50"_s}));
    EXPECT_FALSE(ficha.contains(u"DOCUMENTOS"_s));

    const QString& documentos = paginas[1];
    for (const char* esperado : {"DOCUMENTOS", "RG FRENTE", "RG VERSO", "CPF"})
        EXPECT_FALSE(linhasCom(documentos, P(esperado)).isEmpty()) << esperado << "\n"
                                                                   << documentos.toStdString();
    // The pictures are looked up by name in the prepared report, since the PDF text shows none:
    // the photo on the first page and the three documents on the second.
    const std::pair<int, const char*> imagens[] = {
        {0, "ImgFoto"}, {1, "ImgRgFrente"}, {1, "ImgRgVerso"}, {1, "ImgCpf"}};
    for (const auto& [pagina, nome] : imagens) {
        const reports::PageItem* imagem = prepared.pages.at(pagina).findNamed(P(nome));
        ASSERT_TRUE(imagem) << nome;
        EXPECT_EQ(imagem->kind, reports::PageItem::Kind::Picture) << nome;
    }
}

// The sheet's history: every promotion of the student, newest first, an undone one marked;
// another student's promotions stay off it.
TEST_F(FichaContratoDb, SheetPrintsTheGraduationHistoryWithUndonePromotionsMarked)
{
    const QString aluno = alunoComPlano("ANA");
    const QString outro = alunoComPlano("BRUNO");
    matricula(aluno, judo, "J-1");
    // Each call inserts a judo graduation with the given name and returns its id.
    const auto faixa = [this](const char* nome) {
        return insere("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, :n)",
                      {{u":m"_s, judo}, {u":n"_s, P(nome)}});
    };
    const qint64 branca = faixa("FAIXA BRANCA"), azul = faixa("FAIXA AZUL"), amarela = faixa("FAIXA AMARELA");
    // Three promotions: one of this student that was undone the next day, one still in effect, and
    // one of another student.
    const struct
    {
        QString aluno;
        qint64 de, para;
        const char* data;
        const char* desfeita;
    } promocoes[] = {
        {aluno, branca, azul, "2025-03-10", "2025-03-11 10:00:00"},
        {aluno, branca, amarela, "2025-08-20", nullptr},
        {outro, branca, amarela, "2025-09-01", nullptr},
    };
    for (const auto& p : promocoes)
        insere("INSERT INTO promocao (id_sede, id_aluno, id_modalidade, id_graduacao_de, id_graduacao_para, "
               "data_promocao, id_usuario, data_desfeita, id_usuario_desfez) "
               "VALUES (1, :a, :m, :de, :para, :d, 1, :desfeita, :quem)",
               {{u":a"_s, p.aluno},
                {u":m"_s, judo},
                {u":de"_s, p.de},
                {u":para"_s, p.para},
                {u":d"_s, P(p.data)},
                {u":desfeita"_s,
                 p.desfeita ? QVariant(P(p.desfeita)) : QVariant(QMetaType::fromType<QString>())},
                {u":quem"_s, p.desfeita ? QVariant(1) : QVariant(QMetaType::fromType<int>())}});

    const QStringList paginas = imprimeFicha(aluno);

    ASSERT_EQ(paginas.size(), 2);
    const QString& ficha = paginas[0];
    EXPECT_EQ(linhasCom(ficha, u"HISTÓRICO DE GRADUAÇÕES"_s).size(), 1) << ficha.toStdString();
    EXPECT_EQ(linhasCom(ficha, u"DATA MODALIDADE DE PARA SITUAÇÃO"_s).size(), 1) << ficha.toStdString();
    QStringList historico;
    // History rows are picked out by "/2025 JUDO FAIXA", a date's year followed by the modality
    // and a graduation name.
    for (const QString& linha : ficha.split(u'\n'))
        if (linha.simplified().contains(u"/2025 JUDO FAIXA"_s))
            historico << linha.simplified();
    EXPECT_EQ(historico, (QStringList{u"20/08/2025 JUDO FAIXA BRANCA FAIXA AMARELA"_s,
                                      u"10/03/2025 JUDO FAIXA BRANCA FAIXA AZUL DESFEITA"_s}))
        << ficha.toStdString();
    // The other student's promotion date, 01/09/2025, must not appear.
    EXPECT_FALSE(ficha.contains(u"01/09/2025"_s)) << "another student's promotion";
}

// A student saved without neighbourhood or plan prints all the same; a student of another
// location gives the sheet nothing to print.
TEST_F(FichaContratoDb, SheetOfAStudentWithoutPlanOrNeighbourhoodStillPrints)
{
    // The student is inserted directly rather than through AlunoStore, so it has no neighbourhood,
    // no plan and no installments.
    const QString aluno =
        QString::number(insere("INSERT INTO aluno (id_sede, id_estado, id_cidade, nome_aluno, sexo, ativo) "
                               "VALUES (1, :e, :c, 'SEM PLANO', 'F', 'SIM')",
                               {{u":e"_s, estado}, {u":c"_s, cidade}}));
    const QStringList paginas = imprimeFicha(aluno);
    ASSERT_EQ(paginas.size(), 2);
    // "COMBO :" must still be printed, even with nothing after it.
    for (const char* esperado : {"NOME : SEM PLANO", "SEXO : FEMININO", "CIDADE : SAO PAULO", "COMBO :"})
        EXPECT_FALSE(linhasCom(paginas[0], P(esperado)).isEmpty()) << esperado << "\n"
                                                                   << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(u"MODALIDADES"_s)) << "no enrolment, no enrolment header";

    // A student of the other location gets an enrolment and a point of its own, so the empty
    // results below come from the location filter rather than from missing data.
    const QString deOutraSede = QString::number(alunoDeOutraSede());
    matricula(deOutraSede, judo, "N-1");
    const qint64 ponto =
        insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'PRESENCA', 1)",
               {{u":m"_s, judo}});
    insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) VALUES (:a, "
           ":m, :p, '2025-06-01')",
           {{u":a"_s, deOutraSede}, {u":m"_s, judo}, {u":p"_s, ponto}});
    const students::FichaAlunoStore store(testDb(), funcoes, sessao);
    // The store's three queries for that student each return no rows under a session on location
    // 1.
    for (const db::Consulta& c :
         {store.aluno(deOutraSede), store.modalidades(deOutraSede), store.pontuacoes(deOutraSede)})
        EXPECT_EQ(reports::Dataset::fromConsulta(testDb(), c).rowCount(), 0) << c.sql.toStdString();
}

} // namespace
} // namespace tervano::test
