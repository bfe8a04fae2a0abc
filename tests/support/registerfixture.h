#pragma once

#include "app/programa.h"
#include "core/texto.h"
#include "db/query.h"
#include "tests/support/appfixture.h"
#include "tests/support/impressaoqt.h"
#include "tests/support/modais.h"
#include "tests/support/storefixture.h"
#include "tests/support/teclado.h"
#include "tests/support/testdatabase.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmprincipal.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace tervano::test {

// The program built as it starts (`app::montaPrograma`) and logged in as the administrator, so
// screens are opened from the main window and hand over to each other as they do for a user.
// The yearly category question after login is left out unless a test asks for it in
// `montagem` before SetUp.
class RegisterDb : public ::testing::Test, public AjudasDoBanco
{
protected:
    void SetUp() override
    {
        testDb();
        programa = iniciaPrograma(pasta, montagem);
        // Views into the program, for the tests to use as they used its parts.
        dados = std::shared_ptr<ui::TDataModulo>(programa, programa->dados.get());
        principal = std::shared_ptr<ui::TFrmPrincipal>(programa, programa->principal.get());
    }

    ui::Tela* tela(const char* classe) const { return principal->telaAberta(P(classe)); }

    // Opens a list by its screen code, as its button or menu item does.
    ui::Tela* abreLista(int codigo, const char* classe)
    {
        RespostasSemModais respostas;
        EXPECT_TRUE(principal->abreTelaPorCodigo(codigo));
        return tela(classe);
    }

    template <typename T> static T* filho(QWidget* w, const char* nome)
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

    static int selecionada(QWidget* lista)
    {
        return filho<QTableView>(lista, "DbgDados")->currentIndex().row();
    }

    static QString celula(QWidget* lista, int row, int col)
    {
        auto* grade = filho<QTableView>(lista, "DbgDados");
        return grade->model()->index(row, col).data().toString();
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

    ui::ScreenRegistry& registro() const { return programa->registro; }

    PastaPrograma pasta;
    app::Montagem montagem{.verificaCategoriasAoEntrar = false};
    std::shared_ptr<app::Programa> programa;
    std::shared_ptr<ui::TDataModulo> dados;
    std::shared_ptr<ui::TFrmPrincipal> principal;
};

} // namespace tervano::test
