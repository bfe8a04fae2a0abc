/*
 * Declares the student record screen, which is both a record form built on TFrmPadraoCadastro and
 * a DestinoCaptura that receives scanned pictures. The two setters replace the file chooser and
 * the capture source, and each takes effect from the next button click or scan, because both are
 * read only then. The protected overrides are the hooks the base form calls for validation,
 * saving, reading checks, Enter handling and key filtering.
 */
#pragma once

#include "core/texto.h"
#include "documents/ui/capture/destinocaptura.h"
#include "documents/ui/capture/fontecaptura.h"
#include "students/store/alunostore.h"
#include "ui/base/quadroimagem.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace tervano::ui {
class CaixaNumerica;
class CamposParcelas;
class EnderecoLookups;
class LookupCombo;
class ScreenRegistry;
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::students {

// "Cadastro de Aluno": the student's data on three pages, the responsible persons, the photo
// and three document pictures (file, scanner or cleared), and for a new student the plan
// whose installments are generated with it.
class TFrmAlunoCadastro : public ui::TFrmPadraoCadastro, public documents::DestinoCaptura
{
    Q_OBJECT
public:
    TFrmAlunoCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

    // Where the picture buttons get their file: a file dialog unless replaced.
    void defineEscolhaArquivo(ui::QuadroImagem::EscolheArquivo escolha)
    {
        m_escolheArquivo = std::move(escolha);
    }
    // Where the capture screen acquires from: the scanner unless replaced.
    using CriaFonte = std::function<std::unique_ptr<documents::FonteCaptura>()>;
    void defineFonteCaptura(CriaFonte cria) { m_criaFonte = std::move(cria); }

    void recebeImagem(documents::ImagemCapturada imagem) override;

    // Passed to the address lookups as the name of the calling screen.
    static inline const QString kQuemChamou = u"FrmAlunoCadastro"_s;
    // 256000 bytes, the 250 kb the size messages speak of, applied to the photo and to each
    // document picture.
    static constexpr qint64 kLimiteImagem = 250 * 1024;

protected:
    bool FNCValidaCampos() override;
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;
    bool enterNoCampo(QWidget* controle) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One picture: recebeImagem uses the target name to route scans to it, and the frame shows,
    // holds and limits its bytes.
    struct Imagem
    {
        QString alvo; // the capture's target name
        ui::QuadroImagem quadro;
    };

    void montaGeral(QWidget* pagina, ui::ScreenRegistry& registro);
    void montaOutros(QWidget* pagina);
    void montaDocumentos(QWidget* pagina);
    QToolButton* botao(QWidget* pai, const char* nome, const char* texto);
    void ligaImagem(Imagem& imagem, QToolButton* escolhe, QToolButton* escaneia, QToolButton* limpa);
    void escaneia(Imagem& imagem);
    bool sexoEscolhido() const;
    DadosAluno leTela() const;

    AlunoStore m_store;
    ui::QuadroImagem::EscolheArquivo m_escolheArquivo;
    // Empty means the capture is given nullptr as its source.
    CriaFonte m_criaFonte;

    QTabWidget* m_pgcAluno;
    QTabWidget* m_pgcDocumentos;
    ui::UpperLineEdit* m_nome;
    QComboBox* m_sexo;
    QLineEdit* m_dataNascimento;
    QLineEdit* m_cpf;
    ui::UpperLineEdit* m_rg;
    ui::UpperLineEdit* m_nacionalidade;
    ui::UpperLineEdit* m_naturalidade;
    QLineEdit* m_telefone1;
    QLineEdit* m_celular;
    ui::UpperLineEdit* m_email;
    ui::UpperLineEdit* m_endereco;
    ui::UpperLineEdit* m_complemento;
    ui::EnderecoLookups* m_endereco3;
    ui::CaixaNumerica* m_peso;
    ui::CaixaNumerica* m_altura;
    QComboBox* m_uniforme;
    QCheckBox* m_ativo;
    ui::UpperLineEdit* m_nomeResponsavel;
    QLineEdit* m_cpfResponsavel;
    QLineEdit* m_telefoneResponsavel;
    QLineEdit* m_celularResponsavel;
    ui::UpperLineEdit* m_nomeResponsavel2;
    QLineEdit* m_telefoneResponsavel2;
    QLineEdit* m_celularResponsavel2;
    QGroupBox* m_grbDadosCombo;
    ui::LookupCombo* m_combo;
    // m_quantidade and m_vencimento below are the editors this CamposParcelas returns.
    ui::CamposParcelas* m_parcelas;
    QSpinBox* m_quantidade;
    QLineEdit* m_vencimento;
    ui::UpperMemo* m_vacinas;
    ui::UpperMemo* m_alergia;
    ui::UpperMemo* m_medicamento;
    ui::UpperMemo* m_observacao;
    // The four pictures. Lambdas made in ligaImagem keep references to them, so they must live as
    // long as the screen.
    Imagem m_foto;
    Imagem m_rgFrente;
    Imagem m_rgVerso;
    Imagem m_imagemCpf;
};

} // namespace tervano::students
