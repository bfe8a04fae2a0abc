#pragma once

#include "core/money.h"
#include "core/opcaolookup.h"
#include "core/store/storedasede.h"
#include "core/texto.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::finance {

class ArquivoNovosCarnes;

// The installments (contas_receber) of the active location: their generation from a plan,
// the status rules that follow a student being made inactive or active again, the plan
// change and the new booklets. Codes may repeat (no year in them): nothing here treats a
// bar code as unique.
class ContasReceberStore : public StoreDaSede
{
public:
    ContasReceberStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The due date one calendar month after `data`: the same day, or the month's last day
    // when the month is shorter.
    static QDate proximoVencimento(const QDate& data);

    // PROInsereContasReceber: `quantidade` installments of the plan's current total, one a
    // month from `primeiroVencimento`, status "A", in one statement. Runs inside the caller's
    // transaction when there is one (a new student, a plan change), so a failure leaves no
    // half series. Throws Recusa for a quantity outside 1..99, an invalid date, or a student
    // or plan that is not of the active location.
    void PROInsereContasReceber(const QString& idAluno, const QString& idCombo,
                                const QDate& primeiroVencimento, int quantidade);

    // One open installment of `valor` due on `vencimento` for a charge outside the plan (a
    // graduation fee), inside the caller's transaction when there is one. Its bar code carries
    // plan 0 (codes repeat anyway: the desk takes the open one due first), and the desk finds
    // and receives it like any other; a plan change or a new booklet leaves it as it is. Throws
    // Recusa for an amount not above zero, an invalid date or a student of another location.
    // Returns the installment's key.
    qint64 insereAvulsa(const QString& idAluno, Money valor, const QDate& vencimento);

    // The student saved as active: suspended installments due today or later open again.
    // Saved as inactive: every open installment is suspended.
    void aplicaSituacaoAluno(const QString& idAluno, bool ativo);

    struct ComboDoAluno
    {
        QString nomeAluno;
        QString idCombo; // empty when the student has no plan
        QString nomeCombo;
        Money totalCombo; // zero for "LIVRE", whatever its items
        QDate dataCadastro;
        QDate dataNascimento;
        QByteArray foto;
    };
    // A student of the location and the plan he is on; none for a student of elsewhere.
    std::optional<ComboDoAluno> comboDoAluno(const QString& idAluno) const;

    static QString nomeComboLivre() { return u"LIVRE"_s; }

    // Moves the student to another plan, all or nothing. To an ordinary plan: his open
    // installments are cancelled and a new series is generated. To "LIVRE": his open and
    // suspended installments are deleted; paid ones ("L", and "N" with their receipt) stay,
    // so the received-accounts figures do not lose money already taken in. Both leave a log
    // line and set the student's plan. Throws Recusa without a plan or a valid date.
    void alteraCombo(const QString& idAluno, const QString& idComboNovo, const QDate& primeiroVencimento,
                     int quantidade);

    enum class TipoNovoCarne
    {
        QuitadosTotalmente,
        ComParcelasEmAberto,
        Todos
    };
    struct AlunoNovoCarne
    {
        QString idAluno;
        QString idCombo;
        QString nome;
    };
    // Students with installments in the location, by name: with none open, with some open, or all.
    QList<AlunoNovoCarne> alunosParaNovoCarne(TipoNovoCarne tipo) const;

    // One student's fresh booklet, all or nothing: his open and paid installments become "N"
    // (keeping their receipt) and a new series of his plan is generated.
    void geraNovoCarne(const AlunoNovoCarne& aluno, const QDate& primeiroVencimento, int quantidade);

    // New booklets for each student in turn. Stops at the first student that fails (and
    // throws), the students before it done and that one and those after untouched. Every
    // student done is written to `arquivo` and reported to `progresso` with the number done.
    void geraNovosCarnes(const QList<AlunoNovoCarne>& alunos, const QDate& primeiroVencimento, int quantidade,
                         ArquivoNovosCarnes& arquivo, const std::function<void(int feitos)>& progresso = {});

private:
    static void confereParcelas(const QDate& primeiroVencimento, int quantidade);
    // The series of every student of `alunos` on his plan, inside the caller's transaction.
    void insereSeries(const QList<AlunoNovoCarne>& alunos, const QDate& primeiroVencimento, int quantidade);
    // Open and paid rows of these students become "N", inside the caller's transaction.
    void substituiParcelas(const QList<AlunoNovoCarne>& alunos);
    void etapa(const QString& nome, const QString& idAluno) const;
};

} // namespace tervano::finance
