#pragma once

#include "core/texto.h"
#include "registers/store/professorstore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QCheckBox;
class QLineEdit;

namespace tervano::ui {
class EnderecoLookups;
class ScreenRegistry;
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::registers {

// "Cadastro de Professor": an instructor of the active location, with the CPF checked as it
// is typed and the address look-ups with their quick additions.
class TFrmProfessorCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    TFrmProfessorCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

    static inline const QString kQuemChamou = u"FrmProfessorCadastro"_s;

protected:
    bool FNCValidaCampos() override;
    bool aposCampo(const QString& campo) override;
    QString grava() override;
    bool enterNoCampo(QWidget* controle) override;

private:
    // The CPF's check that needs the server: not yet in this location.
    bool confereCpfCadastrado();
    DadosProfessor leTela() const;

    ProfessorStore m_store;
    QLineEdit* m_cpf;
    ui::UpperLineEdit* m_nome;
    ui::UpperLineEdit* m_rg;
    QLineEdit* m_dataNascimento;
    QLineEdit* m_telefone1;
    QLineEdit* m_celular;
    ui::UpperLineEdit* m_email;
    ui::UpperLineEdit* m_endereco;
    ui::UpperLineEdit* m_complemento;
    ui::EnderecoLookups* m_enderecoLookups;
    ui::UpperLineEdit* m_facebook;
    ui::UpperLineEdit* m_twitter;
    QCheckBox* m_ativo;
    ui::UpperMemo* m_observacao;
};

} // namespace tervano::registers
