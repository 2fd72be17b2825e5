// The application object through "Marlo.Application": Initialize and its
// two answers, the members that need an open base, the language through
// EvalExpr and ExecuteBatch, the enumerations object, НазначитьВид, and the
// host's main window with its message window.
#include "host_calls.h"

#include "platform/com/activation.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>

using namespace host_test;
using common::CallMember;
using common::HostValue;
using common::ValueInt;
using common::ValueText;
using platform::com::VT_BOOL;

namespace {

// Drives the application object through its automation members, as an outside program would. SetUp
// connects host to the example base, and the helpers evaluate expressions, run batches and read
// the message window from the Qt widgets in the same process. Tests that need an object without an
// open base make one with created. Since windows are counted across the process, tests release
// host where a count depends on it.
class Application : public testing_host::HostTest {
protected:
    // A new application object, not yet initialised.
    static HostValue created()
    {
        // createObject fills in the failure text, which is added to the expectation so that a
        // failed registration or load shows its reason.
        QString failure;
        const auto object = platform::com::createObject<platform::com::IDispatch>(common::kHostServerName, &failure);
        EXPECT_TRUE(object) << failure.toStdString();
        return HostValue::fromObject(object);
    }
    // The first argument of Initialize is itself read from the application object. The command
    // line goes by reference, which lets a test check afterwards whether the call changed it.
    static HostValue initialize(const HostValue &app, QString &commandLine)
    {
        return CallMember(app, QStringLiteral("Initialize"), CallMember(app, QStringLiteral("RMTrade")),
                          common::ByRef(commandLine), "");
    }
    // The host's main windows alive in this process.
    static QList<QMainWindow *> hostWindows()
    {
        QList<QMainWindow *> found;
        // Looks through all top-level widgets and keeps main windows by the start of their title,
        // so other windows in the process are not counted.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMainWindow *>(w); m && m->windowTitle().startsWith(u"Velmora"))
                found << m;
        return found;
    }
    static QStringList messages()
    {
        const QList<QMainWindow *> windows = hostWindows();
        EXPECT_EQ(windows.size(), 1);
        QStringList lines;
        // The expectation above does not stop the function when it fails, so the size is tested
        // again before front is used. Without a window or a list the result is empty.
        if (windows.size() == 1)
            if (const auto *list = windows.front()->findChild<QListWidget *>(QStringLiteral("MessageWindow")))
                for (int i = 0; i < list->count(); ++i)
                    lines << list->item(i)->text();
        return lines;
    }
    HostValue evaluate(const QString &expression)
    {
        // By-reference passing needs a variable that can be modified, hence the local copy of the
        // const argument.
        QString text = expression;
        return CallMember(host, QStringLiteral("EvalExpr"), common::ByRef(text));
    }
    bool executeBatch(const QString &program)
    {
        const HostValue done = CallMember(host, QStringLiteral("ExecuteBatch"), program);
        EXPECT_EQ(done.type(), VT_BOOL);
        // An automation true is -1 and false is 0, so a negative number means success.
        return ValueInt(done) < 0;
    }
    void SetUp() override { host = connect(testing_host::kExampleCommandLine); }
    // Holds the connected application object. Assigning an empty HostValue lets go of it before
    // the test ends.
    HostValue host;
};

TEST_F(Application, InitializeAnswersTrueOrFalse)
{
    // Releases the object made by SetUp, whose main window would otherwise spoil the check that a
    // refused Initialize leaves no window.
    host = HostValue();
    const HostValue app = created();
    QString wrong = QStringLiteral("/DE:\\Нет_такой_базы");
    const HostValue refused = initialize(app, wrong);
    EXPECT_EQ(refused.type(), VT_BOOL);
    // A base that cannot be opened is reported by a false answer, not by an error.
    EXPECT_EQ(ValueInt(refused), 0);
    EXPECT_TRUE(hostWindows().isEmpty());

    // The spaces at both ends are deliberate: the command line must be accepted with them, and the
    // check at the end expects them to come back untouched.
    QString right = QStringLiteral(" /DE:\\Ostrel_example.DB /NАдминистратор ");
    const HostValue opened = initialize(app, right);
    EXPECT_EQ(opened.type(), VT_BOOL);
    EXPECT_EQ(ValueInt(opened), -1);
    EXPECT_EQ(right, u" /DE:\\Ostrel_example.DB /NАдминистратор ");
}

TEST_F(Application, MembersNeedAnOpenBase)
{
    const HostValue app = created();
    for (const char *member : {"Метаданные", "Перечисление"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(errorOf([&] { CallMember(app, QString::fromUtf8(member)); }), u"Информационная база не открыта");
    }
    EXPECT_EQ(errorOf([&] { CallMember(app, QStringLiteral("EvalExpr"), "1"); }), u"Информационная база не открыта");
    // An unknown name gives a different message from a known member without a base, so the two
    // failures can be told apart.
    EXPECT_EQ(errorOf([&] { CallMember(app, QStringLiteral("НетТакогоМетода")); }),
              u"Method 'НетТакогоМетода' not supported by automation object");
}

TEST_F(Application, MainWindowIsHiddenUntilShown)
{
    const QList<QMainWindow *> windows = hostWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_FALSE(windows.front()->isVisible());
    // The title carries the base's path in native separators, so the expected text is converted in
    // the same way.
    EXPECT_EQ(windows.front()->windowTitle(),
              QStringLiteral("Velmora - ") + QDir::toNativeSeparators(testing_host::prepareHost().exampleBase));
    // Letting go of the application object must also remove its window, even though the window was
    // never shown.
    host = HostValue();
    EXPECT_TRUE(hostWindows().isEmpty());
}

TEST_F(Application, EvalExprGivesValuesOfEveryKind)
{
    // Expected texts follow the language's own rules. Multiplication binds first, so 2 + 3 * 4
    // gives 14; fractions use a decimal comma; a doubled quote inside a literal stands for one, so
    // \"\"\"b\"\"\" reads as \"b\" and the joined text is a\"b\". The later cases depend on the
    // contents of the example base.
    struct Case {
        const char *expression;
        QString text;
    } cases[] = {
        {"2 + 3 * 4", "14"},
        {"1 / 4", "0,25"},
        {"\"a\" + \"\"\"b\"\"\"", "a\"b\""},
        {"'22.12.2026'", "22.12.2026"},
        {"Метаданные.Справочник()", "6"},
        {"Метаданные.Справочник(2).Идентификатор()", "СтраныМира"},
        {"Перечисление.ПолучитьАтрибут(\"СемейноеПоложение\").КоличествоЗначений()", "4"},
        {"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"СемейноеПоложение\",2)", "СП_0002"},
        {"гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправочникСНеопределеннымиРеквизитами\",\"Реквизит_Неопределенный\",5,\"\",0)", "10"},
        {"гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника(\"СправочникСНеопределеннымиРеквизитами\",\"Реквизит_Неопределенный\",6,\"\",0,1)", "Справочник.ГородаСтранМира"},
        {"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправочникСНеопределеннымиРеквизитами\",\"Примечание\",1,\"\",0)", "Первый элемент: число"},
        // A number in the locale's form, as the attribute's own value reads.
        {"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправочникСНеопределеннымиРеквизитами\",\"Реквизит_Неопределенный\",1,\"\",0)", "125,75"},
        {"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Тип_Неопределенный\",1,\"01.02.2023\",0)", "12,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(ValueText(evaluate(QString::fromUtf8(c.expression))), c.text);
    }
}

TEST_F(Application, EvalExprLeavesItsTextAndRaisesErrors)
{
    QString text = QStringLiteral("  1 + 1  ");
    EXPECT_EQ(ValueText(CallMember(host, QStringLiteral("EvalExpr"), common::ByRef(text))), u"2");
    // The expression went in by reference with spaces around it, and must come back with them.
    EXPECT_EQ(text, u"  1 + 1  ");
    // The error text consists of the line number and reason, then the source line itself.
    EXPECT_EQ(errorOf([&] { evaluate(QStringLiteral("1 / 0")); }), u"Строка 1: Деление на ноль\n1 / 0");
    // An object has no text form.
    const HostValue list = evaluate(QStringLiteral("СоздатьОбъект(\"СписокЗначений\")"));
    // Evaluating to an object succeeds; it is the later conversion to text that must raise the
    // error.
    EXPECT_FALSE(common::IsEmptyValue(list));
    EXPECT_NE(errorOf([&] { ValueText(list); }), u"(no error)");
}

TEST_F(Application, EnumerationValueRoundTripsThroughItsText)
{
    // The value is turned into a string and parsed back within one expression. Checking both
    // identifier and kind makes sure that the result still belongs to the right enumeration.
    const HostValue married = evaluate(QStringLiteral(
        "ЗначениеИзСтроки(ЗначениеВСтроку(Перечисление.ПолучитьАтрибут(\"СемейноеПоложение\").ЗначениеПоИдентификатору(\"Женат\")))"));
    EXPECT_EQ(textOf(married, {{"Идентификатор"}}), u"Женат");
    EXPECT_EQ(textOf(married, {{"Вид"}}), u"СемейноеПоложение");
}

TEST_F(Application, ExecuteBatchAnswersAndWritesToTheMessageWindow)
{
    EXPECT_TRUE(executeBatch(QStringLiteral("Сообщить(\"Текст с \"\"кавычками\"\"\");\r\nСообщить(\"  вторая\r\nстрока\");")));
    // One call gives one list entry even when its text has a line break, and leading spaces are
    // kept.
    EXPECT_EQ(messages(), (QStringList{"Текст с \"кавычками\"", "  вторая\r\nстрока"}));
    EXPECT_TRUE(executeBatch(QStringLiteral("ОчиститьОкноСообщений();")));
    EXPECT_TRUE(messages().isEmpty());
    // An empty program counts as a success.
    EXPECT_TRUE(executeBatch(QString()));

    // The division fails on the second line, and the message names that line and quotes it. The
    // batch answers false.
    EXPECT_FALSE(executeBatch(QStringLiteral("А = 1;\nБ = А / 0;")));
    EXPECT_EQ(messages(), QStringList{"Строка 2: Деление на ноль\nБ = А / 0;"});
    EXPECT_FALSE(executeBatch(QStringLiteral("Если Тогда")));
    // The window was not cleared in between, so the syntax error's message joins the earlier one:
    // 1 + 1 = 2.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(Application, EnumerationsObject)
{
    const HostValue enumerations = CallMember(host, QStringLiteral("Перечисление"));
    // Each list of calls is a chain in which a call acts on the previous result. Looking up
    // \"премия\" finds \"Премия\", so case is ignored. A missing identifier gives an unselected
    // value, with Выбран equal to 0, that still knows its kind.
    struct Case {
        const char *what;
        std::vector<Call> calls;
        QString text;
    } cases[] = {
        {"count", {{"ПолучитьАтрибут", {"ВидВыплатФизЛицам"}}, {"КоличествоЗначений"}}, "5"},
        {"by number", {{"ПолучитьАтрибут", {"ВидВыплатФизЛицам"}}, {"ЗначениеПоНомеру", {2}}, {"Идентификатор"}}, "Аванс"},
        {"by identifier", {{"ПолучитьАтрибут", {"ВидВыплатФизЛицам"}}, {"ЗначениеПоИдентификатору", {"премия"}}, {"Идентификатор"}}, "Премия"},
        {"missing identifier: empty value", {{"ПолучитьАтрибут", {"ВидВыплатФизЛицам"}}, {"ЗначениеПоИдентификатору", {"Нет"}}, {"Выбран"}}, "0"},
        {"its kind", {{"ПолучитьАтрибут", {"ВидВыплатФизЛицам"}}, {"ЗначениеПоИдентификатору", {"Нет"}}, {"Вид"}}, "ВидВыплатФизЛицам"},
        {"no values", {{"ПолучитьАтрибут", {"ВидыЛьгот"}}, {"КоличествоЗначений"}}, "0"},
        {"kind as a member", {{"СемейноеПоложение"}, {"Холост"}, {"Представление"}}, "Холост (не замужем)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(enumerations, c.calls), c.text);
    }
    // A missing kind raises an error, unlike a missing value within a kind.
    EXPECT_EQ(errorOf([&] { CallMember(enumerations, QStringLiteral("ПолучитьАтрибут"), QStringLiteral("НетТакого")); }),
              u"Перечисление \"НетТакого\" не найдено");
}

TEST_F(Application, AssignKindTakesOnlyValues)
{
    EXPECT_EQ(errorOf([&] { CallMember(host, QStringLiteral("НазначитьВид"), "текст", QStringLiteral("ФизЛица")); }),
              u"НазначитьВид: значение не является значением перечисления, справочника или документа");
    // Opens a second base while host stays connected, so that a genuine enumeration value from
    // elsewhere can be offered. It must be refused for its base, with a different message from the
    // plain text above.
    const HostValue other = connect(testing_host::kTargetCommandLine);
    const HostValue otherValue = chain(other, {{"Перечисление"}, {"ПолучитьАтрибут", {"СемейноеПоложение"}}, {"ЗначениеПоНомеру", {1}}});
    EXPECT_EQ(errorOf([&] { CallMember(host, QStringLiteral("НазначитьВид"), otherValue, QStringLiteral("ВидыЛьгот")); }),
              u"НазначитьВид: значение принадлежит другой информационной базе");
}

} // namespace
