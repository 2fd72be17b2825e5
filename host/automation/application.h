// The application object, registered as "Marlo.Application": `Initialize`
// opens the base its command line names (with the host's main window when
// the process has windows), and then `Метаданные`, `CreateObject`,
// `Перечисление`, `EvalExpr`, `ExecuteBatch` and `НазначитьВид` work on it.
// Each application object opens its own base; two in one process are two
// hosts with two main windows. Releasing the last reference closes its base
// and its window.
#pragma once

#include "host/automation/open_base.h"
#include "host/language/values.h"
#include "host/ui/message_output.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace host::ui {
class MainWindow;
}

namespace host::engine {
class Base;
}

namespace host::addins {
class ComponentHost;
}

namespace host::automation {

class Application : public platform::com::DispatchObject<Application> {
public:
    // Windows: a main window for each opened base, and selection windows for
    // `Выбрать`. Console: no windows; messages go to standard output, and a
    // choice is cancelled unless a script answers it.
    enum class Mode { Windows, Console };
    // Windows when the process has a QApplication, otherwise Console.
    static Mode defaultMode();

    explicit Application(Mode mode = defaultMode());
    ~Application() override;

    // Opens the base the command line names, closing the one open before.
    // False, with the reason in Russian, when there is no such base or it
    // cannot be opened (nothing stays open then).
    bool open(const QString &commandLine, QString *reason);
    bool isOpen() const;
    // The main window of the open base (made now if it waits to be made);
    // null in console mode or when closed.
    ui::MainWindow *mainWindow() const;
    // The open base's extension components; null when closed.
    addins::ComponentHost *components() const;
    // Runs the global module's handler for every event the components have
    // posted and the event loop has not delivered yet; closing the base does
    // this too.
    void deliverPendingEvents();

    // Windows mode: the main window of a base opened after this is made
    // only when first needed (by a message or status line while no other
    // output is set, a selection window, a component, mainWindow()), not as
    // the base opens; for the command-line forms, which never show it.
    void setWindowOnDemand(bool onDemand);

    // Where the language's messages go instead of the main window (null
    // restores the default).
    void setMessageOutput(ui::MessageOutput *output);

    // The language on the open base. evaluate and execute raise
    // language::ScriptError; executeBatch shows the error in the message
    // output and gives false. All refuse (engine::Refusal) when no base is open.
    language::Value evaluate(const QString &expression);
    void execute(const QString &program);
    bool executeBatch(const QString &program);

private:
    struct Session;
    using Args = platform::com::DispatchArgs;
    using Variant = platform::com::Variant;
    static const platform::com::DispatchTable<Application> &table();
    Session &session() const;
    void applyOutput();
    void makeWindow(Session &session, std::shared_ptr<engine::Base> base);
    void attachComponentHost(Session &session);
    void closeSession();

    Variant rmTrade(Args &);
    Variant initialize(Args &);
    Variant commandLine(Args &);
    Variant metadata(Args &);
    Variant createObject(Args &);
    Variant evalExpr(Args &);
    Variant executeBatchMember(Args &);
    Variant enumerations(Args &);
    Variant assignKind(Args &);

    Mode m_mode;
    QString m_commandLine;
    ui::MessageOutput *m_output = nullptr;
    bool m_windowOnDemand = false;
    std::unique_ptr<Session> m_session;
};

// The global module's procedure that receives the events extension
// components post: ОбработкаВнешнегоСобытия(Источник, Событие, Данные),
// called on the host's event loop, one event at a time, in posting order.
inline const QString kExternalEventHandler = QStringLiteral("ОбработкаВнешнегоСобытия");

} // namespace host::automation
