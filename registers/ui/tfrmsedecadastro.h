#pragma once

#include "core/texto.h"
#include "registers/store/sedestore.h"
#include "ui/base/quadroimagem.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tervano::ui {
class EnderecoLookups;
class ScreenRegistry;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::registers {

// "Cadastro de Sede": the location's data, its address look-ups with their quick additions,
// and its two JPEG pictures (report logo and main-window background), stored as the bytes of
// the chosen file.
class TFrmSedeCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    TFrmSedeCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

    // Where the picture buttons get their file (a path, empty when cancelled): a file dialog
    // unless replaced.
    using EscolheArquivo = ui::QuadroImagem::EscolheArquivo;
    void defineEscolhaArquivo(EscolheArquivo escolha) { m_escolheArquivo = std::move(escolha); }

    static inline const QString kQuemChamou = u"FrmSedeCadastro"_s;
    static constexpr int kLimiteFundoKb = 500;
    static constexpr int kLimiteRelatorioKb = 256;

protected:
    QString grava() override;
    bool enterNoCampo(QWidget* controle) override;

private:
    SedeStore::Dados leTela() const;

    SedeStore m_store;
    EscolheArquivo m_escolheArquivo;
    ui::UpperLineEdit* m_nome;
    QLineEdit* m_cnpj;
    QLineEdit* m_telefone;
    QLineEdit* m_celular;
    ui::UpperLineEdit* m_responsavel;
    ui::UpperLineEdit* m_endereco;
    ui::UpperLineEdit* m_complemento;
    ui::EnderecoLookups* m_enderecoLookups;
    ui::QuadroImagem m_imgRelatorio;
    ui::QuadroImagem m_imgFundo;
};

} // namespace tervano::registers
