/*
 * Checks that each of four skins applied through ui::Skins greys out disabled line edits, spin
 * boxes, combo boxes, check boxes and radio buttons, sets read-only line edits apart, and draws
 * spin-box arrows as triangles; it also checks when the progress bar shows its percentage. Each
 * control is grabbed into an RGB32 image, and cores reduces an area of it to its most common
 * colour and the colour farthest from that one. The tests compare those pairs between an enabled
 * control and a twin inside a disabled group. The fixture calls the skin loader with empty
 * arguments after every test.
 */
#include "tests/support/captura.h"
#include "tests/support/testdatabase.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/skins.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

// Turns UTF-8 literals such as the skin names into QString.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// The skin names passed to ui::Skins::aplica; each test loops over all four.
const char* const kSkins[] = {"Android OS", "Classico", "Grafite", "WLM"};

// Sum of the absolute red, green and blue differences, from 0 to 765; white against black gives
// 255*3 = 765, and alpha is not counted.
int distancia(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// What a part of a control shows: the colour most of it is painted with, and the colour that
// stands out most against it (the text, the check mark, the arrow).
struct Cores
{
    QRgb fundo = 0;
    QRgb tinta = 0;
    int contraste() const { return distancia(fundo, tinta); }
};

// Clips the area to the image, counts every pixel colour, takes the most frequent as fundo and, as
// tinta, the colour farthest from it by distancia. On a tie the colour the hash iterates first
// wins. An area wholly outside the image leaves both at 0.
Cores cores(const QImage& imagem, const QRect& area)
{
    QHash<QRgb, int> contagem;
    const QRect r = area.intersected(imagem.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++contagem[imagem.pixel(x, y)];
    Cores c;
    int maior = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > maior) {
            maior = it.value();
            c.fundo = it.key();
        }
    // tinta starts equal to fundo, so the contrast starts at 0 and only a strictly farther colour
    // replaces it; a single-colour area gives contrast 0.
    c.tinta = c.fundo;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (distancia(it.key(), c.fundo) > c.contraste())
            c.tinta = it.key();
    return c;
}

QImage imagem(QWidget* w)
{
    // Converting to RGB32 makes pixel() return opaque values that can be compared across widgets.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class SkinFixture : public ::testing::Test
{
protected:
    void aplica(const char* skin)
    {
        // Skins are read from the skins folder beside the source database directory; a false
        // return fails the test and names the skin.
        ASSERT_TRUE(ui::Skins::aplica(test::sourceDbDir() + u"/../skins"_s, P(skin))) << skin;
    }
    // Called with an empty folder and name after every test, whatever skin the test left applied.
    void TearDown() override { ui::Skins::aplica(QString(), QString()); }

    // The same control twice: one as the desk can use it, one inside a disabled group, as the
    // fields of a plan the student has none of.
    template <typename W> std::pair<W*, W*> par(const std::function<void(W*)>& prepara)
    {
        // Each call replaces m_janela, destroying the previous window and its children, so a test
        // can call par again inside its loops.
        m_janela = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_janela.get());
        auto* ativo = new W(m_janela.get());
        auto* grupo = new QGroupBox(u"Dados do Combo"_s, m_janela.get());
        auto* inativo = new W(grupo);
        (new QVBoxLayout(grupo))->addWidget(inativo);
        // Disabling the group disables the twin through its parent, the way a screen disables a
        // whole section.
        grupo->setEnabled(false);
        layout->addWidget(ativo);
        layout->addWidget(grupo);
        // Both get the same setup and a fixed 150x30 size, so their images and the areas measured
        // on them line up pixel for pixel.
        for (W* w : {ativo, inativo}) {
            prepara(w);
            w->setFixedSize(150, 30);
        }
        m_janela->show();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        return {ativo, inativo};
    }

    std::unique_ptr<QWidget> m_janela;
};

// The part of a box where its value is written, clear of its border and of its buttons.
QRect areaDoTexto(QWidget* w)
{
    // Starts 6 px in, covers the left 60 percent less 6 px, and drops 6 px at top and bottom. For
    // 150x30 that is x 6..89 and y 6..23, which leaves out the right side, where spin and combo
    // buttons sit.
    return QRect(6, 6, w->width() * 6 / 10 - 6, w->height() - 12);
}

TEST_F(SkinFixture, DisabledBoxesAreGreyedInEverySkin)
{
    enum class Tipo
    {
        Texto,
        Numero,
        Lista
    };
    const std::pair<Tipo, const char*> tipos[] = {
        {Tipo::Texto, "QLineEdit"}, {Tipo::Numero, "QSpinBox"}, {Tipo::Lista, "QComboBox"}};
    for (const char* skin : kSkins) {
        aplica(skin);
        for (const auto& [tipo, nome] : tipos) {
            SCOPED_TRACE(std::string(skin) + " " + nome);
            // par returns typed pointers; they are stored as QWidget so the three branches share
            // one variable.
            std::pair<QWidget*, QWidget*> par_;
            if (tipo == Tipo::Texto)
                par_ = par<QLineEdit>([](QLineEdit* e) { e->setText(u"MENSAL 80,00"_s); });
            else if (tipo == Tipo::Numero)
                par_ = par<QSpinBox>([](QSpinBox* s) { s->setValue(88); });
            else
                par_ = par<QComboBox>([](QComboBox* c) { c->addItem(u"MENSAL 88"_s); });
            const auto [ativo, inativo] = par_;
            const Cores a = cores(imagem(ativo), areaDoTexto(ativo));
            const Cores i = cores(imagem(inativo), areaDoTexto(inativo));
            test::salvaCaptura(m_janela.get(), u"skin_%1_%2"_s.arg(P(skin), P(nome)));
            EXPECT_GE(distancia(a.fundo, i.fundo), 15) << "background greyed";
            EXPECT_GE(distancia(a.tinta, i.tinta), 60) << "text greyed";
            EXPECT_LT(i.contraste(), a.contraste());
        }
    }
}

TEST_F(SkinFixture, ReadOnlyLineEditsLookApartFromEditableOnes)
{
    for (const char* skin : kSkins) {
        SCOPED_TRACE(skin);
        aplica(skin);
        m_janela = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_janela.get());
        auto* editavel = new QLineEdit(u"80,00"_s, m_janela.get());
        auto* leitura = new QLineEdit(u"80,00"_s, m_janela.get());
        for (QLineEdit* e : {editavel, leitura}) {
            e->setFixedSize(150, 30);
            layout->addWidget(e);
        }
        m_janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        // Screens make a box read-only after it is shown, when the record says so.
        leitura->setReadOnly(true);
        test::salvaCaptura(m_janela.get(), u"skin_%1_somenteleitura"_s.arg(P(skin)));
        const Cores e = cores(imagem(editavel), areaDoTexto(editavel));
        const Cores l = cores(imagem(leitura), areaDoTexto(leitura));
        // The read-only box must differ by at least 15 in background while its contrast stays at
        // 200 or more out of 765.
        EXPECT_GE(distancia(e.fundo, l.fundo), 15);
        EXPECT_GE(l.contraste(), 200) << "still easy to read";
    }
}

TEST_F(SkinFixture, DisabledCheckAndRadioButtonsAreGreyedIndicatorAndText)
{
    for (const char* skin : kSkins) {
        aplica(skin);
        for (const bool marcado : {false, true}) {
            for (const bool radio : {false, true}) {
                SCOPED_TRACE(std::string(skin) + (radio ? " radio" : " check") + (marcado ? " marcado" : ""));
                std::pair<QAbstractButton*, QAbstractButton*> botoes;
                if (radio)
                    botoes = par<QRadioButton>([&](QRadioButton* b) {
                        b->setText(u"Seg"_s);
                        b->setChecked(marcado);
                    });
                else
                    botoes = par<QCheckBox>([&](QCheckBox* b) {
                        b->setText(u"Seg"_s);
                        b->setChecked(marcado);
                    });
                const auto [ativo, inativo] = botoes;
                QStyleOptionButton opcao;
                opcao.initFrom(ativo);
                const auto elemento = radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
                const auto conteudo = radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
                // Both rects are taken from the enabled button's style and used on both images,
                // which works because par gave the twins the same size and setup.
                const QRect indicador = ativo->style()->subElementRect(elemento, &opcao, ativo);
                const QRect texto = ativo->style()->subElementRect(conteudo, &opcao, ativo);
                test::salvaCaptura(m_janela.get(),
                                   u"skin_%1_%2%3"_s.arg(P(skin), P(radio ? "radio" : "check"),
                                                         P(marcado ? "_marcado" : "")));
                const QImage a = imagem(ativo);
                const QImage i = imagem(inativo);
                // Shrunk by 2 px on each side to leave out the indicator's edge.
                const Cores ia = cores(a, indicador.adjusted(2, 2, -2, -2));
                const Cores ii = cores(i, indicador.adjusted(2, 2, -2, -2));
                // The greying may show in the indicator's fill or in its mark, so the larger of
                // the two distances must reach 15.
                EXPECT_GE(std::max(distancia(ia.fundo, ii.fundo), distancia(ia.tinta, ii.tinta)), 15)
                    << "indicator greyed";
                const Cores ta = cores(a, texto);
                const Cores ti = cores(i, texto);
                EXPECT_GE(distancia(ta.tinta, ti.tinta), 60) << "text greyed";
                EXPECT_LT(ti.contraste(), ta.contraste());
            }
        }
    }
}

// Ink per row of an area: an arrow is a triangle, rows of growing (or shrinking) width.
QList<int> larguras(const QImage& imagem, const QRect& area, QRgb fundo)
{
    // Counts, per row, the pixels at distancia 90 or more from fundo and keeps only rows that have
    // some, so blank rows above and below the arrow drop out.
    QList<int> linhas;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int n = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            if (distancia(imagem.pixel(x, y), fundo) >= 90)
                ++n;
        if (n > 0)
            linhas << n;
    }
    return linhas;
}

TEST_F(SkinFixture, SpinBoxesDrawTheirArrowsAndGreyThemWhenDisabled)
{
    for (const char* skin : kSkins) {
        SCOPED_TRACE(skin);
        aplica(skin);
        const auto [ativo, inativo] = par<QSpinBox>([](QSpinBox* s) {
            s->setRange(1, 99);
            s->setValue(12);
        });
        test::salvaCaptura(m_janela.get(), u"skin_%1_setas"_s.arg(P(skin)));
        QStyleOptionSpinBox opcao;
        opcao.initFrom(ativo);
        // The option is filled in by hand, with both steps enabled and a frame, so subControlRect
        // returns the button areas of a framed spin box that can step both ways.
        opcao.subControls = QStyle::SC_All;
        opcao.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        opcao.frame = true;
        // descendo is true for the up button: its arrow points up, so its rows widen going down;
        // the down button's rows narrow.
        for (const auto& [botao, descendo] :
             {std::pair{QStyle::SC_SpinBoxUp, true}, std::pair{QStyle::SC_SpinBoxDown, false}}) {
            // Inside the button, clear of the box's frame and of the line beside the button.
            const QRect area = ativo->style()
                                   ->subControlRect(QStyle::CC_SpinBox, &opcao, botao, ativo)
                                   .adjusted(2, 2, -2, -2);
            ASSERT_FALSE(area.isEmpty());
            const QImage a = imagem(ativo);
            const Cores c = cores(a, area);
            const QList<int> linhas = larguras(a, area, c.fundo);
            // At least three inked rows rule out a flat dash one or two rows high.
            ASSERT_GE(linhas.size(), 3) << "an arrow, not a dash";
            // Each row wider than the one before it, towards the arrow's base: no stub, no bar.
            for (qsizetype n = 1; n < linhas.size(); ++n)
                EXPECT_TRUE(descendo ? linhas[n] > linhas[n - 1] : linhas[n] < linhas[n - 1])
                    << linhas.size() << " rows: " << linhas[n - 1] << " then " << linhas[n];

            const QImage i = imagem(inativo);
            const Cores ci = cores(i, area);
            EXPECT_LT(ci.contraste(), c.contraste()) << "disabled arrows greyed";
        }
    }
}

TEST(BarraProgresso, ShowsItsPercentageOnlyWhileARunMovesIt)
{
    QProgressBar barra;
    // From the checks below: the text is hidden while the bar is idle and at 0, shown from 1
    // upward, including the maximum 4, and hidden again once the value is back at 0.
    ui::percentualSoEmAndamento(&barra);
    EXPECT_FALSE(barra.isTextVisible()) << "idle";
    barra.setRange(0, 4);
    barra.setValue(0);
    EXPECT_FALSE(barra.isTextVisible()) << "a run about to start";
    barra.setValue(1);
    EXPECT_TRUE(barra.isTextVisible());
    // Qt's default "%p%" format: value 1 in range 0..4 is 25%.
    EXPECT_EQ(barra.text(), u"25%"_s);
    barra.setValue(4);
    EXPECT_TRUE(barra.isTextVisible());
    barra.setValue(0);
    EXPECT_FALSE(barra.isTextVisible()) << "put back once the run ended";
}

} // namespace
