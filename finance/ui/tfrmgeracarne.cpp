/*
 * Picks one student with a SeletorAluno. On Gerar it loads that student's booklet from the store
 * and shows it through ImpressaoCarne. Focus follows the flow: it goes to the lookup when the
 * window is shown, then to Gerar once the selector reports a search.
 */
#include "finance/ui/tfrmgeracarne.h"

#include "core/texto.h"
#include "finance/ui/impressaocarne.h"
#include "students/ui/seletoraluno.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

TFrmGeraCarne::TFrmGeraCarne(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmGeraCarne"_s);
    setWindowTitle(u"Geração de Carnê"_s);

    m_seletor = new students::SeletorAluno(contexto, this);
    m_btnGerar = nomeado(new QPushButton(u"&Gerar"_s, this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_btnGerar);
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seletor);
    layout->addLayout(rodape);

    // Finishing a search moves focus to Gerar, so generating is the next step.
    connect(m_seletor, &students::SeletorAluno::pesquisado, this, [this] { m_btnGerar->setFocus(); });
    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmGeraCarne::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmGeraCarne::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Set after the base handles the show, so the lookup has focus when the window appears.
    m_seletor->lookup()->setFocus();
}

void TFrmGeraCarne::gerar()
{
    // With no student chosen nothing is loaded; the warning sends focus back to the lookup.
    if (m_seletor->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha o aluno a ser pesquisado"_s);
        m_seletor->lookup()->setFocus();
        return;
    }
    ui::protege(this,
                [&] { ImpressaoCarne::mostra(this, m_contexto, m_store.carne(m_seletor->idAluno()), {}); });
}

} // namespace tervano::finance
