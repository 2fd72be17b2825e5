// The document object and the document values it gives, on the example
// base through "Marlo.Application": finding by number, header and line
// attributes, lines added and deleted, refusals, posting, new documents and
// `Выбрать` answered by the chooser script.
#include "host_calls.h"

#include "host/examples/large_base.h"

#include <QDate>
#include <QDir>

using namespace host_test;
using common::CallMember;
using common::HostValue;
using common::ValueInt;
using common::ValueText;

namespace {

// Fixture that keeps the connection opened last and makes document objects from it. open() has to
// come first, since document() and payments() send their calls to host.
class Document : public testing_host::HostTest {
protected:
    void open(const QString &commandLine = testing_host::kExampleCommandLine) { host = connect(commandLine); }
    // Makes an object of the given document kind without a current document; a test has to find,
    // choose or create one before it reads attributes.
    HostValue document(const char *kind)
    {
        return CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Документ.") + QString::fromUtf8(kind));
    }
    // Returns a new object at the payments document with this number, so calling it again after
    // Записать reads what was stored. It has no current line yet. A failed search is reported by
    // EXPECT, and the object is still returned.
    HostValue payments(int number)
    {
        HostValue d = document("ВыплатыФизЛицам");
        EXPECT_EQ(ValueInt(CallMember(d, QStringLiteral("НайтиПоНомеру"), number, "", "")), 1);
        return d;
    }
    // The connection that open() set last.
    HostValue host;
};

TEST_F(Document, HeaderAndLineReads)
{
    open();
    const HostValue d = payments(1);
    struct Case {
        const char *what;
        std::vector<Call> calls;
        QString text;
    } cases[] = {
        {"number", {{"НомерДок"}}, "1"},
        {"date", {{"ДатаДок"}}, "31.01.2024"},
        {"lines", {{"КоличествоСтрок"}}, "3"},
        {"header attribute", {{"ПолучитьАтрибут", {"Комментарий"}}}, "Заработная плата за январь"},
        {"header element", {{"ПолучитьАтрибут", {"Город"}}, {"Наименование"}}, "Москва"},
        {"common attribute as a member", {{"Ответственный"}, {"Наименование"}}, "Петрова Мария Сергеевна"},
        {"a line", {{"ПолучитьСтрокуПоНомеру", {2}}}, "1"},
        {"line element", {{"ПолучитьАтрибут", {"ФизЛицо"}}, {"Наименование"}}, "Петрова Мария Сергеевна"},
        {"line number", {{"ПолучитьАтрибут", {"СуммаНачислено"}}}, "45000,5"},
        {"line enumeration", {{"ПолучитьАтрибут", {"ВидВыплат"}}, {"Идентификатор"}}, "Аванс"},
        {"line attribute as a member", {{"СпособВыплаты"}, {"Идентификатор"}}, "Наличными"},
        {"no such line", {{"ПолучитьСтрокуПоНомеру", {4}}}, "0"},
        {"document value", {{"ТекущийДокумент"}, {"Вид"}}, "ВыплатыФизЛицам"},
        {"its comment", {{"ТекущийДокумент"}, {"Комментарий"}}, "Заработная плата за январь"},
        {"selected", {{"Выбран"}}, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(d, c.calls), c.text);
    }
    // A document without lines answers 0 and not an error.
    EXPECT_EQ(intOf(payments(2), {{"КоличествоСтрок"}}), 0);
}

// A failed search leaves the object at document 2. The number can be given as a number or as text.
TEST_F(Document, NumbersThatAreMissing)
{
    open();
    HostValue d = payments(2);
    EXPECT_EQ(ValueInt(CallMember(d, QStringLiteral("НайтиПоНомеру"), 3, "", "")), 0);
    EXPECT_EQ(ValueText(CallMember(d, QStringLiteral("НомерДок"))), u"2");
    EXPECT_EQ(ValueInt(CallMember(d, QStringLiteral("НайтиПоНомеру"), "4", "", "")), 1);
    EXPECT_EQ(ValueText(CallMember(d, QStringLiteral("НомерДок"))), u"4");
}

// Finding a document does not choose a line. An attribute of the lines is refused until
// ПолучитьСтрокуПоНомеру or НоваяСтрока has made one current.
TEST_F(Document, LineAttributeNeedsACurrentLine)
{
    open();
    const HostValue d = payments(1);
    EXPECT_EQ(errorOf([&] { CallMember(d, QStringLiteral("ПолучитьАтрибут"), QStringLiteral("СуммаНачислено")); }),
              u"Документ ВыплатыФизЛицам: реквизит \"СуммаНачислено\" табличной части недоступен, нет текущей строки");
}

// Goes through three rounds of changing, writing and reading back: a line added, one line deleted,
// and then the rest of them.
TEST_F(Document, LinesWrittenAndDeleted)
{
    open(testing_host::freshBase());
    HostValue d = payments(1);
    // The new line becomes the current one, so the attributes set below go into it.
    CallMember(d, QStringLiteral("НоваяСтрока"));
    // Written with a point, but read back below with a comma, as "1000,25".
    CallMember(d, QStringLiteral("УстановитьАтрибут"), QStringLiteral("СуммаНачислено"), QStringLiteral("1000.25"));
    HostValue person = CallMember(CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица")),
                                  QStringLiteral("ТекущийЭлемент"));
    HostValue persons = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица"));
    CallMember(persons, QStringLiteral("НайтиПоКоду"), 3, 0);
    person = CallMember(persons, QStringLiteral("ТекущийЭлемент"));
    CallMember(d, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ФизЛицо"), common::ByRef(person));
    CallMember(d, QStringLiteral("Записать"));

    // A new object, so the count and the values come from the stored document. The 3 lines it had
    // and the new one make 4.
    d = payments(1);
    EXPECT_EQ(intOf(d, {{"КоличествоСтрок"}}), 4);
    EXPECT_EQ(textOf(d, {{"ПолучитьСтрокуПоНомеру", {4}}}), u"1");
    EXPECT_EQ(textOf(d, {{"ПолучитьАтрибут", {"СуммаНачислено"}}}), u"1000,25");
    EXPECT_EQ(textOf(d, {{"ФизЛицо"}, {"Код"}}), u"3");

    // Deleting line 1 moves the others up.
    CallMember(d, QStringLiteral("ПолучитьСтрокуПоНомеру"), 1);
    CallMember(d, QStringLiteral("УдалитьСтроку"));
    CallMember(d, QStringLiteral("Записать"));
    d = payments(1);
    EXPECT_EQ(intOf(d, {{"КоличествоСтрок"}}), 3);
    EXPECT_EQ(textOf(d, {{"ПолучитьСтрокуПоНомеру", {1}}}), u"1");
    EXPECT_EQ(textOf(d, {{"ФизЛицо"}, {"Код"}}), u"2");

    // Needs no current line, unlike УдалитьСтроку, which deletes the line chosen before it.
    CallMember(d, QStringLiteral("УдалитьСтроки"));
    CallMember(d, QStringLiteral("Записать"));
    EXPECT_EQ(intOf(payments(1), {{"КоличествоСтрок"}}), 0);
}

// A blank inside a number makes the text invalid, and the refusal names the attribute and the text
// as it was given.
TEST_F(Document, RefusedLineValueWritesNothing)
{
    open(testing_host::freshBase());
    HostValue d = payments(4);
    CallMember(d, QStringLiteral("ПолучитьСтрокуПоНомеру"), 1);
    EXPECT_EQ(errorOf([&] {
                  CallMember(d, QStringLiteral("УстановитьАтрибут"), QStringLiteral("СуммаУдержано"), QStringLiteral("1 300"));
              }),
              u"Реквизит \"СуммаУдержано\": \"1 300\" не является числом");
    CallMember(d, QStringLiteral("Записать"));
    const HostValue again = payments(4);
    CallMember(again, QStringLiteral("ПолучитьСтрокуПоНомеру"), 1);
    EXPECT_EQ(textOf(again, {{"ПолучитьАтрибут", {"СуммаУдержано"}}}), u"1300");
}

// Posting a change document gives the person a dated value, which is then looked up by date and
// followed back to its document.
TEST_F(Document, PostingSetsDatedValuesLinkedToTheDocument)
{
    open(testing_host::freshBase());
    HostValue change = document("ИзменениеСостоянияФизЛиц");
    // Ends the test if the document is missing, because there would be nothing to post.
    ASSERT_EQ(ValueInt(CallMember(change, QStringLiteral("НайтиПоНомеру"), 3, "", "")), 1);
    CallMember(change, QStringLiteral("Провести"), 0, "");
    EXPECT_EQ(intOf(change, {{"ТекущийДокумент"}, {"Проведен"}}), 1);

    HostValue persons = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица"));
    CallMember(persons, QStringLiteral("НайтиПоКоду"), 2, 0);
    HostValue person = CallMember(persons, QStringLiteral("ТекущийЭлемент"));
    HostValue periodic = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    // Ties the periodic object to one attribute of one person. This has to come before
    // НайтиЗначение, which gets nothing but a date and a flag.
    ASSERT_EQ(ValueInt(CallMember(periodic, QStringLiteral("ИспользоватьОбъект"), QStringLiteral("Должность"), common::ByRef(person))), 1);
    ASSERT_EQ(ValueInt(CallMember(periodic, QStringLiteral("НайтиЗначение"), QStringLiteral("15.05.2024"), 0)), 1);
    EXPECT_EQ(textOf(periodic, {{"Значение"}}), u"Главный бухгалтер");
    // The dated value knows the document that set it: number 3 and its kind, the same document
    // that was posted above.
    EXPECT_EQ(textOf(periodic, {{"ТекущийДокумент"}, {"НомерДок"}}), u"3");
    EXPECT_EQ(textOf(periodic, {{"ТекущийДокумент"}, {"Вид"}}), u"ИзменениеСостоянияФизЛиц");
}

// Neither the number nor the date is set here; both are filled in for the new document.
TEST_F(Document, NewDocumentTakesTheNextNumberAndToday)
{
    open(testing_host::freshBase());
    HostValue d = document("ВыплатыФизЛицам");
    CallMember(d, QStringLiteral("Новый"));
    CallMember(d, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Комментарий"), QStringLiteral("Новая ведомость"));
    CallMember(d, QStringLiteral("Записать"));
    // The next number is 5, after document 4. Number 3 is free, as NumbersThatAreMissing shows on
    // the example base, but the gap is not filled.
    const HostValue again = payments(5);
    EXPECT_EQ(textOf(again, {{"ПолучитьАтрибут", {"Комментарий"}}}), u"Новая ведомость");
    // The expected text is built with the short date format of the system, since today's date
    // cannot be a fixed text.
    EXPECT_EQ(textOf(again, {{"ДатаДок"}}), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

TEST_F(Document, AKindWithoutACommentAnswersAnEmptyOne)
{
    // A generated base: its document kinds have neither a header attribute
    // nor a common attribute "Комментарий".
    const QString folder = QDir(testing_host::prepareHost().root).filePath(QStringLiteral("without-comments"));
    // Builds the base in the folder that the next line opens, so it has to run first.
    host::examples::buildLargeBase(folder, {0, 1, 1, 0});
    open(QStringLiteral("/D") + folder);
    HostValue d = document("Документ00001");
    CallMember(d, QStringLiteral("Новый"));
    CallMember(d, QStringLiteral("Записать"));
    // Makes sure that there is a current document, so the empty comment below is the answer for a
    // real document and not for an empty reference.
    EXPECT_EQ(intOf(d, {{"ТекущийДокумент"}, {"Выбран"}}), 1);
    EXPECT_EQ(textOf(d, {{"ТекущийДокумент"}, {"Комментарий"}}), u"");
}

// The answers are used in order: "2" chooses that document, and "" cancels the second choice.
TEST_F(Document, ChoiceFollowsTheScript)
{
    open();
    HostValue d = document("ИзменениеСостоянияФизЛиц");
    // A new object has no document, so the 1 after the choice is a real change.
    EXPECT_EQ(intOf(d, {{"Выбран"}}), 0);
    testing_host::scriptHostChoices({"2", ""});
    EXPECT_EQ(intOf(d, {{"Выбрать", {"Выберите документ"}}}), 1);
    EXPECT_EQ(intOf(d, {{"Выбран"}}), 1);
    EXPECT_EQ(textOf(d, {{"ТекущийДокумент"}, {"Комментарий"}}), u"Переводы и повышения");
    EXPECT_EQ(intOf(d, {{"Выбрать", {"Выберите документ"}}}), 0);
    // The cancelled choice answered 0 and left document 2 current.
    EXPECT_EQ(textOf(d, {{"ТекущийДокумент"}, {"НомерДок"}}), u"2");
}

} // namespace
