/*
 * Inserts login users and their screen access rows into the test database. UsuariosDeLogin::cria
 * adds a second location copied from location 1, then four users: active, inactive, allowed only
 * in the second location, and one whose password is stored scrambled instead of hashed. Location 1
 * must already exist, as in the first content.
 */
#pragma once

#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "core/texto.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <QString>

namespace tervano::test {

// Returns the new key as text; the name becomes "USUARIO " plus the login, and ativo is stored
// exactly as given.
inline QString insereUsuario(const char* login, const QString& senhaArmazenada, const char* ativo)
{
    return QString::number(
        db::Query::insert(testDb(),
                          u"INSERT INTO usuario (login, senha, nome, ativo, data_cadastro) "
                          "VALUES (:login, :senha, :nome, :ativo, NOW())"_s,
                          {{u":login"_s, QString::fromUtf8(login)},
                           {u":senha"_s, senhaArmazenada},
                           {u":nome"_s, u"USUARIO "_s + QString::fromUtf8(login)},
                           {u":ativo"_s, QString::fromUtf8(ativo)}}));
}

// Access of `usuario` to screen `tela` in location `sede`, every list button allowed.
inline void permite(const QString& usuario, const QString& sede, int tela = 7, const char* acesso = "S")
{
    // By default grants screen 7 with access "S"; the five list button flags are always 'S'.
    db::Query::execute(
        testDb(),
        u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, "
        "alterar, excluir, imprimir, pesquisar) "
        "VALUES (:u, :t, :s, :a, 'S', 'S', 'S', 'S', 'S')"_s,
        {{u":u"_s, usuario}, {u":t"_s, tela}, {u":s"_s, sede}, {u":a"_s, QString::fromUtf8(acesso)}});
}

// Users in every state the login tells apart, password "SEGREDO" (the legacy one "VELHA",
// stored scrambled as older databases have it), and a second location only one may enter.
struct UsuariosDeLogin
{
    QString sede2, ativo, inativo, outraSede, legado;

    static UsuariosDeLogin cria()
    {
        UsuariosDeLogin u;
        // Copies state and city from location 1, so this fails to insert if location 1 is missing.
        u.sede2 = QString::number(db::Query::insert(
            testDb(), u"INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, "
                      "celular) SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
                      "FROM sede WHERE id_sede = 1"_s));
        // One hash shared by the three users that log in with "SEGREDO".
        const QString senha = hashPassword(u"SEGREDO"_s);
        u.ativo = insereUsuario("ATIVO", senha, "SIM");
        permite(u.ativo, u"1"_s);
        // Spelled with the accent, unlike the "SIM" the other users get.
        u.inativo = insereUsuario("INATIVO", senha, "NÃO");
        permite(u.inativo, u"1"_s);
        u.outraSede = insereUsuario("OUTRASEDE", senha, "SIM");
        // This user's only access row is in the second location.
        permite(u.outraSede, u.sede2);
        // Scrambled with FNCCodifica and kChaveCodificacao rather than hashed, as older databases
        // stored passwords.
        u.legado = insereUsuario("LEGADO", FNCCodifica(u"VELHA"_s, kChaveCodificacao), "SIM");
        permite(u.legado, u"1"_s);
        return u;
    }
};

} // namespace tervano::test
