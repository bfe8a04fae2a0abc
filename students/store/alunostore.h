#pragma once

#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QByteArray>
#include <QDate>
#include <QString>

namespace tervano::students {

// One student as the record screen shows and writes it. Texts are as typed (the store
// applies the storage rules); masked fields keep their masks.
struct DadosAluno
{
    QString nome;
    QString sexo; // "F", "M", or empty (an edited student keeps the stored one)
    QDate dataNascimento;
    QString cpf;
    QString rg;
    QString nacionalidade;
    QString naturalidade;
    QString telefone1;
    QString celular;
    QString email;
    QString endereco;
    QString complemento;
    QString idEstado;
    QString idCidade;
    QString idBairro;
    QString peso;     // "72,50" as typed; empty: none
    QString altura;   // "1,75" as typed; empty: none
    QString uniforme; // "SIM" or "NAO"
    bool ativo = true;
    QString nomeResponsavel;
    QString cpfResponsavel;
    QString telefoneResponsavel;
    QString celularResponsavel;
    QString nomeResponsavel2;
    QString telefoneResponsavel2;
    QString celularResponsavel2;
    QString vacinas;
    QString alergia;
    QString medicamento;
    QString observacao;
    // JPEG bytes. On a write, none keeps what is stored and an empty array clears it.
    std::optional<QByteArray> foto;
    std::optional<QByteArray> rgFrente;
    std::optional<QByteArray> rgVerso;
    std::optional<QByteArray> imagemCpf;
    QString idCombo; // read only: the plan changes through the plan change
};

// The plan a new student starts with: its installments are generated with the student.
struct PlanoInicial
{
    QString idCombo;
    int quantidade = 12;
    QDate primeiroVencimento;
};

// The students of the active location: every read and write is limited to it.
class AlunoStore : public StoreDaSede
{
public:
    AlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The students of the location by name; searching narrows them by the typed name.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    std::optional<DadosAluno> carrega(const QString& chave) const;

    // The student's field rules, in the order the record screen checks them on Gravar;
    // insere and altera refuse a student that breaks one.
    static const RegrasCampos<DadosAluno>& regras();
    // The student, its log line and its first installments, all or nothing. Returns the
    // key the insert produced. Throws Recusa for a broken field rule, without a plan, a sex,
    // or a valid plan start.
    QString insere(const DadosAluno& dados, const PlanoInicial& plano);
    // The student, the status of its installments, the categories of its enrolments and
    // the log line, all or nothing.
    void altera(const QString& chave, const DadosAluno& dados);
    // Deletes the student; DbError ReferenceInUse while anything hangs on it.
    void exclui(const QString& chave, const QString& nome);

    // PROAtualizaCategoriaAluno: the age category and weight class of each enrolment of the
    // student, from the age reached this calendar year and the stored weight and sex.
    void PROAtualizaCategoriaAluno(const QString& chave);
};

} // namespace tervano::students
