#pragma once

#include "core/money.h"
#include "core/store/storedasede.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::graduations {

// An enrolment ticked for promotion, with the graduation the list showed for it.
struct ItemPromocao
{
    QString idAlunoModalidade;
    QString idGraduacao;
};

// A promotion written (or read back from the history).
struct Promocao
{
    QString idPromocao;
    QString idAluno;
    QString nomeAluno;
    QString idAlunoModalidade;
    QString idModalidade;
    QString nomeModalidade;
    QString idGraduacaoDe;
    QString nomeGraduacaoDe;
    QString idGraduacaoPara;
    QString nomeGraduacaoPara;
    QDate data;
    QString idParcela; // the fee installment; empty without a fee
    Money taxa;
    QString nomeUsuario;
    bool desfeita = false;
};

// Promotions of the active location's students: the grading, its undo and the history.
class PromocaoStore : public StoreDaSede
{
public:
    PromocaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // Every ticked enrolment moves to its graduation's next one on `data`, all in one
    // transaction: the enrolment's graduation and date, a history row, a log line, and when
    // the step has a fee one open installment of that amount due on `data`, with its bar
    // code. Refuses (Recusa), writing nothing, an empty list, an invalid date, an enrolment
    // of another location, one whose graduation is no longer the one shown (another desk
    // promoted it) or has no next graduation. Returns the promotions in the list's order.
    QList<Promocao> promove(const QList<ItemPromocao>& itens, const QDate& data);

    // Undoes the enrolment's last promotion not yet undone: the graduation and its date come
    // back, the history row stays marked as undone, an open fee installment is cancelled and
    // a log line written. Refuses when there is none, when the enrolment moved on since, or
    // when the fee was already received.
    Promocao desfaz(const QString& idAlunoModalidade);

    // The student's promotions (undone ones too), newest first; `idModalidade` empty for all.
    QList<Promocao> historico(const QString& idAluno, const QString& idModalidade = {}) const;
    // The same as a statement, for a grid or the student sheet: columns id_promocao,
    // data_promocao, nome_modalidade, graduacao_de, graduacao_para, nome_usuario, valor_taxa,
    // situacao ("DESFEITA" or empty).
    db::Consulta consultaHistorico(const QString& idAluno, const QString& idModalidade = {}) const;
    // The given promotions not undone, for the printed list of a grading: columns id_promocao,
    // data_promocao, nome_aluno, nome_modalidade, nome_turma, graduacao_de, graduacao_para,
    // valor_taxa; ordered by student name.
    db::Consulta consultaPromovidos(const QStringList& idsPromocao) const;
};

} // namespace tervano::graduations
