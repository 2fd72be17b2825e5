// The list component in the host: programs of the host's language load the
// registered library and open its windows, which the host creates inside its
// main window with the document control in them; the lists are compared
// with the host's own metadata, a list is saved through the save dialog
// (answered by the interaction seam), and a connected sink receives the
// control's events.
#include "common/ui/scripted_interaction.h"
#include "components/list_component/add_in_doc_types.h"
#include "components/protocol/extension_interfaces.h"
#include "host/addins/control_window.h"
#include "host/automation/application.h"
#include "host/language/dispatch_bridge.h"
#include "host/language/script_error.h"
#include "host/language/values.h"
#include "host/ui/main_window.h"
#include "platform/codepage/codepage.h"
#include "platform/com/activation.h"
#include "platform/com/bstring.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/errorinfo.h"
#include "platform/com/loader.h"
#include "platform/com/registry.h"
#include "testing/host_fixture.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <utility>

namespace {

using host::automation::Application;
using host::addins::ControlWindow;
using common::ui::Shown;
using namespace platform::com;
namespace list = components::list_component;

// Drives the component through a real host application. The suite loads and registers the library
// once; tests then open a base, run a program in the host's language and inspect the resulting
// windows through Qt's object tree. linesOf reads what a window lists and identifiers asks the
// host for the same names, so the two can be compared. RecordingSink stands at the far end of the
// connection point, and the last test calls the extension's interfaces directly, with no
// application.
const QString kLibrary = QStringLiteral(LIST_COMPONENT_LIBRARY);

// A sink of IAddInDocEvents: records the events; a key press is answered by
// clearing the character, or replacing it, when asked to.
class RecordingSink : public ComObject<IDispatch> {
public:
    HRESULT GetTypeInfoCount(UINT *count) override { return noTypeInfoCount(count); }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **info) override { return noTypeInfo(info); }
    // Events arrive by number, so the sink has no names to look up.
    HRESULT GetIDsOfNames(REFIID, const OLECHAR *const *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    // The id is recorded before the arguments are looked at, so each call leaves a trace. A key
    // press carries one 16-bit value by reference, and writing through piVal hands the changed
    // character back to the caller.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS *params, VARIANT *, EXCEPINFO *, UINT *) override
    {
        events.push_back(id);
        if (id == list::OnKeyPress && params && params->argCount == 1
            && params->args[0].vt == (VT_BYREF | VT_I2)) {
            keys.push_back(*params->args[0].piVal);
            // Swallowing comes first, so a replacement set meanwhile stays pending. The exchange
            // resets the field to 0, which also means that 0 cannot itself be a replacement.
            if (swallowKeys)
                *params->args[0].piVal = 0;
            else if (replacement)
                *params->args[0].piVal = std::exchange(replacement, 0);
        }
        return S_OK;
    }
    std::vector<DISPID> events;
    std::vector<int> keys;
    bool swallowKeys = false;
    std::int16_t replacement = 0; // for the next key only
};

class ListComponent : public ::testing::Test {
protected:
    // The programs create objects by their registered names, so the library's own registration has
    // to succeed before the first test runs.
    static void SetUpTestSuite()
    {
        testing_host::prepareHost();
        QString failure;
        void *library = loadComponentLibrary(kLibrary, &failure);
        // If the load failed, the export is not looked up; the null pointer reaches the assertion
        // with the loader's reason still in `failure`.
        auto registerServer = library ? reinterpret_cast<DllRegisterServerFunction>(
                                            componentExport(library, kLibrary, "DllRegisterServer", &failure))
                                      : nullptr;
        ASSERT_TRUE(registerServer) << qPrintable(failure);
        ASSERT_EQ(registerServer(), S_OK) << qPrintable(takeErrorDescription());
    }

    // The main window is shown before any program of the test runs, because component windows are
    // visible only while it is.
    void open(const QString &base = testing_host::kExampleCommandLine)
    {
        app = makeObject<Application>(Application::Mode::Windows);
        QString reason;
        ASSERT_TRUE(app->open(base, &reason)) << qPrintable(reason);
        app->mainWindow()->show();
        app->execute(QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"list_component.so\");"));
    }

    // Searches the object tree anew at each call, so a closed window drops out only once it has
    // been destroyed. The tests index the result in the order of opening.
    QList<ControlWindow *> windows() const { return app->mainWindow()->findChildren<ControlWindow *>(); }

    static QStringList linesOf(ControlWindow *window)
    {
        QStringList lines;
        // A missing list box is reported as a failure and then read as no lines, since the loop
        // tests the pointer before it calls count().
        auto *box = window->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        EXPECT_NE(box, nullptr);
        for (int i = 0; box && i < box->count(); ++i)
            lines.append(box->item(i)->text());
        return lines;
    }

    // The identifiers of a metadata kind as the host itself gives them.
    QStringList identifiers(const QString &kind)
    {
        QStringList result;
        // Called without an index, the metadata member gives the number of objects of that kind.
        // Indexes then run from 1 to that number: for "Документ" and i = 2 the expression is
        // Метаданные.Документ(2).Идентификатор().
        const int count = int(host::language::toInteger(app->evaluate(QStringLiteral("Метаданные.%1()").arg(kind))));
        for (int i = 1; i <= count; ++i)
            result.append(host::language::toText(
                app->evaluate(QStringLiteral("Метаданные.%1(%2).Идентификатор()").arg(kind).arg(i))));
        return result;
    }

    // Belongs to the fixture, so interface pointers local to a test body are released before the
    // application is.
    ComPtr<Application> app;
};

TEST_F(ListComponent, EachMethodOpensItsWindowInsideTheHostFilledInTheHostsOrder)
{
    open();
    // Russian and English names are mixed because both must reach the same methods. The catalog
    // list is asked for twice, under either name, to show that a second window opens and the first
    // is not reused.
    app->execute(QStringLiteral("К = СоздатьОбъект(\"AddIn.Selvik\");\n"
                                "К.Показать();\n"
                                "К.ПоказатьСписокСправочников();\n"
                                "К.ShowListDocs();\n"
                                "К.ПоказатьСписокРегистров();\n"
                                "К.ShowListRefs();\n"));
    const QList<ControlWindow *> opened = windows();
    ASSERT_EQ(opened.size(), 5);
    const QStringList captions{QStringLiteral("Информационное окно ВК"), QStringLiteral("Список справочников"),
                               QStringLiteral("Список Документов"), QStringLiteral("Список регистров"),
                               QStringLiteral("Список справочников")};
    // The windows have the main window as parent but are windows themselves, so pos() is in screen
    // coordinates and the expected point is mapped from the central widget. For i = 2 that point
    // is (58, 58) before mapping, 10 + 24 * 2 each way.
    for (int i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i]->windowTitle(), captions[i]);
        EXPECT_TRUE(opened[i]->isVisible());
        EXPECT_EQ(opened[i]->parentWidget(), app->mainWindow());
        EXPECT_EQ(opened[i]->size(), QSize(247, 243));
        // Each new window steps aside from the one it would cover.
        EXPECT_EQ(opened[i]->pos(),
                  app->mainWindow()->centralWidget()->mapToGlobal(QPoint(10 + 24 * i, 10 + 24 * i)));
    }
    EXPECT_EQ(linesOf(opened[0]), QStringList());
    const QStringList catalogs = identifiers(QStringLiteral("Справочник"));
    // Without this check two empty lists would compare equal and prove nothing.
    EXPECT_FALSE(catalogs.isEmpty());
    EXPECT_EQ(linesOf(opened[1]), catalogs);
    EXPECT_EQ(linesOf(opened[2]), identifiers(QStringLiteral("Документ")));
    EXPECT_EQ(linesOf(opened[3]), identifiers(QStringLiteral("Регистр")));
    EXPECT_EQ(linesOf(opened[4]), catalogs);

    // The user closes a window; the others stay.
    opened[1]->close();
    // The closed window goes away through a deferred delete. No event loop is running here to
    // deliver it, so it is sent by hand; otherwise the count below would still include that
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows().size(), 4);

    // They are seen while the host's main window is, one opened while it
    // is hidden too.
    app->mainWindow()->hide();
    app->execute(QStringLiteral("СоздатьОбъект(\"AddIn.Selvik\").Показать();"));
    // Four windows were left and one was opened while the main window was hidden.
    ASSERT_EQ(windows().size(), 5);
    for (ControlWindow *window : windows())
        EXPECT_FALSE(window->isVisible());
    app->mainWindow()->show();
    for (ControlWindow *window : windows())
        EXPECT_TRUE(window->isVisible());
    // And they move with it.
    const QPoint before = windows().front()->pos();
    app->mainWindow()->move(app->mainWindow()->pos() + QPoint(40, 30));
    // Lets the main window's move take effect on the component windows before their positions are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows().front()->pos(), before + QPoint(40, 30));
}

// The command-line forms open a base without its main window, which is made
// the first time something needs it: a message while no other output is
// set, or a component's window, which stands inside it as ever.
TEST_F(ListComponent, AMainWindowMadeOnDemandIsMadeForTheFirstMessageOrComponentWindow)
{
    // Counts the main windows among all top-level widgets; the comparison adds 1 for a main window
    // and 0 for anything else. The checks use the difference from `before`, so a window already
    // there does no harm.
    const auto hostWindows = [] {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<host::ui::MainWindow *>(w) != nullptr;
        return count;
    };
    const int before = hostWindows();
    const struct {
        const char *what;
        bool componentWindow;
        QString program;
    } programs[] = {
        {"a message", false, QStringLiteral("Сообщить(\"Первое\");")},
        {"a component's window", true, QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"list_component.so\");\n"
                                                "СоздатьОбъект(\"AddIn.Selvik\").Показать();")},
    };
    for (const auto &[what, componentWindow, program] : programs) {
        SCOPED_TRACE(what);
        app = makeObject<Application>(Application::Mode::Windows);
        // Set ahead of open(), so that opening the base leaves the number of main windows
        // unchanged, as checked below.
        app->setWindowOnDemand(true);
        QString reason;
        ASSERT_TRUE(app->open(testing_host::kExampleCommandLine, &reason)) << qPrintable(reason);
        EXPECT_EQ(hostWindows(), before);
        app->execute(program);
        // Counted before mainWindow() is called, so it is the program, and not that accessor, that
        // is shown to have made the window.
        ASSERT_EQ(hostWindows(), before + 1);
        host::ui::MainWindow *window = app->mainWindow();
        // Made on demand does not mean shown: neither a message nor a component window brings the
        // main window up.
        EXPECT_FALSE(window->isVisible());
        if (componentWindow) {
            ASSERT_EQ(windows().size(), 1);
            EXPECT_EQ(windows().front()->parentWidget(), window);
        } else {
            EXPECT_EQ(window->messages(), QStringList{"Первое"});
        }
        // Letting go of the application must take its main window along, so that the next program
        // starts from the same count.
        app = {};
        EXPECT_EQ(hostWindows(), before);
    }
}

TEST_F(ListComponent, ABaseWithoutCatalogsOrRegistersGivesEmptyLists)
{
    open(testing_host::emptyConfigurationBase());
    app->execute(QStringLiteral("К = СоздатьОбъект(\"AddIn.Selvik\");\n"
                                "К.ПоказатьСписокСправочников();\n"
                                "К.ПоказатьСписокРегистров();\n"));
    const QList<ControlWindow *> opened = windows();
    // Having nothing to list does not stop a window from opening; both appear, with their captions
    // and no lines.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0]->windowTitle(), u"Список справочников");
    EXPECT_EQ(linesOf(opened[0]), QStringList());
    EXPECT_EQ(linesOf(opened[1]), QStringList());
}

TEST_F(ListComponent, TheSaveButtonWritesTheListInWindows1251WithCrLf)
{
    open();
    app->execute(QStringLiteral("СоздатьОбъект(\"AddIn.Selvik\").ПоказатьСписокСправочников();"));
    ASSERT_EQ(windows().size(), 1);
    ControlWindow *window = windows().front();
    const ComPtr<IDispatch> control = window->control();
    // AddLine keeps what the single-byte code page holds, trimmed.
    const std::u16string extra = u"  Ещё строка € ✓\t";
    ComPtr<list::IAddInDoc> typed = control.query<list::IAddInDoc>();
    ASSERT_TRUE(typed);
    BString line{QString::fromStdU16String(extra)};
    EXPECT_EQ(typed->AddLine(line.get()), S_OK);
    QStringList expected = identifiers(QStringLiteral("Справочник"));
    // The euro sign has a place in Windows-1251 and survives, the tick has none and becomes "?",
    // and the leading spaces and the trailing tab are gone.
    expected.append(QStringLiteral("Ещё строка € ?"));
    EXPECT_EQ(linesOf(window), expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("справочники.txt"));
    {
        // A file already stands at the path, so anything left of its old text would break the
        // exact comparison further down.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents that are longer than nothing");
    }
    common::ui::ScriptedInteraction script;
    // The answer has to be waiting before the click, because the dialog is asked for while click()
    // is still running.
    script.fileOk(path);
    auto *button = window->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), u"Созранить на диск");
    button->click();
    ASSERT_EQ(script.shown().size(), 1);
    const common::ui::FileDialog &asked = script.shown()[0].file;
    EXPECT_EQ(script.shown()[0].kind, Shown::Kind::SaveFile);
    EXPECT_EQ(asked.filter, u"Текстовые файлы|*.txt");
    EXPECT_EQ(asked.defaultExt, u"txt");
    EXPECT_TRUE(asked.overwritePrompt && asked.hideReadOnly && asked.pathMustExist && asked.resizable);
    EXPECT_EQ(asked.owner, app->mainWindow());

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // join puts CR LF only between lines, so one more is added for the last. Comparing bytes
    // checks the encoding together with the line ends.
    EXPECT_EQ(saved.readAll(), platform::codepage::toCp1251(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // A folder that cannot hold the file: the error box, and the list stays.
    script.fileOk(folder.filePath(QStringLiteral("нет/x.txt")));
    // The folder "нет" was not created, so this second save has nowhere to write.
    button->click();
    // Picks out the error boxes alone, so the save dialogs shown before do not count.
    ASSERT_EQ(script.texts(Shown::Kind::Error).size(), 1);
    // Only the beginning is compared, since the rest is the reason given by the file writer.
    EXPECT_TRUE(script.texts(Shown::Kind::Error)[0].startsWith(
        QStringLiteral("Не удалось записать файл \"%1\"").arg(folder.filePath(QStringLiteral("нет/x.txt")))));
    EXPECT_EQ(linesOf(window), expected);
}

TEST_F(ListComponent, EventsReachAConnectedSink)
{
    open();
    app->execute(QStringLiteral("СоздатьОбъект(\"AddIn.Selvik\").Показать();"));
    ASSERT_EQ(windows().size(), 1);
    ControlWindow *window = windows().front();
    const ComPtr<IDispatch> control = window->control();
    ComPtr<IConnectionPoint> point;
    // The container is asked for the point of the events interface by its identifier; the sink is
    // then advised on that point, not on the control.
    ASSERT_EQ(control.query<IConnectionPointContainer>()->FindConnectionPoint(list::kEventsInterfaceId, point.put()), S_OK);
    const ComPtr<RecordingSink> sink = makeObject<RecordingSink>();
    ULONG cookie = 0;
    ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);

    auto *form = window->findChild<QWidget *>(QStringLiteral("AddInDoc"));
    ASSERT_NE(form, nullptr);
    // The form fills its window, so resizing the window resizes the form too and should raise
    // OnResize.
    window->resize(300, 260);
    EXPECT_EQ(form->size(), QSize(300, 260));
    // The click lands on a panel inside the form and is still expected as the form's own OnClick.
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("Panel1")), Qt::LeftButton);
    QTest::keyClick(form, Qt::Key_A);
    // The sink notes a character before clearing it, so "b" still shows among the keys although it
    // is swallowed.
    sink->swallowKeys = true;
    QTest::keyClick(form, Qt::Key_B);
    window->close();
    // The window's destruction is completed here, before the events are examined, so that
    // OnDestroy can be expected as the last of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const std::vector<DISPID> &seen = sink->events;
    auto has = [&](DISPID id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); };
    EXPECT_TRUE(has(list::OnResize));
    EXPECT_TRUE(has(list::OnClick));
    EXPECT_EQ(sink->keys, (std::vector<int>{'a', 'b'}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), list::OnDestroy);
    // `point` holds its own reference, so the connection point outlives the window and the cookie
    // can still be given back. A second try finds no such entry.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(ListComponent, WithKeyPreviewEachKeyOfTheListIsSeenOnceAndTheSinksCharacterReachesIt)
{
    open();
    app->execute(QStringLiteral("СоздатьОбъект(\"AddIn.Selvik\").Показать();"));
    ASSERT_EQ(windows().size(), 1);
    ControlWindow *window = windows().front();
    const ComPtr<list::IAddInDoc> control = window->control().query<list::IAddInDoc>();
    ASSERT_TRUE(control);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control.query<IConnectionPointContainer>()->FindConnectionPoint(list::kEventsInterfaceId, point.put()), S_OK);
    const ComPtr<RecordingSink> sink = makeObject<RecordingSink>();
    ULONG cookie = 0;
    ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    // The keys below go to the list box and not to the form; with KeyPreview on, the form's event
    // must see them as well.
    ASSERT_EQ(control->put_KeyPreview(VARIANT_TRUE), S_OK);
    // The lines begin with different letters, so the line the list selects tells which character
    // reached it.
    for (const char *line : {"alpha", "beta", "gamma"})
        ASSERT_EQ(control->AddLine(BString(QString::fromLatin1(line)).get()), S_OK);
    auto *list = window->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    ASSERT_NE(list, nullptr);

    // The list searches its lines by the characters it gets.
    sink->replacement = 'b';
    // The key typed is "a", which would lead to "alpha"; landing on "beta" shows that the list got
    // the sink's "b" instead.
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_EQ(list->currentItem() ? list->currentItem()->text() : QString(), u"beta");
    QTest::keyClick(list, Qt::Key_Z);
    QTest::keyClick(list, Qt::Key_Y);
    // The sink records what came in, so the first entry is "a" and not its replacement. A key
    // reported both by the list and by the form would appear twice here.
    EXPECT_EQ(sink->keys, (std::vector<int>{'a', 'z', 'y'}));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST_F(ListComponent, ThePropertiesOfTheFormReadAndSetThroughLateBinding)
{
    open();
    app->execute(QStringLiteral("Д = СоздатьОбъект(\"AddIn.Selvik\"); Д.Показать();"));
    ASSERT_EQ(windows().size(), 1);
    // Wrapping the control as a value of the host's language sends every access below through the
    // same late binding that a program uses.
    const host::language::Value control(windows().front()->control());
    // Results are compared as the host's text, which is why the true properties read as "1".
    auto get = [&](const char *name) {
        std::vector<host::language::CallArgument> none;
        return host::language::toText(host::language::callMember(control, QString::fromUtf8(name), none, false));
    };
    EXPECT_EQ(get("Caption"), u"AddInDoc");
    EXPECT_EQ(get("PixelsPerInch"), u"96");
    EXPECT_EQ(get("Scaled"), u"1");
    EXPECT_EQ(get("Enabled"), u"1");
    host::language::putMember(control, QStringLiteral("Caption"), host::language::Value(QStringLiteral("Другой")));
    host::language::putMember(control, QStringLiteral("PrintScale"), host::language::Value(2));
    EXPECT_EQ(get("Caption"), u"Другой");
    EXPECT_EQ(get("PrintScale"), u"2");
    // Active cannot be set, and the refusal has to surface as an error of the host's language.
    EXPECT_THROW(host::language::putMember(control, QStringLiteral("Active"), host::language::Value(1)),
                 host::language::ScriptError);

    // A host that knows only slot numbers: IDispatch's four slots come
    // first, IAddInDoc's own begin at 7 with Visible and end at 43 with AddLine.
    const ComPtr<list::IAddInDoc> typed = windows().front()->control().query<list::IAddInDoc>();
    void *raw = typed.get();
    // The first word of a COM object points to its table of functions, and each function takes the
    // object as its first argument. IUnknown fills slots 0 to 2, so IDispatch runs from 3 to 6 and
    // slot 3 is GetTypeInfoCount.
    void **table = *static_cast<void ***>(raw);
    // Starts at a wrong value, so the 0 expected below must have been written by the call.
    UINT count = 9;
    EXPECT_EQ(reinterpret_cast<HRESULT (*)(void *, UINT *)>(table[3])(raw, &count), S_OK);
    EXPECT_EQ(count, 0u);
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(reinterpret_cast<HRESULT (*)(void *, VARIANT_BOOL *)>(table[7])(raw, &visible), S_OK);
    EXPECT_EQ(visible, VARIANT_TRUE);
    // The temporary BString lives until the end of the full expression, so the text is valid
    // throughout the call.
    EXPECT_EQ(reinterpret_cast<HRESULT (*)(void *, BSTR)>(table[43])(raw, BString(QStringLiteral("строка")).get()), S_OK);
    EXPECT_EQ(linesOf(windows().front()), QStringList{QStringLiteral("строка")});
}

TEST_F(ListComponent, MembersAndRegistrationFollowTheTables)
{
    QString failure;
    const ComPtr<IUnknown> object = createObject<IUnknown>(u"AddIn.list_component", &failure);
    ASSERT_TRUE(object) << qPrintable(failure);
    const auto members = object.query<components::protocol::IScriptMembers>();
    const auto lifecycle = object.query<components::protocol::IExtensionLifecycle>();
    ASSERT_TRUE(members && lifecycle);
    // The extension object is no automation object itself: its methods are reached by number
    // through IScriptMembers.
    EXPECT_FALSE(object.query<IDispatch>());

    // A host that gives no window support: the methods open nothing.
    class Bare : public DispatchObject<Bare> {
    public:
        // An empty table makes a valid automation object in which no member name is found.
        Bare() : DispatchObject(table()) {}
        static const DispatchTable<Bare> &table()
        {
            static const DispatchTable<Bare> t{};
            return t;
        }
    };
    ASSERT_EQ(lifecycle->Attach(makeObject<Bare>().get()), S_OK);
    // Starts at a value neither lookup should give, so -1 and 3 below prove that the index was
    // written.
    LONG index = 5;
    EXPECT_EQ(members->LookupProperty(BString(QStringLiteral("Show")).get(), &index), S_FALSE);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(members->LookupMethod(BString(QStringLiteral("ПоказатьСписокРегистров")).get(), &index), S_OK);
    // The Russian name belongs to the fourth row of kMethods, hence index 3.
    EXPECT_EQ(index, 3);
    // Differs from ShowListRefs in case alone, so names are matched exactly.
    EXPECT_EQ(members->LookupMethod(BString(QStringLiteral("showlistrefs")).get(), &index), S_FALSE);
    // Numbers 0 and 3 are the ends of the valid range, 4 is one past it and 100 far outside. None
    // of them returns a value, so a call as a function is declined for valid and invalid numbers
    // alike.
    for (LONG m : {0, 3, 4, 100}) {
        BOOL flag = 9;
        EXPECT_EQ(members->ReturnsValue(m, &flag), S_OK);
        EXPECT_EQ(flag, 0);
        Variant result;
        EXPECT_EQ(members->InvokeFunction(m, result.put(), nullptr), S_FALSE);
    }
    // A known method counts as carried out even though this host lets it open no window; number 4
    // is past the last method and is declined.
    EXPECT_EQ(members->InvokeProcedure(1, nullptr), S_OK);
    EXPECT_EQ(members->InvokeProcedure(4, nullptr), S_FALSE);
    EXPECT_EQ(lifecycle->Detach(), S_OK);

    const std::optional<ClassRecord> doc = findClassByProgId(u"AddIn.AddInDoc", &failure);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->clsid, list::kAddInDocClass);
    EXPECT_EQ(doc->threadingModel, u"Apartment");
    // 73728 is 65536 + 8192, the two status bits named at the control's values.
    EXPECT_EQ(doc->values.value(QStringLiteral("MiscStatus")), u"73728");
    EXPECT_EQ(doc->values.value(QStringLiteral("TypeLib")), u"{54E4E418-EC39-11D2-8BF3-008048DA120F}");
    EXPECT_EQ(findClassByProgId(u"AddIn.list_component", &failure)->threadingModel, u"Apartment");
    const std::optional<TypeLibraryRecord> library = findTypeLibrary(list::kTypeLibraryId, &failure);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->helpText, u"AddIn Library");
    EXPECT_EQ(library->version, u"1.0");
    // The items come back in the order of the library's table, so index 1 is its second row.
    ASSERT_EQ(library->items.size(), 7);
    EXPECT_EQ(library->items[1].name, u"IAddInDocEvents");
    EXPECT_EQ(library->items[1].description, u"Events interface for AddInDoc Control");
}

} // namespace
