#pragma once

#include "core/recusa.h"

#include <functional>
#include <gtest/gtest.h>
#include <QString>

namespace tervano::test {

// The message of the field refusal a store write throws; empty when the write was accepted.
inline QString recusaDoCampo(const std::function<void()>& escrita)
{
    try {
        escrita();
        return {};
    } catch (const Recusa& r) {
        EXPECT_EQ(r.tipo(), RecusaTipo::CampoInvalido) << r.mensagem().toStdString();
        return r.mensagem();
    }
}

} // namespace tervano::test
