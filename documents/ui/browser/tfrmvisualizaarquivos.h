#pragma once

#include "ui/base/tela.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tervano::documents {

class VisaoPasta;

// "Visualiza Arquivos": looks through the folders the program writes documents to, opens a
// document with the desktop's application for it, and sends to the trash, renames or moves.
class TFrmVisualizaArquivos : public ui::Tela
{
    Q_OBJECT
public:
    // `tipoArquivos` ("Contrato", "Certificado", "Evento", "Carne") picks the start folder; it is emptied
    // when the screen closes.
    TFrmVisualizaArquivos(const QString& pastaSistema, QString& tipoArquivos, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pastaAlterada(const QString& pasta);
    void abreArquivo(const QString& caminho);
    void mostraMenuArquivos(const QPoint& posicao);
    void excluir();
    void renomear();
    void mover();
    void mostraErros(const QStringList& erros);
    QAction* acao(const char* nome, const QString& texto, const QKeySequence& atalho);

    QString& m_tipoArquivos;
    VisaoPasta* m_visao;
    QLineEdit* m_edtDiretorio;
    QLabel* m_lblStyle;
    QToolButton* m_sbNivelAcima;
    QToolButton* m_sbSair;
    QMenu* m_popEstilo;
    QMenu* m_popArquivos;
    QAction* m_acAbrir;
    QAction* m_acRenomear;
    QAction* m_acMover;
    QAction* m_acExcluir;
};

} // namespace tervano::documents
