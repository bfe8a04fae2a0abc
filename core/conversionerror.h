#pragma once

#include "core/errocommensagem.h"

#include <QString>

namespace tervano {

// A typed value that cannot be read as what the routine needs (a digit, a date). The caller
// decides whether to show the message or to treat the value as wrong.
class ConversionError : public tervano::ErroComMensagem
{
public:
    explicit ConversionError(const QString& message) : ErroComMensagem(message) {}
};

} // namespace tervano
