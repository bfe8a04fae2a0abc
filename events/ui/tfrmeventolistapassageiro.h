#pragma once

#include "events/store/viagemstore.h"
#include "ui/base/tela.h"

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::events {

// "Listagem de Passageiros": the bus's passenger list of an event, started from its
// participants; the user adds other travellers (relatives, staff) or takes some out, then
// produces the document. The list lives only while the screen is open.
class TFrmEventoListaPassageiro : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmEventoListaPassageiro(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The event whose list this is; its participants become the first travellers.
    void iniciaEvento(const QString& idEvento);

    void adicionar();
    void excluir();
    void geraLista();

    // The travellers in the order the list shows them.
    std::vector<Viajante> viajantes() const;

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The check of one typed field, shared by Enter and "Adicionar"; false after telling the
    // user, with the focus back on the field.
    bool confereCampo(QWidget* controle);
    void acrescenta(const Viajante& v);
    void ordenaPorNome();

    ui::Contexto& m_contexto;
    ViagemStore m_store;
    QString m_idEvento;
    QLineEdit* m_nome;
    QLineEdit* m_dataNascimento;
    QLineEdit* m_rg;
    QComboBox* m_colo;
    QPushButton* m_adicionar;
    QTreeWidget* m_lista;
    QPushButton* m_excluir;
    QPushButton* m_geraLista;
    QPushButton* m_sair;
    QProgressBar* m_progresso;
};

} // namespace tervano::events
