// The host's side of the language: the global names `Метаданные` and
// `Перечисление`, `СоздатьОбъект` of the host's kinds, the message window
// (or whatever output the host runs with), and what the language asks of the
// host's own objects: their type names, presentations, emptiness, equality
// and the text form `ЗначениеВСтроку` keeps of them.
//
// That text form is "<type>.<kind>.<key>": "Перечисление.СемейноеПоложение.
// <system identifier of the value>", "Справочник.ФизЛица.<element number in
// the base>", "Документ.ИзменениеСостоянияФизЛиц.<document number in the
// base>"; the key is empty for an empty value. It is read back within the
// same base only.
#pragma once

#include "host/addins/component_host.h"
#include "host/automation/open_base.h"
#include "host/language/host_context.h"
#include "host/ui/console_output.h"

namespace host::automation {

class LanguageContext : public language::HostContext {
public:
    explicit LanguageContext(OpenBasePtr open);

    // Where messages go; null: standard output, warnings to standard error.
    void setOutput(ui::MessageOutput *output) { m_output = output ? output : &m_console; }

    // The base's extension components; null: none can be loaded.
    void setComponents(addins::ComponentHost *components) { m_components = components; }
    // The status line of the output in force.
    void status(const QString &text) { m_output->status(text); }

    std::optional<language::Value> globalValue(const QString &name) override;
    void loadComponent(const QString &library) override;
    language::Value createObject(const QString &kind) override;
    void message(const QString &text, const QString &marker) override;
    void clearMessages() override;
    void warning(const QString &text, int timeoutSeconds) override;

    QString typeName(platform::com::IDispatch *object) override;
    QString presentation(platform::com::IDispatch *object) override;
    bool isEmptyObject(platform::com::IDispatch *object) override;
    bool sameValue(platform::com::IDispatch *a, platform::com::IDispatch *b) override;
    QString objectToText(platform::com::IDispatch *object) override;
    language::Value objectFromText(const QString &text) override;

private:
    OpenBasePtr m_open;
    ui::ConsoleOutput m_console;
    ui::MessageOutput *m_output = &m_console;
    addins::ComponentHost *m_components = nullptr;
};

} // namespace host::automation
