#pragma once

#include "finance/store/carnestore.h"

#include <memory>

class QWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::reports {
class Report;
class ReportPreview;
} // namespace tervano::reports

namespace tervano::finance {

// A payment booklet through the template "carne", the same layout for the booklet and its
// reprint: the cover (RPTitulo) with the location's header, one coupon per installment with
// its EAN-13, and the late-payment line from the settings file.
class ImpressaoCarne
{
public:
    struct Opcoes
    {
        bool capa = true;
        // The reprint's coupons have no "ALUNO" box.
        bool alunoNoCupom = true;
    };

    // The report ready to prepare. Throws ReportError when the template cannot be used.
    static std::unique_ptr<reports::Report> monta(ui::Contexto& contexto, const Carne& carne, Opcoes opcoes);
    // Opens the preview, from which the user prints.
    static reports::ReportPreview* mostra(QWidget* parent, ui::Contexto& contexto, const Carne& carne,
                                          Opcoes opcoes);
};

} // namespace tervano::finance
