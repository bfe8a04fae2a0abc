// The travel documents of an event: the authorisations (one per participant, minors' or
// adults' template by year of birth) and the bus's passenger list prepared on its screen,
// read back from the produced files and, where installed, from LibreOffice's conversion.
#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "core/textrules.h"
#include "documents/store/documentmerge.h"
#include "documents/store/zippackage.h"
#include "events/store/geradorviagem.h"
#include "events/store/viagemstore.h"
#include "events/ui/tfrmeventolistapassageiro.h"
#include "tests/documents/modelosteste.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <functional>
#include <QDirIterator>
#include <QHeaderView>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using events::GeradorViagem;
using events::ViagemStore;
using events::Viajante;

// These are the shipped templates. The refusal and failure tests swap in missing or broken paths
// in their place.
const QString kModeloMenor = P(TERVANO_DOCUMENTOS_DIR "/eventos/_autorizacao viagem menor - padrao.docx");
const QString kModeloMaior = P(TERVANO_DOCUMENTOS_DIR "/eventos/_autorizacao viagem maior - padrao.docx");
const QString kModeloLista = P(TERVANO_DOCUMENTOS_DIR "/eventos/_listagem de passageiro - padrao.docx");
// A fixed "today", so ages and the date printed on authorisations never depend on the clock.
const QDate kHoje(2026, 3, 15);

TEST(ClasseIdade, CountsYearsOfBirthWhateverTheDay)
{
    struct Caso
    {
        int anosAtras;
        const char* classe;
        bool menor;
    };
    const Caso casos[] = {
        {5, "Menor de 6 anos", true},          {6, "Criança 6 a 12 anos", true},
        {12, "Criança 6 a 12 anos", true},     {13, "Adolescente até 17 anos", true},
        {17, "Adolescente até 17 anos", true}, {18, "Adulto", false},
    };
    // The class comes from the difference of years alone. For 18 years back, a birth on 31/12/2008
    // is 17 by the calendar on 15/03/2026, yet both days give Adulto and menor false. For 6 back,
    // 31/12/2020 is still 5, yet it counts as a child of 6 to 12.
    for (const Caso& c : casos)
        // First and last day of the year: on 15/03 one of them has not had this year's birthday.
        for (const QDate nascimento :
             {QDate(kHoje.year() - c.anosAtras, 1, 1), QDate(kHoje.year() - c.anosAtras, 12, 31)}) {
            SCOPED_TRACE(nascimento.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(GeradorViagem::classeIdade(nascimento, kHoje), P(c.classe));
            EXPECT_EQ(GeradorViagem::menorDeIdade(nascimento, kHoje), c.menor);
        }
    // A null birth date gives an empty class rather than a guess.
    EXPECT_EQ(GeradorViagem::classeIdade(QDate(), kHoje), QString()) << "a participant without birth date";
    // A birth year after today's gives a negative difference, which lands in the youngest class.
    EXPECT_EQ(GeradorViagem::classeIdade(QDate(kHoje.year() + 1, 1, 1), kHoje), u"Menor de 6 anos"_s)
        << "a date typed in the future is no adult";
}

// The cells of each row of the first table of a .docx, as the word processor shows them.
QList<QStringList> tabelaDocx(const QString& arquivo)
{
    // Reads the body part straight out of the zip package, with no word processor involved.
    const QString xml = QString::fromUtf8(documents::ZipPackage::read(arquivo).entry(u"word/document.xml"_s));
    // The "[ >]" after w:tr keeps the row-properties element w:trPr from being taken as a row
    // start. The cell pattern requires ">" right after w:tc for the same reason with w:tcPr.
    static const QRegularExpression linha(u"<w:tr[ >].*?</w:tr>"_s);
    static const QRegularExpression celula(u"<w:tc>.*?</w:tc>"_s);
    // A cell's text may be split across several runs, so all of its w:t pieces are joined. The
    // optional attributes cover elements such as w:t with xml:space.
    static const QRegularExpression texto(u"<w:t(?: [^>]*)?>([^<]*)</w:t>"_s);
    QList<QStringList> linhas;
    // Every row matched anywhere in the part is taken, in document order, as the list of its cell
    // texts.
    for (const auto& l : linha.globalMatch(xml)) {
        QStringList celulas;
        for (const auto& c : celula.globalMatch(l.captured(0))) {
            QString t;
            for (const auto& pedaco : texto.globalMatch(c.captured(0)))
                t += pedaco.captured(1);
            celulas << t;
        }
        linhas << celulas;
    }
    return linhas;
}

// With TERVANO_CAPTURAS set, the first page of LibreOffice's PDF of `documento` (converted
// into `trabalho` by textoPdf) is kept there as NOME.png, to be looked at.
void salvaPrimeiraPagina(const QString& documento, const QString& trabalho, const QString& nome)
{
    // Without the variable, nothing is converted or saved.
    if (!qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        return;
    // textoPdf is expected to have left the PDF under trabalho/pdf, named after the document's
    // base name.
    const QString pdf =
        QDir(trabalho).filePath(u"pdf/"_s + QFileInfo(documento).completeBaseName() + u".pdf"_s);
    QDir().mkpath(qEnvironmentVariable("TERVANO_CAPTURAS"));
    // pdftoppm at 80 dpi with -singlefile renders only the first page, as NOME.png in the capture
    // folder. Its exit status is ignored.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-singlefile"_s, pdf,
                                      QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(nome)});
}

// The event held away from home and its participants, and what was made of them, for the
// store and the screen cases alike.
class DadosViagem : public AjudasDoBanco
{
protected:
    // The program folder the documents are made in.
    virtual const PastaPrograma& pastaDosDocumentos() const = 0;

    // Gives location 1 the address and phone printed in every document, reads the state, city and
    // neighbourhood keys of CENTRO for the students' homes, and creates COPA MINEIRA in Belo
    // Horizonte, Savassi, on 09/05/2026.
    void insereDados()
    {
        db::Query::execute(testDb(),
                           u"UPDATE sede SET endereco = 'AV. CENTRAL, 500', telefone = '(11)3333-4444' "
                           "WHERE id_sede = 1"_s);
        // The first neighbourhood named CENTRO supplies the home state and city shared by every
        // participant.
        db::Query q = db::Query::run(
            testDb(), u"SELECT id_estado, id_cidade, id_bairro FROM bairro WHERE nome_bairro = 'CENTRO'"_s);
        q.next();
        estadoSp = q.value(0).toString();
        cidadeSp = q.value(1).toString();
        bairroSp = q.value(2).toString();
        // The event is held away from home: its city is not the students'.
        const qint64 mg = escalar("SELECT id_estado FROM estado WHERE sigla_estado = 'MG'").toLongLong();
        const qint64 bh = insere("INSERT INTO cidade (id_estado, nome_cidade) VALUES (:e, 'BELO HORIZONTE')",
                                 {{u":e"_s, mg}});
        const qint64 savassi =
            insere("INSERT INTO bairro (id_cidade, id_estado, nome_bairro) VALUES (:c, :e, "
                   "'SAVASSI')",
                   {{u":c"_s, bh}, {u":e"_s, mg}});
        // The main event's key. participante and the generators use it whenever no other event is
        // named.
        evento = QString::number(
            insere("INSERT INTO evento (id_sede, nome, data_evento, local, endereco, id_estado, id_cidade, "
                   "id_bairro) "
                   "VALUES (1, 'COPA MINEIRA', '2026-05-09', 'GINASIO', 'AV. DO CONTORNO, 100', :e, :c, :b)",
                   {{u":e"_s, mg}, {u":c"_s, bh}, {u":b"_s, savassi}}));
        // Another event held in the students' own city, which must not lend its place.
        insere("INSERT INTO evento (id_sede, nome, data_evento, id_estado, id_cidade) "
               "VALUES (1, 'TORNEIO PAULISTA', '2026-08-01', :e, :c)",
               {{u":e"_s, estadoSp}, {u":c"_s, cidadeSp}});
    }

    // A student of location 1 with the guardian's data, a participant of `ev`.
    QString participante(const char* nome, const QDate& nascimento, const char* rg = "",
                         const QString& ev = {})
    {
        // Every participant shares the same guardian, street, number and phones, which the
        // authorisation tests expect in each document.
        const QString aluno = QString::number(insere(
            "INSERT INTO aluno (id_sede, id_estado, id_cidade, id_bairro, nome_aluno, data_nascimento, rg, "
            "endereco, numero, nome_responsavel, cpf_responsavel, telefone_responsavel, celular_responsavel, "
            "ativo) VALUES (1, :e, :c, :b, :n, :d, :rg, 'RUA DAS FLORES', '12', 'MARIA DAS DORES', "
            "'529.982.247-25', '(11)2222-1111', '(11)99999-8888', 'SIM')",
            {{u":e"_s, estadoSp},
             {u":c"_s, cidadeSp},
             {u":b"_s, bairroSp},
             {u":n"_s, P(nome)},
             {u":d"_s, nascimento},
             {u":rg"_s, P(rg)}}));
        // The student is added to the main event unless ev names another one.
        insere(
            "INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) VALUES (:e, :a, 100, 'NAO')",
            {{u":e"_s, ev.isEmpty() ? evento : ev}, {u":a"_s, aluno}});
        return aluno;
    }

    // An enrolment under its own federation.
    void matricula(const QString& aluno, const char* federacao)
    {
        // Each call creates a fresh modality and a federation with the same name, so one student
        // can hold several federations. BRUNO's authorisation must show FEDERACAO PRIMEIRA and
        // never his second one.
        const qint64 m =
            insere("INSERT INTO modalidade (nome_modalidade) VALUES (:f)", {{u":f"_s, P(federacao)}});
        const qint64 f = insere("INSERT INTO federacao (id_modalidade, nome_federacao) VALUES (:m, :f)",
                                {{u":m"_s, m}, {u":f"_s, P(federacao)}});
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_federacao) VALUES (:a, :m, :f)",
               {{u":a"_s, aluno}, {u":m"_s, m}, {u":f"_s, f}});
    }

    QString pastaEvento(const char* nome = "COPA MINEIRA") const
    {
        // An event's documents go to documentos/eventos/<event name>/ under the program folder.
        // The trailing slash lets callers append a file name.
        return pastaDosDocumentos().caminho() + u"/documentos/eventos/"_s + P(nome) + u'/';
    }

    // Hidden ones too: a name starting with a dot makes a hidden folder.
    QStringList documentosGravados() const { return pastaDosDocumentos().documentosProduzidos(); }

    // Filled by insereDados and read by every helper and test below.
    QString estadoSp, cidadeSp, bairroSp, evento;
};

class ViagemStoreDb : public StoreDb, public DadosViagem
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        // The session is at location 1, so events of the other location are refused.
        sessao = sessaoNaSede(u"1"_s);
        insereDados();
    }

    const PastaPrograma& pastaDosDocumentos() const override { return pasta; }

    // Builds a store on each call and returns how many authorisations were written. An empty ev
    // means the main event, and the default templates are the shipped ones.
    int autorizacoes(const QString& modeloMenor = kModeloMenor, const QString& modeloMaior = kModeloMaior,
                     const QString& ev = {}, const GeradorViagem::Progresso& progresso = {})
    {
        const ViagemStore store(testDb(), funcoes, sessao);
        return GeradorViagem::autorizacoes(store, modeloMenor, modeloMaior, pasta.caminho(),
                                           ev.isEmpty() ? evento : ev, kHoje, progresso);
    }

    PastaPrograma pasta;
};

TEST_F(ViagemStoreDb, AuthorisationsFillTheirTemplateChosenByYearOfBirthWithTheEventsOwnCity)
{
    // Both born on the last day of the year: by the calendar one is 16 and the other 17.
    const QString menor = participante("BRUNO MENOR", QDate(kHoje.year() - 17, 12, 31));
    // Birth years 2009 and 2008 give differences of 17 and 18. BRUNO gets the minors' template and
    // ANA the adults' one, although ANA is 17 by the calendar.
    const QString maior = participante("ANA MAIOR", QDate(kHoje.year() - 18, 12, 31));
    matricula(menor, "FEDERACAO PRIMEIRA");
    matricula(menor, "FEDERACAO SEGUNDA");
    matricula(maior, "FEDERACAO DA ANA");

    std::vector<std::pair<int, int>> progresso;
    // The callback records every (done, total) pair it receives, in order.
    EXPECT_EQ(autorizacoes(kModeloMenor, kModeloMaior, {},
                           [&](int feito, int total) { progresso.emplace_back(feito, total); }),
              2);

    // Progress is reported once before the first file and after each file, so two participants
    // give three calls.
    EXPECT_EQ(progresso, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    const QString arquivoMenor = pastaEvento() + u"Autorização de Viagem - BRUNO MENOR.docx"_s;
    const QString arquivoMaior = pastaEvento() + u"Autorização de Viagem - ANA MAIOR.docx"_s;
    // Only the two authorisations are written, both inside the event's own folder.
    EXPECT_EQ(documentosGravados(), (QStringList{arquivoMaior, arquivoMenor}));
    // Texts both documents must hold: the location header, the participant's home, the event's
    // city Belo Horizonte rather than the students' own, the place and date line with kHoje, and
    // the guardian's name, CPF and two phones.
    const QStringList comuns{
        u"SEDE PRINCIPAL"_s,
        u"AV. CENTRAL, 500 / CENTRO"_s,
        u"(11)3333-4444"_s,
        u"residente em RUA DAS FLORES, 12, bairro CENTRO, SAO PAULO – SAO PAULO"_s,
        u"participar do evento COPA MINEIRA, a realizar-se em 09/05/2026, em BELO HORIZONTE / MINAS "
        "GERAIS,"_s,
        u"SAO PAULO / SP, 15/03/2026."_s,
        u"MARIA DAS DORES"_s,
        u"529.982.247-25"_s,
        u"(11)2222-1111"_s,
        u"(11)99999-8888"_s,
    };
    const struct
    {
        QString arquivo;
        QStringList esperados;
    } documentos[] = {
        {arquivoMenor, comuns + QStringList{u"AUTORIZAÇÃO DE VIAGEM – MENOR DE IDADE"_s,
                                            u"AUTORIZO o(a) menor BRUNO MENOR"_s,
                                            u"representando a entidade FEDERACAO PRIMEIRA."_s}},
        {arquivoMaior, comuns + QStringList{u"TERMO DE CIÊNCIA E RESPONSABILIDADE – VIAGEM"_s,
                                            u"Eu, ANA MAIOR, maior de idade"_s,
                                            u"representando a entidade FEDERACAO DA ANA."_s}},
    };
    // One temporary folder holds LibreOffice's conversions and is removed at the end of the test.
    QTemporaryDir conversao;
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.arquivo.toStdString());
        QList<std::pair<const char*, QString>> leituras{
            {"document", documents::DocumentMerge::open(d.arquivo).text()}};
        // Only the minor's document is also read through LibreOffice's PDF, and only where it is
        // installed.
        if (d.arquivo == arquivoMenor && libreOfficeInstalado()) {
            leituras.emplace_back("LibreOffice PDF", textoPdf(d.arquivo, conversao.path()));
            salvaPrimeiraPagina(d.arquivo, conversao.path(), u"autorizacao_menor"_s);
        }
        for (const auto& [leitura, texto] : leituras) {
            SCOPED_TRACE(leitura);
            // simplified() collapses line breaks and runs of spaces, so a sentence split across
            // lines or runs still matches.
            const QString lido = texto.simplified();
            ASSERT_FALSE(lido.isEmpty());
            for (const QString& esperado : d.esperados)
                EXPECT_TRUE(lido.contains(esperado)) << esperado.toStdString() << "\n" << lido.toStdString();
            // No "[" may be left in the text. Neither the second federation nor the home city
            // paired with the event's state may appear.
            EXPECT_FALSE(lido.contains(u'[')) << lido.toStdString();
            EXPECT_FALSE(lido.contains(u"FEDERACAO SEGUNDA"_s));
            EXPECT_FALSE(lido.contains(u"SAO PAULO / MINAS GERAIS"_s));
        }
    }
}

TEST_F(ViagemStoreDb, ASecondRunRemakesEveryFile)
{
    const QString aluno = participante("ANA", QDate(2012, 4, 1));
    // First run, made before the guardian's name changes.
    autorizacoes();
    db::Query::execute(testDb(), u"UPDATE aluno SET nome_responsavel = 'PEDRO NOVO' WHERE id_aluno = :a"_s,
                       {{u":a"_s, aluno}});

    // The second run writes its one authorisation again, from current data.
    EXPECT_EQ(autorizacoes(), 1);

    const QString arquivo = pastaEvento() + u"Autorização de Viagem - ANA.docx"_s;
    // No "(2)" copy appears: a rerun replaces the file instead of keeping both.
    EXPECT_EQ(documentosGravados(), QStringList{arquivo});
    const QString texto = documents::DocumentMerge::open(arquivo).text();
    EXPECT_TRUE(texto.contains(u"PEDRO NOVO"_s));
    EXPECT_FALSE(texto.contains(u"MARIA DAS DORES"_s));
}

// Names go through the file-name rule: nothing lands outside the event's folder, and two
// participants whose names give the same file keep a document each.
TEST_F(ViagemStoreDb, FileNamesStayInTheEventsFolderAndNeverOverwriteEachOther)
{
    // The event name holds "../" steps that, taken as a path, would climb out of the documents
    // folder.
    const QString fora = QString::number(
        insere("INSERT INTO evento (id_sede, nome, data_evento) VALUES (1, '../../FORA', '2026-05-09')"));
    // Five minors born in 2010. "A/B" and "A-B" give the same file name once the slash becomes
    // "-", and so do the two JOAOs.
    for (const char* nome : {"../X", "A/B", "A-B", "JOAO", "JOAO"})
        participante(nome, QDate(2010, 1, 1), "", fora);

    EXPECT_EQ(autorizacoes(kModeloMenor, kModeloMaior, fora), 5);

    // "/" in names is written as "-", so the folder is ..-..-FORA, a plain name inside
    // documentos/eventos.
    const QString pasta = pastaEvento("..-..-FORA");
    // Colliding names get " (2)" before the extension, and "../X" becomes "..-X".
    EXPECT_EQ(documentosGravados(), (QStringList{pasta + u"Autorização de Viagem - ..-X.docx"_s,
                                                 pasta + u"Autorização de Viagem - A-B (2).docx"_s,
                                                 pasta + u"Autorização de Viagem - A-B.docx"_s,
                                                 pasta + u"Autorização de Viagem - JOAO (2).docx"_s,
                                                 pasta + u"Autorização de Viagem - JOAO.docx"_s}));
    // Canonical paths resolve any "..", so each file must really lie under the event's folder.
    for (const QString& arquivo : documentosGravados())
        EXPECT_TRUE(
            QFileInfo(arquivo).canonicalFilePath().startsWith(QFileInfo(pasta).canonicalFilePath() + u'/'))
            << arquivo.toStdString();
}

TEST_F(ViagemStoreDb, RefusalsComeBeforeAnyDocument)
{
    // An event with nobody enrolled.
    const QString vazio = QString::number(
        insere("INSERT INTO evento (id_sede, nome, data_evento) VALUES (1, 'SEM ALUNOS', '2026-05-09')"));
    // An event of the other location, which a session at location 1 must refuse.
    const QString outraSede = QString::number(
        insere("INSERT INTO evento (id_sede, nome, data_evento) VALUES (:s, 'DO NORTE', '2026-05-09')",
               {{u":s"_s, insereOutraSede()}}));
    // The other event's participant, so that event is not refused merely for being empty.
    participante("ALUNO DO NORTE", QDate(2012, 1, 1), "", outraSede);
    // Every participant a minor: the adults' template is still required.
    participante("ANA", QDate(2012, 1, 1));
    participante("BIA", QDate(2013, 1, 1));
    // Never created, so this path stands for a template that was set but is now gone.
    const QString apagado = pasta.caminho() + u"/documentos/eventos/apagado.docx"_s;
    const QString menor = u"O Documento de Autorização Padrão para Menor de Idade não foi encontrado!"_s;
    const QString maior = u"O Documento de Autorização Padrão para Maior de Idade não foi encontrado!"_s;
    struct Caso
    {
        const char* caso;
        QString evento;
        QString modeloMenor;
        QString modeloMaior;
        RecusaTipo tipo;
        QString mensagem;
    };
    // The refusals come in this order: participants first (no template is even set in that row),
    // then the minors' template, then the adults' template. A missing minors' template is reported
    // even when the adults' one is also gone.
    const Caso casos[] = {
        {"no participant", vazio, QString(), QString(), RecusaTipo::SemDados,
         u"Não há alunos incluídos para poder gerar a autorização"_s},
        {"minors' template not set", evento, QString(), apagado, RecusaTipo::ModeloAusente, menor},
        {"minors' template gone", evento, apagado, kModeloMaior, RecusaTipo::ModeloAusente, menor},
        {"adults' template gone", evento, kModeloMenor, apagado, RecusaTipo::ModeloAusente, maior},
        {"adults' template not set", evento, kModeloMenor, QString(), RecusaTipo::ModeloAusente, maior},
        {"other location", outraSede, kModeloMenor, kModeloMaior, RecusaTipo::ForaDaSede,
         u"O evento %1 não pertence à sede ativa"_s.arg(outraSede)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            autorizacoes(c.modeloMenor, c.modeloMaior, c.evento);
            ADD_FAILURE() << "generated";
        } catch (const Recusa& e) {
            EXPECT_EQ(e.tipo(), c.tipo);
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }

    const ViagemStore store(testDb(), funcoes, sessao);
    // One traveller, given as name, birth date, RG and lap-child answer.
    const std::vector<Viajante> umViajante{{u"TIO"_s, u"01/01/1980"_s, u"123 SSP/SP"_s, u"NAO"_s}};
    // Each returned lambda copies the template, the event and the list, so it can run later in the
    // loop. The store is captured by reference and outlives every case.
    const auto lista = [&](const QString& modelo, const QString& ev, const std::vector<Viajante>& viajantes) {
        return [&store, this, modelo, ev, viajantes] {
            GeradorViagem::listaPassageiros(store, modelo, pasta.caminho(), ev, viajantes, kHoje);
        };
    };
    struct CasoLista
    {
        const char* caso;
        std::function<void()> gera;
        QString mensagem;
    };
    const CasoLista casosLista[] = {
        {"empty list", lista(kModeloLista, evento, {}),
         u"Insira os nomes para geração da lista de passageiros"_s},
        {"template gone", lista(apagado, evento, umViajante),
         u"O Documento de Listagem de Passageiros Padrão não foi encontrado!"_s},
        {"other location", lista(kModeloLista, outraSede, umViajante),
         u"O evento %1 não pertence à sede ativa"_s.arg(outraSede)},
    };
    for (const CasoLista& c : casosLista) {
        SCOPED_TRACE(c.caso);
        try {
            c.gera();
            ADD_FAILURE() << "generated";
        } catch (const Recusa& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
    // The store itself refuses the other location's event, both for the traveller list and for the
    // authorisations.
    EXPECT_THROW(store.viajantes(outraSede), Recusa);
    EXPECT_THROW(store.autorizacoes(outraSede, kHoje), Recusa);
    // None of the refused calls leaves a document behind.
    EXPECT_EQ(documentosGravados(), QStringList());
}

TEST_F(ViagemStoreDb, AFailureWhileProducingIsToldInTheDesksWordsWithItsCause)
{
    participante("ANA", QDate(2012, 1, 1));
    // BIA then loses her birth date, which is enough to stop the whole run.
    const QString semData = participante("BIA", QDate(2012, 1, 1));
    db::Query::execute(testDb(), u"UPDATE aluno SET data_nascimento = NULL WHERE id_aluno = :a"_s,
                       {{u":a"_s, semData}});
    // A file with a .docx name whose content is plain text, not a package.
    const QString naoDocumento = pasta.caminho() + u"/modelo.docx"_s;
    QFile f(naoDocumento);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a document");
    f.close();
    const ViagemStore store(testDb(), funcoes, sessao);
    struct Caso
    {
        const char* caso;
        std::function<void()> gera;
        QString mensagem;
    };
    // Each failure must surface as ErroComMensagem, carrying the fixed message shown at the desk
    // and a non-empty detail holding the cause.
    const Caso casos[] = {
        {"a participant without birth date", [&] { autorizacoes(); },
         u"Não consegui gerar as autorizações. Contate o administrador!"_s},
        {"authorisation template that is no document",
         [&] {
             // There is no WHERE clause: BIA gets her date back, so only the template can fail in
             // this case.
             db::Query::execute(testDb(), u"UPDATE aluno SET data_nascimento = '2012-01-01'"_s);
             autorizacoes(naoDocumento, naoDocumento);
         },
         u"Não consegui gerar as autorizações. Contate o administrador!"_s},
        {"list template that is no document",
         [&] {
             GeradorViagem::listaPassageiros(store, naoDocumento, pasta.caminho(), evento,
                                             {{u"TIO"_s, u"01/01/1980"_s, u"1"_s, u"NAO"_s}}, kHoje);
         },
         u"Não consegui gerar a lista de passageiros. Contate o administrador!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            c.gera();
            ADD_FAILURE() << "generated";
        } catch (const ErroComMensagem& e) {
            EXPECT_EQ(e.message(), c.mensagem);
            EXPECT_FALSE(e.detalhe().isEmpty());
        }
    }
    // Nothing remains on disk after any of the failures, ANA's authorisation included.
    EXPECT_EQ(documentosGravados(), QStringList());
}

class PassageirosDb : public RegisterDb, public DadosViagem
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
        // Points the screen's list-template setting at the shipped template.
        principal->contexto().ini.setValue(u"EVENTOS"_s, u"LISTAGEM_PASSAGEIRO"_s, kModeloLista);
        // Ages here are counted from the real today, because the screen uses the current date.
        const int ano = QDate::currentDate().year();
        // Added out of name order: the list follows the event list's grid, by name.
        participante("CARLA", QDate(ano - 13, 12, 31), "33.333.333-3 SSP/SP");
        participante("ANA", QDate(ano - 5, 1, 1), "11.111.111-1 SSP/SP");
        participante("BRUNO", QDate(ano - 18, 6, 1), "22.222.222-2 SSP/SP");
        tela = qobject_cast<events::TFrmEventoListaPassageiro*>(
            principal->contexto().abreTela(u"TFrmEventoListaPassageiro"_s));
        ASSERT_NE(tela, nullptr);
        // Loads the main event's participants into the grid.
        tela->iniciaEvento(evento);
    }

    const PastaPrograma& pastaDosDocumentos() const override { return pasta; }

    QTreeWidget* lista() const { return filho<QTreeWidget>(tela, "LvDados"); }

    // Each row is its four columns joined by "|", e.g. "ANA|01/01/2021|11.111.111-1 SSP/SP|NÃO"
    // when the current year is 2026.
    QStringList linhas() const
    {
        QStringList l;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista()->topLevelItem(i);
            l << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
        }
        return l;
    }

    // Fills the four traveller fields and clicks Adicionar, returning the messages shown. An empty
    // result means the row was added.
    QStringList adiciona(const QString& nome, const QString& data, const QString& rg, const QString& colo)
    {
        preenche(tela, "EdtNome", nome);
        preenche(tela, "EdtDataNascimento", data);
        preenche(tela, "EdtRG", rg);
        preenche(tela, "CbCriancaColo", colo);
        RespondeModais respostas;
        clicaBotao(tela, "BtnAdicionar");
        QTest::qWait(5);
        return respostas.textos();
    }

    QStringList clicaComRespostas(const char* botao)
    {
        RespondeModais respostas;
        clicaBotao(tela, botao);
        QTest::qWait(5);
        return respostas.textos();
    }

    // Builds the date text for anosAtras years before the current year. In 2026, data(6, "0101")
    // gives "01012020" and data(6, "01/01/") gives "01/01/2020".
    QString data(int anosAtras, const char* diaMes) const
    {
        return P(diaMes) + QString::number(QDate::currentDate().year() - anosAtras);
    }

    events::TFrmEventoListaPassageiro* tela = nullptr;
};

TEST_F(PassageirosDb, ParticipantsAndTwoAddedTravellersMakeATableOfSixRows)
{
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(tela->windowTitle(), u"Listagem de Passageiros"_s);
    // Participants come ordered by name, with NÃO in the lap column.
    EXPECT_EQ(linhas(), (QStringList{u"ANA|01/01/%1|11.111.111-1 SSP/SP|NÃO"_s.arg(ano - 5),
                                     u"BRUNO|01/06/%1|22.222.222-2 SSP/SP|NÃO"_s.arg(ano - 18),
                                     u"CARLA|31/12/%1|33.333.333-3 SSP/SP|NÃO"_s.arg(ano - 13)}));
    // Typed in lower case. The table later shows the name and RG upper-cased, while the answer
    // stays NAO as typed.
    EXPECT_EQ(adiciona(u"tia zélia"_s, data(6, "0101"), u"44.444.444-4 ssp/mg"_s, u"NAO"_s), QStringList{});
    EXPECT_EQ(adiciona(u"BEBÊ"_s, data(0, "0101"), u"CERTIDAO 123"_s, u"SIM"_s), QStringList{});
    // After each addition the form is cleared and focus returns to the name field.
    for (const char* campo : {"EdtNome", "EdtRG"})
        EXPECT_EQ(filho<QLineEdit>(tela, campo)->text(), QString()) << campo;
    EXPECT_EQ(filho<QComboBox>(tela, "CbCriancaColo")->currentText(), QString());
    // The date field keeps only its mask characters, with no digits.
    EXPECT_FALSE(temDigito(filho<QLineEdit>(tela, "EdtDataNascimento")->text()));
    EXPECT_EQ(tela->focusWidget(), filho<QLineEdit>(tela, "EdtNome"));
    salvaCaptura(tela, u"TFrmEventoListaPassageiro"_s);

    EXPECT_EQ(clicaComRespostas("BtnGeraLista"),
              QStringList{u"Lista de passageiros gerada com sucesso para o evento"_s});
    // A second time replaces the file.
    EXPECT_EQ(clicaComRespostas("BtnGeraLista"),
              QStringList{u"Lista de passageiros gerada com sucesso para o evento"_s});

    // Only one file exists after two runs, named for the bus.
    const QString arquivo = pastaEvento() + u"Listagem de Viagem - Ônibus.docx"_s;
    EXPECT_EQ(documentosGravados(), QStringList{arquivo});
    // The progress bar is back at zero once generation ends.
    EXPECT_EQ(filho<QProgressBar>(tela, "PbProgresso")->value(), 0);
    // A heading row plus three participants and two travellers makes six rows, each class taken
    // from the year of birth. BEBÊ, born this year, is Menor de 6 anos; TIA ZÉLIA, six years back,
    // is Criança 6 a 12 anos.
    const QList<QStringList> esperada{
        {u"NOME"_s, u"DATA DE NASCIMENTO"_s, u"RG"_s, u"COLO"_s, u"SITUAÇÃO"_s},
        {u"ANA"_s, data(5, "01/01/"), u"11.111.111-1 SSP/SP"_s, u"NÃO"_s, u"Menor de 6 anos"_s},
        {u"BRUNO"_s, data(18, "01/06/"), u"22.222.222-2 SSP/SP"_s, u"NÃO"_s, u"Adulto"_s},
        {u"CARLA"_s, data(13, "31/12/"), u"33.333.333-3 SSP/SP"_s, u"NÃO"_s, u"Adolescente até 17 anos"_s},
        {u"TIA ZÉLIA"_s, data(6, "01/01/"), u"44.444.444-4 SSP/MG"_s, u"NAO"_s, u"Criança 6 a 12 anos"_s},
        {u"BEBÊ"_s, data(0, "01/01/"), u"CERTIDAO 123"_s, u"SIM"_s, u"Menor de 6 anos"_s},
    };
    EXPECT_EQ(tabelaDocx(arquivo), esperada);

    const QStringList cabecalho{u"LISTAGEM DE PASSAGEIROS"_s,
                                u"EVENTO : COPA MINEIRA"_s,
                                u"DATA : 09/05/2026"_s,
                                u"ENDEREÇO : AV. DO CONTORNO, 100"_s,
                                u"CIDADE : BELO HORIZONTE / MINAS GERAIS - BAIRRO: SAVASSI"_s,
                                u"SEDE PRINCIPAL"_s,
                                u"AV. CENTRAL, 500 / CENTRO"_s,
                                u"Responsável pela delegação"_s};
    // The .docx checks are already done at this point; without LibreOffice only the PDF part is
    // skipped.
    if (!libreOfficeInstalado())
        GTEST_SKIP()
            << "LibreOffice (soffice) ou pdftotext não está instalado: conversão para PDF não verificada";
    QTemporaryDir conversao;
    const QString pdf = textoPdf(arquivo, conversao.path());
    salvaPrimeiraPagina(arquivo, conversao.path(), u"listagem_passageiros"_s);
    ASSERT_FALSE(pdf.isEmpty());
    const QString lido = pdf.simplified();
    for (const QString& esperado : cabecalho)
        EXPECT_TRUE(lido.contains(esperado)) << esperado.toStdString() << "\n" << pdf.toStdString();
    // Each data row's first four cells, joined by spaces, must appear in the PDF text. The class
    // column is not checked here.
    for (const QStringList& linha : esperada.mid(1))
        EXPECT_TRUE(lido.contains(linha.mid(0, 4).join(u' '))) << linha.join(u' ').toStdString() << "\n"
                                                               << pdf.toStdString();
    EXPECT_FALSE(lido.contains(u'[')) << pdf.toStdString();
}

TEST_F(PassageirosDb, TickedRowsAreRemovedAndEmptyListsAreRefused)
{
    // With no row ticked, removal only shows a message.
    EXPECT_EQ(clicaComRespostas("BtnExcluirAluno"),
              QStringList{u"Selecione os passageiros a serem retirados da lista"_s});
    EXPECT_EQ(lista()->topLevelItemCount(), 3);

    // ANA and BRUNO are ticked, so CARLA must be the only row left.
    lista()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    lista()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(clicaComRespostas("BtnExcluirAluno"), QStringList{});
    ASSERT_EQ(lista()->topLevelItemCount(), 1);
    EXPECT_TRUE(linhas().at(0).startsWith(u"CARLA|"_s));

    lista()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(clicaComRespostas("BtnExcluirAluno"), QStringList{});
    // With the grid empty, generation is refused and focus goes to the name field.
    EXPECT_EQ(clicaComRespostas("BtnGeraLista"),
              QStringList{u"Insira os nomes para geração da lista de passageiros"_s});
    EXPECT_EQ(tela->focusWidget(), filho<QLineEdit>(tela, "EdtNome"));
    EXPECT_EQ(documentosGravados(), QStringList());
}

TEST_F(PassageirosDb, EnterAndAdicionarCheckTheTypedTravellerAndAHeadingSortsByName)
{
    struct Caso
    {
        const char* controle;
        const char* valor;
        const char* mensagem; // empty: Enter moves on
    };
    // The rows run in sequence and the fields keep their values, so each Enter is tested with the
    // earlier fields already valid. Blank spaces count as an empty RG, and the lap answer accepts
    // only SIM or NAO.
    const Caso casos[] = {
        {"EdtNome", "", "Preencha o nome"},
        {"EdtNome", "ZECA", ""},
        {"EdtDataNascimento", "", "Preencha a data de nascimento"},
        {"EdtDataNascimento", "31022010", "Data inválida"},
        {"EdtDataNascimento", "28022010", ""},
        {"EdtRG", "  ", "Preencha o RG e o Órgão Emissor"},
        {"EdtRG", "55 SSP/SP", ""},
        {"CbCriancaColo", "", "Preencha com SIM ou NAO"},
        {"CbCriancaColo", "TALVEZ", "Preencha com SIM ou NAO"},
        {"CbCriancaColo", "SIM", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " = " + c.valor);
        preenche(tela, c.controle, P(c.valor));
        const QStringList textos = enter(tela, c.controle);
        EXPECT_EQ(textos, *c.mensagem ? QStringList{P(c.mensagem)} : QStringList{});
        if (*c.mensagem) {
            QWidget* controle = filho<QWidget>(tela, c.controle);
            // A composite field may hand focus to an inner child, hence the ancestor test.
            EXPECT_TRUE(tela->focusWidget() == controle || controle->isAncestorOf(tela->focusWidget()))
                << "focus back on the field";
        }
    }

    struct CasoAdiciona
    {
        const char* nome;
        const char* data;
        const char* rg;
        const char* colo;
        const char* mensagem;
    };
    // Adicionar checks the fields in the form's order and stops at the first failure, showing that
    // field's message.
    const CasoAdiciona adicoes[] = {
        {"", "", "", "", "Preencha o nome"},
        {"ZECA", "", "", "", "Preencha a data de nascimento"},
        {"ZECA", "31022010", "1", "SIM", "Data inválida"},
        {"ZECA", "28022010", "", "SIM", "Preencha o RG e o Órgão Emissor"},
        {"ZECA", "28022010", "1", "", "Preencha com SIM ou NAO"},
    };
    for (const CasoAdiciona& c : adicoes) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(adiciona(P(c.nome), P(c.data), P(c.rg), P(c.colo)), QStringList{P(c.mensagem)});
        // A refused addition leaves only the three participants in the grid.
        EXPECT_EQ(lista()->topLevelItemCount(), 3) << "nothing added";
    }

    EXPECT_EQ(adiciona(u"ZECA"_s, u"28022010"_s, u"1"_s, u"NAO"_s), QStringList{});
    EXPECT_EQ(adiciona(u"ABEL"_s, u"01012000"_s, u"2"_s, u"NAO"_s), QStringList{});
    // New rows are appended, not sorted: ABEL, added last, is the last row.
    EXPECT_TRUE(linhas().last().startsWith(u"ABEL|01/01/2000|2|NAO"_s));
    QHeaderView* cabecalho = lista()->header();
    // Clicks the middle of the header section at index 2.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(2) + 10, cabecalho->height() / 2));
    QStringList nomes;
    for (const QString& l : linhas())
        nomes << l.section(u'|', 0, 0);
    // After the click the names come out in order, with ABEL and ZECA moved to the two ends.
    EXPECT_EQ(nomes, (QStringList{u"ABEL"_s, u"ANA"_s, u"BRUNO"_s, u"CARLA"_s, u"ZECA"_s}));
}

} // namespace
} // namespace tervano::test
