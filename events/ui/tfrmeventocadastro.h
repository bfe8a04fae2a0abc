/*
 * Declares the event registration form, built on the standard registration base. It holds an
 * EventoStore and the edits for name, venue, date, phone, mobile and address, plus an address
 * lookup helper. It overrides the base's start, save, field-check and Enter hooks.
 */
#pragma once

#include "events/store/eventostore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QLineEdit;

namespace tervano::ui {
class EnderecoLookups;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::events {

// "Cadastro de Eventos": the event's name, venue, day, contacts and address.
class TFrmEventoCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmEventoCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;
    bool enterNoCampo(QWidget* controle) override;

private:
    DadosEvento leTela() const;

    EventoStore m_store;
    ui::UpperLineEdit* m_nome;
    ui::UpperLineEdit* m_local;
    QLineEdit* m_data;
    QLineEdit* m_telefone;
    QLineEdit* m_celular;
    ui::UpperLineEdit* m_endereco;
    ui::EnderecoLookups* m_enderecoLookups;
};

} // namespace tervano::events
