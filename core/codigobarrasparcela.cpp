/*
 * Builds an installment's code from the due date's month and day and two four-digit keys, then
 * appends the EAN-13 check digit.
 */
#include "core/codigobarrasparcela.h"

#include "core/funcoes.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano {

QString codigoBarrasParcela(const QDate& vencimento, qint64 idCombo, qint64 idAluno)
{
    const auto quatroDigitos = [](qint64 chave) {
        // Key 12345 gives "2345" and key 7 gives "0007".
        return QString::number(chave % 10000).rightJustified(4, u'0');
    };
    const QString doze = vencimento.toString(u"MMdd"_s) + quatroDigitos(idCombo) + quatroDigitos(idAluno);
    return doze + FNCDigitoVerificador(doze);
}

} // namespace tervano
