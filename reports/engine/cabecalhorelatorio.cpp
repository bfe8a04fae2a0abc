/*
 * Fills a report's shared header labels and logo from the active location in the session. The
 * database overload only fetches the logo bytes and then hands off to the session overload, which
 * sets every field.
 */
#include "reports/engine/cabecalhorelatorio.h"

#include "core/session.h"
#include "core/store/imagemsedestore.h"
#include "reports/engine/report.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

void CabecalhoRelatorio::preenche(Report& report, const Session& sessao, const QByteArray& logotipo)
{
    report.setText(u"LblEmpresa"_s, sessao.AUXNomeSedeAtiva);
    report.setText(u"LblCnpj"_s, sessao.AUXCnpjSede);
    report.setText(u"LblEndereco"_s, sessao.AUXEnderecoSede + u" / "_s + sessao.AUXBairroSede);
    report.setText(u"LblCidade"_s, sessao.AUXCidadeUFSede);
    report.setPicture(u"RpLogotipo"_s, logotipo);
}

void CabecalhoRelatorio::preenche(Report& report, db::Database& conexao, const Session& sessao)
{
    QByteArray logotipo;
    // The image is read only when the template has a logo object; otherwise an empty array is
    // passed on.
    if (report.hasObject(u"RpLogotipo"_s))
        logotipo = carregaImagemSede(conexao, sessao.AUXIdSedeAtiva, ImagemSede::Relatorio);
    preenche(report, sessao, logotipo);
}

} // namespace tervano::reports
