// The synchroniser's rules without a host: line keys and their matching,
// the valid-date test, the enumeration expression, and "Контроль" over
// plain lists, also when the lists change under it during a pause.
#include "catalog_sync/attribute_structure.h"
#include "catalog_sync/element_contents.h"
#include "catalog_sync/element_lines.h"
#include "catalog_sync/transfer.h"
#include "catalog_sync/valid_date.h"
#include "platform/com/values.h"

#include "testing/qt_printers.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <functional>

using namespace catalog_sync;

namespace {

// Takes the window's place for RunControl: messages are kept in order instead of being shown and
// waited for. A pause does not throw RunStopped by itself, so a run goes on to its end unless
// onPause throws.
class RecordingFeedback final : public SyncFeedback {
public:
    void message(const QString &text) override { messages.append(text); }
    void pause() override
    {
        // Calling an empty std::function throws, and most tests leave onPause unset.
        if (onPause)
            onPause();
    }

    QStringList messages;
    std::function<void()> onPause;
};

} // namespace

TEST(SyncLines, KeysAreTheTextBeforeTheFirstEqualsSignMatchedWithoutLetterCase)
{
    // Blanks around the key are cut off, while the group mark stays part of it.
    EXPECT_EQ(SelectedKey(QStringLiteral("  *100 =Сотрудники ")), QStringLiteral("*100"));
    // Equals signs at the very start are skipped, so the key is 5 and not an empty text; the later
    // sign belongs to the name.
    EXPECT_EQ(SelectedKey(QStringLiteral("==5=Имя = с равенством")), QStringLiteral("5"));
    EXPECT_EQ(ElementLine(QStringLiteral("7"), QStringLiteral("Группа"), true), QStringLiteral("*7=Группа"));
    const QStringList lines = {"без знака", "*10=Группа", "а7=Первый", "А7=Второй", "10=Элемент=с равенством"};
    EXPECT_EQ(FindLineByKey(lines, QStringLiteral("А7")), 2) << "the first of two, letter case ignored";
    // Looking for 10 passes over *10 at index 1 and stops at index 4, whose name holds a second
    // equals sign.
    EXPECT_EQ(FindLineByKey(lines, QStringLiteral("10")), 4) << "a group's key carries its mark";
    EXPECT_EQ(FindLineByKey(lines, QStringLiteral("без знака")), -1) << "a line without '=' never matches";
    EXPECT_EQ(FindLineByKey(lines, QStringLiteral("Элемент")), -1);
}

TEST(SyncLines, AnAttributeLineGivesItsTypeAndKind)
{
    // The last argument becomes the number after the bar, which tells whether the attribute is
    // periodic.
    const QString line = AttributeLine(QStringLiteral("Город"), QStringLiteral("Справочник"),
                                       QStringLiteral("ГородаСтранМира"), 0);
    EXPECT_EQ(line, QStringLiteral("Город=Справочник.ГородаСтранМира | 0"));
    const AttributeType type = AttributeTypeOf(line);
    EXPECT_EQ(type.type, QStringLiteral("Справочник"));
    EXPECT_EQ(type.kind, QStringLiteral("ГородаСтранМира"));
    // With nothing between the dot and the bar, the kind is empty.
    EXPECT_EQ(AttributeTypeOf(QStringLiteral("Дата=Дата. | 1")).kind, QString());
}

TEST(SyncValidDate, JudgesDayMonthAndYear)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // The leap year cases cover the century rule: 2000 divides by 400 and has a 29 February, 1900
    // does not. 14.10.1582 is the day before the Gregorian calendar began. Points, slashes,
    // hyphens and commas all separate, and stray characters around the date are ignored, but
    // 1.1.99 is refused.
    const Case cases[] = {
        {"01.01.2024", true},   {"31.12.1999", true},   {"01.01.99", true},     {"29.02.2024", true},
        {"29.02.2000", true},   {"15/10/1583", true},   {" 5-5-2020 ", true},   {".01.01.2024.", true},
        {"ю01,01,2024ю", true}, {"30.04.2003", true},
        {"00.00.00", false},    {"31.04.2003", false},  {"31.06.2003", false},  {"31.09.2003", false},
        {"31.11.2003", false},  {"29.02.2023", false},  {"29.02.1900", false},  {"30.02.2024", false},
        {"1.1.99", false},      {"32.01.2024", false},  {"01.13.2024", false},  {"01.00.2024", false},
        {"14.10.1582", false}, {"ab.01.2024", false},  {"", false},
        {"01.01", false},       {"01012024", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidDateText(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(SyncValidDate, AHostDateIsWrittenDayMonthYearWhateverTheLocale)
{
    const std::optional<platform::com::DATE> date =
        platform::com::toOleDate(QDateTime(QDate(2003, 4, 30), QTime(0, 0)));
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(date);
    EXPECT_EQ(HostDateText(common::HostValue::fromDate(*date)), QStringLiteral("30.04.2003"));
    EXPECT_EQ(HostDateText(common::HostValue()), QString()) << "the host's empty date";
    // A value that is already text is only trimmed, not rewritten with two-digit parts.
    EXPECT_EQ(HostDateText(common::HostValue(QStringLiteral(" 1.1.99 "))), QStringLiteral("1.1.99"));
}

TEST(SyncTransfer, TheEnumerationExpressionTakesNoQuotedText)
{
    EXPECT_EQ(EnumerationExpression(QStringLiteral("СемейноеПоложение"), QStringLiteral("Женат")),
              QStringLiteral("ЗначениеИзСтроки(ЗначениеВСтроку(Перечисление.ПолучитьАтрибут(\"СемейноеПоложение\")"
                             ".ЗначениеПоИдентификатору(\"Женат\")))"));
    // A quotation mark inside a name would end the quoted text early and turn the rest into part
    // of the expression, so no expression is built at all.
    EXPECT_EQ(EnumerationExpression(QStringLiteral("Вид\")+Сообщить(\"1"), QStringLiteral("Женат")), std::nullopt);
    EXPECT_EQ(EnumerationExpression(QStringLiteral("Вид"), QStringLiteral("\"")), std::nullopt);
}

TEST(SyncControl, RemovesWhatTheOtherListLacksAndReportsWhatDiffers)
{
    // А and Г agree. Б has another periodic flag, Только has no partner, and в differs from В in
    // letter case alone: it is still found as the same attribute but reported as different.
    PlainAttributeList reference({"А=Строка. | 0", "Б=Число. | 0", "Только=Дата. | 0", "в=Строка. | 1", "Г=Строка. | 0"});
    // Свой has no partner in the reference list; it is removed too, but without a message.
    PlainAttributeList target({"Свой=Строка. | 0", "А=Строка. | 0", "Б=Число. | 1", "В=Строка. | 1", "Г=Строка. | 0"});
    RecordingFeedback feedback;
    RunControl(reference, target, feedback);
    EXPECT_EQ(feedback.messages, (QStringList{"К сведению. Реквизиты <Б> отличаются !",
                                              "Реквизит <Только> в синхронизируемом справочнике отсутствует. Удаляем из списка.",
                                              "К сведению. Реквизиты <в> отличаются !"}));
    EXPECT_EQ(reference.lines(), (QStringList{"А=Строка. | 0", "Б=Число. | 0", "в=Строка. | 1", "Г=Строка. | 0"}));
    EXPECT_EQ(target.lines(), (QStringList{"А=Строка. | 0", "Б=Число. | 1", "В=Строка. | 1", "Г=Строка. | 0"}));

    PlainAttributeList none;
    PlainAttributeList alsoNone;
    RunControl(none, alsoNone, feedback);
    // The feedback object still holds the three messages of the first run, so an unchanged count
    // means that the empty lists added none.
    EXPECT_EQ(feedback.messages.size(), 3) << "two empty lists: nothing";
}

TEST(SyncControl, StaysWithinTheListsWhenTheyShrinkDuringAPause)
{
    for (int removeFrom : {0, 1}) {
        SCOPED_TRACE(removeFrom);
        PlainAttributeList reference({"А=Строка. | 0", "Б=Строка. | 0", "В=Строка. | 0", "Д=Строка. | 0"});
        PlainAttributeList target({"А=Строка. | 0", "Б=Строка. | 0", "В=Строка. | 0"});
        RecordingFeedback feedback;
        // Refers to the very list RunControl is working on, not to a copy, so each pause takes a
        // line away under the running loop.
        PlainAttributeList &shrinking = removeFrom == 0 ? reference : target;
        feedback.onPause = [&] {
            // On an empty list the index would be -1.
            if (shrinking.count() > 0)
                shrinking.remove(shrinking.count() - 1);
        };
        RunControl(reference, target, feedback);
        // How many lines remain depends on the number of pauses, so only upper bounds are checked;
        // the point is that the run ends without reaching past a list.
        EXPECT_LE(reference.count(), 4);
        EXPECT_LE(target.count(), 3);
    }
}
