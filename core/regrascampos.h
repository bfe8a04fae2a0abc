#pragma once

#include "core/recusa.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <QList>
#include <QString>
#include <QStringView>

namespace tervano {

// One check of a record's field, with the system's message when it does not hold.
template <typename Dados> struct RegraCampo
{
    QString campo;                            // the field; on the edit screen, its control's objectName
    std::function<bool(const Dados&)> valido; // true when the value may be kept
    QString mensagem;                         // what the desk reads when it may not
    QString foco = {};          // the control that gets the focus back, when not the field's own
    bool erro = false;          // an error box instead of a warning
    bool noEnter = true;        // also checked when Enter leaves the field, not only on Gravar
    QString mensagemEnter = {}; // the Enter check's own words, where the system words it apart
};

// The ordered field rules of one record, declared once by its store. The edit screen walks
// them when Enter leaves a field and, all of them in order, on Gravar; the store applies the
// same table before it writes, so a screen that forgets a check is still refused.
template <typename Dados> class RegrasCampos
{
public:
    RegrasCampos(std::initializer_list<RegraCampo<Dados>> regras) : m_regras(regras) {}

    // The first rule that does not hold, in order; `campo` limits the walk to that field's
    // Enter rules. nullptr when every rule holds.
    const RegraCampo<Dados>* primeiraFalha(const Dados& dados, QStringView campo = {}) const
    {
        for (const RegraCampo<Dados>& r : m_regras) {
            if (!campo.isEmpty() && (r.campo != campo || !r.noEnter))
                continue;
            if (!r.valido(dados))
                return &r;
        }
        return nullptr;
    }

    // The store's side: refuses the record with the first rule's message. `fora` names the
    // fields this write does not keep (an edit that leaves the stored value as it was).
    void confere(const Dados& dados, std::initializer_list<QStringView> fora = {}) const
    {
        for (const RegraCampo<Dados>& r : m_regras)
            if (std::find(fora.begin(), fora.end(), QStringView(r.campo)) == fora.end() && !r.valido(dados))
                throw Recusa(RecusaTipo::CampoInvalido, r.mensagem);
    }

    const QList<RegraCampo<Dados>>& regras() const { return m_regras; }

private:
    QList<RegraCampo<Dados>> m_regras;
};

// The checks most rules are made of.
inline bool preenchido(const QString& texto)
{
    return !texto.trimmed().isEmpty();
}

} // namespace tervano
