#include "core/tfuncoes.h"

#include "core/conversionerror.h"
#include "core/dates.h"
#include "db/query.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

QDate requireDate(const QString& text)
{
    const auto date = tervano::parseScreenDate(text);
    if (!date)
        throw tervano::ConversionError(u"'%1' não é uma data válida"_s.arg(text));
    return *date;
}

} // namespace

TFuncoes::TFuncoes(tervano::db::Database& db) : m_db(db) {}

int TFuncoes::FNCDifDataUtil(const QString& dataIni, const QString& dataFin) const
{
    return tervano::weekdaysAfter(requireDate(dataIni), requireDate(dataFin));
}

void TFuncoes::PROGravaLog(QObject* sender, const QString& log, const QString& usuario, bool commitTransacao)
{
    // The statement is a local object, so no owner is needed to free it.
    Q_UNUSED(sender)
    // Every caller asks for the line to be committed, and it always is: outside a
    // transaction the connection commits each statement by itself. Inside a db::Transaction
    // the line joins it instead of committing it, so an operation and its log line are kept
    // or undone together and a failing step cannot leave a line about work that never
    // happened.
    Q_UNUSED(commitTransacao)
    // The moment travels as local wall-clock text to the whole second, so what is stored
    // does not depend on how the driver converts time zones.
    const QString moment = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    tervano::db::Query::execute(
        m_db,
        u"INSERT INTO log (id_usuario, descricao, data_log) "
        u"VALUES (:id_usuario, :descricao, :data_log)"_s,
        {{u":id_usuario"_s, usuario}, {u":descricao"_s, log}, {u":data_log"_s, moment}});
}
