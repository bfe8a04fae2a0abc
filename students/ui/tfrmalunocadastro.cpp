/*
 * Builds and runs the student record screen. The constructor clears leftover scans, builds three
 * pages (general data with photo, responsible persons and plan; memos for vaccines, allergies,
 * medicines and notes; document pictures) and loads the plans. inicia fills every control from a
 * loaded or empty DadosAluno, and leTela reads them back for both the rules and grava. Each
 * picture is an Imagem joining a capture target to its frame: ligaImagem wires its buttons and
 * recebeImagem takes scans back by target. enterNoCampo, eventFilter and the parcel signals steer
 * Enter between fields and pages.
 */
#include "students/ui/tfrmalunocadastro.h"

#include "core/dates.h"
#include "core/funcoes.h"
#include "core/processos.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "documents/ui/capture/tfrmescaneiaimagem.h"
#include "finance/store/combostore.h"
#include "registers/ui/cadastrorapido.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/camposparcelas.h"
#include "ui/base/contexto.h"
#include "ui/base/enderecolookups.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

namespace {

const QString kFeminino = u"FEMININO"_s;
const QString kMasculino = u"MASCULINO"_s;

// Makes a named line edit with a Qt input mask. The "; " that ends each mask used here sets space
// as the blank character, so an untouched field still reads as literals and spaces. That is why
// the screen tests for digits and passes masked text through semMascaraVazia before saving.
QLineEdit* mascarado(QWidget* pai, const char* nome, const char* mascara)
{
    auto* edit = nomeado(new QLineEdit(pai), nome);
    edit->setInputMask(QString::fromLatin1(mascara));
    return edit;
}

// Makes a named upper-case edit whose length is capped at tamanho characters, for example 80 for
// the names.
ui::UpperLineEdit* texto(QWidget* pai, const char* nome, int tamanho)
{
    auto* edit = nomeado(new ui::UpperLineEdit(pai), nome);
    edit->setMaxLength(tamanho);
    return edit;
}

} // namespace

TFrmAlunoCadastro::TFrmAlunoCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmAlunoCadastro"_s, u"Cadastro de Aluno"_s, u"TFrmAlunoListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_escolheArquivo(ui::QuadroImagem::escolhePorDialogo)
{
    // Scans of an earlier record must never be taken for this one's.
    if (!contexto.AUXPastaImagensTemp.isEmpty())
        PROApagaArquivos(contexto.AUXPastaImagensTemp);

    // Tab indexes 0, 1 and 2 of PgcAluno are what inicia, enterNoCampo, eventFilter and the parcel
    // signals use to move between the pages.
    m_pgcAluno = nomeado(new QTabWidget(pnlDados()), "PgcAluno");
    auto* geral = new QWidget(m_pgcAluno);
    auto* outros = new QWidget(m_pgcAluno);
    auto* documentos = new QWidget(m_pgcAluno);
    m_pgcAluno->addTab(geral, u"Geral"_s);
    m_pgcAluno->addTab(outros, u"Outros Dados"_s);
    m_pgcAluno->addTab(documentos, u"Documentos"_s);
    // Created in Enter order: the focus chain follows it.
    montaGeral(geral, registro);
    montaOutros(outros);
    montaDocumentos(documentos);
    auto* layout = new QVBoxLayout(pnlDados());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pgcAluno);
    // The plans are read only here, at construction, not on each inicia.
    ui::protege(this, [this, &contexto] {
        m_combo->carrega(finance::ComboStore(contexto.conexao, contexto.funcoes, contexto.sessao).combos());
    });
    // Rules from AlunoStore are checked against what leTela reads, so they see the same DadosAluno
    // that grava will save.
    usaRegras<DadosAluno>(AlunoStore::regras(), [this] { return leTela(); });
}

// NoFocus keeps the picture buttons out of the focus chain, so Enter and Tab pass from field to
// field without stopping on them.
QToolButton* TFrmAlunoCadastro::botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = nomeado(new QToolButton(pai), nome);
    b->setText(P(texto));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TFrmAlunoCadastro::montaGeral(QWidget* pagina, ui::ScreenRegistry& registro)
{
    auto* dadosAluno = new QGroupBox(u"Dados do Aluno"_s, pagina);
    auto* foto = nomeado(new QLabel(dadosAluno), "ImgFoto");
    foto->setFixedSize(120, 150);
    // The photo is bound to its capture target here, and recebeImagem finds it again by that
    // target.
    m_foto = {documents::kAlvoFoto,
              ui::QuadroImagem(foto, kLimiteImagem,
                               u"O tamanho da FOTO DO ALUNO deve ser menor do que 250 kb"_s, true)};

    m_nome = texto(dadosAluno, "DbEdtNomeAluno", 80);
    m_sexo = ui::comboDeTexto(dadosAluno, "DbCbSexo", {kFeminino, kMasculino});
    // Read back by parseScreenDate in leTela; ilegivel refuses Enter on it when it is no date.
    m_dataNascimento = mascarado(dadosAluno, "DbEdtDataNascimento", "99/99/9999; ");
    m_cpf = mascarado(dadosAluno, "DbEdtCPF", "999.999.999-99; ");
    m_rg = texto(dadosAluno, "DbEdtRG", 20);
    m_nacionalidade = texto(dadosAluno, "DbEdtNacionalidade", 100);
    m_naturalidade = texto(dadosAluno, "DbEdtNaturalidade", 100);
    // Landline masks take eight digits after the area code and mobile masks nine, for example
    // (99)9999-9999 against (99)99999-9999.
    m_telefone1 = mascarado(dadosAluno, "DbEdtTelefone1", "(99)9999-9999; ");
    m_celular = mascarado(dadosAluno, "DbEdtCelular", "(99)99999-9999; ");
    m_email = texto(dadosAluno, "DbEdtEmail", 50);
    m_endereco = texto(dadosAluno, "DbEdtEndereco", 80);
    m_complemento = texto(dadosAluno, "DbEdtComplemento", 50);
    // inicia feeds these lookups the stored state, city and district ids, and leTela reads estado,
    // cidade and bairro back from them.
    m_endereco3 = new ui::EnderecoLookups(contexto().conexao, this, kQuemChamou,
                                          registers::cadastroRapido(registro, contexto()), dadosAluno);
    m_peso = nomeado(new ui::CaixaNumerica(6, 2, dadosAluno), "DbEdtPeso");
    m_altura = nomeado(new ui::CaixaNumerica(4, 2, dadosAluno), "DbEdtAltura");
    m_uniforme = ui::comboDeTexto(dadosAluno, "DbCbUniforme", {u"SIM"_s, u"NAO"_s});
    m_ativo = nomeado(new QCheckBox(u"Ativo"_s, dadosAluno), "DbChkAtivo");

    auto* form1 = new QFormLayout;
    form1->addRow(u"Nome"_s, m_nome);
    form1->addRow(u"Sexo"_s, m_sexo);
    form1->addRow(u"Data de Nascimento"_s, m_dataNascimento);
    form1->addRow(u"CPF"_s, m_cpf);
    form1->addRow(u"RG e ÓRGÃO EMISSOR"_s, m_rg);
    form1->addRow(u"Nacionalidade"_s, m_nacionalidade);
    form1->addRow(u"Naturalidade"_s, m_naturalidade);
    form1->addRow(u"Telefone"_s, m_telefone1);
    form1->addRow(u"Celular"_s, m_celular);
    auto* form2 = new QFormLayout;
    form2->addRow(u"E-mail"_s, m_email);
    form2->addRow(u"Endereço"_s, m_endereco);
    form2->addRow(u"Complemento"_s, m_complemento);
    // The lookups add their own rows to the second column, between Complemento and Peso.
    m_endereco3->adicionaEm(form2);
    form2->addRow(u"Peso"_s, m_peso);
    form2->addRow(u"Altura"_s, m_altura);
    form2->addRow(u"Comprou Uniforme"_s, m_uniforme);
    auto* status = new QGroupBox(u"Status"_s, dadosAluno);
    (new QHBoxLayout(status))->addWidget(m_ativo);
    form2->addRow(status);

    auto* fotoBotoes = new QVBoxLayout;
    fotoBotoes->addWidget(foto);
    auto* sbFoto = botao(dadosAluno, "SbFoto", "Altera Imagem");
    auto* sbEscaneiaFoto = botao(dadosAluno, "SbEscaneiaFoto", "Escaneia");
    auto* sbLimpaFoto = botao(dadosAluno, "SbLimpaFoto", "Limpa Foto");
    for (QToolButton* b : {sbFoto, sbEscaneiaFoto, sbLimpaFoto})
        fotoBotoes->addWidget(b);
    fotoBotoes->addStretch();
    // Wired after the buttons exist, passed in the order choose, scan, clear that ligaImagem
    // expects.
    ligaImagem(m_foto, sbFoto, sbEscaneiaFoto, sbLimpaFoto);
    auto* linhaAluno = new QHBoxLayout(dadosAluno);
    linhaAluno->addLayout(fotoBotoes);
    linhaAluno->addLayout(form1, 1);
    linhaAluno->addLayout(form2, 1);

    auto* responsaveis = new QGroupBox(u"Dados dos Responsáveis"_s, pagina);
    m_nomeResponsavel = texto(responsaveis, "DbEdtNomeResponsavel", 80);
    m_cpfResponsavel = mascarado(responsaveis, "DbEdtCpfResponsavel", "999.999.999-99; ");
    m_telefoneResponsavel = mascarado(responsaveis, "DbEdtTelefoneResponsavel", "(99)9999-9999; ");
    m_celularResponsavel = mascarado(responsaveis, "DbEdtCelularResponsavel", "(99)99999-9999; ");
    m_nomeResponsavel2 = texto(responsaveis, "DbEdtNomeResponsavel2", 80);
    m_telefoneResponsavel2 = mascarado(responsaveis, "DbEDtTelefoneResponsavel2", "(99)9999-9999; ");
    m_celularResponsavel2 = mascarado(responsaveis, "DbEdtCelularResponsavel2", "(99)99999-9999; ");
    // Labels sit above their fields. The first responsible takes rows 0 and 1 over four columns;
    // the second takes rows 2 and 3 over three, as he has no CPF field. For example, Celular of
    // the first lands at row 1, column 3.
    auto* grade = new QGridLayout(responsaveis);
    const std::pair<const char*, QWidget*> primeiro[] = {{"Nome", m_nomeResponsavel},
                                                         {"CPF", m_cpfResponsavel},
                                                         {"Telefone", m_telefoneResponsavel},
                                                         {"Celular", m_celularResponsavel}};
    const std::pair<const char*, QWidget*> segundo[] = {{"Nome", m_nomeResponsavel2},
                                                        {"Telefone", m_telefoneResponsavel2},
                                                        {"Celular", m_celularResponsavel2}};
    int coluna = 0;
    for (const auto& [rotulo, w] : primeiro) {
        grade->addWidget(new QLabel(P(rotulo), responsaveis), 0, coluna);
        grade->addWidget(w, 1, coluna++);
    }
    coluna = 0;
    for (const auto& [rotulo, w] : segundo) {
        grade->addWidget(new QLabel(P(rotulo), responsaveis), 2, coluna);
        grade->addWidget(w, 3, coluna++);
    }

    m_grbDadosCombo = nomeado(new QGroupBox(u"Dados do Combo"_s, pagina), "GrbDadosCombo");
    m_combo = nomeado(new ui::LookupCombo(m_grbDadosCombo), "DblCbCombo");
    // F12 can empty the plan choice. An empty one is refused by enterNoCampo and, for a new
    // student, by FNCValidaCampos.
    m_combo->permiteLimparComF12(true);
    m_combo->setMinimumWidth(240);
    auto* parcelas =
        new ui::CamposParcelas(m_grbDadosCombo, "SpnQuantidadeParcelas", "EdtDataVencimento", 12);
    m_parcelas = parcelas;
    // These are the two editors CamposParcelas returns, kept here so the form can lay them out,
    // fill them and read them directly.
    m_quantidade = parcelas->quantidade();
    m_vencimento = parcelas->vencimento();
    // Confirming the count moves on to the due date.
    connect(parcelas, &ui::CamposParcelas::quantidadeConfirmada, this, [this] { m_vencimento->setFocus(); });
    // Confirming the date leaves the general page for Outros Dados. m_vacinas is only made later
    // in montaOutros, but the lambda reads it only when the signal fires.
    connect(parcelas, &ui::CamposParcelas::vencimentoConfirmado, this, [this] {
        m_pgcAluno->setCurrentIndex(1);
        m_vacinas->setFocus();
    });
    auto* linhaCombo = new QHBoxLayout(m_grbDadosCombo);
    linhaCombo->addWidget(new QLabel(u"Combo"_s, m_grbDadosCombo));
    linhaCombo->addWidget(m_combo, 1);
    linhaCombo->addWidget(new QLabel(u"Quantidade Parcelas"_s, m_grbDadosCombo));
    linhaCombo->addWidget(m_quantidade);
    linhaCombo->addWidget(new QLabel(u"Data de Vencimento"_s, m_grbDadosCombo));
    linhaCombo->addWidget(m_vencimento);

    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(dadosAluno);
    layout->addWidget(responsaveis);
    layout->addWidget(m_grbDadosCombo);
    layout->addStretch();
}

void TFrmAlunoCadastro::montaOutros(QWidget* pagina)
{
    // Every memo here leaves on Enter through saiComEnter. The limits are 255 characters, except
    // 250 for allergies.
    auto memo = [pagina, this](const char* nome, int limite) {
        auto* m = nomeado(new ui::UpperMemo(limite, pagina), nome);
        saiComEnter(m);
        return m;
    };
    m_vacinas = memo("DbMmoVacina", 255);
    m_alergia = memo("DbMmoAlergia", 250);
    m_medicamento = memo("DbMmoMedicamento", 255);
    m_observacao = memo("DbMmoObservacao", 255);
    auto* form = new QFormLayout(pagina);
    form->addRow(u"Vacinas"_s, m_vacinas);
    form->addRow(u"Alergias"_s, m_alergia);
    form->addRow(u"Medicamentos utilizados"_s, m_medicamento);
    form->addRow(u"Observação"_s, m_observacao);
}

void TFrmAlunoCadastro::montaDocumentos(QWidget* pagina)
{
    // Document pages are tabbed at the bottom, under the previews.
    m_pgcDocumentos = nomeado(new QTabWidget(pagina), "PgcDocumentos");
    m_pgcDocumentos->setTabPosition(QTabWidget::South);
    struct Aba
    {
        Imagem* imagem;
        const char* titulo;
        const char* preview;
        QString alvo;
        const char* mensagem;
        const char* botoes[3];
        const char* textos[3];
    };
    // Each row ties one Imagem member to its preview label, capture target, size message and its
    // three buttons' names and texts, so the loop below builds the three pages alike.
    const Aba abas[] = {
        {&m_rgFrente,
         "RG - Frente",
         "ImgRGFrente",
         documents::kAlvoRGFrente,
         "O tamanho da imagem RG FRENTE deve ser menor do que 250 kb",
         {"SbAlteraImagemRgFrente", "SBEscaneiaRGFrente", "SbLimpaRGFrente"},
         {"Altera Imagem - RG Frente", "Escaneia Imagem - RG Frente", "Apaga Imagem - RG Frente"}},
        {&m_rgVerso,
         "RG - Verso",
         "ImgRGVerso",
         documents::kAlvoRGVerso,
         "O tamanho da imagem RG VERSO deve ser menor do que 250 kb",
         {"SbAlteraImagemRgVerso", "SbEscaneiaRgVerso", "SbApagaRGVerso"},
         {"Altera Imagem - RG Verso", "Escaneia Imagem - RG Verso", "Apaga Imagem - RG Verso"}},
        {&m_imagemCpf,
         "CPF",
         "ImgCPF",
         documents::kAlvoCPF,
         "O tamanho da imagem do CPF deve ser menor do que 250 kb",
         {"SbAlteraImagemCPF", "SbEscaneiaCPF", "SBApagaImagemCPF"},
         {"Altera Imagem - CPF", "Escaneia Imagem - CPF", "Apaga Imagem - CPF"}},
    };
    for (const Aba& aba : abas) {
        auto* folha = new QWidget(m_pgcDocumentos);
        auto* rolagem = new QScrollArea(folha);
        auto* preview = nomeado(new QLabel(rolagem), aba.preview);
        preview->setFixedSize(560, 360);
        rolagem->setWidget(preview);
        // Target and frame are set on the members themselves, so ligaImagem, recebeImagem, inicia
        // and leTela all work on the same objects.
        aba.imagem->alvo = aba.alvo;
        aba.imagem->quadro = ui::QuadroImagem(preview, kLimiteImagem, P(aba.mensagem), true);
        auto* botoes = new QHBoxLayout;
        // b[0], b[1] and b[2] are choose, scan and clear, the order ligaImagem takes.
        QToolButton* b[3];
        for (int i = 0; i < 3; ++i) {
            b[i] = botao(folha, aba.botoes[i], aba.textos[i]);
            botoes->addWidget(b[i]);
        }
        botoes->addStretch();
        ligaImagem(*aba.imagem, b[0], b[1], b[2]);
        auto* layout = new QVBoxLayout(folha);
        layout->addWidget(rolagem, 1);
        layout->addLayout(botoes);
        m_pgcDocumentos->addTab(folha, P(aba.titulo));
    }
    (new QVBoxLayout(pagina))->addWidget(m_pgcDocumentos);
}

// The lambdas keep a reference to imagem. It must be one of the four Imagem members so that it
// lives as long as the buttons do.
void TFrmAlunoCadastro::ligaImagem(Imagem& imagem, QToolButton* escolhe, QToolButton* escaneia,
                                   QToolButton* limpa)
{
    connect(escolhe, &QToolButton::clicked, this, [this, &imagem] {
        // With no chooser set, escolhe receives an empty path; otherwise the chooser is given the
        // system folder.
        imagem.quadro.escolhe(this,
                              m_escolheArquivo ? m_escolheArquivo(this, contexto().pastaSistema) : QString());
    });
    // this-> is needed because the parameter escaneia hides the member function of the same name.
    connect(escaneia, &QToolButton::clicked, this, [this, &imagem] { this->escaneia(imagem); });
    connect(limpa, &QToolButton::clicked, this, [&imagem] { imagem.quadro.limpa(); });
}

// Opens a capture for one picture, passing it the target name, chave() and the temporary folder
// cleared in the constructor. When no source factory is set, the capture gets nullptr as its
// source.
void TFrmAlunoCadastro::escaneia(Imagem& imagem)
{
    // This screen waits hidden, with what was typed, until the capture closes; a capture
    // closed without a picture leaves the stored one as it was.
    auto* captura = new documents::TFrmEscaneiaImagem({imagem.alvo, chave(), contexto().AUXPastaImagensTemp},
                                                      this, m_criaFonte ? m_criaFonte() : nullptr);
    // However the capture closes, this screen comes back shown, raised and active.
    connect(captura, &ui::Tela::fechada, this, [this] {
        show();
        raise();
        activateWindow();
    });
    hide();
    captura->show();
}

// Receives a picture through DestinoCaptura. The stream is read once, since reading consumes it,
// and the bytes go to whichever of the four pictures has the same target. A null stream, an empty
// read or an unknown target changes nothing.
void TFrmAlunoCadastro::recebeImagem(documents::ImagemCapturada imagem)
{
    if (!imagem.stream)
        return;
    const QByteArray bytes = imagem.stream->readAll();
    for (Imagem* i : {&m_foto, &m_rgFrente, &m_rgVerso, &m_imagemCpf})
        if (i->alvo == imagem.alvo && !bytes.isEmpty())
            i->quadro.recebe(bytes);
}

void TFrmAlunoCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    // defineModo comes first, so modo() and chave(), used later by grava and escaneia, match this
    // record.
    defineModo(modo, chave);
    const bool novo = modo != ModoEdicao::Editar;
    DadosAluno d;
    ui::protege(this, [&] {
        // A key with no stored record gives the empty DadosAluno, so the form opens blank as for a
        // new one.
        if (!novo)
            d = m_store.carrega(chave).value_or(DadosAluno{});
        m_endereco3->inicia(d.idEstado, d.idCidade, d.idBairro);
    });
    m_nome->setText(d.nome);
    // Stored as F or M. Indexes 0 and 1 follow the order the list was built in, and any other
    // value clears the choice with -1.
    m_sexo->setCurrentIndex(d.sexo == u"F" ? 0 : d.sexo == u"M" ? 1 : -1);
    m_dataNascimento->setText(toScreenDate(d.dataNascimento));
    m_cpf->setText(d.cpf);
    m_rg->setText(d.rg);
    m_nacionalidade->setText(d.nacionalidade);
    m_naturalidade->setText(d.naturalidade);
    m_telefone1->setText(d.telefone1);
    m_celular->setText(d.celular);
    m_email->setText(d.email);
    m_endereco->setText(d.endereco);
    m_complemento->setText(d.complemento);
    m_peso->setText(d.peso);
    m_altura->setText(d.altura);
    // findText gives -1 for a value not in the list, which leaves the combo without a choice.
    m_uniforme->setCurrentIndex(m_uniforme->findText(d.uniforme));
    // A new student always starts active.
    m_ativo->setChecked(novo || d.ativo);
    m_nomeResponsavel->setText(d.nomeResponsavel);
    m_cpfResponsavel->setText(d.cpfResponsavel);
    m_telefoneResponsavel->setText(d.telefoneResponsavel);
    m_celularResponsavel->setText(d.celularResponsavel);
    m_nomeResponsavel2->setText(d.nomeResponsavel2);
    m_telefoneResponsavel2->setText(d.telefoneResponsavel2);
    m_celularResponsavel2->setText(d.celularResponsavel2);
    m_vacinas->setPlainText(d.vacinas);
    m_alergia->setPlainText(d.alergia);
    m_medicamento->setPlainText(d.medicamento);
    m_observacao->setPlainText(d.observacao);
    // A missing picture starts its frame empty.
    m_foto.quadro.inicia(d.foto.value_or(QByteArray()));
    m_rgFrente.quadro.inicia(d.rgFrente.value_or(QByteArray()));
    m_rgVerso.quadro.inicia(d.rgVerso.value_or(QByteArray()));
    m_imagemCpf.quadro.inicia(d.imagemCpf.value_or(QByteArray()));
    // The plan of an existing student changes only through the plan change.
    m_combo->defineChave(d.idCombo);
    // Each opening resets the count to 12 and clears the due date.
    m_quantidade->setValue(12);
    m_vencimento->clear();
    // Disabled for an edit. This also makes enterNoCampo skip from the last responsible field
    // straight to the memos.
    m_grbDadosCombo->setEnabled(novo);
    m_pgcAluno->setCurrentIndex(0);
    m_pgcDocumentos->setCurrentIndex(0);
    m_nome->setFocus();
}

// A true result means the Enter was dealt with here, as in the branch below that moves the focus
// itself; false leaves it to the base screen. recusa is called only when a test fails, and its
// negated result becomes the answer.
bool TFrmAlunoCadastro::enterNoCampo(QWidget* controle)
{
    // Either the combo or its line edit can be the control, depending on which one received the
    // key.
    if (controle == m_sexo->lineEdit() || controle == m_sexo)
        return !sexoEscolhido() && !recusa(u"Preencha com FEMININO ou MASCULINO"_s, m_sexo, true);
    // The student's own CPF may stay blank; a typed one must be right.
    if (controle == m_cpf && temDigito(m_cpf->text()) && !cpfDigitadoValido(m_cpf->text()))
        return !recusa(u"CPF Inválido. Redigite"_s, m_cpf);
    // The address lookups get the key before the fields after them.
    if (m_endereco3->enterEm(controle))
        return true;
    if (controle == m_uniforme->lineEdit() || controle == m_uniforme) {
        const QString t = m_uniforme->currentText();
        return t != u"SIM" && t != u"NAO" && !recusa(u"Preencha com SIM ou NAO"_s, m_uniforme, true);
    }
    // No blank test comes before this one, so an empty mask is judged by cpfDigitadoValido alone.
    if (controle == m_cpfResponsavel && !cpfDigitadoValido(m_cpfResponsavel->text()))
        return !recusa(u"CPF do Responsável Inválido. Redigite"_s, m_cpfResponsavel);
    // This is the last field of the general page: Enter goes on to the plan when it is in use, or
    // else to the Outros Dados page.
    if (controle == m_celularResponsavel2) {
        if (m_grbDadosCombo->isEnabled()) {
            m_combo->setFocus();
        } else {
            m_pgcAluno->setCurrentIndex(1);
            m_vacinas->setFocus();
        }
        return true;
    }
    if (controle == m_combo && m_combo->vazio())
        return !recusa(u"Preencha o combo"_s, m_combo);
    return false;
}

bool TFrmAlunoCadastro::eventFilter(QObject* watched, QEvent* event)
{
    // The last memo takes the user back to the first page and the name.
    if (watched == m_observacao && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_pgcAluno->setCurrentIndex(0);
            m_nome->setFocus();
            // Consumed, so no newline goes into the memo and the base filter never sees the key.
            return true;
        }
    }
    return TFrmPadraoCadastro::eventFilter(watched, event);
}

// Compares the shown text, so typed text counts only when it equals one of the two words exactly.
bool TFrmAlunoCadastro::sexoEscolhido() const
{
    return m_sexo->currentText() == kFeminino || m_sexo->currentText() == kMasculino;
}

// Only the birth date has a reading check here; every other field gets an empty Ilegivel.
TFrmAlunoCadastro::Ilegivel TFrmAlunoCadastro::ilegivel(const QString& campo) const
{
    // Enter refuses a birth date that is no date, as the save does, and the focus stays.
    if (campo == m_dataNascimento->objectName())
        return {.mensagem = ui::dataIlegivel(m_dataNascimento), .noEnter = true};
    return {};
}

// Checks run in field order, so the first failing one gets the message and the focus. An edited
// student always passes here.
bool TFrmAlunoCadastro::FNCValidaCampos()
{
    if (modo() != ModoEdicao::Editar) {
        // The plan starts a new student only; an existing one keeps (or lacks) his own.
        if (m_combo->vazio())
            return recusa(u"Preencha o combo"_s, m_combo);
        // As the box shows it: a 0 typed over the number is not the number it held before.
        if (m_parcelas->quantidadeDigitada() < 1)
            return recusa(u"A quantidade de parcelas tem que ser maior do que zero"_s, m_quantidade);
        if (!parseScreenDate(m_vencimento->text()))
            return recusa(u"Preencha a data de vencimento"_s, m_vencimento);
        // Sex is required here only for a new student; Enter on the field asks for it on any
        // record.
        if (!sexoEscolhido())
            return recusa(u"Preencha com FEMININO ou MASCULINO"_s, m_sexo, true);
    }
    return true;
}

// Reads every control back without checking it. A date that does not parse becomes a null QDate,
// masked fields go through semMascaraVazia, and free text is taken as typed.
DadosAluno TFrmAlunoCadastro::leTela() const
{
    DadosAluno d;
    d.nome = m_nome->text();
    d.sexo = m_sexo->currentText() == kFeminino    ? u"F"_s
             : m_sexo->currentText() == kMasculino ? u"M"_s
                                                   : QString();
    d.dataNascimento = parseScreenDate(m_dataNascimento->text()).value_or(QDate());
    d.cpf = semMascaraVazia(m_cpf->text());
    d.rg = m_rg->text();
    d.nacionalidade = m_nacionalidade->text();
    d.naturalidade = m_naturalidade->text();
    d.telefone1 = semMascaraVazia(m_telefone1->text());
    d.celular = semMascaraVazia(m_celular->text());
    d.email = m_email->text();
    d.endereco = m_endereco->text();
    d.complemento = m_complemento->text();
    d.idEstado = m_endereco3->estado();
    d.idCidade = m_endereco3->cidade();
    d.idBairro = m_endereco3->bairro();
    d.peso = m_peso->text();
    d.altura = m_altura->text();
    d.uniforme = m_uniforme->currentText();
    d.ativo = m_ativo->isChecked();
    d.nomeResponsavel = m_nomeResponsavel->text();
    d.cpfResponsavel = semMascaraVazia(m_cpfResponsavel->text());
    d.telefoneResponsavel = semMascaraVazia(m_telefoneResponsavel->text());
    d.celularResponsavel = semMascaraVazia(m_celularResponsavel->text());
    d.nomeResponsavel2 = m_nomeResponsavel2->text();
    d.telefoneResponsavel2 = semMascaraVazia(m_telefoneResponsavel2->text());
    d.celularResponsavel2 = semMascaraVazia(m_celularResponsavel2->text());
    d.vacinas = m_vacinas->texto();
    d.alergia = m_alergia->texto();
    d.medicamento = m_medicamento->texto();
    d.observacao = m_observacao->texto();
    d.foto = m_foto.quadro.escolhida();
    d.rgFrente = m_rgFrente.quadro.escolhida();
    d.rgVerso = m_rgVerso.quadro.escolhida();
    d.imagemCpf = m_imagemCpf.quadro.escolhida();
    return d;
}

// An edit saves over the current key and returns it. An insert hands the store the plan key, the
// installment count as typed and the due date, and returns what insere gives back. For a new
// record, FNCValidaCampos requires all three.
QString TFrmAlunoCadastro::grava()
{
    const DadosAluno d = leTela();
    if (modo() == ModoEdicao::Editar) {
        m_store.altera(chave(), d);
        return chave();
    }
    return m_store.insere(d, {m_combo->chave(), m_parcelas->quantidadeDigitada(),
                              parseScreenDate(m_vencimento->text()).value_or(QDate())});
}

} // namespace tervano::students
