#pragma once

#include "registers/registrostore.h"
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
    TFrmRegistroCadastro(ui::Contexto& contexto, const DefinicaoRegistro& definicao, QWidget* parent = nullptr);

    void inicia(const QString& operacao, const QString& chave) override;
    // A nested caller fixes a parent look-up (a city's state, say) before the screen shows.
    void predefine(const QString& controle, const QString& chave);

    QWidget* controle(const QString& nome) const { return m_controles.value(nome); }

protected:
    bool FNCValidaCampos() override;
    QString grava() override;
    bool enterEm(QWidget* controle) override;

private:
    QWidget* criaControle(const DefinicaoCampo& campo);
    QString textoDe(const DefinicaoCampo& campo) const;
    bool vazio(const DefinicaoCampo& campo) const;
    // The value the column gets; the text already checked.
    QVariant valorDe(const DefinicaoCampo& campo) const;
    QVariantMap valores() const;
    // Required-field check of one control; shows the message and keeps the focus there.
    bool confereCampo(const DefinicaoCampo& campo, bool noEnter);
    bool confereDuplicado();
    void recarregaFiltrados(const DefinicaoCampo& origem);

    const DefinicaoRegistro& m_definicao;
    RegistroStore m_store;
    QHash<QString, QWidget*> m_controles;
};

} // namespace tervano::registers
