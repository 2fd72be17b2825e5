// Placing and formatting the language's errors.
#include "host/language/script_error.h"

#include "host/language/text_rules.h"

namespace host::language {

// Gives an error its place once and builds the text the user sees: an error that already has a
// line passes through placed() unchanged, so the innermost place wins.
ScriptError ScriptError::placed(int line, const QString &lineText, const QString &module) const
{
    if (hasPlace())
        return *this;
    return ScriptError(m_description, line, lineText, module);
}

QString ScriptError::text() const
{
    if (!hasPlace())
        return m_description;
    QString place = m_module.isEmpty()
        ? QStringLiteral("Строка %1").arg(m_line)
        : QStringLiteral("%1, строка %2").arg(m_module).arg(m_line);
    QString result = place + QStringLiteral(": ") + m_description;
    const QString shown = trimmed(m_lineText);
    if (!shown.isEmpty())
        result += u'\n' + shown;
    return result;
}

const char *ScriptError::what() const noexcept
{
    // The returned pointer must outlive this call, so the bytes stay in a member, which the next
    // call rewrites.
    m_what = text().toStdString();
    return m_what.c_str();
}

} // namespace host::language
