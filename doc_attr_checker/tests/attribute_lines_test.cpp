// The attribute lines and their merge by identifier, and the four messages
// of the check, without a host.
#include "doc_attr_checker/attribute_lists.h"
#include "doc_attr_checker/messages.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

using namespace doc_attr_checker;

// Checks the text functions alone: how an attribute line is composed, how a line replaces another
// or joins a section's list, and how the check's answers are worded. No connection is opened. The
// latter two run tables of cases, each under a SCOPED_TRACE that identifies the failing row.
TEST(AttributeLine, JoinsIdentifierKindAndType)
{
    EXPECT_EQ(AttributeLine("Сотрудник", "Справочник.ФизЛица", "Справочник"),
              QStringLiteral("Сотрудник=Вид:Справочник.ФизЛица;  Тип:Справочник"));
    // An empty kind still keeps its "Вид:" label, so the line's shape doesn't change.
    EXPECT_EQ(AttributeLine("Сумма", "", "Число"), QStringLiteral("Сумма=Вид:;  Тип:Число"));
}

TEST(SetAttributeLine, ReplacesTheLineOfTheSameIdentifierWithoutRegardToCase)
{
    struct Case {
        const char *name;
        QStringList before;
        QString identifier;
        QStringList after;
    };
    // Every case sets this same line; what varies is the list and the identifier it is matched by.
    const QString line = AttributeLine("Сумма", "", "Число");
    // In the Latin case the identifier "SUMMA" differs from the one inside `line`, which shows
    // that the match uses the argument and not the new text.
    const Case cases[] = {
        {"a new identifier is appended", {"Дата=Вид:;  Тип:Дата"}, "Сумма",
         {"Дата=Вид:;  Тип:Дата", line}},
        {"the same identifier is replaced in place",
         {"Дата=Вид:;  Тип:Дата", "Сумма=Вид:;  Тип:Строка", "Итог=Вид:;  Тип:Число"}, "Сумма",
         {"Дата=Вид:;  Тип:Дата", line, "Итог=Вид:;  Тип:Число"}},
        {"Cyrillic letters in another case", {"СУММА=Вид:;  Тип:Строка"}, "Сумма", {line}},
        {"Latin letters in another case", {"summa=Вид:;  Тип:Строка"}, "SUMMA", {line}},
        {"an identifier that only begins alike", {"Суммы=Вид:;  Тип:Строка"}, "Сумма",
         {"Суммы=Вид:;  Тип:Строка", line}},
        {"into an empty section", {}, "Сумма", {line}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.before;
        SetAttributeLine(lines, c.identifier, line);
        EXPECT_EQ(lines, c.after);
    }
}

TEST(CheckMessage, NamesTheIdentifierAndTheKindAsTyped)
{
    struct Case {
        AttrClass place;
        QString message;
    };
    const Case cases[] = {
        {AttrClass::Common, "Реквизит <Ответственный> относится к общим реквизитам документов"},
        {AttrClass::Header, "Реквизит <Ответственный> принадлежит шапке документа типа < ВыплатыФизЛицам >"},
        {AttrClass::TablePart,
         "Реквизит <Ответственный> принадлежит табличной части документа типа < ВыплатыФизЛицам >"},
        {AttrClass::None, "Реквизит <Ответственный> не корректен для документа типа < ВыплатыФизЛицам >"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.place));
        // The blanks around the kind must survive into the quoted text: CheckMessage doesn't trim.
        EXPECT_EQ(CheckMessage(c.place, "Ответственный", " ВыплатыФизЛицам "), c.message);
    }
}
