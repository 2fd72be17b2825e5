// The one error the language raises, at compile time and at run time: a
// Russian description of what went wrong and where (module, line number and
// the text of that line).
#pragma once

#include <QString>
#include <exception>

namespace host::language {

class ScriptError : public std::exception {
public:
    ScriptError(QString description, int line = 0, QString lineText = {}, QString module = {})
        : m_description(std::move(description)), m_line(line),
          m_lineText(std::move(lineText)), m_module(std::move(module)) {}

    // What went wrong, without the place: what ОписаниеОшибки() gives.
    const QString &description() const noexcept { return m_description; }
    int line() const noexcept { return m_line; }
    const QString &lineText() const noexcept { return m_lineText; }
    const QString &module() const noexcept { return m_module; }
    bool hasPlace() const noexcept { return m_line > 0; }

    // The same error placed on a line of a module, unless already placed.
    ScriptError placed(int line, const QString &lineText, const QString &module) const;

    // The message shown to the user:
    //   "Строка 3: Деление на ноль" then, on the next line, the trimmed line text;
    //   in a named module "Глобальный модуль, строка 3: ...".
    QString text() const;

    const char *what() const noexcept override;

private:
    QString m_description;
    int m_line;
    QString m_lineText;
    QString m_module;
    mutable std::string m_what;
};

} // namespace host::language
