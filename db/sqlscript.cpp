/*
 * Reads SQL script files and runs them one statement at a time. splitSqlStatements is a
 * single-pass scanner whose only state is the open quote character: inside quotes it copies every
 * character, outside them it drops comments and cuts at each semicolon. runSqlFile then binds just
 * the parameters a statement names that `params` also holds, running it through Query, and runs
 * every other statement directly.
 */
#include "db/sqlscript.h"

#include "db/database.h"
#include "db/dberror.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tervano::db {

QStringList splitSqlStatements(const QString& script)
{
    QStringList statements;
    QString current;
    // Null while outside quoted text; otherwise the character that opened the quote.
    QChar quote;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            current += c;
            // A backslash escapes the next character inside single or double quotes but not
            // backticks, so 'it\'s' stays one string.
            if (c == u'\\' && quote != u'`' && i + 1 < n) {
                current += next;
                ++i;
            } else if (c == quote) {
                // A doubled quote such as 'it''s' stays inside the text instead of closing it.
                if (next == quote) { // doubled quote inside quoted text
                    current += next;
                    ++i;
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            current += c;
        } else if ((c == u'-' && next == u'-' && (i + 2 >= n || script.at(i + 2).isSpace())) || c == u'#') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(u"*/"_s, i + 2);
            i = end < 0 ? n : end + 1;
            // The space keeps the tokens on either side of the block apart.
            current += u' ';
        } else if (c == u';') {
            // Empty pieces, such as those from ";;", are dropped.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // A last statement with no closing semicolon is still kept.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void runSqlFile(Database& db, const QString& path, const QVariantMap& params)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbErrorKind::Other, u"Arquivo SQL não encontrado: %1"_s.arg(path));
    const QString script = QString::fromUtf8(file.readAll());
    static const QRegularExpression placeholder(u":([A-Za-z_][A-Za-z0-9_]*)"_s);
    for (const QString& statement : splitSqlStatements(script)) {
        QVariantMap used;
        auto it = placeholder.globalMatch(statement);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            // A placeholder that `params` does not hold is left as text, so a statement naming
            // none of the given parameters runs unprepared.
            if (params.contains(name))
                used.insert(name, params.value(name));
        }
        if (used.isEmpty()) {
            // DDL cannot always be prepared; statements without parameters run as they stand.
            QSqlQuery q(db.handle());
            if (!q.exec(statement))
                throw DbError::fromSqlError(q.lastError());
            continue;
        }
        Query q(db, statement);
        for (auto p = used.cbegin(); p != used.cend(); ++p)
            q.bind(u':' + p.key(), p.value());
        q.exec();
    }
}

} // namespace tervano::db
