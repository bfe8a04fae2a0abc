#pragma once

#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <QString>

namespace tervano::test {

inline QString insereUsuario(const char* login, const QString& senhaArmazenada, const char* ativo)
{
    return QString::number(db::Query::insert(
        testDb(),
        QStringLiteral("INSERT INTO usuario (login, senha, nome, ativo, data_cadastro) "
                       "VALUES (:login, :senha, :nome, :ativo, NOW())"),
        {{QStringLiteral(":login"), QString::fromUtf8(login)},
         {QStringLiteral(":senha"), senhaArmazenada},
         {QStringLiteral(":nome"), QStringLiteral("USUARIO ") + QString::fromUtf8(login)},
         {QStringLiteral(":ativo"), QString::fromUtf8(ativo)}}));
}

// Access of `usuario` to screen `tela` in location `sede`, every list button allowed.
inline void permite(const QString& usuario, const QString& sede, int tela = 7, const char* acesso = "S")
{
    db::Query::execute(testDb(),
                       QStringLiteral("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, "
                                      "alterar, excluir, imprimir, pesquisar) "
                                      "VALUES (:u, :t, :s, :a, 'S', 'S', 'S', 'S', 'S')"),
                       {{QStringLiteral(":u"), usuario},
                        {QStringLiteral(":t"), tela},
                        {QStringLiteral(":s"), sede},
                        {QStringLiteral(":a"), QString::fromUtf8(acesso)}});
}

// Users in every state the login tells apart, password "SEGREDO" (the legacy one "VELHA",
// stored scrambled as older databases have it), and a second location only one may enter.
struct UsuariosDeLogin
{
    QString sede2, ativo, inativo, outraSede, legado;

    static UsuariosDeLogin cria()
    {
        UsuariosDeLogin u;
        u.sede2 = QString::number(db::Query::insert(
            testDb(), QStringLiteral("INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, "
                                     "celular) SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
                                     "FROM sede WHERE id_sede = 1")));
        const QString senha = hashPassword(QStringLiteral("SEGREDO"));
        u.ativo = insereUsuario("ATIVO", senha, "SIM");
        permite(u.ativo, QStringLiteral("1"));
        u.inativo = insereUsuario("INATIVO", senha, "NÃO");
        permite(u.inativo, QStringLiteral("1"));
        u.outraSede = insereUsuario("OUTRASEDE", senha, "SIM");
        permite(u.outraSede, u.sede2);
        u.legado = insereUsuario("LEGADO", FNCCodifica(QStringLiteral("VELHA"), kChaveCodificacao), "SIM");
        permite(u.legado, QStringLiteral("1"));
        return u;
    }
};

} // namespace tervano::test
