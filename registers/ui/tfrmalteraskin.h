#pragma once

#include "core/texto.h"
#include "ui/base/tela.h"

class QComboBox;
class QLabel;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::registers {

// "Altera Skin do Sistema": a skin chosen in the list is shown at once; "Alterar" keeps it,
// "Sair" goes back to the stored one.
class TFrmAlteraSkin : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmAlteraSkin(ui::Contexto& contexto, QWidget* parent = nullptr);

    void alterar();
    static QString semSkins() { return u"Sem Skins Disponíveis"_s; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString skinGravada() const;

    ui::Contexto& m_contexto;
    QString m_pasta;
    QComboBox* m_skins;
    QLabel* m_lblSkinAtual;
    bool m_alterou = false;
};

// The about box: the program's version.
class TFrmSobre : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget* parent = nullptr);
};

} // namespace tervano::registers
