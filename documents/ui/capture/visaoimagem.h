#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRectF>

namespace tervano::documents {

// The picture view of the capture screen: fits the picture on arrival, zooms with the wheel
// and with the mouse (left button in, right button out), scrolls with the bars or by
// dragging with the middle button, and in crop mode keeps a selection the user draws,
// moves and resizes by its handles.
class VisaoImagem : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Modo
    {
        Zoom,
        Recorte
    };

    explicit VisaoImagem(QWidget* parent = nullptr);

    void setImagem(const QImage& imagem);
    bool temImagem() const { return !m_imagem.isNull(); }
    const QImage& imagem() const { return m_imagem; }

    Modo modo() const { return m_modo; }
    // Changing the mode drops any selection.
    void setModo(Modo modo);

    double zoom() const { return m_zoom; }
    // Zooms keeping the picture point under `ancora` (viewport coordinates) in place.
    void setZoom(double zoom, QPointF ancora);
    void ajusta();

    // The selection in picture pixels, inside the picture; empty when there is none.
    QRect selecao() const;
    void setSelecao(const QRect& selecao);
    // Crops the picture to the selection; false when there is no selection.
    bool aplicaRecorte();
    void cancelaRecorte();

    QPointF paraImagem(QPointF pontoVisao) const;
    QPointF paraVisao(QPointF pontoImagem) const;

signals:
    void imagemAlterada();
    void selecaoAlterada();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Which part of the selection the mouse holds: a handle (corner or edge), the inside, or none.
    enum Parte
    {
        Nenhuma = 0,
        Esquerda = 1,
        Direita = 2,
        Topo = 4,
        Base = 8,
        Dentro = 16,
        Nova = 32
    };

    double zoomAjustado() const;
    void atualizaBarras();
    QRectF areaImagem() const;
    int parteEm(QPointF pontoVisao) const;
    void atualizaCursor(QPointF pontoVisao);
    QPointF limitaNaImagem(QPointF p) const;

    QImage m_imagem;
    Modo m_modo = Modo::Zoom;
    double m_zoom = 1.0;
    bool m_ajustado = true; // follows the window's size until the user zooms
    QRectF m_selecao;       // picture coordinates, normalised
    int m_arrasto = Nenhuma;
    QPointF m_inicioArrasto; // picture coordinates
    QRectF m_selecaoInicial;
    QPoint m_inicioPan; // viewport coordinates, middle button
};

} // namespace tervano::documents
