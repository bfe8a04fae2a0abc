#pragma once

#include "ui/base/paineldetalhe.h"

class QComboBox;
class QLineEdit;
class QPushButton;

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

    void mostraEvento(const QString& idEvento);
    const QString& modo() const { return m_modo; }
    bool enterEm(QWidget* controle);

    static inline const QString kIncluir = QStringLiteral("IncluirDiversos");
    static inline const QString kAlterar = QStringLiteral("AlterarDiversos");

protected:
    db::Consulta consulta(const QString& idEvento) const override;
    void incluir() override { inicia(kIncluir); }
    void alterar(const QVariantMap& linha) override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;

private:
    void limpaEditor();
    void habilitaEditor(bool habilitado);
    void inicia(const QString& modo);
    void gravar();
    void encerra();

    EventoStore& m_store;
    QString m_modo;
    QVariantMap m_linha;
    QLineEdit* m_descricao;
    QComboBox* m_tipo;
    QLineEdit* m_valor;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
};

} // namespace tervano::events
