#pragma once

#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace tervano::registers {

// What the instructor edit screen writes, as typed (the store applies the storage rules).
struct DadosProfessor
{
    QString nome;
    QString cpf;
    // Editing: the CPF was fixed when the instructor was first saved, so it is neither checked
    // nor written again.
    bool cpfFixo = false;
    QString rg;
    QDate dataNascimento; // null: not given
    QString telefone1;
    QString celular;
    QString email;
    QString endereco;
    QString complemento;
    QString idEstado;
    QString idCidade;
    QString idBairro;
    QString facebook;
    QString twitter;
    bool ativo = true;
    QString observacao;
};

// The instructors of the active location: every read and write is limited to it.
class ProfessorStore : public StoreDaSede
{
public:
    ProfessorStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The instructors of the location, by name; searching narrows them by the typed text.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    // The report rows with the address names.
    db::Consulta relatorio() const;

    // The instructor of this location, none when the key is not one of its rows.
    std::optional<DadosProfessor> carrega(const QString& chave) const;
    bool cpfCadastrado(const QString& cpf) const;
    // The instructor's field rules, in the order the edit screen checks them; insere and
    // altera refuse a record that breaks one.
    static const RegrasCampos<DadosProfessor>& regras();
    // Whether some class still names this instructor.
    bool lideraTurma(const QString& chave) const;

    // Each writes its log line in the same transaction; a key of another location throws DbError.
    QString insere(const DadosProfessor& dados);
    void altera(const QString& chave, const DadosProfessor& dados);
    void exclui(const QString& chave, const QString& nome);
};

} // namespace tervano::registers
