/*
 * Drives the picture view through real mouse and wheel events, checking that it fits a picture to
 * the viewport, zooms about the cursor, and, in crop mode, lets a drag create, resize and move a
 * selection that crop applies or cancel drops. The fixture shows a 420x320 widget holding an
 * 800x600 grey picture, so every test starts from a picture larger than the viewport. The helpers
 * map picture points to viewport points, so drags can be written in picture pixels.
 */
#include "documents/ui/capture/visaoimagem.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

using namespace tervano::documents;

namespace {

class VisaoImagemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resized and shown before setImagem, so the viewport already has a size when the 800x600
        // picture is given to it.
        visao.resize(420, 320);
        visao.show();
        QImage imagem(800, 600, QImage::Format_RGB888);
        imagem.fill(Qt::gray);
        visao.setImagem(imagem);
    }

    QWidget* vp() { return visao.viewport(); }

    // Sends a left press, a move to the midpoint, a move to the target and a release, all on the
    // viewport in viewport coordinates, the sequence a drag by hand produces.
    void arrasta(QPoint de, QPoint para)
    {
        QTest::mousePress(vp(), Qt::LeftButton, {}, de);
        QTest::mouseMove(vp(), (de + para) / 2);
        QTest::mouseMove(vp(), para);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, para);
    }

    // Maps a picture point through the current zoom and pan and rounds it with toPoint, so a drag
    // between two such points lands on the named picture pixels up to rounding.
    QPoint naVisao(QPointF pontoImagem) { return visao.paraVisao(pontoImagem).toPoint(); }

    VisaoImagem visao;
};

// A vertical wheel event at `ponto` with angle delta `delta`, where 120 is one standard notch,
// delivered at once through sendEvent.
void roda(QWidget* alvo, QPoint ponto, int delta)
{
    QWheelEvent evento(ponto, alvo->mapToGlobal(ponto), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &evento);
}

} // namespace

TEST_F(VisaoImagemTest, AjustaAImagemAJanela)
{
    const QSize area = vp()->size();
    // Fitted, the scaled picture stays inside the viewport with half a pixel of rounding allowed,
    // and touches it on at least one side within a pixel.
    EXPECT_LT(visao.zoom(), 1.0);
    EXPECT_LE(800 * visao.zoom(), area.width() + 0.5);
    EXPECT_LE(600 * visao.zoom(), area.height() + 0.5);
    EXPECT_TRUE(800 * visao.zoom() >= area.width() - 1 || 600 * visao.zoom() >= area.height() - 1);

    // A picture smaller than the window keeps its own size.
    QImage pequena(100, 50, QImage::Format_RGB888);
    pequena.fill(Qt::white);
    visao.setImagem(pequena);
    EXPECT_DOUBLE_EQ(visao.zoom(), 1.0);
}

TEST_F(VisaoImagemTest, ZoomPeloMouseMantemOPontoSobOCursor)
{
    struct Caso
    {
        const char* nome;
        std::function<void(QWidget*, QPoint)> acao;
        double fator;
    };
    const Caso casos[] = {
        {"botão esquerdo", [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }, 1.25},
        {"botão direito", [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::RightButton, {}, p); },
         1 / 1.25},
        {"roda para frente", [](QWidget* w, QPoint p) { roda(w, p, 120); }, 1.25},
        {"roda para trás", [](QWidget* w, QPoint p) { roda(w, p, -120); }, 1 / 1.25},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Zoomed in around the middle, so the picture can move either way under the cursor.
        visao.ajusta();
        visao.setZoom(2.0, QRectF(vp()->rect()).center());
        const QPoint cursor(150, 100);
        const double antes = visao.zoom();
        const QPointF sobCursor = visao.paraImagem(cursor);
        c.acao(vp(), cursor);
        // Each action moves the zoom by exactly one step of 1.25, up or down; the picture point
        // under the cursor may drift by at most one pixel from rounding.
        EXPECT_NEAR(visao.zoom(), antes * c.fator, 1e-9);
        const QPointF depois = visao.paraImagem(cursor);
        EXPECT_NEAR(depois.x(), sobCursor.x(), 1.0);
        EXPECT_NEAR(depois.y(), sobCursor.y(), 1.0);
    }
}

TEST_F(VisaoImagemTest, SelecaoDeRecorteCriaRedimensionaEMove)
{
    // Zoom 1 anchored at the viewport's corner gives one viewport pixel per picture pixel, so the
    // expected rectangles below come out exact.
    visao.setZoom(1.0, QPointF(0, 0));
    // In zoom mode a drag selects nothing.
    arrasta(naVisao({10, 10}), naVisao({100, 80}));
    EXPECT_TRUE(visao.selecao().isEmpty());

    visao.setModo(VisaoImagem::Modo::Recorte);
    // The zoom is set again after the mode change, so naVisao maps from a known view state.
    visao.setZoom(1.0, QPointF(0, 0));
    arrasta(naVisao({20, 30}), naVisao({120, 90}));
    // The drag from (20,30) to (120,90) gives 100x60: the rectangle runs from the pressed pixel up
    // to, but not including, the released one.
    EXPECT_EQ(visao.selecao(), QRect(QPoint(20, 30), QSize(100, 60)));

    // The bottom-right handle resizes.
    arrasta(naVisao({120, 90}), naVisao({200, 150}));
    // Pressing at (120,90), the selection's bottom-right corner, and releasing at (200,150) moves
    // only that corner: 180x120 from the same top-left.
    EXPECT_EQ(visao.selecao(), QRect(QPoint(20, 30), QSize(180, 120)));

    // Dragging the inside moves it, and it stops at the picture's edge.
    arrasta(naVisao({100, 100}), naVisao({50, 60}));
    // Pressing inside at (100,100) and moving by (-50,-40) would put the top-left at (-30,-10); it
    // is held at (0,0) and the size stays 180x120.
    EXPECT_EQ(visao.selecao(), QRect(QPoint(0, 0), QSize(180, 120)));

    // A click outside starts over; without a drag there is no selection.
    QTest::mouseClick(vp(), Qt::LeftButton, {}, naVisao({300, 300}));
    EXPECT_TRUE(visao.selecao().isEmpty());
}

TEST_F(VisaoImagemTest, AplicarRecorteCortaECancelarMantem)
{
    visao.setModo(VisaoImagem::Modo::Recorte);
    // With no selection, applying crops nothing and returns false.
    EXPECT_FALSE(visao.aplicaRecorte());
    visao.setSelecao(QRect(10, 20, 300, 200));
    visao.cancelaRecorte();
    EXPECT_FALSE(visao.aplicaRecorte());
    // cancelaRecorte dropped the selection, so the apply above failed and the picture kept its
    // 800x600.
    EXPECT_EQ(visao.imagem().size(), QSize(800, 600));

    QImage marcada(800, 600, QImage::Format_RGB888);
    marcada.fill(Qt::black);
    // A single red pixel at the selection's top-left shows which corner the crop keeps: after
    // cropping it must be pixel (0,0).
    marcada.setPixel(10, 20, qRgb(255, 0, 0));
    visao.setImagem(marcada);
    visao.setModo(VisaoImagem::Modo::Recorte);
    visao.setSelecao(QRect(10, 20, 300, 200));
    EXPECT_TRUE(visao.aplicaRecorte());
    EXPECT_EQ(visao.imagem().size(), QSize(300, 200));
    // The alpha byte is masked off, so only the RGB value is compared.
    EXPECT_EQ(visao.imagem().pixel(0, 0) & 0xffffff, 0xff0000u);
}
