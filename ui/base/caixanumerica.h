#pragma once

#include <QLineEdit>

namespace tervano::ui {

// A box for a number of bounded length: digits, and a comma before at most `casas` decimals
// (dots between thousands where `milhar`). A key or a paste that would not fit is refused
// with a message and the box keeps what it held; nothing typed is ever cut short in silence.
// Text the program puts in is shown whole, even when longer than what may be typed.
class CaixaNumerica : public QLineEdit
{
    Q_OBJECT
public:
    CaixaNumerica(int tamanho, int casas, QWidget* parent = nullptr, bool milhar = false);

private:
    void confere(const QString& digitado);

    int m_tamanho;
    int m_casas;
    QString m_aceito;
};

} // namespace tervano::ui
