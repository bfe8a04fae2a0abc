// The door's check-in screen driven as a scanner and the desk drive it: a card's code and
// Enter typed into the code box, the choice keys, the parameters' dialog.
#include "attendance/store/chamadastore.h"
#include "checkin/ui/tfrmcheckin.h"
#include "core/codigocartao.h"
#include "core/texto.h"
#include "db/dberror.h"
#include "tests/support/captura.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/registerfixture.h"
#include "ui/base/falha.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Tuesday 10 March 2026 at 18:40: NOITE (18:00–19:00) and LIVRE (18:30–20:00) both meet.
const QDate kTerca(2026, 3, 10);
const QDateTime kAgora(kTerca, QTime(18, 40));

class CheckinTelaDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        azul = insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('AZUL', :m)",
                      {{u":m"_s, judo}});
        noite = turma("NOITE", "18:00", "19:00");
        livre = turma("LIVRE", "18:30", "20:00");
        // ANA has her birthday today and one installment overdue; BIA attends both classes.
        ana = aluno("ANA LUIZA", "2012-03-10");
        bia = aluno("BIA SOUZA", "2000-01-01");
        matricula(ana, noite);
        matricula(bia, noite);
        matricula(bia, livre);
        insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
               "valor, status, codigo_barras) VALUES (1, :a, 1, '2026-01-05', '2026-02-10', 1234.50, 'A', "
               "'0000000000001')",
               {{u":a"_s, ana}});
    }

    qint64 turma(const char* nome, const char* inicio, const char* fim)
    {
        return insere(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
            "ter) VALUES (:m, 1, :n, 'NOITE', :i, :f, 'S')",
            {{u":m"_s, judo}, {u":n"_s, P(nome)}, {u":i"_s, P(inicio)}, {u":f"_s, P(fim)}});
    }

    static qint64 aluno(const char* nome, const char* nascimento)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                      "SELECT 1, id_cidade, id_estado, :n, 'SIM', :d FROM cidade LIMIT 1",
                      {{u":n"_s, P(nome)}, {u":d"_s, P(nascimento)}});
    }

    void matricula(qint64 idAluno, qint64 idTurma)
    {
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, ter) "
               "VALUES (:a, :m, :t, :g, 'S')",
               {{u":a"_s, idAluno}, {u":m"_s, judo}, {u":t"_s, idTurma}, {u":g"_s, azul}});
    }

    // The screen opened from the main window with the clock stopped at `agora`.
    checkin::TFrmCheckin* abre(const QDateTime& agora = kAgora)
    {
        auto* t = qobject_cast<checkin::TFrmCheckin*>(abreLista(48, "TFrmCheckin"));
        if (!t)
            return nullptr;
        t->setRelogio([agora] { return agora; });
        // The screen takes the focus into its code box by itself, once the window is active.
        auto* codigo = filho<QWidget>(t, "EdtCodigo");
        EXPECT_TRUE(QTest::qWaitFor([codigo] { return QApplication::focusWidget() == codigo; }, 5000));
        return t;
    }

    // What a scanner sends: the code's characters and Enter, into whatever has the focus.
    // Returns the message boxes it brought up.
    static QStringList escaneia(QWidget* t, const QString& codigo)
    {
        RespondeModais respostas;
        QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco, filho<QWidget>(t, "EdtCodigo")) << "the code box has the focus";
        digita(foco, codigo);
        QTest::keyClick(foco, Qt::Key_Return);
        QTest::qWait(5);
        return respostas.textos();
    }

    static QString texto(QWidget* t, const char* rotulo) { return filho<QLabel>(t, rotulo)->text(); }

    // The roll-call rows of this fixture's classes.
    int presencas() const
    {
        return escalar("SELECT COUNT(*) FROM chamada WHERE id_turma IN (:n, :l)",
                       {{u":n"_s, noite}, {u":l"_s, livre}})
            .toInt();
    }

    // Whether the roll call of the class on the day shows the student ticked.
    bool presenteNaChamada(qint64 idTurma, qint64 idAluno) const
    {
        attendance::ChamadaStore chamadas(testDb(), dados->sessao);
        for (const attendance::AlunoChamada& a : chamadas.alunos(QString::number(idTurma), kTerca))
            if (a.idAluno == idAluno)
                return a.presente;
        return false;
    }

    static QStringList ultimos(QWidget* t)
    {
        auto* g = filho<QTableWidget>(t, "GrdUltimos");
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int col = 0; col < g->columnCount(); ++col)
                c << g->item(r, col)->text();
            l << c.join(u'|');
        }
        return l;
    }

    static void confereFoco(QWidget* t)
    {
        EXPECT_EQ(QApplication::focusWidget(), filho<QWidget>(t, "EdtCodigo"));
        EXPECT_TRUE(filho<QLineEdit>(t, "EdtCodigo")->text().isEmpty()) << "ready for the next scan";
    }

    qint64 judo = 0, azul = 0, noite = 0, livre = 0, ana = 0, bia = 0;
};

TEST_F(CheckinTelaDb, AScanMarksThePresenceOnceAndShowsTheAlerts)
{
    checkin::TFrmCheckin* t = abre();
    ASSERT_NE(t, nullptr);
    // The club asks for a medical certificate: set through the screen's dialog.
    {
        RespondeModais respostas([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == u"DlgParametrosCheckin"_s) {
                d->findChild<QCheckBox*>(u"ChkExigeAtestado"_s)->setChecked(true);
                d->findChild<QPushButton*>(u"BtnGravar"_s)->click();
            }
        });
        clicaBotao(t, "BtnConfigurar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{});
    }
    confereFoco(t);

    EXPECT_EQ(escaneia(t, codigoCartao(ana)), QStringList{});
    confereFoco(t);
    EXPECT_EQ(texto(t, "LblNome"), u"ANA LUIZA"_s);
    EXPECT_EQ(texto(t, "LblGraduacao"), u"AZUL"_s);
    EXPECT_EQ(texto(t, "LblTurma"), u"NOITE (JUDO) 18:00–19:00"_s);
    EXPECT_EQ(texto(t, "LblResultado"), u"Presença registrada – NOITE 18:00"_s);
    EXPECT_EQ(texto(t, "LblAtraso"), u"1 parcela(s) em atraso – R$ 1.234,50"_s);
    EXPECT_EQ(texto(t, "LblAtestado"), u"Atestado médico ausente"_s);
    EXPECT_EQ(texto(t, "LblAniversario"), u"Aniversário hoje!"_s);
    EXPECT_EQ(presencas(), 1);
    EXPECT_TRUE(presenteNaChamada(noite, ana));
    salvaCaptura(t, u"TFrmCheckin_alertas"_s);

    // The same card again: said, nothing written.
    EXPECT_EQ(escaneia(t, codigoCartao(ana)), QStringList{});
    confereFoco(t);
    EXPECT_EQ(texto(t, "LblResultado"), u"Já registrado hoje – NOITE"_s);
    EXPECT_EQ(presencas(), 1);
    EXPECT_EQ(ultimos(t), (QStringList{u"18:40|ANA LUIZA|NOITE|Já registrado hoje – NOITE"_s,
                                       u"18:40|ANA LUIZA|NOITE|Presença registrada – NOITE 18:00"_s}));
}

TEST_F(CheckinTelaDb, TwoClassesNowAreOfferedAndTheKeyChoosesOne)
{
    checkin::TFrmCheckin* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(escaneia(t, codigoCartao(bia)), QStringList{});
    confereFoco(t);
    auto* escolha = filho<QWidget>(t, "PnlEscolha");
    EXPECT_TRUE(escolha->isVisible());
    EXPECT_EQ(filho<QPushButton>(t, "BtnTurma1")->text(), u"1 – NOITE (JUDO) 18:00–19:00"_s);
    EXPECT_EQ(filho<QPushButton>(t, "BtnTurma2")->text(), u"2 – LIVRE (JUDO) 18:30–20:00"_s);
    EXPECT_FALSE(filho<QPushButton>(t, "BtnTurma3")->isVisible());
    EXPECT_EQ(presencas(), 0) << "nothing before the choice";
    salvaCaptura(t, u"TFrmCheckin_escolha"_s);

    // Esc gives the choice up; a new scan offers it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(escolha->isVisible());
    EXPECT_TRUE(t->isVisible()) << "Esc leaves the screen open";
    EXPECT_EQ(escaneia(t, codigoCartao(bia)), QStringList{});
    ASSERT_TRUE(escolha->isVisible());

    // The key alone, as the desk presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    EXPECT_TRUE(QTest::qWaitFor([escolha] { return !escolha->isVisible(); }, 5000));
    confereFoco(t);
    EXPECT_EQ(texto(t, "LblResultado"), u"Presença registrada – LIVRE 18:30"_s);
    EXPECT_EQ(presencas(), 1);
    EXPECT_TRUE(presenteNaChamada(livre, bia));
    EXPECT_FALSE(presenteNaChamada(noite, bia));

    // A scan while a choice is pending is a scan, even when its first digit is a choice's key.
    EXPECT_EQ(escaneia(t, codigoCartao(bia)), QStringList{});
    ASSERT_TRUE(escolha->isVisible());
    // A refusal is shown on the panel, never in a box the next scan's Enter would only close.
    EXPECT_EQ(escaneia(t, u"2"_s + codigoCartao(ana)), QStringList{});
    EXPECT_EQ(texto(t, "LblResultado"), u"Código inválido"_s);
    EXPECT_FALSE(escolha->isVisible()) << "the new scan cancelled the choice";
    EXPECT_EQ(presencas(), 1);
}

// What the desk sees when nothing can be marked at once; nothing is written before a choice.
TEST_F(CheckinTelaDb, NoClassNowOffersTheDaysClassesAndABadCodeIsRefused)
{
    struct Caso
    {
        QTime hora;
        QString codigo;
        QStringList mensagens;
        QString resultado;
        QStringList escolhas;
    };
    QString codigoErrado = codigoCartao(ana);
    codigoErrado.back() = codigoErrado.back() == u'9' ? u'0' : QChar(codigoErrado.back().unicode() + 1);
    const Caso casos[] = {
        {QTime(12, 0),
         codigoCartao(bia),
         {},
         u"Nenhuma aula agora para BIA SOUZA"_s,
         {u"1 – NOITE (JUDO) 18:00–19:00"_s, u"2 – LIVRE (JUDO) 18:30–20:00"_s}},
        {QTime(18, 40), codigoErrado, {}, u"Código inválido"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        checkin::TFrmCheckin* t = abre(QDateTime(kTerca, c.hora));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(escaneia(t, c.codigo), c.mensagens);
        confereFoco(t);
        EXPECT_EQ(texto(t, "LblResultado"), c.resultado);
        QStringList escolhas;
        for (int i = 1; i <= 9; ++i)
            if (auto* b = t->findChild<QPushButton*>(u"BtnTurma%1"_s.arg(i)); b && b->isVisible())
                escolhas << b->text();
        EXPECT_EQ(escolhas, c.escolhas);
        EXPECT_EQ(presencas(), 0);
        QPointer<QWidget> fechada(t);
        t->close();
        EXPECT_TRUE(QTest::qWaitFor([&fechada] { return fechada.isNull(); }, 5000));
    }
}

// Configurar is the desk's own action, so a failure there may stop on a box; it must never
// leave the screen through the event loop. Before any scan the parameters are still unread.
TEST_F(CheckinTelaDb, AFailedReadOfTheParametersIsToldAndTheDialogDoesNotOpen)
{
    checkin::TFrmCheckin* t = abre();
    ASSERT_NE(t, nullptr);
    QStringList dialogos;
    RespondeModais respostas([&dialogos](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == u"DlgParametrosCheckin"_s) {
            dialogos << d->objectName();
            d->reject();
        } else {
            RespondeModais::pressiona(u"OK"_s)(w);
        }
    });
    {
        PontoDeFalha ponto([](db::Database&, const QString& sql) {
            if (sql.contains(u"FROM parametro WHERE descricao IN"_s))
                throw db::DbError(db::DbErrorKind::Other, u"Lock wait timeout exceeded"_s, 1205);
        });
        EXPECT_NO_THROW(clicaBotao(t, "BtnConfigurar"));
        QTest::qWait(5);
    }
    EXPECT_EQ(respostas.textos(), QStringList{ui::Falha::mensagemErro()});
    EXPECT_EQ(dialogos, QStringList{}) << "no dialog over parameters it could not read";
    confereFoco(t);

    // Once the server answers, the dialog opens as usual.
    clicaBotao(t, "BtnConfigurar");
    QTest::qWait(5);
    EXPECT_EQ(dialogos, QStringList{u"DlgParametrosCheckin"_s});
}

// A student with no class on the day is told so; nothing is written.
TEST_F(CheckinTelaDb, AStudentWithoutAClassTodayIsToldSo)
{
    checkin::TFrmCheckin* t = abre(kAgora.addDays(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(escaneia(t, codigoCartao(ana)), QStringList{});
    confereFoco(t);
    EXPECT_EQ(texto(t, "LblResultado"), u"ANA LUIZA não tem aula hoje"_s);
    EXPECT_FALSE(filho<QWidget>(t, "PnlEscolha")->isVisible());
    EXPECT_EQ(presencas(), 0);
}

} // namespace
} // namespace tervano::test
