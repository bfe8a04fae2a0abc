#pragma once

#include "core/regrascampos.h"
#include "core/texto.h"

namespace tervano {

// The address rules every record with an address ends with, in the order its edit screen
// asks them: the street (whose Enter check words it apart), then the state, city and
// neighbourhood look-ups, which Enter leaves to the look-ups themselves.
template <typename Dados> RegraCampo<Dados> enderecoPreenchido()
{
    return {.campo = u"DbEdtEndereco"_s,
            .valido = [](const Dados& d) { return preenchido(d.endereco); },
            .mensagem = u"Preencha o endereco"_s,
            .mensagemEnter = u"Preencha o endereço"_s};
}

template <typename Dados, QString Dados::*chave>
RegraCampo<Dados> lookupDoEndereco(const char* controle, const char* mensagem)
{
    return {.campo = P(controle),
            .valido = [](const Dados& d) { return !(d.*chave).isEmpty(); },
            .mensagem = P(mensagem),
            .noEnter = false};
}

template <typename Dados> RegraCampo<Dados> estadoPreenchido()
{
    return lookupDoEndereco<Dados, &Dados::idEstado>("DblCbEstado", "Preencha o nome do estado");
}

template <typename Dados> RegraCampo<Dados> cidadePreenchida()
{
    return lookupDoEndereco<Dados, &Dados::idCidade>("DblCbCidade", "Preencha o nome da cidade");
}

template <typename Dados> RegraCampo<Dados> bairroPreenchido()
{
    return lookupDoEndereco<Dados, &Dados::idBairro>("DblCbBairro", "Preencha o nome do bairro");
}

} // namespace tervano
