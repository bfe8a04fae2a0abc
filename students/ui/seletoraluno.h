#pragma once

#include "core/texto.h"
#include "students/store/seletoralunostore.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QPushButton;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::students {

// The block the booklet and receipt screens start with: the location's active students in a
// look-up searched as the user types ("Aluno"), "Pesquisar" and "Limpar", and the chosen
// student's dates, responsible person and photo once searched.
class SeletorAluno : public QWidget
{
    Q_OBJECT
public:
    explicit SeletorAluno(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The student chosen in the look-up (not necessarily searched yet); empty for none.
    QString idAluno() const;
    // The name shown for the chosen student.
    QString nomeAluno() const;
    // The student whose data are shown, until the look-up is changed; empty for none.
    const QString& idPesquisado() const { return m_pesquisado; }
    bool vazio() const { return idAluno().isEmpty(); }
    ui::LookupCombo* lookup() const { return m_aluno; }

    // "Pesquisar": the chosen student's data and photo; without one, the system's message.
    // Returns whether a student was shown.
    bool pesquisar();
    // "Limpar": photo, student and labels.
    void limpar();
    // What Enter in an empty look-up says; each screen words it its own way.
    void defineAvisoSemAluno(const QString& texto) { m_avisoSemAluno = texto; }
    // A screen's own line under the student's dates ("Combo Atual:"), filled by the screen.
    void adicionaDado(const QString& rotulo, QWidget* valor);
    // Screens that do not show the responsible person hide its line.
    void mostraResponsavel(bool mostra);
    // Empties the look-up and the labels but leaves the photo, so the desk still sees whom it
    // has just served until "Limpar" or the next search.
    void esqueceAluno();

signals:
    void pesquisado(const QString& idAluno);
    // The data shown are gone because another student was chosen after the search.
    void pesquisaDesfeita();
    // "Limpar".
    void limpo();

protected:
    // Enter in the look-up: with a student the screen moves on; without, the message.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void limpaDados();

    SeletorAlunoStore m_store;
    ui::LookupCombo* m_aluno;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QLabel* m_dataCadastro;
    QLabel* m_dataNascimento;
    QLabel* m_responsavel;
    QLabel* m_foto;
    QFormLayout* m_dados;
    QString m_pesquisado;
    QString m_avisoSemAluno = u"Preencha o aluno a ser pesquisado"_s;
};

} // namespace tervano::students
