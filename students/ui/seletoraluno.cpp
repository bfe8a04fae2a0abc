/*
 * Builds the reusable student block and keeps its shown data tied to one student. pesquisar reads
 * the chosen student's summary, fills labels and photo, records the key in m_pesquisado and emits
 * pesquisado; afterwards, any change of the look-up to a different key wipes the data and emits
 * pesquisaDesfeita. limpar empties everything and emits limpo, while esqueceAluno empties the
 * look-up and labels, keeps the photo and emits nothing. Screens add rows and word the
 * empty-look-up warning through the public setters.
 */
#include "students/ui/seletoraluno.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

SeletorAluno::SeletorAluno(ui::Contexto& contexto, QWidget* parent)
    : QWidget(parent), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    m_aluno->setMinimumWidth(360);
    m_btnPesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(u"Limpar"_s, this), "BtnLimpar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Aluno"_s, this));
    topo->addWidget(m_aluno, 1);
    topo->addWidget(m_btnPesquisar);
    topo->addWidget(m_btnLimpar);

    m_dataCadastro = nomeado(new QLabel(this), "LblDataCadastro");
    m_dataNascimento = nomeado(new QLabel(this), "LblDataNascimento");
    m_responsavel = nomeado(new QLabel(this), "LblResponsavel");
    m_dados = new QFormLayout;
    m_dados->addRow(u"Data do Cadastro :"_s, m_dataCadastro);
    m_dados->addRow(u"Data de Nascimento :"_s, m_dataNascimento);
    m_dados->addRow(u"Responsável :"_s, m_responsavel);
    m_foto = ui::criaFotoAluno(this);
    auto* meio = new QHBoxLayout;
    meio->addLayout(m_dados, 1);
    meio->addWidget(m_foto);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(topo);
    layout->addLayout(meio);

    // The look-up queries the store with the typed text and a limit as the user types.
    m_aluno->carregaPorPesquisa(
        [this](const QString& digitado, int limite) { return m_store.alunosAtivos(digitado, limite); });

    // The data of one student never stay beside the name of another.
    connect(m_aluno, &QComboBox::currentTextChanged, this, [this] {
        // Example: after searching key 7, choosing key 9 clears the data and emits once;
        // m_pesquisado is then empty, so further changes emit nothing until the next search.
        // Coming back to key 7 before that keeps the data.
        if (!m_pesquisado.isEmpty() && idAluno() != m_pesquisado) {
            limpaDados();
            emit pesquisaDesfeita();
        }
    });
    connect(m_btnPesquisar, &QPushButton::clicked, this, &SeletorAluno::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &SeletorAluno::limpar);
}

QString SeletorAluno::idAluno() const
{
    return m_aluno->chave();
}

QString SeletorAluno::nomeAluno() const
{
    return m_aluno->currentText();
}

void SeletorAluno::adicionaDado(const QString& rotulo, QWidget* valor)
{
    m_dados->addRow(rotulo, valor);
}

void SeletorAluno::mostraResponsavel(bool mostra)
{
    // Hides or shows the whole row, label included, not only the value.
    m_dados->setRowVisible(m_responsavel, mostra);
}

void SeletorAluno::esqueceAluno()
{
    // Forgotten first, so emptying the look-up does not count as choosing someone else.
    m_pesquisado.clear();
    m_aluno->limpa();
    m_dataCadastro->clear();
    m_dataNascimento->clear();
    m_responsavel->clear();
}

void SeletorAluno::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* foco = focusWidget();
    // Only Enter with focus in the look-up, or a child of it, and no student chosen is
    // intercepted.
    if (enter && foco && (foco == m_aluno || m_aluno->isAncestorOf(foco)) && vazio()) {
        ui::Mensagem::aviso(this, m_avisoSemAluno);
        m_aluno->setFocus();
        return;
    }
    // The screen moves the focus on.
    QWidget::keyPressEvent(event);
}

bool SeletorAluno::pesquisar()
{
    if (vazio()) {
        ui::Mensagem::aviso(this, u"Preencha o nome do aluno"_s);
        m_aluno->setFocus();
        return false;
    }
    const QString id = idAluno();
    ResumoAluno aluno;
    // On a failed read nothing changes: m_pesquisado and the shown data stay as they were.
    if (!ui::protege(this, [&] { aluno = m_store.resumo(id); }))
        return false;
    m_dataCadastro->setText(toScreenDate(aluno.dataCadastro));
    m_dataNascimento->setText(toScreenDate(aluno.dataNascimento));
    m_responsavel->setText(aluno.nomeResponsavel);
    ui::mostraFotoAluno(m_foto, aluno.foto);
    // Recorded only after the labels are filled, so the text-change guard compares against the
    // student now shown.
    m_pesquisado = id;
    emit pesquisado(id);
    return true;
}

void SeletorAluno::limpaDados()
{
    m_pesquisado.clear();
    m_foto->clear();
    m_dataCadastro->clear();
    m_dataNascimento->clear();
    m_responsavel->clear();
}

void SeletorAluno::limpar()
{
    // Unlike esqueceAluno, the key is still recorded when the look-up is emptied, so if that
    // changes its text, pesquisaDesfeita is emitted before limpo.
    m_aluno->limpa();
    limpaDados();
    m_aluno->setFocus();
    emit limpo();
}

} // namespace tervano::students
