#pragma once

#include "core/acesso.h"
#include "graduations/store/elegibilidadestore.h"
#include "graduations/store/promocaostore.h"
#include "students/store/matriculastore.h"
#include "ui/base/tela.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::graduations {

class ModeloElegibilidade;

// "Promoção de Graduação": the enrolled students of a modality (a class, a graduation) with
// how far each is from the next graduation; the instructor ticks who passed the grading and
// promotes them all at once on the grading's date, or undoes a student's last promotion.
class TFrmPromocao : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmPromocao(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void promover();
    void desfazer();
    void exportarCsv();
    void imprimir();
    // The last grading done on this screen: its certificates and its printed list.
    void certificados();
    void imprimePromovidos();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    bool confereModalidade();
    std::optional<QDate> confereData();
    void carregaDaModalidade();
    // Reads the list for `filtro` again (after a promotion or an undo); false when it failed.
    bool le(const FiltroElegibilidade& filtro);
    void atualizaBotoes();

    ui::Contexto& m_contexto;
    ElegibilidadeStore m_elegibilidade;
    PromocaoStore m_promocoes;
    students::MatriculaStore m_matriculas;
    PermissoesTela m_permissoes;
    bool m_ativada = false;
    std::optional<FiltroElegibilidade> m_filtro; // what the list shows
    QList<Promocao> m_ultimaGraduacao;

    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_turma;
    ui::LookupCombo* m_graduacao;
    QLineEdit* m_data;
    QCheckBox* m_somenteAptos;
    QPushButton* m_pesquisar;
    ModeloElegibilidade* m_modelo;
    QTableView* m_grade;
    QLabel* m_marcados;
    QPushButton* m_marcarAptos;
    QPushButton* m_desmarcar;
    QPushButton* m_promover;
    QPushButton* m_desfazer;
    QPushButton* m_exportar;
    QPushButton* m_imprimir;
    QPushButton* m_certificados;
    QPushButton* m_imprimirPromovidos;
    QPushButton* m_sair;
};

} // namespace tervano::graduations
