// The four open-type edits against the example base, undated on the catalog
// of open-type attributes and dated on the periodic catalog: what each asks,
// what it writes, and where it stops.
#include "dialogs/open_type_operations.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/open_type_queries.h"

#include "dialog_test_base.h"
#include "picker_answers.h"

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"

#include <QLabel>

using common::CallMember;
using common::HostValue;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Runs the four operations, which share one course: each takes a context over a catalog object
// already standing on an element, asks through prompts, pickers or host windows, writes the value
// and calls the context's refresh. A test scripts the answers, calls the operation, and then reads
// the value back through the query functions, not through the object it handed over. The refresh
// counter tells a finished write from an operation that stopped early. The base is copied once for
// the whole suite, so what one test writes is still there for the tests that run after it.
const QString kOpenCatalog = QStringLiteral("СправочникСНеопределеннымиРеквизитами");
const QString kPeriodic = QStringLiteral("СправПериодРекв");

class OpenTypeOperations : public dialogs_testing::DialogTest {
protected:
    // The catalog object standing on the element, and the context over it.
    dialogs::OpenTypeContext open(const QString &kind, const QString &code, bool dated = false)
    {
        catalog = CallMember(connection, "CreateObject", QStringLiteral("Справочник.") + kind);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // search the test therefore goes on with an object that stands on no element.
        EXPECT_TRUE(common::AnswersYes(CallMember(catalog, "НайтиПоКоду", code, 0)));
        // The pickers are widgets and cannot be copied, so the context refers to the fixture's
        // own. That lets a test read a picker's labels after the operation.
        return {.connection = connection, .catalog = catalog, .catalogKind = kind, .codeText = code,
                .dated = dated, .refresh = [this] { ++refreshes; },
                .valuePicker = valuePicker, .elementPicker = elementPicker};
    }
    // The value as the base holds it now, read by the global module.
    QString stored(const QString &kind, const QString &attr, const QString &code)
    {
        // An empty date asks for the present value; a given date, as in the document test below,
        // asks for the value of that day.
        return dialogs::ShortValueText(connection, kind, attr, code, QString());
    }
    int storedType(const QString &kind, const QString &attr, const QString &code)
    {
        // Gives 0 for an attribute without a type, 1 for a number and 11 for a catalog element.
        return dialogs::ValueTypeCode(connection, kind, attr, code);
    }

    HostValue catalog;
    int refreshes = 0;
    dialogs::TDlg_Select_ValueOfEnum valuePicker;
    dialogs::TDlg_Select_ElemFromRef elementPicker;
};

} // namespace

TEST_F(OpenTypeOperations, ASimpleValueIsTypedIn)
{
    ScriptedInteraction script;
    script.inputOk(QStringLiteral("  200,5 "));
    dialogs::EditOpenTypeValue(open(kOpenCatalog, "1"), "Реквизит_Неопределенный");
    // The prompt is titled with the attribute's name and starts from the value stored so far.
    EXPECT_EQ(script.shown(), QList<Shown>({{.kind = Kind::Input, .title = "Реквизит_Неопределенный",
                                             .text = "Новое значение", .startText = "125,75"}}));
    // The blanks typed around the number do not reach the base, and the value is still a number,
    // type code 1.
    EXPECT_EQ(stored(kOpenCatalog, "Реквизит_Неопределенный", "1"), QStringLiteral("200,5"));
    EXPECT_EQ(storedType(kOpenCatalog, "Реквизит_Неопределенный", "1"), 1);
    EXPECT_EQ(refreshes, 1);

    script.inputCancel();
    dialogs::EditOpenTypeValue(open(kOpenCatalog, "3"), "Реквизит_Неопределенный");
    // The count is still the 1 of the first edit, so a cancelled prompt causes no refresh.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(OpenTypeOperations, AnEnumerationValueIsPickedFromItsKind)
{
    ScriptedInteraction script;
    dialogs_testing::answerValuePicker(script, QString(), QStringLiteral("Женат"), QStringLiteral("Холост"));
    dialogs::EditOpenTypeValue(open(kOpenCatalog, "5"), "Реквизит_Неопределенный");
    EXPECT_EQ(stored(kOpenCatalog, "Реквизит_Неопределенный", "5"), QStringLiteral("Холост"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(OpenTypeOperations, ACatalogValueIsPickedWithItsOwnerFirst)
{
    ScriptedInteraction script;
    // "2" answers the owner's window and "4" the city's. The kind comes from the present value, so
    // no prompt asks for it.
    testing_host::scriptHostChoices({"2", "4"});
    dialogs::EditOpenTypeValue(open(kOpenCatalog, "6"), "Реквизит_Неопределенный");
    EXPECT_EQ(stored(kOpenCatalog, "Реквизит_Неопределенный", "6"), QStringLiteral("Минск"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(OpenTypeOperations, ADocumentValueOfTodayIsChosenInTheDocumentWindow)
{
    // Element 5's open-type value holds a document since 2024: on today's
    // date the value is that document, so its kind is offered.
    ScriptedInteraction script;
    // The answer picks document № 1 in place of № 2, which makes the write visible in the check
    // that follows.
    testing_host::scriptHostChoices({"1"});
    dialogs::EditOpenTypeValue(open(kPeriodic, "5", true), "Тип_Неопределенный");
    EXPECT_EQ(stored(kPeriodic, "Тип_Неопределенный", "5"),
              QStringLiteral("ИзменениеСостоянияФизЛиц № 1 от 10.01.2020"));
    EXPECT_EQ(refreshes, 1);
    // The value before today's stays as it was.
    EXPECT_EQ(dialogs::ShortValueText(connection, kPeriodic, "Тип_Неопределенный", "5", "01.06.2024"),
              QStringLiteral("ИзменениеСостоянияФизЛиц № 2 от 01.03.2023"));

    testing_host::scriptHostChoices({""});
    dialogs::EditOpenTypeValue(open(kPeriodic, "5", true), "Тип_Неопределенный");
    // Still the 1 of the first choice: the cancelled document window neither writes nor refreshes.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(OpenTypeOperations, AnAttributeWithoutTypeAsksForOneFirst)
{
    ScriptedInteraction script;
    // Element 4 has no type to choose a value by, so the operation ends with a message before any
    // picker or host window; no choice is scripted for one.
    dialogs::EditOpenTypeValue(open(kPeriodic, "4", true), "Тип_Неопределенный");
    EXPECT_EQ(script.shown(), QList<Shown>({{.kind = Kind::Message, .text = "Сначала нужно реквизиту назначить тип"}}));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(OpenTypeOperations, NothingHappensWithoutACatalogObject)
{
    ScriptedInteraction script;
    const HostValue none;
    // Built by hand, because open() always puts a real catalog object into the context.
    const dialogs::OpenTypeContext context{.connection = connection, .catalog = none, .catalogKind = kPeriodic,
                                           .codeText = "1", .dated = true, .refresh = [this] { ++refreshes; },
                                           .valuePicker = valuePicker, .elementPicker = elementPicker};
    // All four operations have the same signature, so one loop can call them through function
    // pointers.
    for (const auto operation : {dialogs::EditOpenTypeValue, dialogs::AssignAttributeType,
                                 dialogs::ChooseAnyCatalogValue, dialogs::ChooseAnyDocumentValue})
        operation(context, "Тип_Неопределенный");
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(OpenTypeOperations, AssigningATypeAsksForItsSizes)
{
    struct Case {
        QStringList answers;     // type, then the sizes asked for
        QStringList prompts;     // every input prompt shown
        int typeAfter;           // the value type code afterwards
        int refreshes;
    };
    // A total of 0 stops the operation before the precision is asked for: two prompts, type code
    // 0, no refresh. A precision of -1 does not stop it and ends with type code 1 and one refresh.
    // A blank type name stops after the first prompt.
    const Case cases[] = {
        {{"Число", "10", "2"}, {"Новый тип", "Кол-во цифр всего", "Кол-во цифр после запятой"}, 1, 1},
        {{"Число", "0"}, {"Новый тип", "Кол-во цифр всего"}, 0, 0},
        {{"Число", "8", "-1"}, {"Новый тип", "Кол-во цифр всего", "Кол-во цифр после запятой"}, 1, 1},
        {{"Строка", "25"}, {"Новый тип", "Кол-во символов всего"}, 2, 1},
        {{"Строка", "0"}, {"Новый тип", "Кол-во символов всего"}, 0, 0},
        // Only Latin letters fold: the small Cyrillic name is assigned as typed.
        {{"дата"}, {"Новый тип"}, 3, 1},
        {{"Справочник.ФизЛица"}, {"Новый тип"}, 11, 1},
        {{"  "}, {"Новый тип"}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answers.join(u'/').toStdString());
        // A fresh element each time: one without a type.
        const HostValue creator = CallMember(connection, "CreateObject", QStringLiteral("Справочник.") + kOpenCatalog);
        // The new element has to be written before open() can find it by its code, and the host
        // gives it that code.
        CallMember(creator, "Новый");
        CallMember(creator, "Записать");
        const QString code = text(creator, "Код");

        // A new script for each case, so that shown() holds the prompts of this case alone.
        ScriptedInteraction script;
        for (const QString &answer : c.answers)
            script.inputOk(answer);
        // The counter belongs to the fixture and would otherwise carry the refreshes of earlier
        // cases.
        refreshes = 0;
        dialogs::AssignAttributeType(open(kOpenCatalog, code), "Реквизит_Неопределенный");
        // Only the prompt texts are compared here; the titles and start texts are the next test's
        // concern.
        QStringList prompts;
        for (const Shown &shown : script.shown())
            prompts.append(shown.text);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(storedType(kOpenCatalog, "Реквизит_Неопределенный", code), c.typeAfter);
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

TEST_F(OpenTypeOperations, TheTypePromptsStartFromThePresentTypeAndTheirDefaults)
{
    ScriptedInteraction script;
    script.inputOk("Число").inputOk("12").inputCancel();
    // Element 6 holds a catalog value, so the first prompt starts from
    // "Справочник.ГородаСтранМира". The sizes start from 10 and 2, since the present type has none
    // to offer.
    dialogs::AssignAttributeType(open(kOpenCatalog, "6"), "Реквизит_Неопределенный");
    EXPECT_EQ(script.shown(), QList<Shown>({
                                  {.kind = Kind::Input, .title = "НазначитьТип", .text = "Новый тип",
                                   .startText = "Справочник.ГородаСтранМира"},
                                  {.kind = Kind::Input, .title = "Тип <Число>", .text = "Кол-во цифр всего", .startText = "10"},
                                  {.kind = Kind::Input, .title = "Тип <Число>", .text = "Кол-во цифр после запятой",
                                   .startText = "2"},
                              }));
    // The cancelled precision assigns nothing.
    EXPECT_EQ(storedType(kOpenCatalog, "Реквизит_Неопределенный", "6"), 11);

    script.inputOk("Строка").inputOk("двадцать");
    // Written out instead of EXPECT_THROW because the error's text is checked too; ADD_FAILURE
    // covers the run in which nothing is thrown.
    try {
        dialogs::AssignAttributeType(open(kOpenCatalog, "6"), "Реквизит_Неопределенный");
        ADD_FAILURE() << "a length that is no integer must end the operation";
    } catch (const common::Error &error) {
        EXPECT_EQ(error.text(), QStringLiteral("'двадцать' is not a valid integer value"));
    }
    // A length of 0 ends the operation quietly, while a text that is no integer raises an error.
    // Either way the type stays as it was, here code 11.
    EXPECT_EQ(storedType(kOpenCatalog, "Реквизит_Неопределенный", "6"), 11);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(OpenTypeOperations, AnyCatalogValueGetsAKindAndAnElement)
{
    ScriptedInteraction script;
    // Element 2's value has no kind: the picker gets no present code.
    script.inputOk(" ФизЛица ");
    testing_host::scriptHostChoices({"3"});
    // The kind is typed with blanks around it and still finds the catalog. The prompt starts empty
    // because there is no present kind to offer.
    dialogs::ChooseAnyCatalogValue(open(kOpenCatalog, "2"), "Реквизит_СправочникНеопределенный");
    EXPECT_EQ(script.shown(), QList<Shown>({{.kind = Kind::Input, .title = "Реквизит_СправочникНеопределенный",
                                             .text = "Новый Вид", .startText = ""}}));
    EXPECT_EQ(stored(kOpenCatalog, "Реквизит_СправочникНеопределенный", "2"), QStringLiteral("Сидоров Пётр Алексеевич"));
    EXPECT_EQ(refreshes, 1);

    // Element 1's value has one: its code goes to the picker.
    script.clearShown();
    script.inputOk("ФизЛица");
    testing_host::scriptHostChoices({""});
    dialogs::ChooseAnyCatalogValue(open(kOpenCatalog, "1"), "Реквизит_СправочникНеопределенный");
    // The script was cleared before this call, so index 0 is this call's prompt and not the one
    // for element 2.
    EXPECT_EQ(script.shown()[0].startText, QStringLiteral("ФизЛица"));
    // The picker keeps its labels after a cancelled choice, which is how the code passed to it can
    // be read here.
    EXPECT_EQ(common::ui::formControl<QLabel>(elementPicker, "Label_ElemRef")->text(), QStringLiteral("1"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(OpenTypeOperations, AnyDocumentValueGetsAKindAndADocument)
{
    // Both settings of documentByReference must lead to the same kind of write. The passes choose
    // different documents, № 2 and then № 4, so the second cannot succeed on the value left by the
    // first.
    for (const bool byReference : {false, true}) {
        ScriptedInteraction script;
        script.inputOk("ВыплатыФизЛицам");
        testing_host::scriptHostChoices({byReference ? "4" : "2"});
        // Kept in a variable because open() does not set documentByReference; it has to be changed
        // before the operation runs.
        dialogs::OpenTypeContext context = open(kOpenCatalog, "2");
        context.documentByReference = byReference;
        dialogs::ChooseAnyDocumentValue(context, "Реквизит_ДокументНеопределенный");
        EXPECT_EQ(stored(kOpenCatalog, "Реквизит_ДокументНеопределенный", "2"),
                  byReference ? QStringLiteral("ВыплатыФизЛицам № 4 от 31.03.2024")
                              : QStringLiteral("ВыплатыФизЛицам № 2 от 29.02.2024"));
    }
    // One refresh for each pass; the cancelled choice below must leave the count at 2.
    EXPECT_EQ(refreshes, 2);

    // A cancelled choice writes nothing.
    ScriptedInteraction script;
    script.inputOk("ИзменениеСостоянияФизЛиц");
    testing_host::scriptHostChoices({""});
    dialogs::ChooseAnyDocumentValue(open(kOpenCatalog, "2"), "Реквизит_ДокументНеопределенный");
    // The value is the one written by the second pass, although another kind was typed before the
    // document window was cancelled.
    EXPECT_EQ(stored(kOpenCatalog, "Реквизит_ДокументНеопределенный", "2"),
              QStringLiteral("ВыплатыФизЛицам № 4 от 31.03.2024"));
    EXPECT_EQ(refreshes, 2);
}
