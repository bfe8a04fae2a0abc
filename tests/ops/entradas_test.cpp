// Awkward input at every edit screen: quotes and SQL, backslashes, 10,000 characters, emoji
// and other 4-byte characters, spaces around, control characters into each free-text field;
// impossible dates into each date field; malformed, negative and huge amounts into each money
// field. Each value is pasted into the field of an otherwise valid new record and saved. It
// must either be refused with a message in Portuguese, every table as it was, or be stored as
// the screen showed it (upper case, accents removed as names are stored, spaces trimmed) and
// read back equal. Nothing may crash.
#include "core/textrules.h"
#include "tests/ops/estadodobanco.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/tela.h"
#include "ui/base/tfrmpadraolistagem.h"

#include <iostream>
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// One edit screen: how a new record is opened and made valid, where it lands.
struct Tela
{
    // Object name of the edit screen. `daTela` finds the row by it, and `grava` uses it to close
    // any instance still open after a save.
    const char* nome;
    // Opens a fresh edit screen for a new record. A null return makes `grava` report that the
    // screen did not open, and the outcome stays Recusado.
    std::function<ui::Tela*()> abre;
    // Fills the required fields; `n` makes the fields the screen keeps unique different on
    // every save.
    std::function<void(QWidget* cadastro, int n)> preenche;
    // `grava` reads MAX of `chave` in this table before and after the save, and a larger value
    // after counts as a new row. So each insert here must raise that key. For example, a key of 12
    // before and 13 after reads row 13 back.
    const char* tabela;
    const char* chave;
    // The button that saves the record (an entry row's Gravar is a panel's own).
    const char* gravar = "SbGravar";
};

// One field of one screen, in the table of its kind.
struct Campo
{
    // Must equal the `nome` of a row in `telas()`, or `daTela` throws and the test fails.
    const char* tela;
    // Object name of a QPlainTextEdit or QLineEdit. For any other widget `cola` pastes nothing and
    // reports an empty string as shown.
    const char* controle;
};

// A message the desk can read: Portuguese, none of the driver's or the server's own words.
bool mensagemDaMesa(const QString& texto)
{
    // Compiled once. The match is case-sensitive and also hits these words inside longer ones, so
    // any message containing "error" or "Error" counts as the driver's or the server's own words.
    static const QRegularExpression doBanco(
        u"QMYSQL|SQL syntax|Incorrect|Data too long|Out of range|Duplicate entry|error|Error|Unable to"_s);
    // A message that is empty or only spaces fails too, as well as one with any of those
    // fragments.
    return !texto.trimmed().isEmpty() && !doBanco.match(texto).hasMatch();
}

// Whether the save added a row to the screen's table, judged only by its key growing.
enum class Desfecho
{
    Recusado,
    Gravado
};

// Starts out as Recusado with no failure, which is also what `grava` returns when the screen does
// not open.
struct Resultado
{
    Desfecho desfecho = Desfecho::Recusado;
    QString mostrado;  // what the field showed before saving
    QVariantMap linha; // the stored row, when saved
    QString falha;     // empty when the rules held
};

class EntradasDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
    }

    // Opens the list screen by its code, presses its SbNovo and returns the edit screen found by
    // name. It returns null when the list itself did not open.
    ui::Tela* novoPelaLista(int codigo, const char* lista, const char* cadastro)
    {
        ui::Tela* l = abreLista(codigo, lista);
        if (!l)
            return nullptr;
        clica(l, "SbNovo");
        // Lets the event loop run so the edit screen opened by SbNovo exists before it is looked
        // up by name.
        QTest::qWait(5);
        return tela(cadastro);
    }

    // Pastes `valor` into the field, as a user pasting or typing it; the screen's own rules on
    // input apply (upper case, mask, length, number box).
    static QString cola(QWidget* cadastro, const char* controle, const QString& valor)
    {
        QWidget* c = filho<QWidget>(cadastro, controle);
        // A memo is emptied and given the text at its cursor, as a paste would. What it then holds
        // is returned as the value shown.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
            memo->clear();
            memo->insertPlainText(valor);
            return memo->toPlainText();
        }
        // `QLineEdit::insert` replaces the selection and applies the field's validator, mask and
        // maximum length. So the text returned may be shorter than, or otherwise differ from,
        // `valor`.
        auto* edit = qobject_cast<QLineEdit*>(c);
        if (!edit)
            return {};
        // Select-all then delete empties the field. In a masked field this leaves only the blank
        // mask.
        edit->selectAll();
        edit->del();
        // In a masked field the cursor is put back at the first position so the pasted digits fill
        // the mask from its start.
        if (!edit->inputMask().isEmpty())
            edit->home(false);
        edit->insert(valor);
        // The displayed text is the promise the check functions hold the stored row to, not the
        // value that was pasted.
        return edit->text();
    }

    // Opens the screen, fills it validly, then notes the table checksums and the highest key. It
    // pastes the value, saves, and answers every box with Sim while recording its text. A larger
    // key afterwards means Gravado and the new row is read back; otherwise the refusal must have
    // spoken Portuguese and left every table unchanged.
    Resultado grava(const Tela& t, const char* controle, const QString& valor, int n)
    {
        Resultado r;
        ui::Tela* cadastro = t.abre();
        if (!cadastro) {
            r.falha = u"a tela não abriu"_s;
            return r;
        }
        // `n` keeps the screen's unique fields distinct from every earlier save in the same test.
        t.preenche(cadastro, n);
        // Taken once the screen is ready: opening it may have needed rows of its own.
        const QStringList antes = somasDasTabelas(testDb());
        // COALESCE turns an empty table into 0, so the first row saved still counts as new. Table
        // and key names come from the screen table, never from the pasted value.
        const qint64 ultima =
            escalar((std::string("SELECT COALESCE(MAX(") + t.chave + "), 0) FROM " + t.tabela).c_str())
                .toLongLong();
        QStringList textos;
        {
            // A box may refuse the value as it is pasted, or the save may refuse it.
            RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
            // The paste happens inside the answering scope, so a box raised while the value goes
            // in is answered and recorded as well.
            r.mostrado = cola(cadastro, controle, valor);
            filho<QAbstractButton>(cadastro, t.gravar)->click();
            QTest::qWait(5);
            // Read before `respostas` leaves scope, while it still holds the texts of every box
            // shown.
            textos = respostas.textos();
        }
        // Confirmation prompts, already answered Sim, are questions rather than refusals. Removing
        // them keeps them from being judged as messages, or from hiding a silent refusal.
        textos.removeIf([](const QString& m) { return m.startsWith(u"Confirma"_s); });
        const qint64 nova =
            escalar((std::string("SELECT COALESCE(MAX(") + t.chave + "), 0) FROM " + t.tabela).c_str())
                .toLongLong();
        // A refused save that added nothing leaves `nova == ultima`. For example, 12 before and 12
        // after goes to the refusal branch.
        if (nova > ultima) {
            r.desfecho = Desfecho::Gravado;
            // Names are formatted into the text and only the key is bound. The row is read back by
            // the exact key just found.
            db::Query q =
                db::Query::run(testDb(), u"SELECT * FROM %1 WHERE %2 = :k"_s.arg(P(t.tabela), P(t.chave)),
                               {{u":k"_s, nova}});
            // Expected to find the row, since MAX just returned its key.
            q.next();
            r.linha = q.linha();
            // A box may have refused the pasted value, the rest of the record then saved.
            for (const QString& m : textos)
                if (!mensagemDaMesa(m))
                    r.falha = u"mensagem que a mesa não entende: "_s + m;
        } else {
            // A refusal with no box at all leaves the desk not knowing why nothing was saved.
            if (textos.isEmpty())
                r.falha = u"não gravou e não disse nada"_s;
            // Each message is checked, and the last failing one is what gets reported.
            for (const QString& m : textos)
                if (!mensagemDaMesa(m))
                    r.falha = u"mensagem que a mesa não entende: "_s + m;
            // Compared with the snapshot taken after `preenche`, so rows the screen wrote while
            // opening are not counted as a change.
            if (somasDasTabelas(testDb()) != antes)
                r.falha = u"recusou mas o banco mudou"_s;
        }
        // Leave no edit screen behind for the next value.
        if (ui::Tela* aberta = tela(t.nome)) {
            // Closing a screen with unsaved edits may ask for confirmation, which is answered Sim
            // so the close goes through.
            RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
            aberta->close();
            QTest::qWait(5);
        }
        return r;
    }
};

// A valid CPF for each n, with its two check digits.
QString cpf(int n)
{
    // Nine digits for any n below 900000000. For n = 1 this gives "100000001".
    QString d = QString::number(100000000 + n);
    // First pass weights the nine digits 10 down to 2; the second weights all ten digits 11 down
    // to 2. For n = 1 the sums are 12 and 14, giving check digits 0 and 8, so cpf(1) is
    // "10000000108".
    for (int tam : {9, 10}) {
        int soma = 0;
        for (int i = 0; i < tam; ++i)
            soma += d.at(i).digitValue() * (tam + 1 - i);
        // A remainder of 10 becomes digit 0. For example, 120 % 11 = 10 gives 0.
        const int resto = (soma * 10) % 11;
        d += QString::number(resto == 10 ? 0 : resto);
    }
    return d;
}

// Seeds what the screens pick by name: modality JUDO, plan MENSAL at location 1 priced for JUDO,
// category ADULTO, points OURO, class JUDO MANHA and student ANA LUIZA.
class TelasDb : public EntradasDb
{
protected:
    void SetUp() override
    {
        EntradasDb::SetUp();
        // Kept for the graduation and enrolment inserts made later in each test.
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        const qint64 combo = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 89.90)",
               {{u":c"_s, combo}, {u":m"_s, judo}});
        insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES "
               "(:m, 'ADULTO', 18, 29)",
               {{u":m"_s, judo}});
        insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)",
               {{u":m"_s, judo}});
        // Kept so `alunoNovo` can enrol students in this class.
        turma = insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, "
                       "hora_fim, seg, qua, sex) "
                       "VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00', 'S', 'S', 'S')",
                       {{u":m"_s, judo}});
        // Inserts nothing when no city is named SAO PAULO, because the SELECT then yields no row.
        insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
               "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM', '2012-05-20' FROM cidade WHERE "
               "nome_cidade = 'SAO PAULO' LIMIT 1");
    }

    // A student of his own for the enrolment and points screens, which keep one of each.
    qint64 alunoNovo(int n, bool matriculado)
    {
        // "ALUNO n" names differ per call. The row is built from the SAO PAULO city row, as in
        // SetUp.
        const qint64 a =
            insere("INSERT INTO aluno (id_sede, nome_aluno, sexo, peso, ativo, data_nascimento, id_estado, "
                   "id_cidade) "
                   "SELECT 1, :n, 'M', 50, 'SIM', '2000-01-01', id_estado, id_cidade FROM cidade "
                   "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
                   {{u":n"_s, u"ALUNO %1"_s.arg(n)}});
        // Only the points screen asks for an enrolled student. The enrolment screen gets one with
        // no modality, so it can enrol it.
        if (matriculado)
            insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg) VALUES (:a, :m, "
                   ":t, 'S')",
                   {{u":a"_s, a}, {u":m"_s, judo}, {u":t"_s, turma}});
        return a;
    }

    // Reopens the student list, puts it on the given student and presses a detail button there. It
    // returns the detail screen found by name, or null if the list did not open.
    ui::Tela* detalheDoAluno(qint64 aluno, const char* botao, const char* cadastro)
    {
        // A list opened earlier does not hold the student just made: open it anew.
        if (ui::Tela* aberta = tela("TFrmAlunoListagem")) {
            aberta->close();
            QTest::qWait(5);
        }
        auto* lista = qobject_cast<ui::TFrmPadraoListagem*>(abreLista(15, "TFrmAlunoListagem"));
        if (!lista)
            return nullptr;
        // Positions by the student's key as text.
        lista->posiciona(QString::number(aluno));
        clicaBotao(lista, botao);
        QTest::qWait(5);
        return tela(cadastro);
    }

    // Fills state, city and neighbourhood in that order, pressing Enter on the first two before
    // filling the next.
    void endereco(QWidget* t)
    {
        preenche(t, "DblCbEstado", u"SAO PAULO"_s);
        enter(t, "DblCbEstado");
        preenche(t, "DblCbCidade", u"SAO PAULO"_s);
        enter(t, "DblCbCidade");
        preenche(t, "DblCbBairro", u"CENTRO"_s);
    }

    // One row per edit screen, built anew on each call. Callers hold the returned list while using
    // references into it.
    QList<Tela> telas()
    {
        // `lista` and `cadastro` are captured by value, so each opener keeps its own screen names
        // after `pela` returns.
        const auto pela = [this](int codigo, const char* lista, const char* cadastro) {
            return [=, this] { return novoPelaLista(codigo, lista, cadastro); };
        };
        return {
            {"TFrmAtestadoCadastro", pela(33, "TFrmAtestadoListagem", "TFrmAtestadoCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DblCbNomeAluno", u"ANA LUIZA"_s);
                 preenche(t, "MeDataInicial", u"10032026"_s);
                 preenche(t, "MeDataFinal", u"12032026"_s);
             },
             "atestado", "id_atestado"},
            {"TFrmComboCadastro", pela(13, "TFrmComboListagem", "TFrmComboCadastro"),
             [](QWidget* t, int n) { preenche(t, "DbEdtNomeCombo", u"PLANO %1"_s.arg(n)); }, "combo",
             "id_combo"},
            {"TFrmContasPagarCadastro", pela(20, "TFrmContasPagarListagem", "TFrmContasPagarCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtDescricao", u"CONTA DE AGUA"_s);
                 // Money typed with a comma as decimal separator, here with a thousands dot too.
                 preenche(t, "DbEdtValor", u"150,50"_s);
                 preenche(t, "DbEdtDataVencimento", u"10032026"_s);
             },
             "contas_pagar", "id_contas_pagar"},
            {"TFrmCaixaCadastro", pela(44, "TFrmCaixaListagem", "TFrmCaixaCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtData", u"10032026"_s);
                 preenche(t, "DbCbTipo", u"ENTRADA"_s);
                 preenche(t, "DbEdtValor", u"1.234,50"_s);
                 preenche(t, "DbEdtDescricao", u"COMPRA DE AGUA"_s);
                 preenche(t, "DbCbFormaPagamento", u"CHEQUE"_s);
             },
             "caixa", "id_caixa"},
            {"TFrmSedeCadastro", pela(36, "TFrmSedeListagem", "TFrmSedeCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtCNPJ", u"11222333000181"_s);
                 preenche(t, "DbEdtNomeSede", u"SEDE SAO JOAO"_s);
                 preenche(t, "DbEdtResponsavel", u"MARIA"_s);
                 preenche(t, "DbEdtEndereco", u"RUA ACAO, 10"_s);
                 endereco(t);
             },
             "sede", "id_sede"},
            {"TFrmTurmaCadastro", pela(11, "TFrmTurmaListagem", "TFrmTurmaCadastro"),
             [](QWidget* t, int n) {
                 preenche(t, "DblCbModalidade", u"JUDO"_s);
                 preenche(t, "DbEdtNomeTurma", u"TURMA %1"_s.arg(n));
                 preenche(t, "DbCbPeriodo", u"NOITE"_s);
                 // Times are typed as four digits, hours then minutes.
                 preenche(t, "DbEdtHoraInicio", u"1900"_s);
                 preenche(t, "DbEdtHoraFim", u"2030"_s);
             },
             "turma", "id_turma"},
            {"TFrmUsuarioCadastro", pela(2, "TFrmUsuarioListagem", "TFrmUsuarioCadastro"),
             [](QWidget* t, int n) {
                 preenche(t, "DbEdtNome", u"MARIA"_s);
                 // Login U<n> differs on every save.
                 preenche(t, "DbEdtLogin", u"U%1"_s.arg(n));
                 preenche(t, "EdtSenha", u"SEGREDO"_s);
             },
             "usuario", "id_usuario"},
            {"TFrmProfessorCadastro", pela(14, "TFrmProfessorListagem", "TFrmProfessorCadastro"),
             [this](QWidget* t, int n) {
                 // A valid, different CPF on every save.
                 preenche(t, "DbEdtCPF", cpf(n));
                 preenche(t, "DbEdtNomeProfessor", u"JOSE DA SILVA"_s);
                 preenche(t, "DbEdtEndereco", u"RUA DAS ACACIAS"_s);
                 endereco(t);
             },
             "professor", "id_professor"},
            {"TFrmModalidadeCadastro", pela(7, "TFrmModalidadeListagem", "TFrmModalidadeCadastro"),
             [](QWidget* t, int n) { preenche(t, "DbEdtNomeModalidade", u"MODALIDADE %1"_s.arg(n)); },
             "modalidade", "id_modalidade"},
            {"TFrmEscalacaoCadastro", pela(35, "TFrmEscalacaoListagem", "TFrmEscalacaoCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtDescricao", u"COPA SAO PAULO"_s);
                 preenche(t, "DbEdtDataEscalacao", u"30042026"_s);
                 preenche(t, "DblCbCategoria", u"ADULTO"_s);
             },
             "escalacao", "id_escalacao"},
            {"TFrmEventoCadastro", pela(34, "TFrmEventoListagem", "TFrmEventoCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtNome", u"FESTIVAL DE VERAO"_s);
                 preenche(t, "DbEdtLocal", u"GINASIO"_s);
                 preenche(t, "DbEdtDataEvento", u"05032023"_s);
                 preenche(t, "DbEdtEndereco", u"RUA DAS FLORES, 10"_s);
                 endereco(t);
             },
             "evento", "id_evento"},
            {"TFrmAlunoCadastro", pela(15, "TFrmAlunoListagem", "TFrmAlunoCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtNomeAluno", u"JOAO"_s);
                 preenche(t, "DbEdtDataNascimento", u"15032012"_s);
                 preenche(t, "DbEdtEndereco", u"RUA A"_s);
                 endereco(t);
                 preenche(t, "DbEdtNomeResponsavel", u"MARIA"_s);
                 preenche(t, "DbEdtCpfResponsavel", u"52998224725"_s);
                 preenche(t, "DblCbCombo", u"MENSAL"_s);
                 preenche(t, "EdtDataVencimento", u"10012027"_s);
                 preenche(t, "DbCbSexo", u"MASCULINO"_s);
             },
             "aluno", "id_aluno"},
            {"TFrmAlunoModalidade",
             [this] {
                 // `++m_alunos` gives each value its own student, so an earlier enrolment cannot
                 // make the next one a duplicate.
                 return detalheDoAluno(alunoNovo(++m_alunos, false), "BtnIncluirDet", "TFrmAlunoModalidade");
             },
             [](QWidget* t, int) {
                 preenche(t, "DblCbModalidade", u"JUDO"_s);
                 // Enter after the modality before the class is filled; the class chosen is the
                 // seeded JUDO MANHA.
                 enter(t, "DblCbModalidade");
                 preenche(t, "DblCbTurma", u"JUDO MANHA"_s);
                 enter(t, "DblCbTurma");
             },
             "aluno_modalidade", "id_aluno_modalidade"},
            {"TFrmGraduacaoRegra",
             [this] {
                 // A graduation of its own each time: its new step is the new row of the table.
                 const QString nome = u"FAIXA %1"_s.arg(++m_graduacoes);
                 // The new graduation has the highest `id_graduacao` so far. A step saved for it
                 // therefore raises MAX(id_graduacao) in `graduacao_regra`, which is how `grava`
                 // sees the save.
                 insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES (:n, :m)",
                        {{u":n"_s, nome}, {u":m"_s, judo}});
                 // An instance opened earlier would not list the graduation just inserted, so it
                 // is closed first.
                 if (ui::Tela* aberta = tela("TFrmGraduacaoRegra")) {
                     aberta->close();
                     QTest::qWait(5);
                 }
                 ui::Tela* t = abreLista(46, "TFrmGraduacaoRegra");
                 if (!t)
                     return t;
                 // Selects the first modality row before a step is added.
                 filho<QTableView>(t, "DbgModalidades")->selectRow(0);
                 clicaBotao(t, "BtnIncluirPasso");
                 // Picks the graduation inserted above as the one the new step belongs to.
                 preenche(t, "DblCbGraduacao", nome);
                 return t;
             },
             [](QWidget* t, int) {
                 preenche(t, "EdtMeses", u"6"_s);
                 preenche(t, "EdtAulas", u"20"_s);
             },
             "graduacao_regra", "id_graduacao", "BtnGravarPasso"},
            {"TFrmAlunoPontuacao",
             [this] {
                 // Points go to an enrolled student, so this one is enrolled in JUDO.
                 return detalheDoAluno(alunoNovo(++m_alunos, true), "BtnIncluirPontuacao",
                                       "TFrmAlunoPontuacao");
             },
             [](QWidget* t, int) {
                 preenche(t, "DblCbModalidade", u"JUDO"_s);
                 enter(t, "DblCbModalidade");
                 preenche(t, "DblCbNomePontuacao", u"OURO"_s);
                 preenche(t, "DbEdtDataPontuacao", u"01032026"_s);
             },
             "aluno_pontuacao", "id_aluno_pontuacao"},
        };
    }

    // Linear search by name. A name missing from `telas()` throws and fails the calling test.
    const Tela& daTela(const QList<Tela>& todas, const char* nome)
    {
        for (const Tela& t : todas)
            if (qstrcmp(t.nome, nome) == 0)
                return t;
        throw std::logic_error(std::string("tela sem linha: ") + nome);
    }

    // Runs every value of the corpus through every field of the table; `confere` judges a
    // saved row. Returns the failures, one line each.
    QStringList
    varre(const std::initializer_list<Campo>& campos, const QStringList& corpus,
          const std::function<QString(const QString& mostrado, const QVariantMap& linha)>& confere,
          int* gravados, int* recusados)
    {
        // Built once per sweep; the references `daTela` returns point into this list.
        const QList<Tela> todas = telas();
        QStringList falhas;
        for (const Campo& c : campos) {
            const Tela& t = daTela(todas, c.tela);
            for (const QString& valor : corpus) {
                // `m_n` grows across every call in the test, so unique fields never repeat between
                // fields either.
                const Resultado r = grava(t, c.controle, valor, ++m_n);
                QString falha = r.falha;
                // The row is judged only when the save raised no failure of its own.
                if (falha.isEmpty() && r.desfecho == Desfecho::Gravado)
                    falha = confere(r.mostrado, r.linha);
                if (r.desfecho == Desfecho::Gravado)
                    ++*gravados;
                else
                    ++*recusados;
                if (!falha.isEmpty())
                    falhas << u"%1.%2 = «%3»: %4"_s.arg(P(c.tela), P(c.controle), valor.left(40), falha);
            }
        }
        return falhas;
    }

    qint64 judo = 0;
    qint64 turma = 0;
    // Counters for unique values, students and graduations. They persist for one test, since each
    // test gets a fresh fixture.
    int m_n = 0;
    int m_alunos = 0;
    int m_graduacoes = 0;
};

// The stored text the screen promises for what it showed: as shown, or as names are stored
// (upper case, accents removed), spaces around taken off either way.
QString confereTexto(const QString& mostrado, const QVariantMap& linha)
{
    // The check does not know which column the field maps to. Any non-null column equal to one of
    // the four forms passes, for example "ESPAÇOS EM VOLTA" for "  ESPAÇOS EM VOLTA  ".
    const QStringList aceitos{mostrado, mostrado.trimmed(), toStoredText(mostrado),
                              toStoredText(mostrado.trimmed())};
    for (const QVariant& v : linha)
        if (!v.isNull() && aceitos.contains(v.toString()))
            return {};
    // Reached when no column matches any accepted form, which includes a value cut short by the
    // column.
    return u"gravado diferente do mostrado «%1»"_s.arg(mostrado.left(40));
}

TEST_F(TelasDb, EveryFreeTextFieldStoresAwkwardTextAsShownOrRefusesIt)
{
    // SQL with quotes, trailing backslashes, a 10,000-character run, characters beyond the 16-bit
    // range, spaces around, and a tab and control character.
    const QStringList corpus{
        u"D'ÁVILA'; DROP TABLE aluno; --"_s,
        u"C:\\PASTA\\ARQUIVO\\\\"_s,
        QString(10000, u'A'),
        u"JOÃO 😀 𝄞 AÇAÍ"_s,
        u"  ESPAÇOS EM VOLTA  "_s,
        u"TAB\tE\u0001CONTROLE"_s,
    };
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmComboCadastro", "DbEdtNomeCombo"},
            {"TFrmComboCadastro", "DbMmoObservacao"},
            {"TFrmContasPagarCadastro", "DbEdtDescricao"},
            {"TFrmContasPagarCadastro", "DbMmoObservacao"},
            {"TFrmCaixaCadastro", "DbEdtDescricao"},
            {"TFrmCaixaCadastro", "DbMmoObservacao"},
            {"TFrmSedeCadastro", "DbEdtNomeSede"},
            {"TFrmSedeCadastro", "DbEdtResponsavel"},
            {"TFrmSedeCadastro", "DbEdtEndereco"},
            {"TFrmSedeCadastro", "DbEdtComplemento"},
            {"TFrmTurmaCadastro", "DbEdtNomeTurma"},
            {"TFrmTurmaCadastro", "DbMmoObservacao"},
            {"TFrmUsuarioCadastro", "DbEdtNome"},
            {"TFrmUsuarioCadastro", "DbEdtEmail"},
            {"TFrmUsuarioCadastro", "DbMmoObservacao"},
            {"TFrmProfessorCadastro", "DbEdtNomeProfessor"},
            {"TFrmProfessorCadastro", "DbEdtEndereco"},
            {"TFrmProfessorCadastro", "DbEdtRG"},
            {"TFrmProfessorCadastro", "DbEdtEmail"},
            {"TFrmProfessorCadastro", "DbEdtComplemento"},
            {"TFrmProfessorCadastro", "DbEdtFacebook"},
            {"TFrmProfessorCadastro", "DbEdtTwitter"},
            {"TFrmProfessorCadastro", "DbMmoObservacao"},
            {"TFrmModalidadeCadastro", "DbEdtNomeModalidade"},
            {"TFrmModalidadeCadastro", "DbMmoObservacao"},
            {"TFrmEscalacaoCadastro", "DbEdtDescricao"},
            {"TFrmEventoCadastro", "DbEdtNome"},
            {"TFrmEventoCadastro", "DbEdtLocal"},
            {"TFrmEventoCadastro", "DbEdtEndereco"},
            {"TFrmAlunoCadastro", "DbEdtNomeAluno"},
            {"TFrmAlunoCadastro", "DbEdtEndereco"},
            {"TFrmAlunoCadastro", "DbEdtNomeResponsavel"},
            {"TFrmAlunoCadastro", "DbEdtRG"},
            {"TFrmAlunoCadastro", "DbEdtNacionalidade"},
            {"TFrmAlunoCadastro", "DbEdtNaturalidade"},
            {"TFrmAlunoCadastro", "DbEdtEmail"},
            {"TFrmAlunoCadastro", "DbEdtComplemento"},
            {"TFrmAlunoCadastro", "DbEdtNomeResponsavel2"},
            {"TFrmAlunoCadastro", "DbMmoVacina"},
            {"TFrmAlunoCadastro", "DbMmoAlergia"},
            {"TFrmAlunoCadastro", "DbMmoMedicamento"},
            {"TFrmAlunoCadastro", "DbMmoObservacao"},
            // The certificate, enrolment, points and graduation rule screens have no free-text
            // field.
        },
        corpus, confereTexto, &gravados, &recusados);
    // Counts are printed so a run shows how many values each screen took or refused.
    std::cout << "[ entradas ] texto: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// A saved date is the calendar day the field showed; a field left without digits stores none.
QString confereData(const QString& mostrado, const QVariantMap& linha)
{
    // A field left with no digit counts as blank, and a blank date is not checked.
    if (!temDigito(mostrado))
        return {};
    // Shown text is read as dd/MM/yyyy. Typed "31022025" shows as 31/02/2025, which parses as
    // invalid, so saving it fails. "29022024" is a real leap day and must be stored.
    const QDate dia = QDate::fromString(mostrado, u"dd/MM/yyyy"_s);
    if (!dia.isValid())
        return u"gravou a data impossível «%1»"_s.arg(mostrado);
    // Only date-typed columns count, so a number that happens to look similar cannot match.
    for (const QVariant& v : linha)
        if (v.typeId() == QMetaType::QDate && v.toDate() == dia)
            return {};
    return u"a data «%1» não está na linha"_s.arg(mostrado);
}

TEST_F(TelasDb, EveryDateFieldRefusesImpossibleDaysAndStoresTheDayShown)
{
    // An impossible day, all zeros, letters, too few digits, and a valid leap day.
    const QStringList corpus{u"31022025"_s, u"00000000"_s, u"AB/CD/EFGH"_s, u"1.2.3"_s, u"29022024"_s};
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmAtestadoCadastro", "MeDataInicial"},
            {"TFrmAtestadoCadastro", "MeDataFinal"},
            {"TFrmContasPagarCadastro", "DbEdtDataVencimento"},
            {"TFrmCaixaCadastro", "DbEdtData"},
            {"TFrmProfessorCadastro", "DbEdtDataNascimento"},
            {"TFrmEscalacaoCadastro", "DbEdtDataEscalacao"},
            {"TFrmEventoCadastro", "DbEdtDataEvento"},
            {"TFrmAlunoCadastro", "DbEdtDataNascimento"},
            {"TFrmAlunoModalidade", "DbEdtDataMatricula"},
            {"TFrmAlunoPontuacao", "DbEdtDataPontuacao"},
            // The plan, location, class, user, modality and graduation rule screens have no date
            // field.
        },
        corpus, confereData, &gravados, &recusados);
    std::cout << "[ entradas ] datas: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// A decimal as cents, from the box's "1.234,5" or the server's "1234.50".
std::optional<qint64> centavos(QString texto, QChar decimal)
{
    // With a comma as decimal the dots are thousands separators and are dropped. "1.234,5" becomes
    // "1234,5", then 1234 and "50", giving 123450. The server's "1234.50" gives the same.
    if (decimal == u',')
        texto.remove(u'.');
    // With no separator the decimal part is empty and padded to "00". For example, "12" gives
    // 1200.
    QString inteiro = texto.section(decimal, 0, 0);
    QString casas = texto.section(decimal, 1);
    bool ok1 = true, ok2 = true;
    // An empty integer part, as in ",50", counts as zero.
    const qint64 i = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok1);
    while (casas.size() < 2)
        casas += u'0';
    const qint64 c = casas.left(2).toLongLong(&ok2);
    // More than two decimals ("0,001"), a negative amount ("-10,00") or letters ("ABC") all give
    // no value.
    if (!ok1 || !ok2 || casas.size() > 2 || i < 0)
        return std::nullopt;
    return i * 100 + c;
}

// A saved amount is the number the box showed, to the cent; an empty box stores none.
QString confereValor(const QString& mostrado, const QVariantMap& linha)
{
    // An empty box stores nothing, so there is nothing to check.
    if (mostrado.isEmpty())
        return {};
    // Shown text in the box's own format. For example, "12,5" is expected as 1250 cents.
    const auto esperado = centavos(mostrado, u',');
    if (!esperado)
        return u"gravou o valor «%1», que não é um número"_s.arg(mostrado);
    // Each non-date column is parsed in the server's format. "12.50", "12.5" and an integer
    // column's "6" (600 against a shown "6") all compare in cents.
    for (const QVariant& v : linha)
        if (!v.isNull() && v.typeId() != QMetaType::QDate && centavos(v.toString(), u'.') == esperado)
            return {};
    // Also reached when the stored amount was cut or rounded away from what was shown.
    return u"o valor «%1» não está na linha"_s.arg(mostrado);
}

TEST_F(TelasDb, EveryMoneyAndNumberFieldRefusesMalformedAmountsAndStoresTheOneShown)
{
    // Dots in the wrong places, a negative, a very large amount, letters, three decimals and a
    // single decimal.
    const QStringList corpus{u"1.2.3"_s, u"-10,00"_s, u"999.999.999,99"_s, u"ABC"_s, u"0,001"_s, u"12,5"_s};
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmContasPagarCadastro", "DbEdtValor"},
            {"TFrmCaixaCadastro", "DbEdtValor"},
            {"TFrmAlunoCadastro", "DbEdtPeso"},
            {"TFrmAlunoCadastro", "DbEdtAltura"},
            {"TFrmGraduacaoRegra", "EdtTaxa"},
            {"TFrmGraduacaoRegra", "EdtMeses"},
            // No other edit screen has a money or number field.
        },
        corpus, confereValor, &gravados, &recusados);
    std::cout << "[ entradas ] valores: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// The number of installments is saved from a spin box whose save button takes no focus: the
// save reads the box as it stands ("0" or nothing typed over the number), never the number it
// held before, and refuses it with nothing written.
TEST_F(TelasDb, EverySaveReadsTheNumberOfInstallmentsAsTheBoxShowsIt)
{
    // Gives the seeded student an installment row before the three screens are opened.
    insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, "
           "status, "
           "codigo_barras) SELECT 1, id_aluno, 1, '2025-01-01', '2025-02-10', 89.90, 'L', '0000000000000' "
           "FROM aluno "
           "WHERE nome_aluno = 'ANA LUIZA'");
    // One screen with a number-of-installments box, the button that saves it, and the exact
    // message the refusal must give.
    struct Caso
    {
        const char* tela;
        // Opens the screen and makes everything valid but the number, which it leaves confirmed.
        std::function<ui::Tela*()> prepara;
        const char* botao;
        const char* mensagem;
    };
    // Each screen is tried with the box set to "0" and to nothing.
    const Caso casos[] = {
        {"TFrmAlunoCadastro",
         [this] {
             // Reuses the student screen's row from `telas()`, filled with n = 1.
             const QList<Tela> todas = telas();
             const Tela& t = daTela(todas, "TFrmAlunoCadastro");
             ui::Tela* c = t.abre();
             if (c)
                 t.preenche(c, 1);
             return c;
         },
         "SbGravar", "A quantidade de parcelas tem que ser maior do que zero"},
        {"TFrmAlteraCombo",
         [this] {
             // Picks the student, searches, chooses the plan, confirms the spin box with Enter and
             // fills the due date, leaving only the number for the loop to spoil.
             ui::Tela* c = abreLista(16, "TFrmAlteraCombo");
             if (!c)
                 return c;
             preenche(c, "DblCbAluno", u"ANA LUIZA"_s);
             clicaBotao(c, "BtnPesquisar");
             preenche(c, "DblCbCombo", u"MENSAL"_s);
             enter(c, "SpnQuantidadeParcelas");
             preenche(c, "MeDataVencimento", u"10012027"_s);
             return c;
         },
         "BtnGravar", "A quantidade de parcelas tem que ser maior do que zero"},
        {"TFrmGeraNovoCarne",
         [this] {
             ui::Tela* c = abreLista(28, "TFrmGeraNovoCarne");
             if (!c)
                 return c;
             clicaBotao(c, "BtnPesquisar");
             // Marks every student found, so the generate button has something to act on.
             clica(c, "SbMarcarTodos");
             preenche(c, "MeDataVencimento", u"10012027"_s);
             return c;
         },
         "BtnGerar", "A quantidade de parcelas tem que ser maior do que 0"},
    };
    for (const Caso& c : casos) {
        for (const char* digitado : {"0", ""}) {
            SCOPED_TRACE(std::string(c.tela) + " «" + digitado + "»");
            ui::Tela* t = nullptr;
            {
                // Preparing the screen must raise no box; any text here means the record was not
                // valid before the number was changed.
                RespondeModais preparo;
                t = c.prepara();
                QTest::qWait(5);
                EXPECT_EQ(preparo.textos(), QStringList{});
            }
            // Without a screen nothing below can run, so the test stops here.
            ASSERT_NE(t, nullptr);
            auto* botao = filho<QAbstractButton>(t, c.botao);
            // A disabled button would make the click test nothing.
            ASSERT_TRUE(botao->isEnabled());
            const QStringList antes = somasDasTabelas(testDb());
            // The spin box's own line edit is typed into directly and focus never leaves it. The
            // box's text then changes without a focus change committing it, and the click shows
            // which of the two the save reads.
            QLineEdit* edit = filho<QSpinBox>(t, "SpnQuantidadeParcelas")->findChild<QLineEdit*>();
            edit->selectAll();
            // An empty `digitado` just deletes the selected number.
            edit->insert(P(digitado));
            {
                RespondeModais respostas;
                botao->click();
                QTest::qWait(5);
                // Exactly one box, with this exact text. A second box or different wording fails.
                EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
            }
            // The refusal must leave every table's checksum as it was.
            EXPECT_EQ(somasDasTabelas(testDb()), antes);
            // The close may ask about unsaved edits, and the answer is Sim.
            RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
            t->close();
            QTest::qWait(5);
        }
    }
}

} // namespace
} // namespace tervano::test
