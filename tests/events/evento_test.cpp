// Events: the edit screen's checks and writes, the participants and price items of the
// list with their entry modes, the clone, the statement and the location's limits.
#include "core/recusa.h"
#include "events/store/eventostore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using events::EventoStore;

// Fixture for the event tests: on top of RegisterDb it adds a second location, two students of
// location 1 (ana, bia), one student of the second location (duda) and one event of location 1
// (festival).
class EventoDb : public RegisterDb
{
protected:
    // The base SetUp runs before any insert here. The log is emptied last, so linhasDoLog in each
    // test reads only lines written after this point, with the test's own actions first.
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        norte = insereOutraSede();
        // ana and bia share location 1 with festival. duda belongs to norte and is used to check
        // that a student of another location is refused.
        ana = aluno("ANA LUIZA", 1);
        bia = aluno("BIA SOUZA", 1);
        duda = aluno("DUDA NORTE", norte);
        festival = evento("FESTIVAL DE VERAO", "2026-01-20", 1);
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Inserts an active student born 2012-05-20, taking city and state from the first city named
    // SAO PAULO, and returns the key insere gives back.
    static qint64 aluno(const char* nome, qint64 sede)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                      "SELECT :s, id_cidade, id_estado, :n, 'SIM', '2012-05-20' FROM cidade WHERE "
                      "nome_cidade = 'SAO PAULO' "
                      "LIMIT 1",
                      {{u":s"_s, sede}, {u":n"_s, P(nome)}});
    }

    // The event copies state, city and district from the first district named CENTRO and gets a
    // fixed place, address and telephone. The clone test compares these columns between copy and
    // source, and the statement test looks for CENTRO and (11)3333-4444.
    static qint64 evento(const char* nome, const char* data, qint64 sede)
    {
        return insere(
            "INSERT INTO evento (id_sede, nome, data_evento, local, endereco, id_estado, id_cidade, "
            "id_bairro, "
            "telefone) SELECT :s, :n, :d, 'GINASIO DO IBIRAPUERA', 'RUA MANOEL DA NOBREGA, 1361', "
            "b.id_estado, "
            "b.id_cidade, b.id_bairro, '(11)3333-4444' FROM bairro b WHERE b.nome_bairro = 'CENTRO' LIMIT 1",
            {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":d"_s, P(data)}});
    }

    // Builds the store from principal's context: its connection, functions and session. Its
    // location checks are the ones exercised in the location test.
    EventoStore store()
    {
        ui::Contexto& c = principal->contexto();
        return EventoStore(c.conexao, c.funcoes, c.sessao);
    }

    // One "name|amount|paid" string per participant, in insertion order by id_evento_aluno, e.g.
    // "ANA LUIZA|100.00|SIM". An event with no participants gives an empty list.
    static QStringList participantes(qint64 idEvento)
    {
        QStringList l;
        db::Query q = db::Query::run(
            testDb(),
            u"SELECT CONCAT_WS('|', al.nome_aluno, eva.valor_aluno, eva.pago) FROM evento_aluno eva "
            "JOIN aluno al ON al.id_aluno = eva.id_aluno WHERE eva.id_evento = :e "
            "ORDER BY eva.id_evento_aluno"_s,
            {{u":e"_s, idEvento}});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Same for price items as "description|type|value". The type comes out as stored, which is 'D'
    // or 'C' in the expected rows even though the screen takes DEBITO or CREDITO.
    static QStringList itens(qint64 idEvento)
    {
        QStringList l;
        db::Query q = db::Query::run(
            testDb(),
            u"SELECT CONCAT_WS('|', descricao, tipo, valor) FROM evento_valores WHERE id_evento = :e "
            "ORDER BY id_evento_valores"_s,
            {{u":e"_s, idEvento}});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Clicks while RespondeModais is in scope and returns the texts of the message boxes it
    // collected. The 5 ms wait lets events queued by the click run before the collector is read.
    static QStringList clicaComMensagens(QWidget* w, const char* botao)
    {
        RespondeModais respostas;
        clicaBotao(w, botao);
        QTest::qWait(5);
        return respostas.textos();
    }

    // Types the text into a lookup and presses Enter. Any message raised by Enter fails the test,
    // labelled with the lookup's name.
    static void escolhe(QWidget* t, const char* lookup, const char* texto)
    {
        preenche(t, lookup, P(texto));
        EXPECT_EQ(enter(t, lookup), QStringList{}) << lookup;
    }

    // Keys filled by SetUp. Zero only before it runs.
    qint64 norte = 0, ana = 0, bia = 0, duda = 0, festival = 0;
};

// Walks the new-event screen's checks in the order they fire, then saves and edits, checking the
// stored row and the log.
TEST_F(EventoDb, TheEditScreenChecksInOrderAndSavesWithTheKeyOfTheInsert)
{
    // Code 34 opens the event list. SbNovo then opens the empty edit screen.
    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmEventoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // Each row names a field, the value typed and the two messages expected. Filling one field
    // moves the first refusal on to the next one, e.g. a valid 05032023 moves it from the date to
    // the address, while 31022023 is refused as 31/02/2023. The count query leaves out the
    // fixture's event, so any row written by a refused save would be counted.
    confereCampos(cadastro,
                  {
                      {"DbEdtNome", "", "Preencha o nome do evento", "Preencha o nome do evento"},
                      {"DbEdtNome", "Festival de Verão", "", "Preencha o local do evento"},
                      {"DbEdtLocal", "", "Preencha o local do evento", "Preencha o local do evento"},
                      {"DbEdtLocal", "Ginásio", "", "Preencha a data do evento"},
                      {"DbEdtDataEvento", "", "Preencha a data do evento", "Preencha a data do evento"},
                      {"DbEdtDataEvento", "31022023", "", "'31/02/2023' não é uma data válida"},
                      {"DbEdtDataEvento", "05032023", "", "Preencha o endereco"},
                      {"DbEdtEndereco", "", "Preencha o endereço", "Preencha o endereco"},
                      {"DbEdtEndereco", "Rua das Flores, 10", "", "Preencha o nome do estado"},
                      {"DblCbEstado", "", "Preencha o estado", "Preencha o nome do estado"},
                  },
                  "SELECT COUNT(*) FROM evento WHERE nome <> 'FESTIVAL DE VERAO'");
    // State and city go through escolhe, so their Enter must raise no message. The district and
    // cell phone are only typed.
    escolhe(cadastro, "DblCbEstado", "SAO PAULO");
    escolhe(cadastro, "DblCbCidade", "SAO PAULO");
    preenche(cadastro, "DblCbBairro", u"CENTRO"_s);
    preenche(cadastro, "DbEdtCelular", u"11988887777"_s);
    salvaCaptura(cadastro, u"TFrmEventoCadastro"_s);
    {
        // The save and its wait both sit inside this scope, so whatever the save does runs before
        // the scope ends.
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    // Same name as the older event: the key is this insert's own.
    const qint64 chave = escalar("SELECT MAX(id_evento) FROM evento").toLongLong();
    // MAX takes the newest key. It must differ from festival, which has the same name, so the row
    // read below is the new one.
    EXPECT_NE(chave, festival);
    // The stored row shows the typed text in upper case without accents ("Ginásio" becomes
    // GINASIO). The date is stored as 2023-03-05 and 11988887777 as (11)98888-7777. The telephone
    // is left NULL and printed as '-', and the location is 1.
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', nome, local, data_evento, endereco, celular, COALESCE(telefone, "
                      "'-'), id_sede) "
                      "FROM evento WHERE id_evento = :k",
                      {{u":k"_s, chave}})
                  .toString(),
              u"FESTIVAL DE VERAO|GINASIO|2023-03-05|RUA DAS FLORES, 10|(11)98888-7777|-|1"_s);
    // The insert's log line carries the name with its accent as typed.
    EXPECT_EQ(linhasDoLog(), QStringList{u"INCLUSÃO DO EVENTO %1 - FESTIVAL DE VERÃO"_s.arg(chave)});

    // Saved again unchanged: the day stays 05/03/2023.
    lista = tela("TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    // The list shows the date as dd/MM/yyyy and stands on the new event after the save.
    ASSERT_EQ(celula(lista, selecionada(lista), 2), u"05/03/2023"_s);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmEventoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // The edit screen loads the same text. Saving it unchanged must leave the stored date on March
    // 5.
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtDataEvento")->text(), u"05/03/2023"_s);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT data_evento FROM evento WHERE id_evento = :k", {{u":k"_s, chave}}).toDate(),
              QDate(2023, 3, 5));
    // The second log line is the change, with the name as stored, without the accent.
    EXPECT_EQ(linhasDoLog().value(1), u"ALTERAÇÃO DO EVENTO %1 - FESTIVAL DE VERAO"_s.arg(chave));
}

// Drives the participant and price-item entry rows from the list, including their refusals.
TEST_F(EventoDb, ParticipantsAndPriceItemsAreEnteredInTheirModesAndRefusedTwice)
{
    // A second event already holding an ONIBUS debit of 500, so ONIBUS being unique per event is
    // checked with another event owning the same description.
    const qint64 outro = evento("CAMPEONATO PAULISTA", "2026-02-10", 1);
    insere("INSERT INTO evento_valores (id_evento, descricao, tipo, valor) VALUES (:e, 'ONIBUS', 'D', 500)",
           {{u":e"_s, outro}});
    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    // The list opens on row 0, the other event. Selecting row 1 moves it to festival, whose rows
    // the rest of the test changes.
    ASSERT_EQ(celula(lista, selecionada(lista), 0), u"CAMPEONATO PAULISTA"_s);
    filho<QTableView>(lista, "DbgDados")->selectRow(1);
    ASSERT_EQ(celula(lista, selecionada(lista), 0), u"FESTIVAL DE VERAO"_s);
    // With no participants, altering and the travel list are disabled. The travel list button is
    // enabled further down once participants exist.
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnAlterarAluno")->isEnabled()) << "no participant yet";
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnGeraListaViagem")->isEnabled());

    // Incluir: the rest of the list is locked, the other section too.
    clicaBotao(lista, "BtnIncluirAluno");
    // While a participant row is open, these list controls and the price-item section are
    // disabled.
    for (const char* travado :
         {"SbNovo", "SbSair", "BtnPesquisar", "BtnIncluirDiversos", "EdtDescricao", "BtnClonar"})
        EXPECT_FALSE(filho<QWidget>(lista, travado)->isEnabled()) << travado;
    // Enter on an empty student lookup is refused.
    EXPECT_EQ(enter(lista, "DblCbAluno"), QStringList{u"Preencha o aluno"_s});
    preenche(lista, "DblCbAluno", u"ANA LUIZA"_s);
    // Amounts use a decimal comma: "100,00" is stored as 100.00.
    preenche(lista, "EdtValor", u"100,00"_s);
    // CbPago takes only SIM or NAO. "TALVEZ" is refused on Enter, while lowercase "sim" is
    // accepted and stored as SIM.
    filho<QComboBox>(lista, "CbPago")->setEditText(u"TALVEZ"_s);
    EXPECT_EQ(enter(lista, "CbPago"), QStringList{u"Preencha com SIM ou NAO"_s});
    filho<QComboBox>(lista, "CbPago")->setEditText(u"sim"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarAluno"), QStringList{});
    clicaBotao(lista, "BtnIncluirAluno");
    preenche(lista, "DblCbAluno", u"BIA SOUZA"_s);
    preenche(lista, "EdtValor", u"50,00"_s);
    filho<QComboBox>(lista, "CbPago")->setEditText(u"NAO"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarAluno"), QStringList{});
    // An amount that is none, then the same student again: each refused, the entry row open.
    clicaBotao(lista, "BtnIncluirAluno");
    preenche(lista, "DblCbAluno", u"ANA LUIZA"_s);
    filho<QComboBox>(lista, "CbPago")->setEditText(u"NAO"_s);
    preenche(lista, "EdtValor", u"1.2.3"_s);
    // "1.2.3" is refused as an amount first. With the amount emptied, that check no longer stops
    // the save, and the repeated student is what refuses it.
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarAluno"), QStringList{u"Valor inválido"_s});
    preenche(lista, "EdtValor", u""_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarAluno"), QStringList{u"O aluno já se encontra inserido"_s});
    // After a refusal, Gravar stays enabled because the row is still open.
    EXPECT_TRUE(filho<QWidget>(lista, "BtnGravarAluno")->isEnabled());
    clicaBotao(lista, "BtnCancelarAluno");
    // Cancelar releases the list, so SbSair is enabled again.
    EXPECT_TRUE(filho<QWidget>(lista, "SbSair")->isEnabled());
    // Only the two accepted rows were stored.
    EXPECT_EQ(participantes(festival), (QStringList{u"ANA LUIZA|100.00|SIM"_s, u"BIA SOUZA|50.00|NAO"_s}));
    EXPECT_TRUE(filho<QPushButton>(lista, "BtnGeraListaViagem")->isEnabled());

    // Alterar: the student stays, amount and paid state change.
    filho<QTableView>(lista, "DbgAlunos")->selectRow(1);
    clicaBotao(lista, "BtnAlterarAluno");
    // In alter mode the student lookup is disabled, so only the amount and paid state can change.
    EXPECT_FALSE(filho<QWidget>(lista, "DblCbAluno")->isEnabled());
    // A dot for thousands and a comma for decimals: "1.234,50" is stored as 1234.50.
    preenche(lista, "EdtValor", u"1.234,50"_s);
    filho<QComboBox>(lista, "CbPago")->setEditText(u"SIM"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarAluno"), QStringList{});
    EXPECT_EQ(participantes(festival), (QStringList{u"ANA LUIZA|100.00|SIM"_s, u"BIA SOUZA|1234.50|SIM"_s}));

    // Price items: ONIBUS once per event; a type other than the two stops before the server.
    clicaBotao(lista, "BtnIncluirDiversos");
    EXPECT_EQ(enter(lista, "EdtDescricao"), QStringList{u"Preencha a descrição"_s});
    // "Ônibus" is stored as ONIBUS, which is why typing ONIBUS again further down counts as a
    // repeat.
    preenche(lista, "EdtDescricao", u"Ônibus"_s);
    filho<QComboBox>(lista, "CbTipo")->setEditText(u"XYZ"_s);
    // CbTipo takes only CREDITO or DEBITO. "XYZ" is refused on Enter and again on save, and no
    // item is written.
    EXPECT_EQ(enter(lista, "CbTipo"), QStringList{u"Preencha com CREDITO ou DEBITO"_s});
    preenche(lista, "EdtValorDiverso", u"200,00"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarDiversos"),
              QStringList{u"Preencha com CREDITO ou DEBITO"_s});
    EXPECT_EQ(itens(festival), QStringList{});
    filho<QComboBox>(lista, "CbTipo")->setEditText(u"DEBITO"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarDiversos"), QStringList{});
    clicaBotao(lista, "BtnIncluirDiversos");
    preenche(lista, "EdtDescricao", u"ONIBUS"_s);
    filho<QComboBox>(lista, "CbTipo")->setEditText(u"CREDITO"_s);
    // A repeated description is refused even with a different type.
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarDiversos"),
              QStringList{u"Esta descrição já se encontra inserida"_s});
    preenche(lista, "EdtDescricao", u"PATROCINIO"_s);
    preenche(lista, "EdtValorDiverso", u"30,00"_s);
    EXPECT_EQ(clicaComMensagens(lista, "BtnGravarDiversos"), QStringList{});
    // DEBITO is stored as 'D' and CREDITO as 'C'. The other event's ONIBUS did not block this one
    // and is left as it was.
    EXPECT_EQ(itens(festival), (QStringList{u"ONIBUS|D|200.00"_s, u"PATROCINIO|C|30.00"_s}));
    EXPECT_EQ(itens(outro), QStringList{u"ONIBUS|D|500.00"_s});

    // Removing a participant asks first.
    filho<QTableView>(lista, "DbgAlunos")->selectRow(0);
    {
        // The confirmation is answered by pressing &Sim, and its text is checked.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(lista, "BtnExcluirAluno");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a Exclusão do Registro?"_s});
    }
    EXPECT_EQ(participantes(festival), QStringList{u"BIA SOUZA|1234.50|SIM"_s});
}

// Seeds participants and an item through the store, then clones the event from the list and checks
// what the copy carries.
TEST_F(EventoDb, TheCloneCopiesTheEventAndItsParticipantsUnpaidWithoutPriceItems)
{
    EventoStore s = store();
    // Amounts are in cents: 10000 is 100.00 and 5000 is 50.00.
    s.incluiParticipante(QString::number(festival), QString::number(ana), Money::fromCents(10000), u"SIM"_s);
    s.incluiParticipante(QString::number(festival), QString::number(bia), Money::fromCents(5000), u"NAO"_s);
    s.incluiValor(QString::number(festival), u"ONIBUS"_s, u"DEBITO"_s, Money::fromCents(20000));
    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(clicaComMensagens(lista, "BtnClonar"), QStringList{});
    const qint64 clone = escalar("SELECT MAX(id_evento) FROM evento").toLongLong();
    // The copy is named after the source with " - CLONE" appended, and the list moves to it.
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"FESTIVAL DE VERAO - CLONE"_s)
        << "the list stands on the clone";
    const char* campos = "SELECT CONCAT_WS('|', data_evento, local, endereco, id_estado, id_cidade, "
                         "id_bairro, telefone, id_sede) "
                         "FROM evento WHERE id_evento = :k";
    // Place, address, state, city, district, telephone, location and date are compared as one
    // joined string.
    EXPECT_EQ(escalar(campos, {{u":k"_s, clone}}), escalar(campos, {{u":k"_s, festival}}));
    // Participants are copied with their amounts but marked unpaid, even ANA who paid. Price items
    // are not copied, and the source keeps its paid state.
    EXPECT_EQ(participantes(clone), (QStringList{u"ANA LUIZA|100.00|NAO"_s, u"BIA SOUZA|50.00|NAO"_s}));
    EXPECT_EQ(itens(clone), QStringList{});
    EXPECT_EQ(participantes(festival), (QStringList{u"ANA LUIZA|100.00|SIM"_s, u"BIA SOUZA|50.00|NAO"_s}));

    // A clone that fails half-way leaves no event behind.
    db::Query::execute(testDb(), u"CREATE TRIGGER falha_clone BEFORE INSERT ON evento_aluno FOR EACH ROW "
                                 "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; END"_s);
    const int eventos = escalar("SELECT COUNT(*) FROM evento").toInt();
    EXPECT_ANY_THROW(s.clona(QString::number(festival)));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM evento").toInt(), eventos);
}

// Prints the statement to PDF and checks its lines appear in order with their totals.
TEST_F(EventoDb, TheStatementTotalsParticipantsAndCreditsAgainstDebits)
{
    EventoStore s = store();
    const QString e = QString::number(festival);
    s.incluiParticipante(e, QString::number(ana), Money::fromCents(10000), u"SIM"_s);
    s.incluiParticipante(e, QString::number(bia), Money::fromCents(5000), u"NAO"_s);
    // Credits total the participants plus the credit items: 150 + 30 = 180. Debits are 200, so the
    // balance is 180 - 200 = -20.
    s.incluiValor(e, u"PATROCINIO"_s, u"CREDITO"_s, Money::fromCents(3000));
    s.incluiValor(e, u"ONIBUS"_s, u"DEBITO"_s, Money::fromCents(20000));
    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    // The list as it stood for the statement below: the guide shows the two together.
    salvaCaptura(lista, u"TFrmEventoListagem"_s);
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    // The report's text is read back from the PDF made from the list.
    const QString texto = imprimeEmPdf(lista, u"evento"_s);
    // Each entry is a regular expression. " +" allows any spacing between columns, and parentheses
    // and $ are escaped.
    const char* const esperados[] = {"RELATÓRIO DE EVENTOS",
                                     "NOME DO EVENTO: +FESTIVAL DE VERAO +DATA: +20/01/2026",
                                     "CIDADE: +SAO PAULO/SP +BAIRRO: +CENTRO",
                                     "TELEFONE: +\\(11\\)3333-4444",
                                     "VALORES DOS ALUNOS",
                                     "ANA LUIZA +R\\$ 100,00 +SIM",
                                     "BIA SOUZA +R\\$ 50,00 +NAO",
                                     "TOTAL +R\\$ 150,00",
                                     "VALORES DIVERSOS",
                                     "PATROCINIO +R\\$ 30,00 +R\\$ 0,00",
                                     "ONIBUS +R\\$ 0,00 +R\\$ 200,00",
                                     "TOTAL +R\\$ 30,00 +R\\$ 200,00",
                                     "TOTAL GERAL DO RELATÓRIO",
                                     "TOTAL DE CRÉDITO +R\\$ 180,00",
                                     "TOTAL DE DÉBITO +R\\$ 200,00",
                                     "SALDO +R\\$ -20,00"};
    // Each pattern must be found after the previous one. A missing pattern gives -1, which is
    // never greater than anterior and so fails. std::max keeps anterior at the last position
    // found, so one miss does not fail every pattern after it.
    int anterior = -1;
    for (const char* padrao : esperados) {
        const int p = texto.indexOf(QRegularExpression(P(padrao)));
        EXPECT_GT(p, anterior) << padrao << "\n" << texto.toStdString();
        anterior = std::max(anterior, p);
    }
}

// Checks that the store and the list refuse another location's event and student, and that
// deleting an event also removes its participant and item rows.
TEST_F(EventoDb, EachLocationSeesAndChangesOnlyItsOwnEventsAndDeletingTakesTheirRows)
{
    // An event of norte with duda taking part.
    const qint64 doNorte = evento("FESTIVAL DO NORTE", "2026-01-20", norte);
    insere("INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) VALUES (:e, :a, 10, 'NAO')",
           {{u":e"_s, doNorte}, {u":a"_s, duda}});
    EventoStore s = store();
    const QString n = QString::number(doNorte);
    // carrega returns false for another location's event, and each change to it throws Recusa.
    EXPECT_FALSE(s.carrega(n));
    EXPECT_THROW(s.exclui(n), Recusa);
    EXPECT_THROW(s.clona(n), Recusa);
    EXPECT_THROW(s.incluiParticipante(n, QString::number(ana), Money(), u"NAO"_s), Recusa);
    EXPECT_THROW(s.incluiValor(n, u"X"_s, u"CREDITO"_s, Money()), Recusa);
    // A student of another location cannot take part here.
    EXPECT_THROW(s.incluiParticipante(QString::number(festival), QString::number(duda), Money(), u"NAO"_s),
                 Recusa);
    // Removing norte's participant by its row key throws nothing, yet the row stays.
    s.excluiParticipante(
        escalar("SELECT id_evento_aluno FROM evento_aluno WHERE id_evento = :e", {{u":e"_s, doNorte}})
            .toString());
    EXPECT_EQ(participantes(doNorte).size(), 1) << "another location's participant stays";

    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    // The list holds only location 1's one event. Searching NORTE finds nothing here, and the list
    // returns to a selected row.
    EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    preenche(lista, "EdtPesquisa", u"NORTE"_s);
    {
        RespondeModais respostas;
        clicaBotao(lista, "BtnPesquisar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com esse nome"_s});
    }
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"FESTIVAL DE VERAO"_s) << "the list comes back on a row";

    // Deleting the event takes its participants and price items with it.
    s.incluiParticipante(QString::number(festival), QString::number(ana), Money::fromCents(100), u"NAO"_s);
    s.incluiValor(QString::number(festival), u"ONIBUS"_s, u"DEBITO"_s, Money::fromCents(100));
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        QTest::qWait(5);
        // The event's confirmation text differs from the one used when removing a participant.
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a exclusão do registro ?"_s});
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM evento WHERE id_evento = :e", {{u":e"_s, festival}}).toInt(), 0);
    EXPECT_EQ(participantes(festival), QStringList{});
    EXPECT_EQ(itens(festival), QStringList{});
    // The first log line is the deletion, carrying the key and the stored name.
    EXPECT_EQ(linhasDoLog().value(0), u"EXCLUSÃO DO EVENTO %1 - FESTIVAL DE VERAO"_s.arg(festival));
}

// Generates travel authorisations from templates and opens the passenger list.
TEST_F(EventoDb, TheTravelDocumentButtonsMakeTheAuthorisationsAndOpenThePassengerList)
{
    EventoStore s = store();
    s.incluiParticipante(QString::number(festival), QString::number(ana), Money::fromCents(10000), u"SIM"_s);
    s.incluiParticipante(QString::number(festival), QString::number(bia), Money::fromCents(5000), u"NAO"_s);
    ui::Tela* lista = abreLista(34, "TFrmEventoListagem");
    ASSERT_NE(lista, nullptr);
    // The start put the default templates where the settings look for them; without them
    // nothing is made.
    const QString eventos = pasta.caminho() + u"/documentos/eventos/"_s;
    // Both default templates are removed. Generating then reports the missing template for minors
    // and makes nothing.
    for (const char* modelo :
         {"_autorizacao viagem menor - padrao.docx", "_autorizacao viagem maior - padrao.docx"})
        ASSERT_TRUE(QFile::remove(eventos + P(modelo)));
    EXPECT_EQ(clicaComMensagens(lista, "BtnGeraAutorizacaoViagem"),
              QStringList{u"O Documento de Autorização Padrão para Menor de Idade não foi encontrado!"_s});
    // The templates are copied back from the source's documents folder before trying again.
    for (const char* modelo :
         {"_autorizacao viagem menor - padrao.docx", "_autorizacao viagem maior - padrao.docx"})
        ASSERT_TRUE(QFile::copy(P(TERVANO_DOCUMENTOS_DIR "/eventos/") + P(modelo), eventos + P(modelo)));
    EXPECT_EQ(clicaComMensagens(lista, "BtnGeraAutorizacaoViagem"),
              QStringList{u"Autorizações geradas com sucesso"_s});
    // One document per participant, named after the student, in a folder named after the event.
    EXPECT_EQ(QDir(eventos + u"FESTIVAL DE VERAO"_s).entryList(QDir::Files),
              (QStringList{u"Autorização de Viagem - ANA LUIZA.docx"_s,
                           u"Autorização de Viagem - BIA SOUZA.docx"_s}));
    // The progress bar is back at 0 when generation ends.
    EXPECT_EQ(filho<QProgressBar>(lista, "PbProgresso")->value(), 0);

    // The passenger list starts from the participants; the event list waits hidden.
    clicaBotao(lista, "BtnGeraListaViagem");
    QTest::qWait(5);
    ui::Tela* passageiros = tela("TFrmEventoListaPassageiro");
    ASSERT_NE(passageiros, nullptr);
    // One tree item per participant, two here.
    EXPECT_EQ(filho<QTreeWidget>(passageiros, "LvDados")->topLevelItemCount(), 2);
    // The event list is hidden while the passenger list is open and shown again when it closes.
    EXPECT_FALSE(lista->isVisible());
    passageiros->close();
    QTest::qWait(5);
    EXPECT_TRUE(lista->isVisible());
}

} // namespace
} // namespace tervano::test
