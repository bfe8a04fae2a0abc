#pragma once

#include <QStringList>
#include <QToolButton>

namespace tervano::ui {

// A button of the main window's navigation: its caption always shows whole. A caption of
// several words is drawn on two lines, split where both lines come out shortest, so a page of
// many buttons stays narrow; the button never gets narrower than its lines. `text()` stays the
// caption as it is.
class BotaoNavegacao : public QToolButton
{
    Q_OBJECT
public:
    explicit BotaoNavegacao(QWidget* parent = nullptr);

    // The caption as drawn, one entry per line.
    QStringList linhas() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize m_minimo{96, 44};
};

} // namespace tervano::ui
