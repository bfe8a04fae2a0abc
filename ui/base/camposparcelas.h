#pragma once

#include <optional>
#include <QDate>
#include <QObject>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace tervano::ui {

// The two boxes every generation of installments asks for: how many (1 to 99) and the first
// due date. Enter in the number refuses 0 ("A quantidade de parcelas tem que ser maior do
// que zero") before the box would turn it back into its last value; Enter in the date refuses
// a blank one ("Preencha a data de vencimento"). A confirmed box says so by a signal and the
// screen moves the focus where it wants.
class CamposParcelas : public QObject
{
    Q_OBJECT
public:
    CamposParcelas(QWidget* pai, const char* nomeQuantidade, const char* nomeVencimento,
                   int quantidadeInicial);

    QSpinBox* quantidade() const { return m_quantidade; }
    QLineEdit* vencimento() const { return m_vencimento; }
    // The number as typed (0 when the user typed 0).
    int quantidadeDigitada() const;
    // The first due date for a save: an empty or impossible date (31/02) shows "Preencha a
    // data de vencimento", puts the focus back in the box and gives none.
    std::optional<QDate> confereVencimento();

signals:
    void quantidadeConfirmada();
    void vencimentoConfirmado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSpinBox* m_quantidade;
    QLineEdit* m_vencimento;
};

} // namespace tervano::ui
