#pragma once

#include <QByteArray>

namespace tervano {
struct Session;
namespace db {
class Database;
}
} // namespace tervano

namespace tervano::reports {

class Report;

// The header block every report shares: LblEmpresa, LblCnpj, LblEndereco, LblCidade and
// the logo RpLogotipo, filled from the active location wherever the template has them
// (names compared without regard to case). A logo that cannot be read is left out.
class CabecalhoRelatorio
{
public:
    static void preenche(Report& report, const Session& sessao, const QByteArray& logotipo);
    // The logo is the location's report picture read from the database; any failure to read
    // it leaves the report without a logo.
    static void preenche(Report& report, db::Database& conexao, const Session& sessao);
};

} // namespace tervano::reports
