/*
 * Lets the user pick a skin from the skins folder and see it at once, applied to a sample of
 * common widgets. Alterar writes the chosen name under SKIN/DESCRICAO in the settings file and
 * saves that file. Every close re-applies the stored name. After Alterar that name is the new one,
 * so the choice stays; otherwise the preview is undone. The file also holds TFrmSobre, a small box
 * with the program name and version.
 */
#include "registers/ui/tfrmalteraskin.h"

#include "core/funcoes.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/skins.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tervano::registers {

namespace {

// Builds widgets that do nothing, only so a previewed skin can be seen on buttons, text, checks,
// bars, a slider and tabs. The second tab page is left empty.
QWidget* exemplo(QWidget* parent)
{
    auto* grupo = new QGroupBox(u"Exemplo"_s, parent);
    auto* paginas = new QTabWidget(grupo);
    auto* p1 = new QWidget(paginas);
    auto* l1 = new QVBoxLayout(p1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QPushButton(u"Botão 01"_s, p1));
    botoes->addWidget(new QPushButton(u"Botão 02"_s, p1));
    l1->addLayout(botoes);
    l1->addWidget(new QLineEdit(u"TEXTO DE EXEMPLO"_s, p1));
    auto* marcas = new QHBoxLayout;
    auto* caixa = new QCheckBox(u"Caixa de seleção"_s, p1);
    caixa->setChecked(true);
    marcas->addWidget(caixa);
    auto* opcao = new QRadioButton(u"Opção"_s, p1);
    opcao->setChecked(true);
    marcas->addWidget(opcao);
    l1->addLayout(marcas);
    auto* progresso = new QProgressBar(p1);
    progresso->setValue(60);
    l1->addWidget(progresso);
    auto* deslizante = new QSlider(Qt::Horizontal, p1);
    deslizante->setValue(40);
    l1->addWidget(deslizante);
    l1->addWidget(new QSpinBox(p1));
    paginas->addTab(p1, u"Página 01"_s);
    paginas->addTab(new QWidget(paginas), u"Página 02"_s);
    (new QVBoxLayout(grupo))->addWidget(paginas);
    return grupo;
}

} // namespace

// m_pasta is the skins folder under the system folder; every list, preview and restore uses it.
TFrmAlteraSkin::TFrmAlteraSkin(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_pasta(ui::Skins::pasta(contexto.pastaSistema))
{
    setObjectName(u"TFrmAlteraSkin"_s);
    setWindowTitle(u"Altera Skin do Sistema"_s);
    auto* titulo = new QLabel(u"Skin Atual :"_s, this);
    titulo->setObjectName(u"LblSkinAtualTitulo"_s);
    // The label shows the stored name with no default, so it is blank when the key is missing.
    m_lblSkinAtual = new QLabel(contexto.ini.value(u"SKIN"_s, u"DESCRICAO"_s), this);
    m_lblSkinAtual->setObjectName(u"LblSkinAtual"_s);
    m_skins = new QComboBox(this);
    m_skins->setObjectName(u"SkinsComboBox"_s);
    const QStringList nomes = ui::Skins::disponiveis(m_pasta);
    // An empty folder gives one placeholder item. Alterar is then disabled, and the preview lambda
    // skips that item.
    m_skins->addItems(nomes.isEmpty() ? QStringList{semSkins()} : nomes);
    // findText gives -1 when the stored name is not in the folder, and std::max turns that into 0.
    // Example: a stored skin that was deleted selects the first skin listed.
    m_skins->setCurrentIndex(std::max<int>(0, m_skins->findText(m_lblSkinAtual->text())));
    auto* alterar = new QPushButton(u"Alterar"_s, this);
    alterar->setObjectName(u"BtnAltera"_s);
    alterar->setEnabled(!nomes.isEmpty());
    auto* sair = new QPushButton(u"Sair"_s, this);
    sair->setObjectName(u"BtnSair"_s);

    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo);
    topo->addWidget(m_lblSkinAtual, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(alterar);
    rodape->addWidget(sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_skins);
    layout->addWidget(exemplo(this));
    layout->addLayout(rodape);

    // A chosen skin is shown at once; nothing is stored until "Alterar".
    connect(m_skins, &QComboBox::currentTextChanged, this, [this](const QString& nome) {
        if (nome != semSkins())
            ui::Skins::aplica(m_pasta, nome);
    });
    connect(alterar, &QPushButton::clicked, this, &TFrmAlteraSkin::alterar);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
}

// Falls back to "Android OS" when the settings file has no SKIN/DESCRICAO key.
QString TFrmAlteraSkin::skinGravada() const
{
    return m_contexto.ini.value(u"SKIN"_s, u"DESCRICAO"_s, u"Android OS"_s);
}

void TFrmAlteraSkin::alterar()
{
    // The in-memory value is set before the save; if the save fails, the window stays open and
    // m_alterou stays false.
    m_contexto.ini.setValue(u"SKIN"_s, u"DESCRICAO"_s, m_skins->currentText());
    if (!ui::protege(this, [&] { m_contexto.ini.save(); }))
        return;
    m_alterou = true;
    close();
}

void TFrmAlteraSkin::closeEvent(QCloseEvent* event)
{
    // Leaving without "Alterar" undoes the preview.
    ui::Skins::aplica(m_pasta, skinGravada());
    // Logging runs inside ui::protege, so a failed log write does not stop the window from
    // closing.
    ui::protege(this, [&] {
        m_contexto.funcoes.PROGravaLog(this, u"ALTEROU SKIN"_s, m_contexto.sessao.AUXIdUsuarioLogado, true);
    });
    Tela::closeEvent(event);
}

// The about box: a large bold, centred title, the version from FNCVersaoSistema, and a close
// button.
TFrmSobre::TFrmSobre(QWidget* parent) : Tela(parent)
{
    setObjectName(u"TFrmSobre"_s);
    setWindowTitle(u"imag"_s);
    auto* imagem = new QLabel(u"Sistema Tervano"_s, this);
    imagem->setObjectName(u"ImgSobre"_s);
    QFont fonte = imagem->font();
    fonte.setPointSize(22);
    fonte.setBold(true);
    imagem->setFont(fonte);
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setMinimumSize(360, 120);
    auto* versao = new QLabel(u"Versão do Sistema : "_s + FNCVersaoSistema(), this);
    versao->setObjectName(u"LblVersao"_s);
    auto* sair = new QPushButton(u"&Sair"_s, this);
    sair->setObjectName(u"BtnSair"_s);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imagem);
    layout->addWidget(versao);
    layout->addWidget(sair, 0, Qt::AlignRight);
}

} // namespace tervano::registers
