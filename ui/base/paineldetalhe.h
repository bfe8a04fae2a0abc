#pragma once

#include "core/money.h"
#include "core/texto.h"
#include "db/consulta.h"
#include "ui/base/lazyquerymodel.h"

#include <functional>
#include <optional>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;

class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tervano::db {
class Database;
}

namespace tervano::ui {

// The detail part of a master-detail screen: the rows that hang from the master's selected
// row (a plan's items, a student's enrolments, an event's participants) in their own grid,
// with their own Incluir/Alterar/Excluir buttons. The base keeps the enabled-state rules:
//   no master row           -> everything disabled
//   master, no detail row   -> only Incluir
//   master and a detail row -> Incluir, Alterar, Excluir (each as the screen's rights allow)
//   while a row is edited   -> the grid and the three buttons are locked
// and the delete (question, store call through the error boundary, grid read again).
//
// Most panels edit their rows in an entry row under the grid (`criaLinhaDeEntrada`): its
// controls, open only while a mode (including, altering a row) lasts, filled from the
// selected row and cleared when there is none, with Gravar and Cancelar. The panel gives
// how a row fills the controls, and how the controls become its store call:
//   class PainelItens : public ui::PainelDetalhe {
//       PainelItens(...) { criaLinhaDeEntrada({u"IncluirDet"_s, ..., {{u"Valor"_s, m_valor}}}); }
//       db::Consulta consulta(const QString& mestre) const override { return m_store.itens(mestre); }
//       void linhaSelecionada(const QVariantMap& linha) override { m_valor->setText(...); }
//       std::function<void()> leLinha(ModoLinha modo) override {
//           const std::optional<Money> valor = valorDaLinha(m_valor);
//           if (!valor) return {};
//           return [this, valor] { m_store.alteraItem(chaveMestre(), ..., *valor); };
//       }
//       void excluiLinha(const QVariantMap& linha) override { m_store.excluiItem(...); }
//   };
// A panel whose rows are edited elsewhere (a screen of their own) overrides `incluir` and
// `alterar` instead.
class PainelDetalhe : public QWidget
{
    Q_OBJECT
public:
    // objectNames of the panel, its grid and its three buttons, with the buttons' captions.
    struct Nomes
    {
        QString painel;
        QString grade;
        QString incluir;
        QString alterar;
        QString excluir;
        QString textoIncluir = u"Incluir"_s;
        QString textoAlterar = u"Alterar"_s;
        QString textoExcluir = u"Excluir"_s;
    };

    enum class ModoLinha
    {
        Nenhum,
        Incluindo,
        Alterando
    };

    // One control of the entry row, with its caption.
    struct ControleLinha
    {
        QString rotulo;
        QWidget* controle;
        // What names the row (its student, description, modality): fixed while it is altered.
        bool soAoIncluir = false;
        // Keeps what it shows when Incluir starts, the choice the desk usually repeats.
        bool mantidoAoIncluir = false;
    };

    // The entry row: the names of its two modes, the objectNames of Gravar and Cancelar, its
    // controls in order and, when it has one, the objectName of the frame holding it all.
    struct LinhaDeEntrada
    {
        QString modoIncluindo;
        QString modoAlterando;
        QString gravar;
        QString cancelar;
        QList<ControleLinha> controles;
        QString quadro = {};
    };

    PainelDetalhe(db::Database& conexao, const Nomes& nomes, QList<ColunaGrade> colunas, QWidget* parent);

    // Shows the rows of master `chaveMestre`, any entry row closed; empty: there is no master row.
    void mostra(const QString& chaveMestre);
    const QString& chaveMestre() const { return m_chaveMestre; }
    // The selected detail row; empty when none.
    QVariantMap linhaAtual() const;
    bool editando() const { return m_modoLinha != ModoLinha::Nenhum; }
    // What the screen's rights allow; all allowed until said otherwise.
    void definePermissoes(bool incluir, bool alterar, bool excluir);
    // The entry row's mode by its name ("IncluirDet", "AlterarDet"), empty when none.
    QString modo() const;

    LazyQueryModel* modelo() const { return m_modelo; }
    QTableView* grade() const { return m_grade; }

signals:
    // An edit started: the master list around the panel holds itself (`seguraDuranteEdicao`).
    void edicaoIniciada();
    // An edit ended or a row was deleted: the master reads its own totals again.
    void alterado();

protected:
    virtual db::Consulta consulta(const QString& chaveMestre) const = 0;
    // Incluir and Alterar open the entry row in their mode; a panel without one edits elsewhere.
    virtual void incluir() { abreLinha(ModoLinha::Incluindo); }
    virtual void alterar(const QVariantMap& linha);
    // The store's delete of one row; throws Recusa or DbError.
    virtual void excluiLinha(const QVariantMap& linha) = 0;
    virtual QString perguntaExclusao() const { return u"Confirma a Exclusão do Registro?"_s; }
    // A detail row was selected (never empty: without one the entry row is cleared), for an
    // entry row that shows it.
    virtual void linhaSelecionada(const QVariantMap& linha) { Q_UNUSED(linha); }
    // Reads the entry row into the store call that saves it in `modo` (a call that throws
    // Recusa or DbError); nothing when a check of the row refused already, having said why.
    virtual std::function<void()> leLinha(ModoLinha modo)
    {
        Q_UNUSED(modo);
        return {};
    }
    // Where the focus goes when the save was refused: the first control open in the mode.
    virtual QWidget* focoAposRecusa(ModoLinha modo) const;

    // Builds the entry row under the grid; once, from the panel's constructor.
    void criaLinhaDeEntrada(const LinhaDeEntrada& linha);
    QWidget* quadroDaLinha() const { return m_quadroLinha; }
    // The row being altered, as it was selected when Alterar was pressed.
    const QVariantMap& linhaEmAlteracao() const { return m_linhaEmAlteracao; }
    // Opens the entry row in `modo`: the grid and the buttons locked, the master told, the
    // controls of the mode open (cleared for a new row) and the first one focused.
    void abreLinha(ModoLinha modo);
    QVBoxLayout* layoutPainel() const { return m_layout; }
    void atualizaBotoes();
    // The amount typed in an entry row's box: empty is zero, as in a currency box; anything
    // else that is no amount says "Valor inválido", gives the box back and returns nothing.
    std::optional<Money> valorDaLinha(QLineEdit* caixa);

private:
    QPushButton* botao(const QString& nome, const QString& texto, QWidget* pai);
    void excluir();
    void selecao();
    QWidget* primeiroControle(ModoLinha modo) const;
    void habilitaLinha(bool habilitada);
    void limpaLinha(bool aoIncluir);
    void gravaLinha();
    // Closes the entry row: the rows read again, the master told.
    void fechaLinha();

    QString m_chaveMestre;
    bool m_podeIncluir = true;
    bool m_podeAlterar = true;
    bool m_podeExcluir = true;
    LazyQueryModel* m_modelo;
    QTableView* m_grade;
    QVBoxLayout* m_layout;
    QPushButton* m_btnIncluir;
    QPushButton* m_btnAlterar;
    QPushButton* m_btnExcluir;

    LinhaDeEntrada m_linha;
    ModoLinha m_modoLinha = ModoLinha::Nenhum;
    QVariantMap m_linhaEmAlteracao;
    QWidget* m_quadroLinha = nullptr;
    QPushButton* m_btnGravar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};

} // namespace tervano::ui
