#pragma once

#include "checkin/store/checkinstore.h"
#include "core/acesso.h"
#include "ui/base/tela.h"

#include <functional>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QSize>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::checkin {

// "Check-in": the door's screen, for a desk's second monitor or a kiosk. A card scanned (the
// scanner types the code and Enter) or typed finds the student and marks his presence in the
// roll call of his class meeting now; the panel shows who he is and what the desk must know.
// The code box keeps the focus whatever is clicked, so the next scan is never lost.
class TFrmCheckin : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmCheckin(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The moment a scan is checked against; the clock by default.
    void setRelogio(std::function<QDateTime()> relogio);

    void confirmaCodigo();
    void alternaTelaCheia();
    void configurar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Tom
    {
        Neutro,
        Sucesso,
        Aviso,
        Recusa,
    };

    void mostraAluno(const AlunoCheckin& aluno);
    void limpaAluno();
    void oferece(const QList<TurmaCheckin>& turmas);
    void cancelaEscolha();
    void escolheDigitado();
    void escolhe(int indice);
    void marca(const TurmaCheckin& turma);
    void resultado(const QString& texto, Tom tom);
    void registraUltimo(const QString& nome, const QString& turma, const QString& resultado);
    void devolveFoco();

    ui::Contexto& m_contexto;
    CheckinStore m_store;
    PermissoesTela m_permissoes;
    bool m_ativada = false;
    std::function<QDateTime()> m_relogio;
    // The student on the panel and the moment he was scanned, while a class is still to choose.
    std::optional<AlunoCheckin> m_aluno;
    QDateTime m_momento;
    QList<TurmaCheckin> m_opcoes;
    QTimer* m_teclaEscolha;
    QSize m_tamanhoNormal; // the window's size before it went full screen

    QLineEdit* m_codigo;
    QFrame* m_painel;
    QLabel* m_foto;
    QLabel* m_nome;
    QLabel* m_graduacao;
    QLabel* m_turma;
    QLabel* m_resultado;
    QLabel* m_atraso;
    QLabel* m_atestado;
    QLabel* m_aniversario;
    QFrame* m_escolha;
    QLabel* m_tituloEscolha;
    QList<QPushButton*> m_botoesEscolha;
    QTableWidget* m_ultimos;
    QPushButton* m_configurar;
    QPushButton* m_telaCheia;
    QPushButton* m_sair;
};

} // namespace tervano::checkin
