#pragma once

#include "core/money.h"
#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QString>
#include <QVariantMap>

namespace tervano::finance {

// The plans of the active location and their priced items; every read and write is limited
// to that location. The plan total is never stored: it is the sum of the item prices.
class ComboStore : public StoreDaSede
{
public:
    ComboStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The plan list with each plan's total as `valorcombo` (NULL without items), computed by
    // the statement itself.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    // The items of one plan with their modality's name, in the order they were added.
    db::Consulta itens(const QString& idCombo) const;
    // The report rows: the items of every plan of the location, by plan.
    db::Consulta relatorio() const;

    OpcoesLookup modalidades() const;
    // The plans of the location, by name, for a look-up.
    OpcoesLookup combos() const;
    // The sum of the plan's item prices (zero without items).
    Money total(const QString& idCombo) const;

    struct DadosCombo
    {
        QString nome;
        QString observacao;
    };
    // The plan of this location; none when the key is not one of its plans.
    std::optional<DadosCombo> carrega(const QString& idCombo) const;
    // The plan's field rules, in the order the edit screen checks them; insere and altera
    // refuse a plan that breaks one.
    static const RegrasCampos<DadosCombo>& regras();
    bool nomeCadastrado(const QString& nome) const;
    QString insere(const QString& nome, const QString& observacao);
    void altera(const QString& idCombo, const QString& nome, const QString& observacao);
    // The plan and all its items, in one transaction: all or nothing. A plan still named by
    // a student throws DbError ReferenceInUse and keeps its items.
    void exclui(const QString& idCombo, const QString& nome);

    bool modalidadeNoCombo(const QString& idCombo, const QString& idModalidade) const;
    // Throws Recusa when the modality is already in the plan.
    void insereItem(const QString& idCombo, const QString& idModalidade, Money valor);
    // Only the price of an item changes; its modality stays.
    void alteraValorItem(const QString& idCombo, const QString& idModalidade, Money valor);
    void excluiItem(const QString& idComboDetalhe, const QString& nomeModalidade);

private:
    QString nomeModalidade(const QString& idModalidade) const;
};

} // namespace tervano::finance
