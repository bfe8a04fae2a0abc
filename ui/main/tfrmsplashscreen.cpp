/*
 * Draws a fixed 560×320 frameless splash window. paintEvent fills a diagonal two-colour gradient
 * and paints a bold title and a subtitle around the middle. A child label shows the version in the
 * bottom-right corner. Each time the window is shown, showEvent sets that label's text and
 * position, then centres the window on the primary screen.
 */
#include "ui/main/tfrmsplashscreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

TFrmSplashScreen::TFrmSplashScreen(const QString& versao, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_versao(versao)
{
    setObjectName(u"FrmSplashScreen"_s);
    setFixedSize(560, 320);
    m_lblVersao = new QLabel(this);
    m_lblVersao->setObjectName(u"LblVersao"_s);
    m_lblVersao->setStyleSheet(u"color: white; font-size: 11pt;"_s);
}

void TFrmSplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_lblVersao->setText(u"Versão "_s + m_versao);
    // adjustSize comes first, so the width and height used below fit the new text. That leaves
    // margins of 16 px on the right and 12 px at the bottom.
    m_lblVersao->adjustSize();
    m_lblVersao->move(width() - m_lblVersao->width() - 16, height() - m_lblVersao->height() - 12);
    // availableGeometry leaves out taskbars. Subtracting rect().center(), which is (279,159) for
    // 560×320, puts the window's middle on the screen's middle.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmSplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, width(), height());
    fundo.setColorAt(0, QColor(0x12, 0x3a, 0x6b));
    fundo.setColorAt(1, QColor(0x0b, 0x7a, 0x5a));
    p.fillRect(rect(), fundo);
    p.setPen(Qt::white);
    QFont titulo = font();
    titulo.setPointSize(30);
    titulo.setBold(true);
    p.setFont(titulo);
    // The title's rect is shifted 40 px up and the subtitle's 50 px down, so both centre lines sit
    // about the middle.
    p.drawText(rect().adjusted(0, -40, 0, -40), Qt::AlignCenter, u"Sistema Tervano"_s);
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    p.drawText(rect().adjusted(0, 50, 0, 50), Qt::AlignCenter,
               u"Gestão de academias e clubes de artes marciais"_s);
}

} // namespace tervano::ui
