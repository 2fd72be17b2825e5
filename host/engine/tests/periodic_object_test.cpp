// The object "Периодический": binding, the selection fixed at its start,
// deleting while stepping, exact-date search, writes without a document.
#include "test_base.h"

#include <gtest/gtest.h>

namespace host::engine {
namespace {

using testing::addElement;
using testing::num;
using testing::refusalOf;
using testing::text;

// Exercises the object that steps through, finds, writes and removes the dated values of one
// attribute of one element. SetUp gives a person four positions, one per year from 2021 to 2024,
// straight through the store. The periodic object starts unbound, so a test calls useObject first,
// then either selectValues and nextValue to step, findValue to go to a date, or setDate, setValue
// and write to store. Results are checked through the object and through the store's rows.
class PeriodicObjectTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        person = addElement(*base, QStringLiteral("Люди"), QStringLiteral("1"), QStringLiteral("Иванов"));
        // Each value's text is its own year, so a test can tell from the text alone which row it
        // is on. The last argument, 0, means that no document made the value.
        for (int year : {2021, 2022, 2023, 2024})
            base->store().putPeriodicValue(person.referenceId(), QStringLiteral("Должность"), QDate(year, 1, 1),
                                           text(QString::number(year)), 0);
        periodic = base->createPeriodicObject();
    }

    // Call selectValues first; this uses the selection up, and the object stands on no value
    // afterwards.
    QStringList stepAll()
    {
        QStringList seen;
        while (periodic->nextValue())
            seen << periodic->value()->value.text();
        return seen;
    }

    Value person;
    std::unique_ptr<PeriodicObject> periodic;
};

TEST_F(PeriodicObjectTest, BindsOnlyToAPeriodicAttributeOfARealElement)
{
    // In turn: an attribute that is not periodic, one that does not exist, an element value with
    // id 0, and a plain text instead of an element. These return false and leave the object
    // unbound, so selectValues fails too.
    EXPECT_FALSE(periodic->useObject(QStringLiteral("Адрес"), person));
    EXPECT_FALSE(periodic->useObject(QStringLiteral("Нет"), person));
    EXPECT_FALSE(periodic->useObject(QStringLiteral("Должность"), Value::element(QStringLiteral("Люди"), 0)));
    EXPECT_FALSE(periodic->useObject(QStringLiteral("Должность"), text(QStringLiteral("1"))));
    EXPECT_FALSE(periodic->selectValues());
    EXPECT_TRUE(periodic->useObject(QStringLiteral("должность"), person));

    QTemporaryDir other;
    auto otherBase = testing::createTestBase(other.filePath(QStringLiteral("b")));
    // Both bases share one configuration, so the catalog and attribute exist in the other base as
    // well; only the element's origin is wrong. This case throws a refusal, unlike the false
    // results above.
    EXPECT_EQ(refusalOf([&] { otherBase->createPeriodicObject()->useObject(QStringLiteral("Должность"), person); }),
              QStringLiteral("ИспользоватьОбъект: элемент принадлежит другой базе"));
}

TEST_F(PeriodicObjectTest, StepsThroughTheValuesByDate)
{
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    ASSERT_TRUE(periodic->selectValues());
    EXPECT_EQ(stepAll(), (QStringList{"2021", "2022", "2023", "2024"}));
    // Past the last value the object has no date, rather than keeping that of 2024.
    EXPECT_TRUE(periodic->date().isNull());
}

TEST_F(PeriodicObjectTest, DeletingWhileSteppingSkipsAndRepeatsNothing)
{
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    ASSERT_TRUE(periodic->selectValues());
    QStringList seen;
    while (periodic->nextValue()) {
        const QString v = periodic->value()->value.text();
        seen << v;
        // Removes the first and the third value. If removal shifted the selection, 2022 or 2024
        // would be missing from `seen`.
        if (v == u"2021" || v == u"2023") {
            EXPECT_TRUE(periodic->remove());
        }
    }
    EXPECT_EQ(seen, (QStringList{"2021", "2022", "2023", "2024"}));
    // Stepping has ended, so there is no current value to remove and the call returns false.
    EXPECT_FALSE(periodic->remove());

    const auto rows = reopen()->store().periodicValues(person.referenceId(), QStringLiteral("Должность"));
    QStringList left;
    for (const auto &r : rows)
        left << r.value.text();
    EXPECT_EQ(left, (QStringList{"2022", "2024"}));
}

TEST_F(PeriodicObjectTest, FindsTheValueOfExactlyADate)
{
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    // The value of 1 January 2022 is the one in force in June, but findValue wants the exact date
    // and does not fall back to an earlier one.
    EXPECT_FALSE(periodic->findValue(QDate(2022, 6, 1)));
    ASSERT_TRUE(periodic->findValue(QDate(2022, 1, 1)));
    EXPECT_EQ(periodic->value()->value.text(), QStringLiteral("2022"));
}

TEST_F(PeriodicObjectTest, WritesAValueWithoutADocumentReplacingTheSameDate)
{
    auto document = base->createDocumentObject(QStringLiteral("Приказ"));
    document->create();
    // The document has to be stored first, because the value below needs its id for the link.
    document->write();
    base->store().putPeriodicValue(person.referenceId(), QStringLiteral("Должность"), QDate(2025, 1, 1),
                                   text(QStringLiteral("из документа")), document->currentDocument().referenceId());

    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    ASSERT_TRUE(periodic->findValue(QDate(2025, 1, 1)));
    EXPECT_EQ(periodic->document(), document->currentDocument());
    // The same date as the value just found, so write() replaces that value and drops its link to
    // the document.
    periodic->setDate(text(QStringLiteral("01.01.2025")));
    periodic->setValue(text(QStringLiteral("вручную")));
    periodic->write();
    EXPECT_TRUE(periodic->document().isEmpty());

    periodic->setDate(text(QStringLiteral("15.03.2026")));
    periodic->setValue(text(QStringLiteral("новое")));
    periodic->write();

    const auto rows = base->store().periodicValues(person.referenceId(), QStringLiteral("Должность"));
    // Four values from SetUp, one for 2025 that was replaced in place, and one added for 2026.
    // Rows come in date order, so 2025 is at index 4 and 2026 at index 5.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].value.text(), QStringLiteral("вручную"));
    EXPECT_EQ(rows[4].document, 0);
    EXPECT_EQ(rows[5].date, QDate(2026, 3, 15));
}

TEST_F(PeriodicObjectTest, KeepsAValueOfTheEmptyDateFirst)
{
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    // An empty date given on purpose counts as a date, so write() accepts it, whereas a date never
    // set is refused. It sorts before 2021.
    periodic->setDate(text(QStringLiteral("00.00.00")));
    periodic->setValue(text(QStringLiteral("без даты")));
    periodic->write();
    ASSERT_TRUE(periodic->selectValues());
    ASSERT_TRUE(periodic->nextValue());
    EXPECT_TRUE(periodic->date().isNull());
    EXPECT_EQ(periodic->value()->value.text(), QStringLiteral("без даты"));
}

TEST_F(PeriodicObjectTest, RefusesWhatItCannotWrite)
{
    // The checks come in a fixed order: object, date, value. The test supplies one missing piece
    // at a time to reach the next refusal.
    EXPECT_EQ(refusalOf([&] { periodic->write(); }), QStringLiteral("Периодический: объект не задан (ИспользоватьОбъект)"));
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person));
    EXPECT_EQ(refusalOf([&] { periodic->write(); }), QStringLiteral("Периодический: не задана дата значения (ДатаЗнач)"));
    periodic->setDate(text(QStringLiteral("01.01.2030")));
    EXPECT_EQ(refusalOf([&] { periodic->write(); }), QStringLiteral("Периодический: не задано значение"));
    // April has 30 days. The bad date is refused when it is set, without waiting for write().
    EXPECT_EQ(refusalOf([&] { periodic->setDate(text(QStringLiteral("31.04.2003"))); }),
              QStringLiteral("Реквизит \"ДатаЗнач\": \"31.04.2003\" не является датой"));
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Цвет"), person));
    // An enumeration attribute does not look a text up among its values: even the name of an
    // existing one is refused.
    EXPECT_EQ(refusalOf([&] { periodic->setValue(text(QStringLiteral("Синий"))); }),
              QStringLiteral("Реквизит \"Цвет\" типа Перечисление.Цвет не принимает значение типа Строка"));
}

TEST_F(PeriodicObjectTest, BeforeAnyValueTheValueIsTheEmptyOneOfTheDeclaredKind)
{
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Цвет"), person));
    const ValueCellPtr cell = periodic->value();
    // The empty value already knows its enumeration, taken from the attribute's declaration, while
    // the empty document below has no kind.
    EXPECT_TRUE(cell->value.isEmpty());
    EXPECT_EQ(cell->value.kind(), QStringLiteral("Цвет"));
    EXPECT_TRUE(periodic->document().isEmpty());
    EXPECT_EQ(periodic->document().kind(), QString());

    // НазначитьВид on the value the caller holds changes the object's value.
    base->assignKind(periodic->value()->value, QStringLiteral("Размер"));
    // value() hands out a shared cell, not a copy, so a change made through one pointer shows
    // through the other.
    EXPECT_EQ(cell->value.kind(), QStringLiteral("Размер"));
    EXPECT_EQ(periodic->value(), cell);

    periodic->setValue(base->enumerationValue(QStringLiteral("Цвет"), QStringLiteral("синий")));
    // setValue puts a new cell in place instead of changing the old one, so a caller still holding
    // `cell` does not see its value change.
    EXPECT_NE(periodic->value(), cell);
    EXPECT_EQ(periodic->value()->value.text(), QStringLiteral("Синий"));
}

} // namespace
} // namespace host::engine
