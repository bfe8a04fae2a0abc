#pragma once

#include "events/store/eventostore.h"
#include "ui/base/tfrmpadraolistagem.h"

class QProgressBar;
class QPushButton;

namespace tervano::events {

class PainelParticipantesEvento;
class PainelValoresEvento;

// "Listagem de Eventos": the location's events and, for the selected one, its participants
// and price items with their entry rows, the clone, the statement and the travel documents.
class TFrmEventoListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmEventoListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;
    bool enterEm(QWidget* controle) override;

private:
    void selecaoEvento();
    void atualizaDocumentos();
    // While a participant or price item is edited only its own entry row can be used.
    void travaDetalhes(QWidget* emEdicao);
    void clonar();
    void geraAutorizacoes();
    void abreListaPassageiros();
    bool editando() const;

    EventoStore m_store;
    QPushButton* m_clonar;
    PainelParticipantesEvento* m_participantes;
    PainelValoresEvento* m_valores;
    QWidget* m_grupoAlunos;
    QWidget* m_grupoDiversos;
    QPushButton* m_autorizacao;
    QPushButton* m_listaViagem;
    QProgressBar* m_progresso;
};

} // namespace tervano::events
