// The document object: documents by number, numbered lines with renumbering,
// the current line, header and common attributes, writing and posting.
#include "test_base.h"

#include <gtest/gtest.h>

namespace host::engine {
namespace {

using testing::addElement;
using testing::num;
using testing::refusalOf;
using testing::text;

// Checks document objects against a temporary base, mostly with the kind Приказ, whose lines carry
// a person, a position and a sum. SetUp makes two people and one document object; writeOrder fills
// and writes an order through that object and leaves it standing on the result, so a test can go
// on to edit, post or compare it. Line attributes need a current line, which newLine or selectLine
// provides. To see what reached storage, tests look through a second object, a second connection
// or the store's rows. Refusals are compared by their exact text.
class DocumentObjectTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it creates the base that the next lines write to.
        EngineTest::SetUp();
        ivanov = addElement(*base, QStringLiteral("Люди"), QStringLiteral("1"), QStringLiteral("Иванов"));
        petrov = addElement(*base, QStringLiteral("Люди"), QStringLiteral("2"), QStringLiteral("Петров"));
        orders = base->createDocumentObject(QStringLiteral("Приказ"));
    }

    // A new order with one line per (person, position) pair.
    void writeOrder(const QDate &date, const QList<std::pair<Value, QString>> &lines)
    {
        orders->create();
        orders->setDate(Value::date(date));
        for (const auto &[person, position] : lines) {
            // newLine makes the added line current, so the two attributes below land on it. With
            // an empty list the loop does nothing and the order has a header only.
            orders->newLine();
            orders->setAttribute(QStringLiteral("Человек"), person);
            orders->setAttribute(QStringLiteral("Должность"), text(position));
        }
        orders->write();
    }

    QStringList positionsOfLines()
    {
        QStringList result;
        // Line numbers run from 1 without gaps, so the first number that selectLine refuses marks
        // the end. With three lines it accepts 1 to 3 and stops at 4.
        for (int n = 1; orders->selectLine(n); ++n)
            result << orders->attribute(QStringLiteral("Должность"))->value.text();
        return result;
    }

    Value ivanov;
    Value petrov;
    std::unique_ptr<DocumentObject> orders;
};

TEST_F(DocumentObjectTest, NewDocumentsGetTheNextNumberAndTodaysDate)
{
    orders->create();
    // The number and date are already there after create(), but selected() turns true only once
    // write() has stored the document.
    EXPECT_FALSE(orders->selected());
    EXPECT_EQ(orders->number(), QStringLiteral("1"));
    EXPECT_EQ(orders->date(), QDate::currentDate());
    orders->write();
    EXPECT_TRUE(orders->selected());
    orders->create();
    EXPECT_EQ(orders->number(), QStringLiteral("2"));
}

TEST_F(DocumentObjectTest, FindsByNumberAsANumberOrAText)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}});
    auto finder = base->createDocumentObject(QStringLiteral("Приказ"));
    EXPECT_TRUE(finder->findByNumber(num(1)));
    // A text number is matched with its outer blanks ignored, so " 1 " finds the same order as the
    // number 1.
    EXPECT_TRUE(finder->findByNumber(text(QStringLiteral(" 1 "))));
    EXPECT_EQ(finder->date(), QDate(2024, 1, 10));
    EXPECT_EQ(finder->currentDocument(), orders->currentDocument());
    EXPECT_FALSE(finder->findByNumber(num(2)));
    // A failed search does not move the object: it still stands on order 1, found before.
    EXPECT_TRUE(finder->selected());
}

TEST_F(DocumentObjectTest, SearchingClearsTheCurrentLine)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}});
    ASSERT_TRUE(orders->selectLine(1));
    // No order 7 exists. The search fails, yet it still drops the current line chosen above, so a
    // later line attribute has nowhere to go and is refused.
    EXPECT_FALSE(orders->findByNumber(num(7)));
    EXPECT_EQ(orders->currentLine(), 0);
    EXPECT_EQ(refusalOf([&] { orders->setAttribute(QStringLiteral("Сумма"), text(QStringLiteral("5"))); }),
              QStringLiteral("Документ Приказ: реквизит \"Сумма\" табличной части недоступен, нет текущей строки"));
    // The order has one line, so 2 is past the end and 0 is before the start. Both return false
    // instead of throwing.
    EXPECT_FALSE(orders->selectLine(2));
    EXPECT_FALSE(orders->selectLine(0));
}

TEST_F(DocumentObjectTest, LinesAreNumberedAndDeletingOneMovesTheOthersUp)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("первая")}, {petrov, QStringLiteral("вторая")}, {ivanov, QStringLiteral("третья")}});
    ASSERT_TRUE(orders->selectLine(2));
    orders->deleteLine();
    EXPECT_EQ(orders->currentLine(), 0);
    orders->newLine();
    EXPECT_EQ(orders->currentLine(), 3);
    orders->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("новая")));
    orders->write();

    // Reading through a second connection proves that the renumbering was stored and does not just
    // live in the first object. The pointer from reopen() is a temporary, so the test relies on
    // the document object keeping its base open.
    auto again = reopen()->createDocumentObject(QStringLiteral("Приказ"));
    ASSERT_TRUE(again->findByNumber(num(1)));
    EXPECT_EQ(again->lineCount(), 3);
    // positionsOfLines reads the member `orders`, so the reopened object takes its place. The rest
    // of the test also goes through the second connection.
    orders = std::move(again);
    EXPECT_EQ(positionsOfLines(), (QStringList{"первая", "третья", "новая"}));

    ASSERT_TRUE(orders->findByNumber(num(1)));
    orders->deleteLines();
    orders->write();
    // Finding the order again loads it from storage, so the count of 0 below is the stored one.
    // With no line current, deleteLine is refused.
    ASSERT_TRUE(orders->findByNumber(num(1)));
    EXPECT_EQ(orders->lineCount(), 0);
    EXPECT_EQ(refusalOf([&] { orders->deleteLine(); }), QStringLiteral("Документ Приказ: нет текущей строки"));
}

TEST_F(DocumentObjectTest, ANewEmptyLineIsKeptToo)
{
    writeOrder(QDate(2024, 1, 10), {});
    // The line gets no attribute at all. It must still be stored, and come back with an empty
    // person and a sum of 0 rather than an empty text.
    orders->newLine();
    orders->write();
    auto again = reopen()->createDocumentObject(QStringLiteral("Приказ"));
    ASSERT_TRUE(again->findByNumber(num(1)));
    ASSERT_EQ(again->lineCount(), 1);
    ASSERT_TRUE(again->selectLine(1));
    EXPECT_TRUE(again->attribute(QStringLiteral("Человек"))->value.isEmpty());
    EXPECT_EQ(again->attribute(QStringLiteral("Сумма"))->value, num(0));
}

TEST_F(DocumentObjectTest, HeaderAndCommonAttributesComeBeforeLineAttributes)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}});
    // The attribute is declared as "Комментарий", so names are matched without regard to case. It
    // is common to documents and 20 characters long: the longer text is cut, not refused, and
    // "Строка длиннее двадц" is exactly its first 20 characters.
    orders->setAttribute(QStringLiteral("комментарий"), text(QStringLiteral("Строка длиннее двадцати знаков")));
    orders->write();
    EXPECT_EQ(base->documentAttribute(orders->currentDocument(), QStringLiteral("Комментарий")),
              text(QStringLiteral("Строка длиннее двадц")));
    EXPECT_EQ(refusalOf([&] { orders->attribute(QStringLiteral("Нет")); }),
              QStringLiteral("Реквизит \"Нет\" не найден в документе Приказ"));
    // The header attribute "Город" accepts elements of "Города". A person is an element too, but
    // of another catalog, and the refusal names both types.
    EXPECT_EQ(refusalOf([&] { orders->setAttribute(QStringLiteral("Город"), ivanov); }),
              QStringLiteral("Реквизит \"Город\" типа Справочник.Города не принимает значение типа Справочник.Люди"));
}

TEST_F(DocumentObjectTest, PostingWritesDatedValuesLinkedToTheDocument)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}, {petrov, QStringLiteral("Мастер")}});
    // The configuration posts by the line's "Человек" and copies the line's "Должность" into that
    // person's periodic attribute of the same name, dated with the document's date.
    orders->post();
    EXPECT_TRUE(orders->posted());

    auto periodic = base->createPeriodicObject();
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), ivanov));
    ASSERT_TRUE(periodic->selectValues());
    ASSERT_TRUE(periodic->nextValue());
    EXPECT_EQ(periodic->date(), QDate(2024, 1, 10));
    EXPECT_EQ(periodic->value()->value.text(), QStringLiteral("Инженер"));
    EXPECT_EQ(periodic->document(), orders->currentDocument());
    // The second line belongs to Петров, so Иванов has a single value and stepping ends after it.
    EXPECT_FALSE(periodic->nextValue());
}

TEST_F(DocumentObjectTest, PostingAgainReplacesTheValuesOfTheEarlierPosting)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}, {petrov, QStringLiteral("Мастер")}});
    orders->post();
    ASSERT_TRUE(orders->selectLine(2));
    orders->deleteLine();
    ASSERT_TRUE(orders->selectLine(1));
    orders->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("Ведущий инженер")));
    orders->setDate(text(QStringLiteral("01.02.2024")));
    // There is no write() between the edits and this call, so post() has to work from the lines
    // and date the object holds now, not from those stored by the first posting.
    orders->post();

    const auto ivanovValues = base->store().periodicValues(ivanov.referenceId(), QStringLiteral("Должность"));
    // A single row dated 1 February means the row of 10 January was removed, not joined by a new
    // one. Петров's line is gone, so his value must vanish as well, though the new posting no
    // longer mentions him.
    ASSERT_EQ(ivanovValues.size(), 1u);
    EXPECT_EQ(ivanovValues[0].date, QDate(2024, 2, 1));
    EXPECT_EQ(ivanovValues[0].value.text(), QStringLiteral("Ведущий инженер"));
    EXPECT_TRUE(base->store().periodicValues(petrov.referenceId(), QStringLiteral("Должность")).empty());
}

TEST_F(DocumentObjectTest, PostingReplacesAValueOfTheSameDateAndAWriteDropsTheLink)
{
    auto person = base->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(person->findByCode(num(1)));
    // The periodic attribute set below is stored under this date. It equals the order's date on
    // purpose, so that the posting meets a value already there.
    person->useDate(QDate(2024, 1, 10));
    person->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("Стажёр")));
    person->write();
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}});
    orders->post();

    auto values = base->store().periodicValues(ivanov.referenceId(), QStringLiteral("Должность"));
    // One date holds one value: "Инженер" takes the place of "Стажёр", and the row now carries the
    // id of the order.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].value.text(), QStringLiteral("Инженер"));
    EXPECT_EQ(values[0].document, orders->currentDocument().referenceId());

    // Read again after the posting, which changed the value.
    ASSERT_TRUE(person->findByCode(num(1)));
    person->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("Вручную")));
    person->write();
    values = base->store().periodicValues(ivanov.referenceId(), QStringLiteral("Должность"));
    ASSERT_EQ(values.size(), 1u);
    // The manual value replaced the posted one on the same date, hence still one row. A document
    // id of 0 means the value belongs to no document.
    EXPECT_EQ(values[0].document, 0);
}

TEST_F(DocumentObjectTest, RefusesNumbersItCannotStore)
{
    writeOrder(QDate(2024, 1, 10), {});
    orders->create();
    // create() proposed a free number; this overrides it with the number of the order written
    // above, and write() refuses the duplicate.
    orders->setNumber(QStringLiteral("1"));
    EXPECT_EQ(refusalOf([&] { orders->write(); }), QStringLiteral("Документ Приказ с номером 1 уже есть"));
    orders->setNumber(QStringLiteral("1a"));
    EXPECT_EQ(refusalOf([&] { orders->write(); }), QStringLiteral("Документ Приказ: номер \"1a\" должен быть числом"));
    // Six digits against the declared number length of 5.
    orders->setNumber(QStringLiteral("123456"));
    EXPECT_EQ(refusalOf([&] { orders->write(); }), QStringLiteral("Документ Приказ: номер \"123456\" длиннее 5 знаков"));
    // None of the three refused writes may leave a trace: the object still stands on no stored
    // document, and the base holds just the first order.
    EXPECT_FALSE(orders->selected());
    EXPECT_EQ(base->documentsOf(QStringLiteral("Приказ")).size(), 1u);

    auto notes = base->createDocumentObject(QStringLiteral("Заметка"));
    notes->create();
    // "Заметка" has automatic numbering switched off, so create() leaves the number empty and
    // write() refuses until one is set. Its numbers are texts, which is why "А-1" is accepted here
    // while "1a" was refused for an order.
    EXPECT_EQ(refusalOf([&] { notes->write(); }), QStringLiteral("Документ Заметка: не задан номер"));
    notes->setNumber(QStringLiteral("А-1"));
    notes->write();
    EXPECT_EQ(refusalOf([&] { notes->post(); }), QStringLiteral("Документ Заметка не проводится"));
    // Text numbers are found regardless of case, Cyrillic letters included.
    EXPECT_TRUE(notes->findByNumber(text(QStringLiteral("а-1"))));
    EXPECT_EQ(refusalOf([&] { notes->setDate(text(QString())); }),
              QStringLiteral("Документ Заметка: дата документа не может быть пустой"));
}

TEST_F(DocumentObjectTest, StandsOnAChosenDocumentOfItsOwnKindOnly)
{
    writeOrder(QDate(2024, 1, 10), {{ivanov, QStringLiteral("Инженер")}});
    auto other = base->createDocumentObject(QStringLiteral("Приказ"));
    // setCurrent moves a separate object to the stored order and brings its lines along. An object
    // of another kind refuses the same value.
    other->setCurrent(orders->currentDocument());
    EXPECT_EQ(other->lineCount(), 1);
    auto notes = base->createDocumentObject(QStringLiteral("Заметка"));
    EXPECT_EQ(refusalOf([&] { notes->setCurrent(orders->currentDocument()); }),
              QStringLiteral("Значение не является документом Заметка этой базы"));
}

} // namespace
} // namespace host::engine
