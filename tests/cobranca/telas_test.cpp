// The reminder queue driven as the desk drives it: the day typed, a line selected, its message
// sent by WhatsApp, copied or e-mailed (the links caught before they leave the program), a
// family snoozed, the club's schedule and message changed; and a student's reminders where
// the desk checks his installments.
#include "cobranca/store/lembretestore.h"
#include "core/texto.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

// Catches the links the screen hands to the desktop, so nothing leaves the test.
class LinksAbertos : public QObject
{
    Q_OBJECT
public:
    // Hands every https and mailto link given to QDesktopServices to the abre slot for as long as
    // this object lives. The slot is named by string, which is why it must be a slot and why the
    // moc output is included at the end of the file.
    LinksAbertos()
    {
        QDesktopServices::setUrlHandler(u"https"_s, this, "abre");
        QDesktopServices::setUrlHandler(u"mailto"_s, this, "abre");
    }
    ~LinksAbertos() override
    {
        // Removing the handlers when the object is destroyed keeps later cases from delivering
        // links to a dead object.
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
    }
    // The links, in the order they were opened.
    QList<QUrl> links;

public slots:
    void abre(const QUrl& link) { links << link; }
};

namespace {

const QDate kDia(2026, 3, 20);

class LembretesTelaDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        // This comes before the inserts so the day's queue holds only this fixture's families.
        RegisterDb::SetUp();
        limpa();
        // Two children of one mother: Pedro's installment is three days from its due date,
        // Lia's overdue one rides along. An adult with a landline and an e-mail, five days late.
        pedro = aluno("PEDRO SOUZA", "2015-06-01", "MARIA SOUZA", "123.456.789-09", "(11)98765-4321");
        // Lia's mobile is written without punctuation. The grid still shows a single Maria line,
        // with the number as +55 11 98765-4321.
        lia = aluno("LIA SOUZA", "2017-02-10", "MARIA SOUZA", "12345678909", "11 98765 4321");
        joao = aluno("JOAO ADULTO", "1990-01-01", "", "", "");
        db::Query::execute(testDb(),
                           u"UPDATE aluno SET celular = '(21)3456-7890', email = 'joao@exemplo.com.br' "
                           "WHERE id_aluno = :a"_s,
                           {{u":a"_s, joao}});
        // With the default schedule "-3, 0, 5, 15", Pedro's due date, 3 days ahead, matches -3,
        // and Joao's, 5 days late, matches 5. So both families are due on 20/03. Maria's line
        // totals 150 + 150 = 300,00.
        parcela(pedro, kDia.addDays(3), "150.00");
        parcela(lia, kDia.addDays(-20), "150.00");
        parcela(joao, kDia.addDays(-5), "1234.50");
    }

    // The cases share one base: each starts without the others' rows.
    static void limpa()
    {
        // Only these three students and their installments are removed. Every contact row, and
        // every parameter whose name starts with COBRANCA, goes too.
        const QString alunos = u"SELECT id_aluno FROM aluno WHERE nome_aluno IN "
                               "('PEDRO SOUZA', 'LIA SOUZA', 'JOAO ADULTO')"_s;
        // Contact installments are deleted before their contacts, and installments before
        // students, because the child rows refer to their parents.
        db::Query::execute(testDb(), u"DELETE FROM cobranca_contato_parcela"_s);
        db::Query::execute(testDb(), u"DELETE FROM cobranca_contato"_s);
        db::Query::execute(testDb(), u"DELETE FROM contas_receber WHERE id_aluno IN (%1)"_s.arg(alunos));
        // MySQL refuses a DELETE whose subquery reads the table being deleted from. Wrapping the
        // list in the derived table "a" lets the statement run.
        db::Query::execute(
            testDb(), u"DELETE FROM aluno WHERE id_aluno IN (SELECT id_aluno FROM (%1) a)"_s.arg(alunos));
        // With the reminder parameters gone, the screen falls back on its default days and
        // message.
        db::Query::execute(testDb(), u"DELETE FROM parametro WHERE descricao LIKE 'COBRANCA%'"_s);
    }

    static qint64 aluno(const char* nome, const char* nascimento, const char* responsavel, const char* cpf,
                        const char* celular)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento, "
                      "nome_responsavel, cpf_responsavel, celular_responsavel) "
                      "SELECT 1, id_cidade, id_estado, :n, 'SIM', :d, :r, :c, :cel FROM cidade "
                      "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
                      {{u":n"_s, P(nome)},
                       {u":d"_s, P(nascimento)},
                       {u":r"_s, P(responsavel)},
                       {u":c"_s, P(cpf)},
                       {u":cel"_s, P(celular)}});
    }

    static void parcela(qint64 idAluno, const QDate& vencimento, const char* valor)
    {
        insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status, codigo_barras) "
            "VALUES (1, :a, :v, :valor, 'A', '0001')",
            {{u":a"_s, idAluno}, {u":v"_s, vencimento}, {u":valor"_s, P(valor)}});
    }

    // The screen on the fixture's day, typed into its date box as the desk does.
    ui::Tela* abre()
    {
        // Opens the screen through navigation code 49. It returns null if the screen does not
        // open.
        ui::Tela* t = abreLista(49, "TFrmLembretes");
        if (!t)
            return nullptr;
        preenche(t, "MeDia", u"20/03/2026"_s);
        EXPECT_EQ(enter(t, "MeDia"), QStringList{});
        return t;
    }

    // Each line of the grid as its cells joined by "|".
    static QStringList grade(QWidget* t)
    {
        const QAbstractItemModel* m = filho<QTableView>(t, "DbgDados")->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int col = 0; col < m->columnCount(); ++col)
                c << m->index(r, col).data().toString();
            l << c.join(u'|');
        }
        return l;
    }

    static void seleciona(QWidget* t, int row) { filho<QTableView>(t, "DbgDados")->selectRow(row); }
    static int linhaAtual(QWidget* t) { return filho<QTableView>(t, "DbgDados")->currentIndex().row(); }
    static QString mensagem(QWidget* t) { return filho<QPlainTextEdit>(t, "MemMensagem")->toPlainText(); }
    static QString texto(QWidget* t, const char* rotulo) { return filho<QLabel>(t, rotulo)->text(); }
    static bool ligado(QWidget* t, const char* botao) { return filho<QPushButton>(t, botao)->isEnabled(); }

    // A click from inside the answer to a modal dialog: queued, so the box a refusal brings up
    // is answered too (the answering timer does not run again inside its own call).
    static void clicaDepois(QWidget* dialogo, const char* botao)
    {
        QMetaObject::invokeMethod(dialogo->findChild<QPushButton*>(P(botao)), &QPushButton::click,
                                  Qt::QueuedConnection);
    }

    // Returns the text of every box answered during the click and the short wait after it. An
    // empty list means nothing popped up.
    static QStringList clicaRespondendo(QWidget* t, const char* botao)
    {
        RespondeModais respostas;
        clicaBotao(t, botao);
        QTest::qWait(5);
        return respostas.textos();
    }

    // The day's contacts as "canal|responsável".
    static QStringList contatos()
    {
        QStringList l;
        db::Query q(testDb(),
                    u"SELECT canal, responsavel FROM cobranca_contato ORDER BY id_cobranca_contato"_s);
        q.exec();
        while (q.next())
            l << q.value(0).toString() + u'|' + q.value(1).toString();
        return l;
    }

    // "Contatado 14:32 – WhatsApp – USUARIO" as the last contact was recorded.
    static QString situacao(const char* canal)
    {
        return u"Contatado %1 – %2 – %3"_s.arg(
            escalar("SELECT DATE_FORMAT(MAX(data_hora), '%H:%i') FROM cobranca_contato").toString(), P(canal),
            escalar("SELECT COALESCE(nome, login) FROM usuario WHERE id_usuario = 1").toString());
    }

    qint64 pedro = 0, lia = 0, joao = 0;
};

TEST_F(LembretesTelaDb, TheDaysQueueShowsOneLinePerFamilyWithItsPhoneTotalAndTheCounts)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    EXPECT_EQ(grade(t), (QStringList{
                            u"JOAO ADULTO|(21)3456-7890 (não é celular)|JOAO ADULTO|1|R$ 1.234,50|"_s,
                            u"MARIA SOUZA|+55 11 98765-4321|LIA SOUZA, PEDRO SOUZA|2|R$ 300,00|"_s,
                        }));
    // The total adds Joao's 1.234,50 to Maria's 300,00, giving 1.534,50.
    EXPECT_EQ(texto(t, "LblStatus"), u"2 responsáveis, 3 parcelas, R$ 1.534,50; 1 sem celular válido"_s);

    // The landline's line is greyed and cannot go by WhatsApp; copying and e-mail still can.
    const QAbstractItemModel* m = filho<QTableView>(t, "DbgDados")->model();
    // Only the landline's line has a background colour.
    EXPECT_TRUE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid());
    seleciona(t, 0);
    EXPECT_FALSE(ligado(t, "BtnWhatsApp"));
    EXPECT_TRUE(ligado(t, "BtnCopiar"));
    EXPECT_TRUE(ligado(t, "BtnEmail"));
    EXPECT_EQ(texto(t, "LblMotivo"), u"JOAO ADULTO não tem celular válido: use Copiar ou E-mail."_s);
    // The greeting uses the responsible's first name in title case: "JOAO ADULTO" becomes "Joao".
    EXPECT_TRUE(mensagem(t).startsWith(u"Olá, Joao!"_s)) << mensagem(t).toStdString();

    // Maria's line has a mobile and no e-mail.
    seleciona(t, 1);
    EXPECT_TRUE(ligado(t, "BtnWhatsApp"));
    EXPECT_FALSE(ligado(t, "BtnEmail"));
    EXPECT_TRUE(mensagem(t).contains(u"Total: R$ 300,00."_s)) << mensagem(t).toStdString();
    salvaCaptura(t, u"TFrmLembretes"_s);

    // Another day, another queue: nobody is due on the schedule then.
    preenche(t, "MeDia", u"21/03/2026"_s);
    EXPECT_EQ(enter(t, "MeDia"), QStringList{});
    EXPECT_TRUE(grade(t).isEmpty());
    EXPECT_EQ(texto(t, "LblStatus"), u"Não há lembretes para 21/03/2026"_s);
    EXPECT_TRUE(mensagem(t).isEmpty());
    EXPECT_FALSE(ligado(t, "BtnCopiar"));
    preenche(t, "MeDia", u"31/02/2026"_s);
    // The refused date comes back as a message, not as an empty queue.
    EXPECT_EQ(enter(t, "MeDia"), QStringList{u"Data inválida"_s});
}

TEST_F(LembretesTelaDb, WhatsAppOpensTheLinkWithTheWholeMessageAndRecordsTheContactOnce)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    seleciona(t, 1);
    const QString esperada = mensagem(t);
    ASSERT_FALSE(esperada.isEmpty());
    // The catcher is created after the queue is read, so only the button's link is recorded.
    LinksAbertos abertos;
    EXPECT_EQ(clicaRespondendo(t, "BtnWhatsApp"), QStringList{});
    ASSERT_EQ(abertos.links.size(), 1);
    const QUrl link = abertos.links.first();
    EXPECT_EQ(link.host(), u"wa.me"_s);
    // The path is the mobile's digits with country code 55: +55 11 98765-4321 becomes
    // 5511987654321.
    EXPECT_EQ(link.path(), u"/5511987654321"_s);
    // The text parameter carries the message shown in the editor, unchanged.
    EXPECT_EQ(QUrlQuery(link).queryItemValue(u"text"_s, QUrl::FullyDecoded), esperada);
    // Channel W is recorded exactly once, against the responsible's name.
    EXPECT_EQ(contatos(), QStringList{u"W|MARIA SOUZA"_s});

    // The queue read again, on the same line, which now says who contacted it and sends no more.
    EXPECT_EQ(linhaAtual(t), 1);
    EXPECT_EQ(grade(t).at(1).section(u'|', 5), situacao("WhatsApp"));
    for (const char* botao : {"BtnWhatsApp", "BtnCopiar", "BtnEmail"})
        EXPECT_FALSE(ligado(t, botao)) << botao;
    EXPECT_TRUE(texto(t, "LblMotivo").startsWith(u"Já houve contato hoje com MARIA SOUZA"_s));
    salvaCaptura(t, u"TFrmLembretes_contatado"_s);
}

TEST_F(LembretesTelaDb, CopiarAndEmailRecordTheirChannelAndASecondDesksReminderIsRefused)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    seleciona(t, 0);
    const QString texto = mensagem(t);
    LinksAbertos abertos;
    EXPECT_EQ(clicaRespondendo(t, "BtnEmail"), QStringList{});
    ASSERT_EQ(abertos.links.size(), 1);
    const QUrl link = abertos.links.first();
    EXPECT_EQ(link.scheme(), u"mailto"_s);
    EXPECT_EQ(link.path(), u"joao@exemplo.com.br"_s);
    EXPECT_EQ(QUrlQuery(link).queryItemValue(u"subject"_s, QUrl::FullyDecoded),
              u"Mensalidade – "_s + dados->sessao.AUXNomeSedeAtiva);
    EXPECT_EQ(QUrlQuery(link).queryItemValue(u"body"_s, QUrl::FullyDecoded), texto);
    EXPECT_EQ(grade(t).at(0).section(u'|', 5), situacao("E-mail"));

    // Maria's line copied here while another desk had already sent it: the store refuses,
    // the clipboard keeps what it had, and the line shows the other desk's contact.
    seleciona(t, 1);
    // The store's queue has the same order as the grid, so index 1 is Maria. Recording it straight
    // through the store plays the part of the second desk.
    const QList<cobranca::Lembrete> fila = cobranca::LembreteStore(testDb(), dados->sessao).fila(kDia);
    ASSERT_EQ(fila.size(), 2);
    cobranca::LembreteStore(testDb(), dados->sessao).registra(fila.at(1), kDia, cobranca::Canal::WhatsApp);
    QApplication::clipboard()->setText(u"ANTES"_s);
    EXPECT_EQ(clicaRespondendo(t, "BtnCopiar"), QStringList{u"Lembrete já enviado hoje para MARIA SOUZA"_s});
    EXPECT_EQ(QApplication::clipboard()->text(), u"ANTES"_s);
    EXPECT_EQ(grade(t).at(1).section(u'|', 5), situacao("WhatsApp"));
    // The refused copy records no contact: only the e-mail and the other desk's WhatsApp are
    // stored.
    EXPECT_EQ(contatos(), (QStringList{u"E|JOAO ADULTO"_s, u"W|MARIA SOUZA"_s}));
}

TEST_F(LembretesTelaDb, CopiarPutsTheMessageOnTheClipboard)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    seleciona(t, 1);
    const QString texto = mensagem(t);
    QApplication::clipboard()->setText(u"ANTES"_s);
    EXPECT_EQ(clicaRespondendo(t, "BtnCopiar"), QStringList{});
    EXPECT_EQ(QApplication::clipboard()->text(), texto);
    // A copy is recorded under channel C.
    EXPECT_EQ(contatos(), QStringList{u"C|MARIA SOUZA"_s});
    EXPECT_EQ(grade(t).at(1).section(u'|', 5), situacao("Copiado"));
}

TEST_F(LembretesTelaDb, ASnoozeAsksADateAfterTheDayAndTakesTheLineOffTheQueue)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    seleciona(t, 0);
    // The first date is the queue's own day and must be refused. The second is seven days later
    // and is accepted.
    QStringList datas{u"20/03/2026"_s, u"27/03/2026"_s};
    RespondeModais respostas([&datas](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->objectName() == u"DlgAdiarLembrete"_s && !datas.isEmpty()) {
            auto* campo = d->findChild<QLineEdit*>(u"MeAdiarAte"_s);
            // The field is cleared and the cursor moved to the start so the typed digits fill the
            // mask from the beginning.
            campo->clear();
            campo->home(false);
            digita(campo, datas.takeFirst());
            clicaDepois(d, "BtnAdiar");
        } else if (d && d->objectName() == u"DlgAdiarLembrete"_s) {
            d->reject(); // refused more often than the case expects
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // The refusal box is answered with its default button, or with its first button when
            // there is no default.
            box->defaultButton() ? box->defaultButton()->click() : box->buttons().first()->click();
        }
    });
    clicaBotao(t, "BtnAdiar");
    QTest::qWait(5);
    // Only the refusal of 20/03 shows a message; the accepted date brings up no box.
    EXPECT_EQ(respostas.textos(), QStringList{u"A data para adiar deve ser posterior a 20/03/2026"_s});
    EXPECT_TRUE(datas.isEmpty()) << "the refusal kept the dialog open for another date";
    // Joao's line leaves the queue and Maria's moves up to row 0.
    EXPECT_EQ(grade(t).size(), 1);
    EXPECT_TRUE(grade(t).first().startsWith(u"MARIA SOUZA|"_s));
    EXPECT_EQ(linhaAtual(t), 0) << "the line that took its place is selected";
    // A snooze is stored as a contact with channel A and the date it is snoozed until.
    EXPECT_EQ(escalar("SELECT adiado_ate FROM cobranca_contato WHERE canal = 'A'").toDate(),
              QDate(2026, 3, 27));
}

TEST_F(LembretesTelaDb, TheParametersDialogSavesTheDaysAndTheMessageAndTheQueueFollows)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    ASSERT_TRUE(ligado(t, "BtnConfigurar"));
    struct Caso
    {
        const char* dias;
        const char* mensagem; // what Gravar says; empty: saved
    };
    // The first three entries are each refused with their own message. The last is saved with its
    // spaces trimmed, and so ends the series.
    const Caso casos[] = {
        {"-3, x", "Informe os dias como números separados por vírgula, por exemplo: -3, 0, 5, 15"},
        {"400", "Os dias de lembrete devem ficar entre -60 e 365"},
        {"", "Informe ao menos um dia de lembrete"},
        {" 5 ", ""},
    };
    qsizetype proximo = 0;
    QString mostrados;
    RespondeModais respostas([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->objectName() == u"DlgParametrosCobranca"_s && proximo < qsizetype(std::size(casos))) {
            auto* dias = d->findChild<QLineEdit*>(u"EdtDias"_s);
            // Only on the first opening are the shown days read and the template replaced; the
            // later cases keep the new template.
            if (proximo == 0) {
                mostrados = dias->text();
                d->findChild<QPlainTextEdit*>(u"MemModelo"_s)->setPlainText(u"Oi {responsavel}: {total}"_s);
            }
            // The counter moves on before the click, so each time the dialog is shown again after
            // a refusal it takes the next entry.
            dias->setText(P(casos[proximo++].dias));
            clicaDepois(d, "BtnGravar");
        } else if (d && d->objectName() == u"DlgParametrosCobranca"_s) {
            // If the dialog is shown again after all entries are used, it is dismissed so the wait
            // does not hang.
            d->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->buttons().first()->click();
        }
    });
    clicaBotao(t, "BtnConfigurar");
    QTest::qWait(5);
    EXPECT_EQ(mostrados, u"-3, 0, 5, 15"_s);
    QStringList esperadas;
    // Only the non-empty messages are expected, because the successful save shows no box.
    for (const Caso& c : casos)
        if (*c.mensagem)
            esperadas << P(c.mensagem);
    EXPECT_EQ(respostas.textos(), esperadas);
    // " 5 " is stored as "5".
    EXPECT_EQ(escalar("SELECT valor FROM parametro WHERE descricao = 'COBRANCA_DIAS'").toString(), u"5"_s);
    // Five days after the due date only: Joao's line, with the new message.
    EXPECT_EQ(grade(t).size(), 1);
    EXPECT_TRUE(grade(t).first().startsWith(u"JOAO ADULTO|"_s));
    // {responsavel} becomes the first name in title case and {total} becomes the formatted amount.
    EXPECT_EQ(mensagem(t), u"Oi Joao: R$ 1.234,50"_s);
}

// Where the desk checks a student's installments, the family's reminders are listed too.
TEST_F(LembretesTelaDb, TheStudentCheckListsTheReminders)
{
    cobranca::LembreteStore store(testDb(), dados->sessao);
    const QList<cobranca::Lembrete> fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 2);
    // Maria's line is marked as sent by WhatsApp, then snoozed for ten days, until 30/03/2026.
    store.registra(fila.at(1), kDia, cobranca::Canal::WhatsApp);
    store.adia(fila.at(1), kDia, kDia.addDays(10));

    ui::Tela* t = abreLista(29, "TFrmVerificaAluno");
    ASSERT_TRUE(t);
    auto* grade = filho<QTableView>(t, "DbgLembretes");
    // The reminders grid stays switched off until a student is searched.
    EXPECT_FALSE(grade->isEnabled());
    preenche(t, "DblCbAluno", u"LIA"_s);
    EXPECT_EQ(clicaRespondendo(t, "BtnPesquisar"), QStringList{});
    const QAbstractItemModel* m = grade->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r)
        linhas << QStringList{m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                              m->index(r, 2).data().toString(), m->index(r, 3).data().toString(),
                              m->index(r, 4).data().toString(), m->index(r, 5).data().toString()}
                      .join(u'|');
    const QString usuario =
        escalar("SELECT COALESCE(nome, login) FROM usuario WHERE id_usuario = 1").toString();
    // Each row shows the contact's day, its kind, the snooze date (empty when not snoozed), the
    // count and amount of Lia's own installments, and the user who recorded it.
    EXPECT_EQ(linhas, (QStringList{u"20/03/2026|ADIADO|30/03/2026|1|150,00|"_s + usuario,
                                   u"20/03/2026|WHATSAPP||1|150,00|"_s + usuario}))
        << "Lia's own installment of the family's two";
    salvaCaptura(t, u"TFrmVerificaAluno_lembretes"_s);

    preenche(t, "DblCbAluno", u"JOAO"_s);
    EXPECT_EQ(clicaRespondendo(t, "BtnPesquisar"), QStringList{});
    EXPECT_EQ(m->rowCount(), 0) << "nobody reminded Joao";
    clicaBotao(t, "BtnLimpar");
    // Clearing the search switches the reminders grid off again.
    EXPECT_FALSE(grade->isEnabled());
}

} // namespace
} // namespace tervano::test

#include "telas_test.moc"
