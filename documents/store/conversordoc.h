#pragma once

#include <QString>

namespace tervano::documents {

// Turns a template in the old binary Word format (.doc) into .docx with LibreOffice, once:
// the result is kept in a cache folder under a name drawn from the template's path, size
// and time of change, so a changed template is converted again. The template is only read.
class ConversorDoc
{
public:
    // `programa` empty: LibreOffice's "soffice" found on the PATH.
    // `pastaCache` empty: the user's cache folder.
    explicit ConversorDoc(QString programa = {}, QString pastaCache = {});

    bool disponivel() const;
    // The path of the .docx made from `modelo`. Throws MergeError with a message naming the
    // problem when LibreOffice is missing or the conversion fails.
    QString paraDocx(const QString& modelo) const;

private:
    QString m_programa;
    QString m_pastaCache;
};

} // namespace tervano::documents
