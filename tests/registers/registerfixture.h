#pragma once

#include "db/query.h"
#include "tests/support/appfixture.h"
#include "tests/support/impressaoqt.h"
#include "tests/support/modais.h"
#include "tests/support/teclado.h"
#include "tests/support/testdatabase.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"
#include "app/telasregistradas.h"
#include "ui/main/tfrmprincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tervano::test {

inline QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// The program logged in as the administrator with every register available, so screens are
// opened from the main window and hand over to each other as they do for a user.
class RegisterDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testDb();
        app::registraTelas(registro);
        dados = iniciaDados(pasta);
        principal = std::make_unique<ui::TFrmPrincipal>(*dados, registro);
        principal->show();
        entraComo(*dados, *principal);
    }

    ui::Tela* tela(const char* classe) const { return principal->telaAberta(P(classe)); }

    // Opens a list by its screen code, as its button or menu item does.
    ui::Tela* abreLista(int codigo, const char* classe)
    {
        RespostasSemModais respostas;
        EXPECT_TRUE(principal->abreTelaPorCodigo(codigo));
        return tela(classe);
    }

    template <typename T>
    static T* filho(QWidget* w, const char* nome)
    {
        T* c = w ? w->findChild<T*>(P(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    static void clica(QWidget* w, const char* botao) { filho<QToolButton>(w, botao)->click(); }
    static void clicaBotao(QWidget* w, const char* botao) { filho<QPushButton>(w, botao)->click(); }

    // Types into a control the way its kind takes input.
    static void preenche(QWidget* w, const char* controle, const QString& valor)
    {
        QWidget* c = filho<QWidget>(w, controle);
        if (auto* lookup = qobject_cast<ui::LookupCombo*>(c)) {
            if (valor.isEmpty())
                lookup->limpa();
            else
                lookup->setCurrentIndex(lookup->findText(valor, Qt::MatchStartsWith));
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            combo->setEditText(valor);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
            memo->setPlainText(valor);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            edit->clear();
            // A masked box takes its digits from the first position, as after entering it.
            if (!edit->inputMask().isEmpty())
                edit->home(false);
            digita(edit, valor);
        }
    }

    // Presses Enter in a control and returns the boxes it showed.
    static QStringList enter(QWidget* t, const char* controle)
    {
        RespondeModais respostas;
        filho<QWidget>(t, controle)->setFocus();
        QTest::keyClick(filho<QWidget>(t, controle), Qt::Key_Return);
        QTest::qWait(5);
        return respostas.textos();
    }

    static int selecionada(QWidget* lista) { return filho<QTableView>(lista, "DbgDados")->currentIndex().row(); }

    static QString celula(QWidget* lista, int row, int col)
    {
        auto* grade = filho<QTableView>(lista, "DbgDados");
        return grade->model()->index(row, col).data().toString();
    }

    static qint64 insere(const char* sql, db::Params params = {})
    {
        return db::Query::insert(testDb(), P(sql), params);
    }

    static QVariant escalar(const char* sql, db::Params params = {}) { return db::Query::scalar(testDb(), P(sql), params); }

    // The log's lines, oldest first.
    static QStringList linhasDoLog()
    {
        QStringList linhas;
        db::Query q = db::Query::run(testDb(), QStringLiteral("SELECT descricao FROM log ORDER BY id_log"));
        while (q.next())
            linhas << q.value(0).toString();
        return linhas;
    }

    // One row of an edit screen's checks: the value typed into a control, what Enter in it
    // shows and what "Gravar" then shows (empty: nothing; an empty `gravar` ends the table,
    // with every check passed).
    struct CasoCampo
    {
        const char* controle;
        const char* valor;
        const char* enter;
        const char* gravar;
    };
    // Runs the rows in order; after each refused save, `contagem` (a COUNT statement) must
    // still read 0: nothing was written.
    static void confereCampos(QWidget* cadastro, std::initializer_list<CasoCampo> casos, const char* contagem)
    {
        const auto textos = [](const char* t) { return *t ? QStringList{P(t)} : QStringList{}; };
        for (const CasoCampo& c : casos) {
            SCOPED_TRACE(std::string(c.controle) + " = " + c.valor);
            preenche(cadastro, c.controle, P(c.valor));
            EXPECT_EQ(enter(cadastro, c.controle), textos(c.enter));
            if (!*c.gravar)
                break;
            RespondeModais respostas;
            clica(cadastro, "SbGravar");
            QTest::qWait(5);
            EXPECT_EQ(respostas.textos(), textos(c.gravar));
            EXPECT_EQ(escalar(contagem).toInt(), 0);
        }
    }

    // Answers nothing: a box appearing here would be a failure the test reports.
    struct RespostasSemModais : RespondeModais
    {
        ~RespostasSemModais() override { EXPECT_EQ(textos(), QStringList{}); }
    };

    PastaPrograma pasta;
    std::unique_ptr<app::TDataModulo> dados;
    ui::ScreenRegistry registro;
    std::unique_ptr<ui::TFrmPrincipal> principal;
};

} // namespace tervano::test
