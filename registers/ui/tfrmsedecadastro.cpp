/*
 * Builds the location edit screen on pnlDados: masked and upper-case edits, the shared address
 * look-ups and two picture frames. inicia loads one location through SedeStore into the controls.
 * leTela gathers the controls back into SedeStore::Dados for both the rules and grava. grava
 * inserts or updates the location, then asks the main window to reload its background. The picture
 * buttons get their file through m_escolheArquivo, read at the moment of the click.
 */
#include "registers/ui/tfrmsedecadastro.h"

#include "core/fileerror.h"
#include "core/funcoes.h"
#include "core/processos.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/dberror.h"
#include "registers/ui/cadastrorapido.h"
#include "ui/base/contexto.h"
#include "ui/base/enderecolookups.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::registers {

using ui::nomeado;

TFrmSedeCadastro::TFrmSedeCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmSedeCadastro"_s, u"Cadastro de Sede"_s, u"TFrmSedeListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_escolheArquivo(ui::QuadroImagem::escolhePorDialogo)
{
    QWidget* painel = pnlDados();
    // Every plain text field is an upper-case edit capped at 255 characters.
    auto texto = [painel](const char* nome) {
        auto* edit = nomeado(new ui::UpperLineEdit(painel), nome);
        edit->setMaxLength(255);
        return edit;
    };
    // In each mask, the part after ';' sets the blank character to a space, so an empty field's
    // text is the literal punctuation padded with spaces.
    auto mascara = [painel](const char* nome, const char* formato) {
        auto* edit = nomeado(new QLineEdit(painel), nome);
        edit->setInputMask(QString::fromLatin1(formato));
        return edit;
    };
    // Created in Enter order: the focus chain follows it.
    m_nome = texto("DbEdtNomeSede");
    m_cnpj = mascara("DbEdtCNPJ", "00.000.000/0000-00; ");
    m_telefone = mascara("DbEdtTelefone", "(00)0000-0000; ");
    m_celular = mascara("DbEdtCelular", "(00)#0000-0000; ");
    m_responsavel = texto("DbEdtResponsavel");
    m_endereco = texto("DbEdtEndereco");
    m_complemento = texto("DbEdtComplemento");
    // EnderecoLookups receives the connection, this screen, kQuemChamou and the quick-addition
    // hook from cadastroRapido. It is created right after the address edits, following the same
    // creation order.
    m_enderecoLookups = new ui::EnderecoLookups(contexto.conexao, this, kQuemChamou,
                                                cadastroRapido(registro, contexto), painel);

    auto* form = new QFormLayout;
    form->addRow(u"Nome"_s, m_nome);
    form->addRow(u"CNPJ"_s, m_cnpj);
    form->addRow(u"Telefone"_s, m_telefone);
    form->addRow(u"Celular"_s, m_celular);
    form->addRow(u"Responsável"_s, m_responsavel);
    form->addRow(u"Endereço"_s, m_endereco);
    form->addRow(u"Complemento"_s, m_complemento);
    m_enderecoLookups->adicionaEm(form);

    auto* imagens = new QGridLayout;
    // The imagem parameter refers to one of the two member frames, so the click lambda below
    // reaches that same frame later.
    auto monta = [&](ui::QuadroImagem& imagem, int coluna, const char* rotulo, const char* nomePreview,
                     const char* nomeBotao, const char* legenda, QSize tamanho, qint64 limite,
                     const char* mensagem, bool proporcional) {
        auto* preview = nomeado(new QLabel(painel), nomePreview);
        preview->setFixedSize(tamanho);
        imagem = ui::QuadroImagem(preview, limite, P(mensagem), proporcional);
        auto* botao = nomeado(new QToolButton(painel), nomeBotao);
        botao->setText(P(legenda));
        // With NoFocus the buttons never take keyboard focus, so tabbing through the fields skips
        // them.
        botao->setFocusPolicy(Qt::NoFocus);
        // m_escolheArquivo is read when the button is clicked, so a chooser set by
        // defineEscolhaArquivo after construction still applies. If the chooser is empty, escolhe
        // receives an empty path.
        connect(botao, &QToolButton::clicked, this, [this, &imagem] {
            imagem.escolhe(this, m_escolheArquivo ? m_escolheArquivo(this, this->contexto().pastaSistema)
                                                  : QString());
        });
        imagens->addWidget(new QLabel(P(rotulo), painel), 0, coluna);
        imagens->addWidget(preview, 1, coluna);
        imagens->addWidget(botao, 2, coluna, Qt::AlignLeft);
    };
    // Limits are in bytes: 256 kb is 262144 and 500 kb is 512000. Only the report picture keeps
    // its proportions.
    monta(m_imgRelatorio, 0, "Imagem do Relatório", "ImgRelatorio", "SbImagemRelatorio", "Imagem Relatório",
          QSize(160, 120), qint64(kLimiteRelatorioKb) * 1024,
          "O tamanho da imagem do Relatório deve ser menor do que 256 kb", true);
    monta(m_imgFundo, 1, "Imagem de fundo", "ImgFundo", "SbImagemFundo", "Imagem Fundo", QSize(240, 120),
          qint64(kLimiteFundoKb) * 1024, "O tamanho da imagem de fundo deve ser menor do que 500 kb", false);

    auto* layout = new QVBoxLayout(painel);
    layout->addLayout(form);
    layout->addLayout(imagens);
    setMinimumWidth(560);
    usaRegras<SedeStore::Dados>(SedeStore::regras(), [this] { return leTela(); });
}

void TFrmSedeCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    SedeStore::Dados d;
    // If the load fails, d stays default, and a missing record (an empty optional) also gives an
    // empty Dados, so the screen opens blank. The address look-ups start from the loaded ids, or
    // from empty ones for a new location.
    ui::protege(this, [&] {
        if (modo == ModoEdicao::Editar)
            d = m_store.carrega(chave).value_or(SedeStore::Dados{});
        m_enderecoLookups->inicia(d.idEstado, d.idCidade, d.idBairro);
    });
    m_nome->setText(d.nome);
    m_cnpj->setText(d.cnpj);
    m_telefone->setText(d.telefone);
    m_celular->setText(d.celular);
    m_responsavel->setText(d.responsavel);
    m_endereco->setText(d.endereco);
    m_complemento->setText(d.complemento);
    // A picture that is absent starts its frame from an empty byte array.
    m_imgRelatorio.inicia(d.imgRelatorio.value_or(QByteArray()));
    m_imgFundo.inicia(d.imgFundo.value_or(QByteArray()));
    m_nome->setFocus();
}

bool TFrmSedeCadastro::enterNoCampo(QWidget* controle)
{
    // An invalid CNPJ shows a refusal at the field and stays there. Any other control, or a valid
    // CNPJ, goes on to the address look-ups' Enter handling.
    if (controle == m_cnpj && !cnpjDigitadoValido(m_cnpj->text()))
        return !recusa(u"CNPJ Inválido. Redigite"_s, m_cnpj);
    return m_enderecoLookups->enterEm(controle);
}

SedeStore::Dados TFrmSedeCadastro::leTela() const
{
    SedeStore::Dados d;
    d.nome = m_nome->text().trimmed();
    d.cnpj = m_cnpj->text();
    // The phones go through semMascaraVazia, while the CNPJ is kept as its masked text.
    d.telefone = semMascaraVazia(m_telefone->text());
    d.celular = semMascaraVazia(m_celular->text());
    d.responsavel = m_responsavel->text().trimmed();
    d.endereco = m_endereco->text().trimmed();
    d.complemento = m_complemento->text().trimmed();
    d.idEstado = m_enderecoLookups->estado();
    d.idCidade = m_enderecoLookups->cidade();
    d.idBairro = m_enderecoLookups->bairro();
    d.imgFundo = m_imgFundo.escolhida();
    d.imgRelatorio = m_imgRelatorio.escolhida();
    return d;
}

QString TFrmSedeCadastro::grava()
{
    const SedeStore::Dados d = leTela();
    QString chaveGravada = chave();
    if (modo() == ModoEdicao::Novo)
        chaveGravada = m_store.insere(d);
    else
        m_store.altera(chaveGravada, d);
    // The active location's background shows at once in the main window.
    if (contexto().carregaImagemFundo)
        contexto().carregaImagemFundo();
    return chaveGravada;
}

} // namespace tervano::registers
