#pragma once

#include "registers/store/registrostore.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QHash>

namespace tervano::ui {
class LookupCombo;
}

namespace tervano::registers {

// The edit screen of a reference register (TFrmEstadoCadastro, ...), its controls built from
// the register's definition in Enter order.
class TFrmRegistroCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    TFrmRegistroCadastro(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                         QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;
    // A nested caller fixes a parent look-up (a city's state, say) before the screen shows.
    void predefine(const QString& controle, const QString& chave);

    QWidget* controle(const QString& nome) const { return m_controles.value(nome); }

protected:
    bool aposCampo(const QString& campo) override;
    QString grava() override;
    bool enterNoCampo(QWidget* controle) override;

private:
    QWidget* criaControle(const DefinicaoCampo& campo);
    QString textoDe(const DefinicaoCampo& campo) const;
    // The record as typed, by column (see RegistroStore).
    QVariantMap leTela() const;
    bool confereDuplicado();
    void recarregaFiltrados(const DefinicaoCampo& origem);

    const DefinicaoRegistro& m_definicao;
    RegistroStore m_store;
    QHash<QString, QWidget*> m_controles;
};

} // namespace tervano::registers
