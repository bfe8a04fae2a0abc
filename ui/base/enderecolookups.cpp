/*
 * Builds the estado, cidade and bairro drop-downs, each with a "+" button, and keeps them chained:
 * each level's list is read from the store for the key chosen in the level above. Lists load
 * downward only when Enter confirms a level through enterEm, which refuses an empty level with a
 * warning; picking a new item only clears the levels below. The "+" buttons open a registration
 * screen through the given callback. When that screen saves, its level is reloaded with the new
 * key and any levels below are cleared.
 */
#include "ui/base/enderecolookups.h"

#include "db/dberror.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

EnderecoLookups::EnderecoLookups(db::Database& conexao, QWidget* tela, QString quemChamou,
                                 AbreCadastro abreCadastro, QWidget* parent)
    : QObject(parent), m_store(conexao), m_tela(tela), m_quemChamou(std::move(quemChamou)),
      m_abreCadastro(std::move(abreCadastro)), m_parent(parent)
{
    m_estado = new LookupCombo(parent);
    m_estado->setObjectName(u"DblCbEstado"_s);
    m_cidade = new LookupCombo(parent);
    m_cidade->setObjectName(u"DblCbCidade"_s);
    m_bairro = new LookupCombo(parent);
    m_bairro->setObjectName(u"DblCbBairro"_s);
    m_sbCadEstado = botao("SbCadEstado");
    m_sbCadCidade = botao("SbCadCidade");
    m_sbCadBairro = botao("SbCadBairro");

    // A new choice in a drop-down leaves the levels below closed until Enter confirms it.
    connect(m_estado, &QComboBox::activated, this, [this] {
        // The lower levels are cleared rather than reloaded, so a city or district from the
        // previous state cannot stay chosen.
        m_cidade->carrega({});
        m_bairro->carrega({});
    });
    connect(m_cidade, &QComboBox::activated, this, [this] { m_bairro->carrega({}); });
    connect(m_sbCadEstado, &QToolButton::clicked, this, [this] { cadastra(Nivel::Estado); });
    connect(m_sbCadCidade, &QToolButton::clicked, this, [this] { cadastra(Nivel::Cidade); });
    connect(m_sbCadBairro, &QToolButton::clicked, this, [this] { cadastra(Nivel::Bairro); });
}

QToolButton* EnderecoLookups::botao(const char* nome)
{
    auto* b = new QToolButton(m_parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(u"+"_s);
    b->setToolTip(u"Cadastrar"_s);
    // Enter walks the data controls only.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void EnderecoLookups::adicionaEm(QFormLayout* form)
{
    const std::pair<const char*, std::pair<LookupCombo*, QToolButton*>> linhas[] = {
        {"Estado", {m_estado, m_sbCadEstado}},
        {"Cidade", {m_cidade, m_sbCadCidade}},
        {"Bairro", {m_bairro, m_sbCadBairro}}};
    for (const auto& [rotulo, controles] : linhas) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(controles.first, 1);
        linha->addWidget(controles.second);
        form->addRow(QString::fromUtf8(rotulo), linha);
    }
}

void EnderecoLookups::carrega(LookupCombo* combo, const OpcoesLookup& opcoes, const QString& chave)
{
    combo->carrega(opcoes);
    // The key is set after the options are loaded, so that it can be looked up among them.
    combo->defineChave(chave);
}

void EnderecoLookups::inicia(const QString& idEstado, const QString& idCidade, const QString& idBairro)
{
    // Each level loads from the key given for the level above, not from what that combo ends up
    // holding, so the three keys are expected to agree.
    carrega(m_estado, m_store.estados(), idEstado);
    carrega(m_cidade, m_store.cidades(idEstado), idCidade);
    carrega(m_bairro, m_store.bairros(idCidade), idBairro);
}

QString EnderecoLookups::estado() const
{
    return m_estado->chave();
}

QString EnderecoLookups::cidade() const
{
    return m_cidade->chave();
}

QString EnderecoLookups::bairro() const
{
    return m_bairro->chave();
}

bool EnderecoLookups::recusa(LookupCombo* combo, const QString& mensagem)
{
    Mensagem::aviso(m_tela, mensagem);
    combo->setFocus();
    return true;
}

bool EnderecoLookups::enterEm(QWidget* controle)
{
    bool tratado = true; // a failure was shown: the focus stays where it is
    protege(m_tela, [&] { tratado = confirmaNivel(controle); });
    return tratado;
}

bool EnderecoLookups::confirmaNivel(QWidget* controle)
{
    if (controle == m_estado) {
        if (m_estado->vazio())
            return recusa(m_estado, u"Preencha o estado"_s);
        // The district list is cleared first, because the chosen city may change with the new
        // state.
        m_bairro->carrega({});
        // Passing the current city key asks the combo to keep that city selected in the new list.
        carrega(m_cidade, m_store.cidades(estado()), cidade());
        m_cidade->setFocus();
        return true;
    }
    if (controle == m_cidade) {
        if (m_cidade->vazio())
            return recusa(m_cidade, u"Preencha a cidade"_s);
        carrega(m_bairro, m_store.bairros(cidade()), bairro());
        m_bairro->setFocus();
        return true;
    }
    // A filled bairro, or a control that is not one of the three, returns false: Enter was not
    // handled here and goes on to the caller's own handling.
    if (controle == m_bairro && m_bairro->vazio())
        return recusa(m_bairro, u"Preencha o Bairro"_s);
    return false;
}

void EnderecoLookups::cadastra(Nivel nivel)
{
    // Without a callback, the "+" buttons do nothing.
    if (!m_abreCadastro)
        return;
    TFrmPadraoCadastro* cadastro = nullptr;
    // A state has no parent; a city is opened under the chosen state and a district under the
    // chosen city.
    switch (nivel) {
    case Nivel::Estado:
        cadastro = m_abreCadastro(kCadastroEstado, {}, {});
        break;
    case Nivel::Cidade:
        cadastro = m_abreCadastro(kCadastroCidade, kPaiCidade, estado());
        break;
    case Nivel::Bairro:
        cadastro = m_abreCadastro(kCadastroBairro, kPaiBairro, cidade());
        break;
    }
    // A null return means no screen was opened, so nothing is connected.
    if (!cadastro)
        return;
    // The connection is made before show, so a save at any later time reaches recebe.
    connect(cadastro, &TFrmPadraoCadastro::registroGravado, this,
            [this, nivel](const QString& chave) { recebe(nivel, chave); });
    cadastro->defineChamador(m_tela, m_quemChamou);
    cadastro->show();
}

void EnderecoLookups::recebe(Nivel nivel, const QString& chave)
{
    protege(m_tela, [&] {
        switch (nivel) {
        case Nivel::Estado:
            // A new state makes both lower levels stale; the state list itself is read again so
            // the new row is present and selected.
            m_cidade->carrega({});
            m_bairro->carrega({});
            carrega(m_estado, m_store.estados(), chave);
            m_estado->setFocus();
            break;
        case Nivel::Cidade:
            m_bairro->carrega({});
            carrega(m_cidade, m_store.cidades(estado()), chave);
            m_cidade->setFocus();
            break;
        case Nivel::Bairro:
            carrega(m_bairro, m_store.bairros(cidade()), chave);
            m_bairro->setFocus();
            break;
        }
    });
}

} // namespace tervano::ui
