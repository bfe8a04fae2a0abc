#pragma once

#include "core/errocommensagem.h"

#include <QString>

namespace tervano::documents {

// A merge that cannot go on; the message is Portuguese and ready to be shown or logged.
class MergeError : public tervano::ErroComMensagem
{
public:
    explicit MergeError(const QString& message) : ErroComMensagem(message) {}
};

} // namespace tervano::documents
