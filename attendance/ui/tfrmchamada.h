#pragma once

#include "attendance/store/chamadastore.h"
#include "ui/base/tela.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::attendance {

// "Chamada": the students a class expects on a day, ticked as present, saved as the
// class's roll call of that day and printed as the sheet.
class TFrmChamada : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmChamada(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void limpar();
    void gravar();
    void imprimir();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QDate> confereData();
    bool confereTurma();
    void listando(bool sim);
    void contaPresencas();

    ui::Contexto& m_contexto;
    ChamadaStore m_store;
    QDate m_dia;
    // The students the roll call had when the list was read (or last saved).
    QList<qint64> m_presentesAoAbrir;
    QLineEdit* m_data;
    ui::LookupCombo* m_turma;
    QPushButton* m_pesquisar;
    QPushButton* m_limpar;
    QTreeWidget* m_lista;
    QPushButton* m_gravar;
    QPushButton* m_sair;
    QPushButton* m_imprimir;
    QLabel* m_quantidadeAlunos;
    QLabel* m_quantidadePresenca;
};

} // namespace tervano::attendance
