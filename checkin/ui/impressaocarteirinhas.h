#pragma once

#include "checkin/store/carteirinhastore.h"
#include "reports/engine/dataset.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::checkin {

enum class FormatoCarteirinha
{
    FolhaA4,      // ten to a sheet, with cutting marks
    UmaPorPagina, // each page the card itself, for a card printer
};

// The cards as both templates read them: the store's rows plus TEM_FOTO ("S" when the photo
// is a picture that can be printed), so a card without one shows its empty frame.
reports::Dataset dadosCarteirinhas(const QList<CartaoAluno>& cartoes);

// "Carteirinhas": from the student list, the cards of the selected students or of the active
// students of a class, on an A4 sheet or one per page, shown in the report preview.
class ImpressaoCarteirinhas : public QDialog
{
    Q_OBJECT
public:
    // `selecionados`: the student keys chosen in the list; none leaves only the class.
    ImpressaoCarteirinhas(ui::Contexto& contexto, QList<qint64> selecionados, QWidget* parent);

    // Opens the dialog over `lista` (window-modal, closed and released after use); the preview
    // it opens belongs to `lista`.
    static ImpressaoCarteirinhas* abre(ui::Contexto& contexto, const QList<qint64>& selecionados,
                                       QWidget* lista);

    void visualiza();

private:
    ui::Contexto& m_contexto;
    QList<qint64> m_selecionados;
    CarteirinhaStore m_store;
    QRadioButton* m_rbSelecionados;
    QRadioButton* m_rbTurma;
    QComboBox* m_cbTurma;
    QRadioButton* m_rbFolhaA4;
    QRadioButton* m_rbUmaPorPagina;
    QPushButton* m_btnVisualizar;
};

} // namespace tervano::checkin
