/*
 * Tests for the numeric input box: each case builds a box from a size, a count of decimal places
 * and a thousands flag, sets a starting value, types keystrokes at its end, and then checks the
 * text left in the box and the messages it raised. RespondeModais answers those messages and
 * collects their texts, so a case expects either exactly one message or none. A second test pastes
 * from the clipboard and checks that a paste that would be too long is refused whole.
 */
#include "tests/support/modais.h"
#include "tests/support/teclado.h"
#include "ui/base/caixanumerica.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

using tervano::test::RespondeModais;
using tervano::ui::CaixaNumerica;

namespace {

// Converts the UTF-8 literals of the cases so that accented messages compare equal to the QStrings
// the box produces.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(CaixaNumerica, KeepsWhatFitsAndRefusesWhatWouldLoseADigit)
{
    struct Caso
    {
        int tamanho;
        int casas;
        bool milhar;
        const char* inicial; // put in by the program
        const char* digitado;
        const char* texto;
        // A null mensagem means the case expects no message box at all, and this is compared as an
        // empty list.
        const char* mensagem; // null = none
    };
    const Caso casos[] = {
        {6, 2, false, "", "1500", "1500", nullptr},
        {6, 2, false, "", "999,99", "999,99", nullptr},
        {6, 2, false, "", "1234567", "123456", "O valor pode ter no máximo 6 caracteres"},
        {6, 2, false, "", "12,345", "12,34", "O valor pode ter no máximo 2 casas decimais"},
        // Letters and a second comma never make a number: ignored, as in any numeric box.
        {6, 2, false, "", "1a2,3,4", "12,34", nullptr},
        {6, 2, false, "", "1.000", "1000", nullptr},
        {6, 2, true, "", "1.000", "1.000", nullptr},
        {2, 0, false, "", "100", "10", "O valor pode ter no máximo 2 caracteres"},
        {2, 0, false, "", "1,", "1", "O valor deve ser um número inteiro"},
        // A stored value longer than the box is shown whole and may be shortened, not lengthened.
        {6, 2, false, "1234,56", "\b", "1234,5", nullptr},
        {6, 2, false, "1234,56", "7", "1234,56", "O valor pode ter no máximo 6 caracteres"},
    };
    QWidget janela;
    for (const Caso& c : casos) {
        // Failures are labelled with the starting value and the keys typed, because several cases
        // type the same text.
        SCOPED_TRACE(std::string(c.inicial) + " + " + c.digitado);
        auto* caixa = new CaixaNumerica(c.tamanho, c.casas, &janela, c.milhar);
        caixa->setText(P(c.inicial));
        // The cursor goes to the end so that keys append, and Backspace removes the last
        // character: "1234,56" becomes "1234,5".
        caixa->setCursorPosition(caixa->text().size());
        // The capture starts after setText, so only messages caused by typing are compared, and
        // the over-long starting value of the last two cases raises none.
        RespondeModais respostas;
        for (const QChar ch : P(c.digitado)) {
            // In digitado, '\b' stands for a Backspace key press, and every other character is
            // typed through digita.
            if (ch == u'\b')
                QTest::keyClick(caixa, Qt::Key_Backspace);
            else
                tervano::test::digita(caixa, QString(ch));
        }
        EXPECT_EQ(caixa->text(), P(c.texto));
        EXPECT_EQ(respostas.textos(), c.mensagem ? QStringList{P(c.mensagem)} : QStringList{});
        delete caixa;
    }
}

// Unlike typing, which keeps "123456" out of "1234567", a paste of "34567" after "12" would reach
// 7 characters, so nothing of it goes in and the text stays "12".
TEST(CaixaNumerica, APasteThatDoesNotFitLeavesTheBoxAsItWas)
{
    QWidget janela;
    auto* caixa = new CaixaNumerica(6, 2, &janela);
    caixa->setText(u"12"_s);
    caixa->setCursorPosition(2);
    QApplication::clipboard()->setText(u"34567"_s);
    RespondeModais respostas;
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caixa->text(), u"12"_s);
    EXPECT_EQ(respostas.textos(), QStringList{u"O valor pode ter no máximo 6 caracteres"_s});
}

} // namespace
