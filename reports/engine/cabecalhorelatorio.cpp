#include "reports/engine/cabecalhorelatorio.h"

#include "core/store/imagemsedestore.h"
#include "core/session.h"
#include "reports/engine/report.h"

namespace tervano::reports {

void CabecalhoRelatorio::preenche(Report& report, const Session& sessao, const QByteArray& logotipo)
{
    report.setText(QStringLiteral("LblEmpresa"), sessao.AUXNomeSedeAtiva);
    report.setText(QStringLiteral("LblCnpj"), sessao.AUXCnpjSede);
    report.setText(QStringLiteral("LblEndereco"), sessao.AUXEnderecoSede + QStringLiteral(" / ") + sessao.AUXBairroSede);
    report.setText(QStringLiteral("LblCidade"), sessao.AUXCidadeUFSede);
    report.setPicture(QStringLiteral("RpLogotipo"), logotipo);
}

void CabecalhoRelatorio::preenche(Report& report, db::Database& conexao, const Session& sessao)
{
    QByteArray logotipo;
    if (report.hasObject(QStringLiteral("RpLogotipo")))
        logotipo = carregaImagemSede(conexao, sessao.AUXIdSedeAtiva, ImagemSede::Relatorio);
    preenche(report, sessao, logotipo);
}

} // namespace tervano::reports
