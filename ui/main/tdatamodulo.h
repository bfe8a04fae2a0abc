#pragma once

#include "core/session.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "core/tfuncoes.h"
#include "db/database.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QString>

namespace tervano::ui {

// The program's one data module: the two connections, the shared routines, the settings
// file and the start-up values. `DataModuleCreate` runs the start-up sequence.
class TDataModulo : public QObject
{
    Q_OBJECT
public:
    explicit TDataModulo(QObject* parent = nullptr);
    ~TDataModulo() override;

    // How the start-up ended: go on to the main window, or end the program.
    enum class Resultado
    {
        Continuar,
        Encerrar
    };
    Resultado DataModuleCreate();

    db::Database Conexao;
    db::Database ConexaoWeb;
    std::unique_ptr<TFuncoes> Funcoes;
    Session sessao;

    // Start-up values.
    QString AUXPastaSistema; // the program folder, ending in a separator
    QString AUXArquivoIni;
    QString AUXBibliotecaMySQL;
    QString AUXBaseDados; // scrambled as read, plain after start-up
    QString AUXSkin;
    QString AUXVersaoSistema;
    QString AUXVersaoServidor;
    // The central configuration database, on the same server as the working one.
    QString AUXBaseCentral = u"tervano_configuracoes"_s;

    SettingsFile& ini() { return *m_ini; }
    // Connection of the working database as the settings file describes it.
    db::ConnectionSettings conexaoConfigurada() const;

    // The program's writable folder: TERVANO_HOME when set, the user's data folder
    // (~/.local/share/tervano) when installed, else the executable's; always ends in '/'.
    static QString pastaSistema();
    // Copies the shipped default document templates missing from the program folder.
    static void copiaModelosPadrao(const QString& pastaSistema);
    static QString nomeBanco(const QString& nomeSimples) { return u"tervano_"_s + nomeSimples; }

    // Replaceable steps, for tests and for the platform: reaching the network, asking the
    // first-run questions, and ending every running copy after an update.
    std::function<bool(const QString& hostPorta)> testaConexao;
    std::function<void()> finalizaPrograma;

    static QString mensagemSemInternet();
    // What the desk is told when `enderecoTestado` ("host:porta") did not answer: the
    // database server it tried when that address is the server of `servidor`, else the
    // internet wording.
    static QString mensagemSemAlcance(const QString& enderecoTestado, const db::ConnectionSettings& servidor);
    static QString mensagemSemBanco();
    static QString perguntaAtualizacao();
    static QString mensagemBaseNaoAtualizada();

private:
    bool primeiraExecucao();
    void leArquivoIni();
    void verificaVersao(bool* encerrar);
    bool abreConexao();
    bool atualizaBase();

    std::unique_ptr<SettingsFile> m_ini;
};

// Tries a TCP connection to "host:porta" within a few seconds.
bool testaConexaoTcp(const QString& hostPorta);

} // namespace tervano::ui
