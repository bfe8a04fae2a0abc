/*
 * Shows a picture inside a scroll area with two mouse modes: zoom, where clicks and the wheel
 * scale around the pointer, and crop, where a drag draws, moves or resizes a selection kept in
 * picture coordinates. Every drawing and hit test converts between view and picture points through
 * areaImagem, which places the scaled picture from the zoom and the scroll bars, so the bars must
 * be updated whenever the zoom or the view size changes. While m_ajustado is set the picture stays
 * fitted to the window as it resizes; any explicit zoom ends that.
 */
#include "documents/ui/capture/visaoimagem.h"

#include <algorithm>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

namespace tervano::documents {

namespace {

// Each wheel notch or click scales by this factor; the zoom stays between the minimum and maximum
// below.
constexpr double kPassoZoom = 1.25;
constexpr double kZoomMinimo = 0.02;
constexpr double kZoomMaximo = 16.0;
constexpr double kAlca = 6.0; // half the side of a handle, in screen pixels

// A magnifying glass: Qt has no zoom cursor of its own.
QCursor cursorLupa()
{
    QPixmap lupa(24, 24);
    lupa.fill(Qt::transparent);
    QPainter p(&lupa);
    p.setRenderHint(QPainter::Antialiasing);
    // A wide white stroke under a thin black one keeps the glass visible on both light and dark
    // pictures.
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QPointF(9, 9), 6, 6);
    p.drawLine(QPointF(14, 14), QPointF(21, 21));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(9, 9), 6, 6);
    p.drawLine(QPointF(14, 14), QPointF(21, 21));
    p.drawLine(QPointF(6, 9), QPointF(12, 9));
    p.drawLine(QPointF(9, 6), QPointF(9, 12));
    return QCursor(lupa, 9, 9);
}

} // namespace

VisaoImagem::VisaoImagem(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Tracking lets the crop cursor change shape over the handles without a button held.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(cursorLupa());
    setMinimumSize(320, 240);
}

void VisaoImagem::setImagem(const QImage& imagem)
{
    m_imagem = imagem;
    m_selecao = {};
    // A new picture, including a cropped one, starts fitted to the window with no selection.
    m_ajustado = true;
    ajusta();
    emit imagemAlterada();
    emit selecaoAlterada();
}

void VisaoImagem::setModo(Modo modo)
{
    m_modo = modo;
    m_arrasto = Nenhuma;
    m_selecao = {};
    viewport()->setCursor(modo == Modo::Zoom ? cursorLupa() : QCursor(Qt::CrossCursor));
    viewport()->update();
    emit selecaoAlterada();
}

double VisaoImagem::zoomAjustado() const
{
    if (m_imagem.isNull())
        return 1.0;
    // The area the viewport would have with no scroll bars, so the fitted picture needs none.
    const QSize area = maximumViewportSize();
    // Fits the picture but never enlarges it: a 2000×1000 picture in an 800×600 area gives min(1,
    // 0.4, 0.6) = 0.4.
    return std::min(
        {1.0, double(area.width()) / m_imagem.width(), double(area.height()) / m_imagem.height()});
}

void VisaoImagem::ajusta()
{
    m_ajustado = true;
    m_zoom = zoomAjustado();
    atualizaBarras();
    viewport()->update();
}

void VisaoImagem::setZoom(double zoom, QPointF ancora)
{
    if (m_imagem.isNull())
        return;
    zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    // The picture point under the anchor is taken before the zoom changes and the bars are then
    // shifted by how far it moved, so it stays under the pointer; for a picture larger than the
    // view with bars at 0, point (100, 50) at zoom 1 lands at (125, 62.5) at 1.25 and the bars
    // move by 25 and 13.
    const QPointF pontoImagem = paraImagem(ancora);
    m_zoom = zoom;
    m_ajustado = false;
    atualizaBarras();
    const QPointF deslocamento = paraVisao(pontoImagem) - ancora;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(deslocamento.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(deslocamento.y())));
    viewport()->update();
}

void VisaoImagem::atualizaBarras()
{
    const QSize tamanho = (QSizeF(m_imagem.size()) * m_zoom).toSize();
    const QSize area = viewport()->size();
    // The bars cover only the part of the scaled picture that does not fit; a picture smaller than
    // the view gets a range of 0.
    horizontalScrollBar()->setRange(0, std::max(0, tamanho.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, tamanho.height() - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
}

QRectF VisaoImagem::areaImagem() const
{
    const QSizeF tamanho = QSizeF(m_imagem.size()) * m_zoom;
    const QSize area = viewport()->size();
    // A picture smaller than the window is centred; a larger one follows the bars.
    const double x = tamanho.width() < area.width() ? (area.width() - tamanho.width()) / 2
                                                    : -horizontalScrollBar()->value();
    const double y = tamanho.height() < area.height() ? (area.height() - tamanho.height()) / 2
                                                      : -verticalScrollBar()->value();
    return {QPointF(x, y), tamanho};
}

QPointF VisaoImagem::paraImagem(QPointF pontoVisao) const
{
    // paraImagem and paraVisao undo each other, both going through areaImagem's top-left corner.
    return (pontoVisao - areaImagem().topLeft()) / m_zoom;
}

QPointF VisaoImagem::paraVisao(QPointF pontoImagem) const
{
    return pontoImagem * m_zoom + areaImagem().topLeft();
}

QPointF VisaoImagem::limitaNaImagem(QPointF p) const
{
    // Points may reach the picture's width and height, its far edges, not just the last pixel.
    return {std::clamp(p.x(), 0.0, double(m_imagem.width())),
            std::clamp(p.y(), 0.0, double(m_imagem.height()))};
}

QRect VisaoImagem::selecao() const
{
    const QRect r = m_selecao.toRect().intersected(m_imagem.rect());
    // Rounded and cut to the picture; a selection not at least 2 pixels each way counts as none
    // and a null rectangle is returned.
    return r.width() > 1 && r.height() > 1 ? r : QRect();
}

void VisaoImagem::setSelecao(const QRect& selecao)
{
    m_selecao = QRectF(selecao.normalized()).intersected(QRectF(m_imagem.rect()));
    viewport()->update();
    emit selecaoAlterada();
}

bool VisaoImagem::aplicaRecorte()
{
    const QRect r = selecao();
    if (r.isEmpty())
        return false;
    // setImagem replaces the picture with the cut, refits it and clears the selection.
    setImagem(m_imagem.copy(r));
    return true;
}

void VisaoImagem::cancelaRecorte()
{
    m_selecao = {};
    m_arrasto = Nenhuma;
    viewport()->update();
    emit selecaoAlterada();
}

void VisaoImagem::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), palette().dark());
    if (m_imagem.isNull())
        return;
    const QRectF area = areaImagem();
    // Smoothing is used only when the picture is shrunk, so enlarged pixels stay sharp.
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    p.setClipRect(event->rect());
    p.drawImage(area, m_imagem);
    if (m_modo != Modo::Recorte || m_selecao.isEmpty())
        return;

    const QRectF sel(paraVisao(m_selecao.topLeft()), paraVisao(m_selecao.bottomRight()));
    QPainterPath fora;
    fora.addRect(area);
    fora.addRect(sel);
    // With the path's default odd-even fill, the selection is a hole in the picture rectangle, so
    // only the area outside it is darkened.
    p.fillPath(fora, QColor(0, 0, 0, 110));
    // Thirds, to line up a face or a card's edges.
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    for (int i = 1; i < 3; ++i) {
        const double x = sel.left() + sel.width() * i / 3;
        const double y = sel.top() + sel.height() * i / 3;
        p.drawLine(QPointF(x, sel.top()), QPointF(x, sel.bottom()));
        p.drawLine(QPointF(sel.left(), y), QPointF(sel.right(), y));
    }
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawRect(sel);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const double xs[] = {sel.left(), sel.center().x(), sel.right()};
    const double ys[] = {sel.top(), sel.center().y(), sel.bottom()};
    // Eight handles, at the corners and edge midpoints; the centre point is skipped.
    for (double x : xs)
        for (double y : ys)
            if (x != sel.center().x() || y != sel.center().y())
                p.drawRect(QRectF(x - kAlca, y - kAlca, 2 * kAlca, 2 * kAlca));
}

void VisaoImagem::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a fitted picture follows the window size; after an explicit zoom the scale is kept.
    if (m_ajustado)
        m_zoom = zoomAjustado();
    atualizaBarras();
}

void VisaoImagem::scrollContentsBy(int, int)
{
    // Painting places the picture from the bar values, so a repaint is all scrolling needs.
    viewport()->update();
}

void VisaoImagem::wheelEvent(QWheelEvent* event)
{
    const int passos = event->angleDelta().y();
    if (m_imagem.isNull() || passos == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Each event zooms one step in its direction, however large the delta.
    setZoom(passos > 0 ? m_zoom * kPassoZoom : m_zoom / kPassoZoom, event->position());
    event->accept();
}

int VisaoImagem::parteEm(QPointF ponto) const
{
    if (m_selecao.isEmpty())
        return Nova;
    const QRectF sel(paraVisao(m_selecao.topLeft()), paraVisao(m_selecao.bottomRight()));
    const QRectF alcance = sel.adjusted(-kAlca, -kAlca, kAlca, kAlca);
    // Outside the selection and the handles' reach, a press starts a new selection.
    if (!alcance.contains(ponto))
        return Nova;
    int parte = Nenhuma;
    // Left is tested before right and top before bottom, so on a selection narrower than two
    // handles the left or top edge wins.
    if (std::abs(ponto.x() - sel.left()) <= kAlca)
        parte |= Esquerda;
    else if (std::abs(ponto.x() - sel.right()) <= kAlca)
        parte |= Direita;
    if (std::abs(ponto.y() - sel.top()) <= kAlca)
        parte |= Topo;
    else if (std::abs(ponto.y() - sel.bottom()) <= kAlca)
        parte |= Base;
    // Near a side edge and the top or bottom too makes a corner; no edge nearby means the point is
    // inside the selection.
    return parte == Nenhuma ? Dentro : parte;
}

void VisaoImagem::atualizaCursor(QPointF ponto)
{
    if (m_modo != Modo::Recorte)
        return;
    Qt::CursorShape forma = Qt::CrossCursor;
    switch (parteEm(ponto)) {
    case Esquerda | Topo:
    case Direita | Base:
        forma = Qt::SizeFDiagCursor;
        break;
    case Direita | Topo:
    case Esquerda | Base:
        forma = Qt::SizeBDiagCursor;
        break;
    case Esquerda:
    case Direita:
        forma = Qt::SizeHorCursor;
        break;
    case Topo:
    case Base:
        forma = Qt::SizeVerCursor;
        break;
    case Dentro:
        forma = Qt::SizeAllCursor;
        break;
    default:
        break;
    }
    viewport()->setCursor(forma);
}

void VisaoImagem::mousePressEvent(QMouseEvent* event)
{
    if (m_imagem.isNull())
        return;
    const QPointF ponto = event->position();
    if (event->button() == Qt::MiddleButton) {
        // The middle button pans in either mode; the point is kept to measure each move.
        m_inicioPan = ponto.toPoint();
        return;
    }
    if (m_modo == Modo::Zoom) {
        if (event->button() == Qt::LeftButton)
            setZoom(m_zoom * kPassoZoom, ponto);
        else if (event->button() == Qt::RightButton)
            setZoom(m_zoom / kPassoZoom, ponto);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_arrasto = parteEm(ponto);
    // The drag start and the selection before it are kept so each move is measured from the press,
    // not from the last move.
    m_inicioArrasto = limitaNaImagem(paraImagem(ponto));
    m_selecaoInicial = m_selecao;
    // A new selection starts as an empty rectangle at the press point.
    if (m_arrasto == Nova)
        m_selecao = QRectF(m_inicioArrasto, QSizeF());
}

void VisaoImagem::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF ponto = event->position();
    if (event->buttons() & Qt::MiddleButton) {
        const QPoint delta = ponto.toPoint() - m_inicioPan;
        m_inicioPan = ponto.toPoint();
        // The bars move opposite to the mouse so the picture follows the pointer.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    // Without an active drag, moving only updates the cursor.
    if (m_arrasto == Nenhuma || !(event->buttons() & Qt::LeftButton)) {
        atualizaCursor(ponto);
        return;
    }
    const QPointF atual = limitaNaImagem(paraImagem(ponto));
    if (m_arrasto == Nova) {
        m_selecao = QRectF(m_inicioArrasto, atual).normalized();
    } else if (m_arrasto == Dentro) {
        QPointF delta = atual - m_inicioArrasto;
        QRectF r = m_selecaoInicial.translated(delta);
        // Moving keeps the selection's size: it stops at the picture's edges.
        r.moveLeft(std::clamp(r.left(), 0.0, m_imagem.width() - r.width()));
        // Example: a 100-wide selection on a 640-wide picture can move left only to 0 and right
        // only to 540.
        r.moveTop(std::clamp(r.top(), 0.0, m_imagem.height() - r.height()));
        m_selecao = r;
    } else {
        QRectF r = m_selecaoInicial;
        if (m_arrasto & Esquerda)
            r.setLeft(atual.x());
        if (m_arrasto & Direita)
            r.setRight(atual.x());
        if (m_arrasto & Topo)
            r.setTop(atual.y());
        if (m_arrasto & Base)
            r.setBottom(atual.y());
        // Normalised so dragging an edge past the opposite one flips the selection instead of
        // giving it a negative size.
        m_selecao = r.normalized();
    }
    viewport()->update();
    emit selecaoAlterada();
}

void VisaoImagem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_arrasto == Nenhuma)
        return;
    m_arrasto = Nenhuma;
    // A click without a drag leaves no selection behind.
    if (selecao().isEmpty())
        m_selecao = {};
    viewport()->update();
    emit selecaoAlterada();
    atualizaCursor(event->position());
}

} // namespace tervano::documents
