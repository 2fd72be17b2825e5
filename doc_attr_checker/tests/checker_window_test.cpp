// doc_attr_checker's window against the substitute host: connecting as
// typed, the three sections of a read, kinds with blanks or unknown to the
// configuration, and the check by double click with its four messages.
#include "doc_attr_checker/main_form.h"

#include "common/host/host_call.h"
#include "common/ui/scripted_interaction.h"
#include "common/ui/form_testing.h"
#include "testing/host_fixture.h"
#include "testing/qt_printers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using common::ui::ScriptedInteraction;
using common::ui::showsWholeText;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Drives the real form through its widgets against a substitute host and compares the list, the
// prompts and the messages with expected texts. Each test gets a fresh form from the CheckerWindow
// fixture, whose helpers type a command line or a kind, press the button, and collect the list's
// lines. Dialogs are answered by a ScriptedInteraction, which has to exist, with its answer
// queued, before the action that opens one; its record then tells what was shown. The constants
// from here on are the list's expected contents in order.
const QStringList kCommonSection = {
    "Общие реквзиты :",
    "Комментарий=Вид:;  Тип:Строка",
    "Ответственный=Вид:ФизЛица;  Тип:Справочник",
};
// "Основание" stands in the header and the table part alike: lines are merged by identifier within
// a section, not across sections.
const QStringList kDefaultKindSections = kCommonSection + QStringList{
    "-------",
    "Реквизиты шапки :",
    "Основание=Вид:;  Тип:Строка",
    "Подразделение=Вид:Подразделения;  Тип:Справочник",
    "-------",
    "Реквизиты табличной части :",
    "ФизЛицо=Вид:ФизЛица;  Тип:Справочник",
    "Должность=Вид:;  Тип:Строка",
    "Оклад=Вид:;  Тип:Число",
    "НовоеПодразделение=Вид:Подразделения;  Тип:Справочник",
    "Основание=Вид:;  Тип:Строка",
};
// An unknown or blank kind still brings all three titles; the common lines don't depend on the
// kind.
const QStringList kEmptyKindSections = kCommonSection + QStringList{
    "-------", "Реквизиты шапки :", "-------", "Реквизиты табличной части :"};

class CheckerWindow : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        form.show();
        // A fatal failure here keeps the test body from running against a window that never became
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <class T>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    void click(const char *button) { common::ui::clickControl(form, button); }
    // Goes through the real edit and button, so Button1Click is covered too; the outcome has to be
    // read from form.Connection().
    void connectTo(const QString &commandLine)
    {
        child<QLineEdit>("Edit2")->setText(commandLine);
        click("Button1");
    }
    // Leaves the kind in Edit3, where a later double click finds it again for the check.
    void read(const QString &kind)
    {
        child<QLineEdit>("Edit3")->setText(kind);
        click("Button2");
    }
    QStringList lines()
    {
        QStringList texts;
        auto *list = child<QListWidget>("ListBox1");
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    // Double-clicks the first line with this text.
    void doubleClick(const QString &line)
    {
        auto *list = child<QListWidget>("ListBox1");
        const QList<QListWidgetItem *> items = list->findItems(line, Qt::MatchExactly);
        // ASSERT returns from this helper alone, not from the calling test, which goes on to its
        // own checks.
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        list->setCurrentItem(items.front());
        QWidget *viewport = list->viewport();
        const QPoint at = list->visualItemRect(items.front()).center();
        // A double click is a press and release, then a second press that Qt
        // delivers as the double click.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    doc_attr_checker::TForm1 form;
};

} // namespace

TEST_F(CheckerWindow, StartsWithItsDefaultsAndNoConnection)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Чтение реквизитов документов"));
    EXPECT_TRUE(common::IsEmptyValue(form.Connection()));
    const std::pair<const char *, QString> texts[] = {
        {"Button1", "Соединить с Ostrel"},
        {"Button2", "Прочитать"},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(child<QAbstractButton>(name)->text(), text) << name;
    const std::pair<const char *, QString> labels[] = {
        {"Label1", "Имя Ostrel-сервера (OLE Automation) ="},
        {"Label2", "Строка инициализации = "},
        {"Label3", "Прочитать реквизиты документа :"},
    };
    for (const auto &[name, text] : labels)
        EXPECT_EQ(child<QLabel>(name)->text(), text) << name;
    const std::pair<const char *, QString> boxes[] = {
        {"Edit1", "Marlo.Application"},
        {"Edit2", "/DE:\\Ostrel_example.DB"},
        {"Edit3", "ИзменениеСостоянияФизЛиц"},
    };
    for (const auto &[name, text] : boxes) {
        EXPECT_EQ(child<QLineEdit>(name)->text(), text) << name;
        // The default must also fit the box, not merely be set.
        EXPECT_TRUE(showsWholeText(child<QLineEdit>(name))) << name << " shows its whole text";
    }
    EXPECT_EQ(lines(), QStringList());
}

TEST_F(CheckerWindow, ConnectingPassesTheCommandLineAsTypedAndShowsNothing)
{
    ScriptedInteraction script;
    // The blanks at both ends must reach the host, so Edit2's text may not be trimmed on the way.
    connectTo(QStringLiteral(" /DE:\\Ostrel_example.DB  "));
    ASSERT_FALSE(common::IsEmptyValue(form.Connection()));
    EXPECT_EQ(common::ValueText(common::CallMember(form.Connection(), QStringLiteral("CommandLine"))),
              QStringLiteral(" /DE:\\Ostrel_example.DB  "));

    // A base that isn't there gives an empty connection without an error box, and the earlier
    // connection is gone as well.
    connectTo(QStringLiteral("/DE:\\Нет_такой_базы"));
    EXPECT_TRUE(common::IsEmptyValue(form.Connection()));
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(CheckerWindow, AServerThatCannotBeCreatedShowsTheErrorBox)
{
    ScriptedInteraction script;
    // Unlike a missing base, a server name that can't be created does show an error box; the
    // connection is empty in both cases.
    child<QLineEdit>("Edit1")->setText(QStringLiteral("Marlo.Nothing"));
    click("Button1");
    EXPECT_TRUE(common::IsEmptyValue(form.Connection()));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, Kind::Error);
    // Only the start is compared, so whatever follows in the text may vary.
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("ProgID \"Marlo.Nothing\" не зарегистрирован")))
        << script.shown()[0].text.toStdString();
}

TEST_F(CheckerWindow, ReadListsTheThreeSectionsOfTheKind)
{
    connectTo(testing_host::kExampleCommandLine);
    ScriptedInteraction script;
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    EXPECT_EQ(lines(), kDefaultKindSections);

    // Blanks and the tab around the kind are trimmed before the host is asked.
    read(QStringLiteral("  ВыплатыФизЛицам \t"));
    // Here "Ответственный" is both common and header, and is listed in each of the two sections.
    const QStringList payments = kCommonSection + QStringList{
        "-------",
        "Реквизиты шапки :",
        "Город=Вид:ГородаСтранМира;  Тип:Справочник",
        "Ответственный=Вид:ФизЛица;  Тип:Справочник",
        "-------",
        "Реквизиты табличной части :",
        "ФизЛицо=Вид:ФизЛица;  Тип:Справочник",
        "СуммаНачислено=Вид:;  Тип:Число",
        "СуммаУдержано=Вид:;  Тип:Число",
        "СуммаВыплачено=Вид:;  Тип:Число",
        "ВидВыплат=Вид:ВидВыплатФизЛицам;  Тип:Перечисление",
        "СпособВыплаты=Вид:СпособВыплатыФизЛицам;  Тип:Перечисление",
    };
    EXPECT_EQ(lines(), payments) << "the kind is trimmed";
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(CheckerWindow, AKindTheConfigurationLacksOrAnEmptyKindGivesEmptySections)
{
    connectTo(testing_host::kExampleCommandLine);
    // The two kinds stop at different points of ListKindAttrs: the unknown one at the host's
    // "Выбран" answer, the blank one before any host call.
    for (const QString &kind : {QStringLiteral("НетТакогоДокумента"), QStringLiteral("  ")}) {
        SCOPED_TRACE(kind.toStdString());
        read(kind);
        EXPECT_EQ(lines(), kEmptyKindSections);
    }
}

TEST_F(CheckerWindow, WithTheDefaultKindMissingFromTheBaseOnlyTheCommonSectionHasLines)
{
    connectTo(testing_host::emptyConfigurationBase());
    ASSERT_FALSE(common::IsEmptyValue(form.Connection()));
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    EXPECT_EQ(lines(), (QStringList{"Общие реквзиты :", "-------", "Реквизиты шапки :", "-------",
                                    "Реквизиты табличной части :"}))
        << "the empty configuration has no common attributes either";

    // On a base that does have common attributes, an unknown kind leaves only its own two sections
    // empty.
    connectTo(testing_host::baseWithoutPersons());
    read(QStringLiteral("НетТакогоДокумента"));
    EXPECT_EQ(lines(), kEmptyKindSections);
}

TEST_F(CheckerWindow, ReadingWithoutAConnectionClearsTheListAndShowsNothing)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    ASSERT_FALSE(lines().isEmpty());
    // The failed attempt replaces the connection but leaves the list's lines, so it is the read
    // that must clear them.
    connectTo(QStringLiteral("/DE:\\Нет_такой_базы"));

    ScriptedInteraction script;
    click("Button2");
    EXPECT_EQ(lines(), QStringList());
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(CheckerWindow, DoubleClickTellsWhereTheIdentifierBelongs)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    struct Case {
        const char *name;
        QString line;
        QString prefilled;
        QString entered;
        QString message;
    };
    // Each row selects a line, checks what the prompt is prefilled with, and enters an identifier
    // that needn't be the prefilled one: with "Премия" typed over "Оклад" the answer concerns
    // "Премия".
    const Case cases[] = {
        {"a common attribute", "Ответственный=Вид:ФизЛица;  Тип:Справочник", "Ответственный", "Ответственный",
         "Реквизит <Ответственный> относится к общим реквизитам документов"},
        {"a header attribute", "Подразделение=Вид:Подразделения;  Тип:Справочник", "Подразделение", "Подразделение",
         "Реквизит <Подразделение> принадлежит шапке документа типа <ИзменениеСостоянияФизЛиц>"},
        {"a table-part attribute", "Должность=Вид:;  Тип:Строка", "Должность", "Должность",
         "Реквизит <Должность> принадлежит табличной части документа типа <ИзменениеСостоянияФизЛиц>"},
        {"header and table part: the header wins", "Основание=Вид:;  Тип:Строка", "Основание", "Основание",
         "Реквизит <Основание> принадлежит шапке документа типа <ИзменениеСостоянияФизЛиц>"},
        {"blanks around the entered identifier", "Оклад=Вид:;  Тип:Число", "Оклад", "  Оклад \t",
         "Реквизит <Оклад> принадлежит табличной части документа типа <ИзменениеСостоянияФизЛиц>"},
        {"another letter case: as the host's Выбран() answers", "Подразделение=Вид:Подразделения;  Тип:Справочник",
         "Подразделение", "подразделение",
         "Реквизит <подразделение> принадлежит шапке документа типа <ИзменениеСостоянияФизЛиц>"},
        {"an identifier of no section", "Оклад=Вид:;  Тип:Число", "Оклад", "Премия",
         "Реквизит <Премия> не корректен для документа типа <ИзменениеСостоянияФизЛиц>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction script;
        script.inputOk(c.entered);
        doubleClick(c.line);
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[0].kind, Kind::Input);
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("Проверка реквизита"));
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("Идентификатор"));
        EXPECT_EQ(script.shown()[0].startText, c.prefilled);
        EXPECT_EQ(script.texts(Kind::Message), QStringList{c.message});
    }
}

TEST_F(CheckerWindow, TheCheckUsesTheKindNowInItsBoxQuotedAsTyped)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    // The list still shows the earlier kind's lines; only the box changes, and no read follows.
    child<QLineEdit>("Edit3")->setText(QStringLiteral(" ВыплатыФизЛицам "));
    // "Подразделение" is a header attribute of the kind that was read but not of the one now in
    // the box, so a check against the old kind would give another message.
    const std::pair<QString, QString> cases[] = {
        {"Город", "Реквизит <Город> принадлежит шапке документа типа < ВыплатыФизЛицам >"},
        {"Подразделение", "Реквизит <Подразделение> не корректен для документа типа < ВыплатыФизЛицам >"},
    };
    for (const auto &[identifier, message] : cases) {
        ScriptedInteraction script;
        script.inputOk(identifier);
        doubleClick(QStringLiteral("Подразделение=Вид:Подразделения;  Тип:Справочник"));
        EXPECT_EQ(script.texts(Kind::Message), QStringList{message});
    }
}

TEST_F(CheckerWindow, TitlesPrefillNothingAndAnEmptyAnswerOrCancelShowsNoMessage)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    for (const QString &line : {QStringLiteral("Общие реквзиты :"), QStringLiteral("-------")}) {
        SCOPED_TRACE(line.toStdString());
        ScriptedInteraction script;
        // A blank answer is trimmed to nothing and ends the check, so the prompt is all that gets
        // shown.
        script.inputOk(QStringLiteral("  "));
        doubleClick(line);
        ASSERT_EQ(script.shown().size(), 1);
        // These lines hold no "=", so there is no identifier to offer.
        EXPECT_EQ(script.shown()[0].startText, QString());
    }
    ScriptedInteraction script;
    // Cancelling over a line that does offer an identifier must not check the prefill.
    script.inputCancel();
    doubleClick(QStringLiteral("Оклад=Вид:;  Тип:Число"));
    EXPECT_EQ(script.texts(Kind::Message), QStringList());
}

TEST_F(CheckerWindow, ADoubleClickBesideTheLinesChecksTheSelectedLine)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    auto *list = child<QListWidget>("ListBox1");
    // Selected in code, so that any later loss of the selection comes from the clicks beside the
    // lines.
    list->setCurrentItem(list->findItems(QStringLiteral("Ответственный=Вид:ФизЛица;  Тип:Справочник"),
                                         Qt::MatchExactly).front());
    // Made tall enough to leave empty space below the last line.
    form.resize(form.width(), 2000);
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    const QPoint beside(last.left() + 5, last.bottom() + 20);
    // These two assertions prove the point usable: no line lies there, yet it is inside the
    // viewport, so the click reaches the filter.
    ASSERT_EQ(list->itemAt(beside), nullptr);
    ASSERT_TRUE(list->viewport()->rect().contains(beside));
    ScriptedInteraction script;
    script.inputOk(QStringLiteral("Ответственный"));
    // A list view would clear the selection at this press; the form's filter swallows it, and the
    // prefill checked below shows that the line stayed selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].startText, QStringLiteral("Ответственный"));
}

TEST_F(CheckerWindow, WithoutASelectedLineNothingIsAsked)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    // This drops the selection but not the current item; the handler goes by the selection.
    child<QListWidget>("ListBox1")->clearSelection();
    ScriptedInteraction script;
    // Called directly, because a double click on a line would select it first.
    form.ListBox1DblClick();
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(CheckerWindow, ACheckWithoutAConnectionFindsTheIdentifierIncorrect)
{
    connectTo(testing_host::kExampleCommandLine);
    read(QStringLiteral("ИзменениеСостоянияФизЛиц"));
    // The list keeps its lines when the connection is lost, so there is still a line to
    // double-click.
    connectTo(QStringLiteral("/DE:\\Нет_такой_базы"));
    ScriptedInteraction script;
    script.inputOk(QStringLiteral("Ответственный"));
    doubleClick(QStringLiteral("Ответственный=Вид:ФизЛица;  Тип:Справочник"));
    // Without a connection each of the three lookups answers false, so an identifier that is in
    // fact common is reported as belonging nowhere.
    EXPECT_EQ(script.texts(Kind::Message),
              QStringList{"Реквизит <Ответственный> не корректен для документа типа <ИзменениеСостоянияФизЛиц>"});
}
