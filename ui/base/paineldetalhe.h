#pragma once

#include "core/money.h"
#include "db/consulta.h"
#include "ui/base/lazyquerymodel.h"

#include <QVariantMap>
#include <QWidget>
#include <optional>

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
// A detail panel adds the store's statement, what Incluir and Alterar do (an inline editor
// under the grid, or an edit screen of its own) and the store's delete:
//   class PainelItens : public ui::PainelDetalhe {
//       db::Consulta consulta(const QString& mestre) const override { return m_store.itens(mestre); }
//       void incluir() override { iniciaEdicao(); ... }          // encerraEdicao() when done
//       void alterar(const QVariantMap& linha) override { ... }
//       void excluiLinha(const QVariantMap& linha) override { m_store.excluiItem(...); }
//   };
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
        QString textoIncluir = QStringLiteral("Incluir");
        QString textoAlterar = QStringLiteral("Alterar");
        QString textoExcluir = QStringLiteral("Excluir");
    };

    PainelDetalhe(db::Database& conexao, const Nomes& nomes, QList<ColunaGrade> colunas, QWidget* parent);

    // Shows the rows of master `chaveMestre`; empty: there is no master row.
    void mostra(const QString& chaveMestre);
    const QString& chaveMestre() const { return m_chaveMestre; }
    // The selected detail row; empty when none.
    QVariantMap linhaAtual() const;
    bool editando() const { return m_editando; }
    // What the screen's rights allow; all allowed until said otherwise.
    void definePermissoes(bool incluir, bool alterar, bool excluir);

    LazyQueryModel* modelo() const { return m_modelo; }
    QTableView* grade() const { return m_grade; }

signals:
    // An edit started: the master list around the panel locks itself.
    void edicaoIniciada();
    // An edit ended or a row was deleted: the master reads its own totals again.
    void alterado();

protected:
    virtual db::Consulta consulta(const QString& chaveMestre) const = 0;
    virtual void incluir() = 0;
    virtual void alterar(const QVariantMap& linha) = 0;
    // The store's delete of one row; throws Recusa or DbError.
    virtual void excluiLinha(const QVariantMap& linha) = 0;
    virtual QString perguntaExclusao() const { return QStringLiteral("Confirma a Exclusão do Registro?"); }
    // The selected row changed (empty map: none), for an inline editor that shows it.
    virtual void linhaSelecionada(const QVariantMap& linha) { Q_UNUSED(linha); }

    // Locks the grid and the buttons while a row is edited; `encerraEdicao` reads the rows
    // again, unlocks and tells the master.
    void iniciaEdicao();
    void encerraEdicao();
    QVBoxLayout* layoutPainel() const { return m_layout; }
    void atualizaBotoes();
    // The amount typed in an entry row's box: empty is zero, as in a currency box; anything
    // else that is no amount says "Valor inválido", gives the box back and returns nothing.
    std::optional<Money> valorDaLinha(QLineEdit* caixa);

private:
    QPushButton* botao(const QString& nome, const QString& texto);
    void excluir();
    void selecao();

    QString m_chaveMestre;
    bool m_editando = false;
    bool m_podeIncluir = true;
    bool m_podeAlterar = true;
    bool m_podeExcluir = true;
    LazyQueryModel* m_modelo;
    QTableView* m_grade;
    QVBoxLayout* m_layout;
    QPushButton* m_btnIncluir;
    QPushButton* m_btnAlterar;
    QPushButton* m_btnExcluir;
};

} // namespace tervano::ui
