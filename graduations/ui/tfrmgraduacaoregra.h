#pragma once

#include "core/acesso.h"
#include "graduations/store/regragraduacaostore.h"
#include "ui/base/tela.h"

class QTableView;
class QToolButton;

namespace tervano::ui {
struct Contexto;
class LazyQueryModel;
} // namespace tervano::ui

namespace tervano::graduations {

class PainelPassosGraduacao;

// "Regras de Graduação": the modalities, and under the selected one the path of its
// graduations (PainelPassosGraduacao). The screen's own buttons move the selected step along
// the path and import a shipped path into the modality. Modalities are not edited here, so the
// master is a plain lazy grid rather than a list with Novo/Editar/Excluir.
class TFrmGraduacaoRegra : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmGraduacaoRegra(ui::Contexto& contexto, QWidget* parent = nullptr);

    void subir() { move(true); }
    void descer() { move(false); }
    void importarModelo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString modalidadeSelecionada() const;
    void mostraModalidade();
    // While the path edits a step, the modalities and the screen's buttons wait for it.
    void segura();
    void atualizaBotoes();
    void move(bool acima);

    ui::Contexto& m_contexto;
    RegraGraduacaoStore m_store;
    PermissoesTela m_permissoes;
    bool m_ativada = false;

    ui::LazyQueryModel* m_modalidades;
    QTableView* m_gradeModalidades;
    PainelPassosGraduacao* m_passos;
    QToolButton* m_subir;
    QToolButton* m_descer;
    QToolButton* m_importar;
    QToolButton* m_sair;
};

} // namespace tervano::graduations
