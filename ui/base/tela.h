#pragma once

#include <QWidget>

namespace tervano::ui {

// Base of every screen opened from the main window: stays on top, fixed border, no
// title-bar buttons, centred when shown, released when closed. Enter moves to the next
// control after the control's own check (a screen connects its checks to `enterEm`).
class Tela : public QWidget
{
    Q_OBJECT
public:
    explicit Tela(QWidget* parent = nullptr);

    // Moves the focus to the next control in the window's focus chain.
    void proximoControle();
    // Controls that take Enter themselves (memos) leave with Enter like every other field.
    void saiComEnter(QWidget* controle);

    // The code of the screen in the access table (0 for screens opened without one); the
    // main window hands it over when it opens the screen.
    int codigoTela() const { return m_codigoTela; }
    void defineCodigoTela(int codigo) { m_codigoTela = codigo; }

signals:
    // Emitted when the screen closes; the main window enables its navigation again unless
    // the screen hands over to another one (`entregaNavegacao`).
    void fechada(bool entregaNavegacao);

protected:
    // Called with the control that had the focus when Enter was pressed; return true when
    // the screen handled it (a check that failed keeps the focus where it is).
    virtual bool enterEm(QWidget* controle);
    // A failed check: the message (an error box where the screen says so), the focus back
    // on the control, its text selected. Returns false, so a check reads
    // `if (vazio) return recusa("Preencha o nome", m_nome);`.
    bool recusa(const QString& mensagem, QWidget* controle, bool erro = false);
    // A screen that closes because it hands over to another keeps the navigation disabled.
    void fechaEntregando();
    // For a close already under way (inside closeEvent) that hands over to another screen.
    void marcaEntrega() { m_entregando = true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_codigoTela = 0;
    bool m_entregando = false;
    bool m_centrada = false;
};

} // namespace tervano::ui
