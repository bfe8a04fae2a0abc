// What the desk reads is never cut: every title of every grid of every screen the program
// registers, and every caption of the main window's navigation, has room for its whole text.
#include "tests/registers/registerfixture.h"
#include "tests/support/captura.h"
#include "ui/main/botaonavegacao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>

namespace tervano::test {
namespace {

class LegibilidadeDb : public RegisterDb
{
protected:
    void fechaTudo()
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        for (int volta = 0; volta < 3; ++volta)
            for (const QString& classe : registro.classes())
                if (ui::Tela* aberta = principal->telaAberta(classe)) {
                    aberta->close();
                    QTest::qWait(5);
                }
    }
};

// The width a title needs as drawn: bold (the skins' titles), with the style's margins.
int precisa(const QHeaderView* cabecalho, const QString& titulo)
{
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    int texto = 0;
    for (const QString& linha : titulo.split(u'\n'))
        texto = std::max(texto, QFontMetrics(negrito).horizontalAdvance(linha));
    return texto + 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
}

TEST_F(LegibilidadeDb, EveryGridOfEveryScreenStartsWithItsWholeTitles)
{
    QStringList falhas;
    int grades = 0, colunas = 0;
    for (const QString& classe : registro.classes()) {
        ui::Tela* t = nullptr;
        {
            RespondeModais respostas;
            principal->abreTelaSemVerificacao(classe);
            QTest::qWait(5);
            t = principal->telaAberta(classe);
        }
        if (!t) {
            falhas << classe + P(": não abriu");
            continue;
        }
        for (const QHeaderView* cabecalho : t->findChildren<QHeaderView*>()) {
            if (cabecalho->orientation() != Qt::Horizontal || cabecalho->isHidden() || !cabecalho->model())
                continue;
            ++grades;
            const QString grade = cabecalho->parentWidget() ? cabecalho->parentWidget()->objectName() : QString();
            for (int s = 0; s < cabecalho->count(); ++s) {
                if (cabecalho->isSectionHidden(s))
                    continue;
                ++colunas;
                const QString titulo = cabecalho->model()->headerData(s, Qt::Horizontal).toString();
                if (cabecalho->sectionSize(s) < precisa(cabecalho, titulo))
                    falhas << P("%1.%2: «%3» precisa de %4 px e tem %5")
                                  .arg(classe, grade, titulo)
                                  .arg(precisa(cabecalho, titulo))
                                  .arg(cabecalho->sectionSize(s));
            }
        }
        fechaTudo();
    }
    EXPECT_GT(grades, 20) << "the walk found the screens' grids";
    EXPECT_GT(colunas, 100);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

TEST_F(LegibilidadeDb, EveryNavigationButtonShowsItsWholeCaption)
{
    // At its narrowest: made as small as it goes, no caption may be cut.
    principal->show();
    principal->resize(1, 1);
    auto* paginas = filho<QTabWidget>(principal.get(), "PgcMenu");
    QStringList falhas;
    int botoes = 0;
    for (int p = 0; p < paginas->count(); ++p) {
        paginas->setCurrentIndex(p);
        QApplication::processEvents();
        salvaCaptura(principal.get(), P("navegacao_%1").arg(p));
        for (const ui::BotaoNavegacao* b : paginas->widget(p)->findChildren<ui::BotaoNavegacao*>()) {
            ++botoes;
            const QStringList linhas = b->linhas();
            if (linhas.join(u' ') != b->text())
                falhas << b->objectName() + P(": desenha «%1» em vez de «%2»").arg(linhas.join(u'|'), b->text());
            const int margem = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            for (const QString& linha : linhas) {
                const int largura = QFontMetrics(b->font()).horizontalAdvance(linha) + 2 * margem;
                if (largura > b->width())
                    falhas << P("%1 (%2): «%3» precisa de %4 px e tem %5")
                                  .arg(b->objectName(), paginas->tabText(p), linha)
                                  .arg(largura)
                                  .arg(b->width());
            }
            if (QFontMetrics(b->font()).lineSpacing() * linhas.size() > b->height())
                falhas << b->objectName() + P(": as linhas não cabem na altura");
        }
    }
    EXPECT_GT(botoes, 40) << "every page's buttons were seen";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace
} // namespace tervano::test
