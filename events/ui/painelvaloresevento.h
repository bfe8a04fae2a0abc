#pragma once

#include "ui/base/paineldetalhe.h"

class QComboBox;
class QLineEdit;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::events {

class EventoStore;

// The price items of the selected event (group "Diversos") and their entry row with its two
// modes: "IncluirDiversos" (description, type and amount) and "AlterarDiversos" (type and
// amount; the description stays).
class PainelValoresEvento : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelValoresEvento(ui::Contexto& contexto, EventoStore& store, QWidget* parent);

    bool enterEm(QWidget* controle);

protected:
    db::Consulta consulta(const QString& idEvento) const override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;
    std::function<void()> leLinha(ModoLinha modo) override;
    QWidget* focoAposRecusa(ModoLinha modo) const override;

private:
    EventoStore& m_store;
    QLineEdit* m_descricao;
    QComboBox* m_tipo;
    QLineEdit* m_valor;
};

} // namespace tervano::events
