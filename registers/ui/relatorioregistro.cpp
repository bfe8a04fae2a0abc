#include "registers/ui/relatorioregistro.h"

#include "reports/engine/dataset.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"

namespace tervano::registers {

void imprimeLinhas(ui::Contexto& contexto, reports::Relatorio relatorio, const QList<QVariantMap>& linhas,
                   QWidget* parent)
{
    // Columns come from the first row's keys; QVariantMap keeps keys sorted, so they appear
    // alphabetically. An empty list gives no columns.
    const QStringList colunas = linhas.isEmpty() ? QStringList() : linhas.first().keys();
    reports::Dataset dados(colunas);
    for (const QVariantMap& linha : linhas) {
        QVector<QVariant> valores;
        valores.reserve(colunas.size());
        for (const QString& coluna : colunas)
            valores.append(linha.value(coluna));
        dados.addRow(std::move(valores));
    }
    reports::RelatorioPadrao::mostra(parent, contexto.conexao, contexto.sessao, relatorio, std::move(dados));
}

void imprimeRelatorioRegistro(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                              const QList<QVariantMap>& linhas, QWidget* parent)
{
    // The report is the one the catalog maps to the definition's report model.
    imprimeLinhas(contexto, reports::CatalogoRelatorios::doModelo(definicao.relatorio.modelo).relatorio,
                  linhas, parent);
}

} // namespace tervano::registers
