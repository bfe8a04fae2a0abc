#pragma once

#include "core/texto.h"
#include "events/store/escalacaostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::events {

class PainelMembrosEscalacao;

// "Listagem de Escalação da Equipe": the location's teams by date and, for the selected one,
// its members with their entry row; "Imprimir" prints the team's sheet.
class TFrmEscalacaoListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmEscalacaoListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;
    QString mensagemSemDados() const override { return u"Não há dados cadastrados com essa descrição"_s; }
    bool enterEm(QWidget* controle) override;

private:
    void selecaoEscalacao();

    EscalacaoStore m_store;
    PainelMembrosEscalacao* m_membros;
};

} // namespace tervano::events
