#pragma once

#include "ui/base/paineldetalhe.h"

#include <functional>

namespace tervano::students {

// One detail page of the student list (enrolments, points): its grid and buttons follow the
// selected student; "Incluir" and "Alterar" ask the list to open the edit screen, which
// hides the list while it is open.
class PainelDetalheAluno : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    using Consulta = std::function<db::Consulta(const QString& idAluno)>;
    using Exclui = std::function<void(const QVariantMap& linha)>;

    PainelDetalheAluno(db::Database& conexao, const Nomes& nomes, QList<ui::ColunaGrade> colunas,
                       Consulta consulta, Exclui exclui, QWidget* parent);

signals:
    void incluirPedido();
    void alterarPedido(const QVariantMap& linha);

protected:
    db::Consulta consulta(const QString& idAluno) const override { return m_consulta(idAluno); }
    void incluir() override { emit incluirPedido(); }
    void alterar(const QVariantMap& linha) override { emit alterarPedido(linha); }
    void excluiLinha(const QVariantMap& linha) override { m_exclui(linha); }

private:
    Consulta m_consulta;
    Exclui m_exclui;
};

} // namespace tervano::students
