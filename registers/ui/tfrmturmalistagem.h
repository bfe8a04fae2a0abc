#pragma once

#include "registers/store/turmastore.h"
#include "ui/base/tfrmpadraolistagem.h"

class QCheckBox;

namespace tervano::registers {

// "Listagem de Turmas": the classes of the active location, and below the grid the days the
// selected class meets.
class TFrmTurmaListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmTurmaListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

    // "HH:mm" of a TIME column, as the grid and the report show it.
    static QString hora(const QVariant& valor);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    void mostraDias();

    TurmaStore m_store;
    QList<QCheckBox*> m_dias;
};

} // namespace tervano::registers
