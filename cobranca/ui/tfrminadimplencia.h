#pragma once

#include "cobranca/store/inadimplenciastore.h"
#include "core/acesso.h"
#include "ui/base/tela.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::cobranca {

class ModeloInadimplencia;

// "Inadimplência por Idade": who owes the location overdue installments on a reference day,
// by responsible person, in buckets of how long overdue, with the totals under the list;
// each row opens its student's record, and the list is printed or exported as shown.
class TFrmInadimplencia : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmInadimplencia(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void abrirAluno();
    void imprimir();
    void exportarCsv();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void mostraTotais();
    void atualizaBotoes();

    ui::Contexto& m_contexto;
    InadimplenciaStore m_store;
    PermissoesTela m_permissoes;
    bool m_ativada = false;
    QDate m_dia; // the day the list was read for

    QLineEdit* m_data;
    QPushButton* m_pesquisar;
    ModeloInadimplencia* m_modelo;
    QTableView* m_grade;
    QLabel* m_totais;
    QPushButton* m_abrirAluno;
    QPushButton* m_imprimir;
    QPushButton* m_exportar;
    QPushButton* m_sair;
};

} // namespace tervano::cobranca
