// The application object.
#include "host/automation/application.h"

#include "host/addins/component_host.h"
#include "host/addins/settings_window.h"
#include "host/automation/data_objects.h"
#include "host/automation/enumeration_objects.h"
#include "host/automation/host_object.h"
#include "host/automation/language_context.h"
#include "host/automation/metadata_objects.h"
#include "host/automation/variant_values.h"
#include "host/engine/command_line.h"
#include "host/engine/refusal.h"
#include "host/language/dispatch_bridge.h"
#include "host/language/interpreter.h"
#include "host/ui/main_window.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <functional>
#include <utility>

namespace host::automation {

using namespace platform::com;

// Everything that lives while one base is open, destroyed in reverse order:
// the language first (its global module may hold host objects), then the
// extension components (those still alive are detached), the window last
// but one, the base last.
struct Application::Session {
    // A program may release its last host object after its QApplication is
    // gone, when no widget may be touched any more; the window is left then.
    // The user may close the window while a program still holds the host:
    // the window is then gone and `closed` sends the messages elsewhere.
    // A window made only when first needed has `make` until then, and
    // takes the messages meanwhile, making the window with the first.
    struct WindowOwner : ui::MessageOutput {
        QPointer<ui::MainWindow> window;
        QMetaObject::Connection closed;
        std::function<void()> make;
        ~WindowOwner() override
        {
            QObject::disconnect(closed);
            if (window && QCoreApplication::instance())
                delete window.data();
        }
        bool pending() const { return bool(make); }
        ui::MainWindow *get()
        {
            if (make)
                std::exchange(make, nullptr)();
            return window.data();
        }
        void message(const QString &text, const QString &marker) override
        {
            if (ui::MainWindow *w = get())
                w->message(text, marker);
        }
        void clear() override
        {
            if (ui::MainWindow *w = get())
                w->clear();
        }
        void warning(const QString &text, int timeoutSeconds) override
        {
            if (ui::MainWindow *w = get())
                w->warning(text, timeoutSeconds);
        }
        void status(const QString &text) override
        {
            if (ui::MainWindow *w = get())
                w->status(text);
        }
    };

    // The components' services close once the components are detached, so
    // that nothing a component still holds reaches the language or the
    // window any more.
    struct ServicesCloser {
        addins::HostServicesPtr services;
        ~ServicesCloser()
        {
            if (services)
                services->close();
        }
    };

    OpenBasePtr open;
    // Shared so that the chooser, which may outlive the session with the
    // host objects that hold the open base, finds no window then.
    std::shared_ptr<WindowOwner> owner = std::make_shared<WindowOwner>();
    std::unique_ptr<LanguageContext> context;
    ServicesCloser servicesCloser;
    std::unique_ptr<addins::ComponentHost> components;
    std::unique_ptr<language::Interpreter> interpreter;

    // Nothing makes the window any more once the session ends.
    ~Session() { owner->make = nullptr; }

    ui::MainWindow *window() { return owner->get(); }
};

Application::Mode Application::defaultMode()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? Mode::Windows : Mode::Console;
}

Application::Application(Mode mode) : DispatchObject(table()), m_mode(mode) {}

Application::~Application()
{
    closeSession();
}

// Events the components posted and the event loop has not delivered yet
// reach the global module while the base is still open, so that a program
// run without an event loop (a command-line form) loses none of them.
void Application::closeSession()
{
    try {
        // Without the QApplication the handler could not touch the windows.
        if (m_mode == Mode::Console || QCoreApplication::instance())
            deliverPendingEvents();
    } catch (...) {
        // The handler's own errors are shown where it runs; nothing more can
        // be done for the base that is closing.
    }
    m_session.reset();
}

const DispatchTable<Application> &Application::table()
{
    static const DispatchTable<Application> t{
        {u"RMTrade", &Application::rmTrade},
        {u"Initialize", &Application::initialize},
        {u"CommandLine", &Application::commandLine},
        {u"Метаданные", &Application::metadata},
        {u"CreateObject", &Application::createObject},
        {u"EvalExpr", &Application::evalExpr},
        {u"ExecuteBatch", &Application::executeBatchMember},
        {u"Перечисление", &Application::enumerations},
        {u"НазначитьВид", &Application::assignKind},
    };
    return t;
}

bool Application::open(const QString &commandLine, QString *reason)
{
    closeSession();
    m_commandLine = commandLine;
    const QString folder = engine::baseFolderOf(commandLine, reason);
    if (folder.isEmpty())
        return false;
    std::shared_ptr<engine::Base> base = engine::Base::open(folder, reason);
    if (!base)
        return false;

    auto session = std::make_unique<Session>();
    if (m_mode == Mode::Windows) {
        if (m_windowOnDemand)
            session->owner->make = [this, s = session.get(), base] {
                if (qobject_cast<QApplication *>(QCoreApplication::instance()))
                    makeWindow(*s, base);
                applyOutput();
            };
        else
            makeWindow(*session, base);
    }
    const std::weak_ptr<Session::WindowOwner> owner = session->owner;
    auto windowOf = [owner]() -> QWidget * {
        const std::shared_ptr<Session::WindowOwner> o = owner.lock();
        return o ? o->get() : nullptr;
    };
    session->open = std::make_shared<OpenBase>(
        OpenBase{base, ui::makeHostChooser(windowOf, m_mode == Mode::Windows), makeMetadataObject(base)});
    session->context = std::make_unique<LanguageContext>(session->open);
    session->interpreter = std::make_unique<language::Interpreter>(*session->context);
    attachComponentHost(*session);
    m_session = std::move(session);
    applyOutput();
    try {
        m_session->interpreter->loadGlobalModule(base->globalModule());
    } catch (const language::ScriptError &error) {
        m_session.reset();
        if (reason)
            *reason = error.text();
        return false;
    }
    return true;
}

void Application::makeWindow(Session &session, std::shared_ptr<engine::Base> base)
{
    Session *s = &session;
    ui::MainWindow *window = new ui::MainWindow(std::move(base));
    s->owner->window = window;
    // Closed by the user, the window is destroyed, so that a program
    // holding the host finds it no more; the base stays open and its
    // messages go to the console.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A widget tells of its end before its guards are cleared, so the
    // session's pointer is cleared here first.
    s->owner->closed = QObject::connect(window, &QObject::destroyed, [this, s] {
        s->owner->window.clear();
        applyOutput();
    });
    QObject::connect(window, &ui::MainWindow::settingsRequested, window, [s, window] {
        addins::SettingsWindow settings(*s->components, window);
        settings.exec();
    });
}

// The services the base's components get: this object as the application,
// the main window, the status line of the output in force, and delivery of
// posted events to the global module's handler.
void Application::attachComponentHost(Session &session)
{
    LanguageContext *context = session.context.get();
    language::Interpreter *interpreter = session.interpreter.get();
    addins::HostServices::Links links;
    links.application = this;
    Session *s = &session;
    links.mainWindow = [s]() -> QWidget * { return s->window(); };
    links.showStatus = [context](const QString &text) { context->status(text); };
    links.deliverEvent = [context, interpreter](const addins::PostedEvent &event) {
        try {
            interpreter->callGlobalRoutine(kExternalEventHandler, {language::Value(event.source),
                                                                   language::Value(event.event),
                                                                   language::Value(event.data)});
        } catch (const language::ScriptError &error) {
            context->showError(error.text());
        }
    };
    auto services = std::make_shared<addins::HostServices>(std::move(links), session.open->base->folder());
    session.servicesCloser.services = services;
    session.components = std::make_unique<addins::ComponentHost>(services);
    context->setComponents(session.components.get());
}

addins::ComponentHost *Application::components() const
{
    return m_session ? m_session->components.get() : nullptr;
}

void Application::deliverPendingEvents()
{
    if (m_session)
        m_session->components->services().deliverPendingEvents();
}

bool Application::isOpen() const
{
    return m_session != nullptr;
}

ui::MainWindow *Application::mainWindow() const
{
    return m_session ? m_session->window() : nullptr;
}

void Application::setWindowOnDemand(bool onDemand)
{
    m_windowOnDemand = onDemand;
}

void Application::setMessageOutput(ui::MessageOutput *output)
{
    m_output = output;
    applyOutput();
}

void Application::applyOutput()
{
    if (!m_session)
        return;
    Session &s = *m_session;
    ui::MessageOutput *window = s.owner->pending() ? static_cast<ui::MessageOutput *>(s.owner.get()) : s.window();
    s.context->setOutput(m_output ? m_output : window);
}

Application::Session &Application::session() const
{
    if (!m_session)
        throw engine::Refusal(QStringLiteral("Информационная база не открыта"));
    return *m_session;
}

language::Value Application::evaluate(const QString &expression)
{
    return session().interpreter->evaluate(expression);
}

void Application::execute(const QString &program)
{
    session().interpreter->execute(program);
}

bool Application::executeBatch(const QString &program)
{
    return session().interpreter->executeBatch(program);
}

Variant Application::rmTrade(Args &args)
{
    // The platform's component of the configuration; the host has only one,
    // and Initialize takes it back unchanged.
    args.expectCount(0, 0);
    return Variant(LONG(1));
}

Variant Application::initialize(Args &args)
{
    // The command line may come by reference; the host leaves it as it is.
    args.expectCount(2, 3);
    QString reason;
    const bool opened = open(args.text(1), &reason);
    if (!opened)
        std::fprintf(stderr, "Ostrel: %s\n", reason.toUtf8().constData());
    return success(opened);
}

Variant Application::commandLine(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_commandLine);
}

Variant Application::metadata(Args &args)
{
    args.expectCount(0, 0);
    return Variant::fromObject(session().open->metadata);
}

Variant Application::createObject(Args &args)
{
    args.expectCount(1, 1);
    return createDataObject(session().open, args.text(0));
}

Variant Application::evalExpr(Args &args)
{
    // The expression may come by reference; the host leaves it as it is.
    args.expectCount(1, 1);
    try {
        return language::toVariant(evaluate(args.text(0)));
    } catch (const language::ScriptError &error) {
        throw DispatchError{error.text()};
    }
}

Variant Application::executeBatchMember(Args &args)
{
    args.expectCount(1, 1);
    return success(executeBatch(args.text(0)));
}

Variant Application::enumerations(Args &args)
{
    args.expectCount(0, 0);
    return Variant::fromObject(makeEnumerationsObject(session().open));
}

Variant Application::assignKind(Args &args)
{
    args.expectCount(2, 2);
    const Session &s = session();
    const ComPtr<IHostObject> value = args.value(0).object().query<IHostObject>();
    const engine::ValueCellPtr cell = value ? value->valueCell() : nullptr;
    if (!cell)
        throw engine::Refusal(QStringLiteral("НазначитьВид: значение не является значением перечисления, "
                                             "справочника или документа"));
    if (cell->value.origin() && cell->value.origin() != s.open->base.get())
        throw engine::Refusal(QStringLiteral("НазначитьВид: значение принадлежит другой информационной базе"));
    s.open->base->assignKind(cell->value, args.text(1));
    return {};
}

} // namespace host::automation
