// The catalog object: its current element, searches by code, the owner
// filter, flat selections, groups and parents, and writes that either store
// everything or nothing.
#include "test_base.h"

#include <gtest/gtest.h>

namespace host::engine {
namespace {

using testing::addElement;
using testing::createTestBase;
using testing::num;
using testing::refusalOf;
using testing::text;

class CatalogObjectTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        staff = addElement(*base, QStringLiteral("Люди"), QStringLiteral("100"), QStringLiteral("Сотрудники"), {}, true);
        addElement(*base, QStringLiteral("Люди"), QStringLiteral("1"), QStringLiteral("Иванов"));
        addElement(*base, QStringLiteral("Люди"), QStringLiteral("10"), QStringLiteral("Петров"), staff);
        addElement(*base, QStringLiteral("Люди"), QStringLiteral("2"), QStringLiteral("Сидоров"), staff);
        addElement(*base, QStringLiteral("Люди"), QStringLiteral("А7"), QStringLiteral("Смирнов"));
        people = base->createCatalogObject(QStringLiteral("Люди"));
    }


    qsizetype elementCount(const QString &catalog) { return qsizetype(base->store().elements(catalog).size()); }

    Value staff;
    std::unique_ptr<CatalogObject> people;
};

TEST_F(CatalogObjectTest, FindsCodesAsNumbersOrTextsWithoutRegardToCase)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    EXPECT_EQ(people->name(), QStringLiteral("Иванов"));
    ASSERT_TRUE(people->findByCode(text(QStringLiteral(" а7 "))));
    EXPECT_EQ(people->code(), QStringLiteral("А7"));
    ASSERT_TRUE(people->findByCode(text(QStringLiteral("10"))));
    EXPECT_EQ(people->name(), QStringLiteral("Петров"));
    EXPECT_TRUE(people->findByCode(num(100)));
    EXPECT_TRUE(people->isGroup());
}

TEST_F(CatalogObjectTest, StaysOnItsElementWhenACodeIsNotFound)
{
    ASSERT_TRUE(people->findByCode(num(2)));
    EXPECT_FALSE(people->findByCode(num(3)));
    EXPECT_FALSE(people->findByCode(Value::number(*Decimal::parse(QStringLiteral("2.5")))));
    EXPECT_FALSE(people->findByCode(text(QString())));
    EXPECT_EQ(people->name(), QStringLiteral("Сидоров"));
    EXPECT_EQ(refusalOf([&] { people->findByCode(Value::date(QDate(2020, 1, 1))); }),
              QStringLiteral("НайтиПоКоду: код должен быть числом или строкой"));
}

TEST_F(CatalogObjectTest, NumericCodesCompareAsNumbers)
{
    addElement(*base, QStringLiteral("Страны"), QStringLiteral("7"), QStringLiteral("Россия"));
    auto countries = base->createCatalogObject(QStringLiteral("Страны"));
    EXPECT_TRUE(countries->findByCode(text(QStringLiteral("007"))));
    EXPECT_TRUE(countries->findByCode(num(7)));
}

TEST_F(CatalogObjectTest, SelectsAllLevelsFlatInCodeOrderFixedAtTheStart)
{
    ASSERT_TRUE(people->selectElements());
    addElement(*base, QStringLiteral("Люди"), QStringLiteral("3"), QStringLiteral("Позже"));
    QStringList codes;
    while (people->nextElement())
        codes << people->code();
    EXPECT_EQ(codes, (QStringList{"1", "2", "10", "100", "А7"}));
    EXPECT_EQ(people->code(), QStringLiteral("А7"));
}

// The selection reads its elements a batch at a time; each still comes as
// it is when its batch is read, also one another writer moved elsewhere in
// the order by changing its code, and one another writer deleted is left
// out. Its elements lie together in the data file or, made between those of
// other catalogs, apart.
TEST_F(CatalogObjectTest, ALongSelectionGivesEachElementAsItIsNow)
{
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "together");
        base = createTestBase(dir.filePath(apart ? QStringLiteral("apart") : QStringLiteral("together")));
        Value deleted;
        for (int i = 1; i <= 150; ++i) {
            const Value element =
                addElement(*base, QStringLiteral("Отделы"), QString::number(i), QStringLiteral("Отдел %1").arg(i));
            if (i == 100)
                deleted = element;
            if (apart) {
                addElement(*base, QStringLiteral("Страны"), QString::number(i), QStringLiteral("Страна"));
                addElement(*base, QStringLiteral("Люди"), QString::number(i), QStringLiteral("Человек"));
            }
        }
        auto departments = base->createCatalogObject(QStringLiteral("Отделы"));
        ASSERT_TRUE(departments->selectElements());
        auto other = base->createCatalogObject(QStringLiteral("Отделы"));
        ASSERT_TRUE(other->findByCode(num(65)));
        other->setName(QStringLiteral("Новое имя"));
        other->write();
        ASSERT_TRUE(other->findByCode(num(64)));
        other->setCode(QStringLiteral("999"));
        other->write();
        ASSERT_TRUE(other->findByCode(num(1)));
        other->setCode(QStringLiteral("1000"));
        other->write();
        {
            QString reason;
            auto connection = sql::Database::open(QDir(base->folder()).filePath(QString::fromUtf16(kDataFileName)),
                                                  sql::Database::Access::ReadWrite, &reason);
            ASSERT_TRUE(connection) << reason.toStdString();
            connection->execute(QByteArray("DELETE FROM elements WHERE id = " + QByteArray::number(deleted.referenceId()))
                                    .constData());
        }

        QStringList seen;
        while (departments->nextElement())
            seen << departments->code() + u' ' + departments->name();
        ASSERT_EQ(seen.size(), 149);
        EXPECT_EQ(seen[0], QStringLiteral("1000 Отдел 1"));
        EXPECT_EQ(seen[62], QStringLiteral("63 Отдел 63"));
        EXPECT_EQ(seen[63], QStringLiteral("999 Отдел 64"));
        EXPECT_EQ(seen[64], QStringLiteral("65 Новое имя"));
        EXPECT_EQ(seen[98], QStringLiteral("99 Отдел 99"));
        EXPECT_EQ(seen[99], QStringLiteral("101 Отдел 101"));
        EXPECT_EQ(seen[148], QStringLiteral("150 Отдел 150"));
    }
}

// Steps read their elements' attributes with the rest of the batch where
// the elements lie together, else each by itself. Either way each step gives
// its own element's values, and a write never puts a value over another
// writer's change made after the value was read: it is refused instead.
TEST_F(CatalogObjectTest, StepsReadAttributesAndNeverWriteOverANewerValue)
{
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "together");
        base = createTestBase(dir.filePath(apart ? QStringLiteral("values apart") : QStringLiteral("values together")));
        for (int i = 1; i <= 4; ++i) {
            auto object = base->createCatalogObject(QStringLiteral("Люди"));
            object->createElement();
            object->setCode(QString::number(i));
            object->setName(QStringLiteral("Человек %1").arg(i));
            if (i != 3)
                object->setAttribute(QStringLiteral("Адрес"), text(QStringLiteral("А%1").arg(i)));
            object->write();
            if (apart)
                addElement(*base, QStringLiteral("Страны"), QString::number(i), QStringLiteral("Страна"));
        }
        auto people = base->createCatalogObject(QStringLiteral("Люди"));
        ASSERT_TRUE(people->selectElements());
        ASSERT_TRUE(people->nextElement());
        EXPECT_EQ(people->attribute(QStringLiteral("Адрес"))->value.text(), QStringLiteral("А1"));
        auto other = reopen()->createCatalogObject(QStringLiteral("Люди"));
        ASSERT_TRUE(other->findByCode(num(2)));
        other->setAttribute(QStringLiteral("Адрес"), text(QStringLiteral("Новый")));
        other->write();

        ASSERT_TRUE(people->nextElement());
        const QString seen = people->attribute(QStringLiteral("Адрес"))->value.text();
        people->setAttribute(QStringLiteral("Адрес"), text(seen + u'!'));
        const QString refusal = refusalOf([&] { people->write(); });
        auto reader = reopen()->createCatalogObject(QStringLiteral("Люди"));
        ASSERT_TRUE(reader->findByCode(num(2)));
        if (refusal.isEmpty()) {
            EXPECT_EQ(seen, QStringLiteral("Новый"));
            EXPECT_EQ(reader->attribute(QStringLiteral("Адрес"))->value.text(), QStringLiteral("Новый!"));
        } else {
            EXPECT_EQ(refusal, QStringLiteral("Элемент справочника Люди с кодом 2 записан другим пользователем после "
                                              "того, как был прочитан: прочитайте его снова"));
            EXPECT_EQ(reader->attribute(QStringLiteral("Адрес"))->value.text(), QStringLiteral("Новый"));
        }

        ASSERT_TRUE(people->nextElement());
        EXPECT_EQ(people->code(), QStringLiteral("3"));
        EXPECT_EQ(people->attribute(QStringLiteral("Адрес"))->value.text(), QString());
        ASSERT_TRUE(people->nextElement());
        EXPECT_EQ(people->attribute(QStringLiteral("Адрес"))->value.text(), QStringLiteral("А4"));
        EXPECT_FALSE(people->nextElement());
    }
}

TEST_F(CatalogObjectTest, SelectingAnEmptyCatalogSaysSo)
{
    auto departments = base->createCatalogObject(QStringLiteral("Отделы"));
    EXPECT_FALSE(departments->selectElements());
    EXPECT_FALSE(departments->nextElement());
}

TEST_F(CatalogObjectTest, OwnerLimitsSearchesSelectionsAndNewElements)
{
    const Value russia = addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Россия"));
    const Value belarus = addElement(*base, QStringLiteral("Страны"), QStringLiteral("2"), QStringLiteral("Беларусь"));
    addElement(*base, QStringLiteral("Города"), QStringLiteral("1"), QStringLiteral("Москва"), {}, false, russia);
    addElement(*base, QStringLiteral("Города"), QStringLiteral("2"), QStringLiteral("Минск"), {}, false, belarus);

    auto cities = base->createCatalogObject(QStringLiteral("Города"));
    cities->useOwner(belarus);
    EXPECT_FALSE(cities->findByCode(num(1)));
    ASSERT_TRUE(cities->findByCode(num(2)));
    EXPECT_EQ(cities->owner(), belarus);
    ASSERT_TRUE(cities->selectElements());
    ASSERT_TRUE(cities->nextElement());
    EXPECT_EQ(cities->name(), QStringLiteral("Минск"));
    EXPECT_FALSE(cities->nextElement());

    cities->createElement();
    cities->setName(QStringLiteral("Гомель"));
    cities->write();
    EXPECT_EQ(base->ownerOf(cities->currentElement()), belarus);

    cities->useOwner(Value());
    EXPECT_TRUE(cities->findByCode(num(1)));
}

TEST_F(CatalogObjectTest, RefusesAnOwnerItCannotHave)
{
    EXPECT_EQ(refusalOf([&] { people->useOwner(staff); }),
              QStringLiteral("Справочник Люди не подчинён другому справочнику"));
    auto cities = base->createCatalogObject(QStringLiteral("Города"));
    EXPECT_EQ(refusalOf([&] { cities->useOwner(staff); }),
              QStringLiteral("Справочник Города: владелец должен быть элементом справочника Страны"));
    cities->createElement();
    cities->setName(QStringLiteral("Без страны"));
    EXPECT_EQ(refusalOf([&] { cities->write(); }), QStringLiteral("Справочник Города: не задан владелец элемента"));
    EXPECT_EQ(elementCount(QStringLiteral("Города")), 0);
}

TEST_F(CatalogObjectTest, NewElementsGetTheNextCodeAndTheirNameCutToLength)
{
    people->createElement();
    people->setName(QStringLiteral("Очень длинное имя, длиннее двадцати"));
    EXPECT_EQ(people->currentElement().referenceId(), 0);
    people->write();
    EXPECT_EQ(people->code(), QStringLiteral("101"));
    EXPECT_EQ(people->name(), QStringLiteral("Очень длинное имя, д"));
    EXPECT_GT(people->currentElement().referenceId(), 0);
}

struct CodeFault {
    const char *name;
    const char16_t *catalog;
    const char16_t *code;
    const char16_t *refusal;
};

class CatalogCodeFault : public testing::EngineTest, public ::testing::WithParamInterface<CodeFault> {};

TEST_P(CatalogCodeFault, IsRefusedAndNothingIsWritten)
{
    const QString catalog = QString::fromUtf16(GetParam().catalog);
    addElement(*base, catalog, QStringLiteral("5"), QStringLiteral("Первый"));
    auto object = base->createCatalogObject(catalog);
    object->createElement();
    object->setCode(QString::fromUtf16(GetParam().code));
    object->setName(QStringLiteral("Второй"));
    EXPECT_EQ(refusalOf([&] { object->write(); }), QString::fromUtf16(GetParam().refusal));
    EXPECT_EQ(base->store().elements(catalog).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CatalogCodeFault,
    ::testing::Values(CodeFault{"duplicate", u"Люди", u"5", u"Справочник Люди: код \"5\" уже есть"},
                      CodeFault{"duplicate_with_blanks", u"Люди", u" 5 ", u"Справочник Люди: код \"5\" уже есть"},
                      CodeFault{"letters_in_numeric_codes", u"Страны", u"5a", u"Справочник Страны: код \"5a\" должен быть числом"},
                      CodeFault{"too_long", u"Люди", u"123456", u"Справочник Люди: код \"123456\" длиннее 5 знаков"},
                      CodeFault{"empty_without_autonumbering", u"Отделы", u"", u"Справочник Отделы: не задан код элемента"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CatalogObjectTest, CodeSeriesWithinTheParentAdmitRepeatedCodes)
{
    const Value a = addElement(*base, QStringLiteral("Отделы"), QStringLiteral("1"), QStringLiteral("А"), {}, true);
    const Value b = addElement(*base, QStringLiteral("Отделы"), QStringLiteral("2"), QStringLiteral("Б"), {}, true);
    addElement(*base, QStringLiteral("Отделы"), QStringLiteral("5"), QStringLiteral("Первый пятый"), a);
    addElement(*base, QStringLiteral("Отделы"), QStringLiteral("5"), QStringLiteral("Второй пятый"), b);
    auto departments = base->createCatalogObject(QStringLiteral("Отделы"));
    ASSERT_TRUE(departments->findByCode(num(5)));
    EXPECT_EQ(departments->name(), QStringLiteral("Первый пятый"));
    EXPECT_EQ(refusalOf([&] { addElement(*base, QStringLiteral("Отделы"), QStringLiteral("5"), QStringLiteral("Третий"), a); }),
              QStringLiteral("Справочник Отделы: код \"5\" уже есть"));
}

TEST_F(CatalogObjectTest, WriteWithoutACurrentElementIsRefused)
{
    EXPECT_EQ(refusalOf([&] { people->write(); }), QStringLiteral("Справочник Люди: нет текущего элемента"));
    EXPECT_EQ(refusalOf([&] { people->attribute(QStringLiteral("Рост")); }), QStringLiteral("Справочник Люди: нет текущего элемента"));
}

TEST_F(CatalogObjectTest, ParentIsAGroupOrTheTopLevel)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    EXPECT_FALSE(people->parent().referenceId());
    people->setParent(staff);
    people->write();
    auto again = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(again->findByCode(num(1)));
    EXPECT_EQ(again->parent().referenceId(), staff.referenceId());

    people->setParent(text(QString()));
    people->write();
    EXPECT_EQ(base->parentOf(people->currentElement()).referenceId(), 0);

    auto other = base->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(other->findByCode(num(2)));
    EXPECT_EQ(refusalOf([&] { people->setParent(other->currentElement()); }),
              QStringLiteral("Родитель должен быть группой справочника Люди"));
    ASSERT_TRUE(other->findByCode(num(100)));
    EXPECT_EQ(refusalOf([&] { other->setParent(other->currentElement()); }),
              QStringLiteral("Группа не может быть подчинена самой себе"));
}

TEST_F(CatalogObjectTest, GroupsNestOnlyAsDeepAsTheLevels)
{
    people->createGroup();
    people->setName(QStringLiteral("Вложенная"));
    EXPECT_EQ(refusalOf([&] { people->setParent(staff); }), QStringLiteral("В справочнике Люди не больше 2 уровней"));
    auto countries = base->createCatalogObject(QStringLiteral("Страны"));
    EXPECT_EQ(refusalOf([&] { countries->createGroup(); }), QStringLiteral("В справочнике Страны нет групп"));

    // A group moves with the groups under it, and they keep a level for
    // their elements.
    const Value upper = addElement(*base, QStringLiteral("Отделы"), QStringLiteral("1"), QStringLiteral("Верхняя"), {}, true);
    const Value inner = addElement(*base, QStringLiteral("Отделы"), QStringLiteral("2"), QStringLiteral("Внутри"), upper, true);
    const Value other = addElement(*base, QStringLiteral("Отделы"), QStringLiteral("3"), QStringLiteral("Другая"), {}, true);
    auto departments = base->createCatalogObject(QStringLiteral("Отделы"));
    departments->setCurrent(upper);
    EXPECT_EQ(refusalOf([&] { departments->setParent(other); }), QStringLiteral("В справочнике Отделы не больше 3 уровней"));
    departments->setCurrent(inner);
    departments->setParent(other);
    departments->write();
    EXPECT_EQ(base->parentOf(inner).referenceId(), other.referenceId());
}

// Two writers move groups of a three-level catalog at once, each move fine on
// what its writer read: the second write would make the groups each other's
// parent, or put a group where its elements have no level left, so it is
// refused and the first writer's hierarchy stays.
TEST_F(CatalogObjectTest, GroupsMovedAtOnceByTwoWritersKeepTheHierarchyWhole)
{
    struct Case {
        const char *mine;     // code of the group this object moves, then its new parent
        const char *mineTo;
        const char *theirs;
        const char *theirsTo;
        const char *refusal;
    };
    const Case cases[] = {
        {"1", "2", "2", "1", "Группа не может быть подчинена самой себе"},
        {"1", "2", "2", "3", "В справочнике Отделы не больше 3 уровней"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal);
        QTemporaryDir dir;
        auto own = testing::createTestBase(dir.path());
        for (const char *code : {"1", "2", "3"})
            addElement(*own, QStringLiteral("Отделы"), QString::fromUtf8(code), QStringLiteral("Группа"), {}, true);
        auto find = [](Base &b, const char *code) {
            auto object = b.createCatalogObject(QStringLiteral("Отделы"));
            EXPECT_TRUE(object->findByCode(num(QString::fromUtf8(code).toInt())));
            return object;
        };
        auto other = Base::open(dir.path(), nullptr);
        auto mine = find(*own, c.mine);
        auto theirs = find(*other, c.theirs);
        mine->setParent(find(*own, c.mineTo)->currentElement());
        theirs->setParent(find(*other, c.theirsTo)->currentElement());
        theirs->write();
        EXPECT_EQ(refusalOf([&] { mine->write(); }), QString::fromUtf8(c.refusal));
        const auto parentOf = [&](const char *code) { return own->store().element(find(*own, code)->currentElement().referenceId())->parent; };
        EXPECT_EQ(parentOf(c.mine), 0);
        EXPECT_EQ(parentOf(c.theirs), find(*own, c.theirsTo)->currentElement().referenceId());
    }
}

TEST_F(CatalogObjectTest, NewElementsStartWithTheEmptyValuesOfTheirTypes)
{
    people->createElement();
    EXPECT_EQ(people->attribute(QStringLiteral("Рост"))->value, num(0));
    EXPECT_EQ(people->attribute(QStringLiteral("Адрес"))->value, text(QString()));
    EXPECT_TRUE(people->attribute(QStringLiteral("Рождение"))->value.date().isNull());
    const Value city = people->attribute(QStringLiteral("Город"))->value;
    EXPECT_TRUE(city.isEmpty());
    EXPECT_EQ(city.kind(), QStringLiteral("Города"));
    EXPECT_TRUE(people->attribute(QStringLiteral("Любой"))->value.isUndefined());
    EXPECT_EQ(people->attribute(QStringLiteral("ЛюбойСправочник"))->value.kind(), QString());
}

TEST_F(CatalogObjectTest, WritesAttributesThatAnotherConnectionReadsBack)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    people->setAttribute(QStringLiteral("рост"), text(QStringLiteral("1,8")));
    people->setAttribute(QStringLiteral("Рождение"), text(QStringLiteral("05.06.1990")));
    people->setAttribute(QStringLiteral("Наименование"), text(QStringLiteral("Иванов И.")));
    people->write();

    auto again = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(again->findByCode(num(1)));
    EXPECT_EQ(again->attribute(QStringLiteral("Рост"))->value.number().toString(), QStringLiteral("1.8"));
    EXPECT_EQ(again->attribute(QStringLiteral("Рождение"))->value.date(), QDate(1990, 6, 5));
    EXPECT_EQ(again->attribute(QStringLiteral("Наименование"))->value, text(QStringLiteral("Иванов И.")));
    EXPECT_EQ(again->attribute(QStringLiteral("КОД"))->value, text(QStringLiteral("1")));
}

// Two connections stand on one element; the first writes a field, then the
// second writes the field it names. Only a field the first changed since the
// second read it makes the second write refused, and then nothing of it is
// written.
TEST_F(CatalogObjectTest, AWriteOverAnotherWritersChangeIsRefusedWhole)
{
    struct Case {
        const char *first;
        const char *second;
        bool refused;
    };
    const Case cases[] = {
        {"Адрес", "Адрес", true},
        {"Должность", "Должность", true},
        {"Наименование", "Наименование", true},
        {"Адрес", "Рост", false},
        {"Наименование", "Адрес", false},
        {"Адрес", "Наименование", false},
    };
    const auto valueFor = [](const QString &field, int n) {
        return field == u"Рост" ? num(n) : text(QStringLiteral("З%1").arg(n));
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        SCOPED_TRACE(first.toStdString() + " then " + second.toStdString());
        auto mine = base->createCatalogObject(QStringLiteral("Люди"));
        auto theirs = reopen()->createCatalogObject(QStringLiteral("Люди"));
        for (auto *object : {mine.get(), theirs.get()}) {
            ASSERT_TRUE(object->findByCode(num(1)));
            object->useDate(QDate(2024, 1, 1));
            object->attribute(first);
            object->attribute(second);
        }
        theirs->setAttribute(first, valueFor(first, ++n));
        theirs->write();
        const Value theirValue = valueFor(first, n);
        mine->setAttribute(second, valueFor(second, ++n));
        mine->setAttribute(QStringLiteral("Рождение"), text(QStringLiteral("01.02.2003")));
        const QString refusal = refusalOf([&] { mine->write(); });

        auto reader = reopen()->createCatalogObject(QStringLiteral("Люди"));
        ASSERT_TRUE(reader->findByCode(num(1)));
        reader->useDate(QDate(2024, 1, 1));
        if (c.refused) {
            EXPECT_EQ(refusal, QStringLiteral("Элемент справочника Люди с кодом 1 записан другим пользователем после "
                                              "того, как был прочитан: прочитайте его снова"));
            EXPECT_EQ(reader->attribute(first)->value, theirValue);
            EXPECT_TRUE(reader->attribute(QStringLiteral("Рождение"))->value.isEmpty());
            // Read again, the same change goes through.
            ASSERT_TRUE(mine->findByCode(num(1)));
            mine->useDate(QDate(2024, 1, 1));
            mine->setAttribute(second, valueFor(second, n));
            mine->write();
            ASSERT_TRUE(reader->findByCode(num(1)));
        } else {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(reader->attribute(first)->value, theirValue);
        }
        EXPECT_EQ(reader->attribute(second)->value, valueFor(second, n));
        // The object goes on writing what it wrote itself.
        mine->setAttribute(second, valueFor(second, ++n));
        EXPECT_EQ(refusalOf([&] { mine->write(); }), QString());
        base->store().setElementValue(mine->currentElement().referenceId(), QStringLiteral("Рождение"), Value());
    }
}

// The check compares with the record as read, also after this object
// changed the code and name several times; the refusal names the code read.
TEST_F(CatalogObjectTest, AnOvertakenWriteIsJudgedByTheRecordAsRead)
{
    auto mine = base->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(mine->findByCode(num(1)));
    auto theirs = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(theirs->findByCode(num(1)));
    theirs->setName(QStringLiteral("Их имя"));
    theirs->write();
    mine->setCode(QStringLiteral("7"));
    mine->setName(QStringLiteral("Моё имя"));
    mine->setCode(QStringLiteral("8"));
    EXPECT_EQ(refusalOf([&] { mine->write(); }),
              QStringLiteral("Элемент справочника Люди с кодом 1 записан другим пользователем после того, как был "
                             "прочитан: прочитайте его снова"));
    auto reader = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(reader->findByCode(num(1)));
    EXPECT_EQ(reader->name(), QStringLiteral("Их имя"));

    // Read again, the change goes through; one more change is judged by what was written.
    ASSERT_TRUE(mine->findByCode(num(1)));
    mine->setCode(QStringLiteral("8"));
    mine->setName(QStringLiteral("Моё имя"));
    mine->write();
    mine->setName(QStringLiteral("Ещё имя"));
    mine->write();
    ASSERT_TRUE(reader->findByCode(num(8)));
    EXPECT_EQ(reader->name(), QStringLiteral("Ещё имя"));
}

TEST_F(CatalogObjectTest, ARefusedValueChangesNothing)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    people->setAttribute(QStringLiteral("Рождение"), text(QStringLiteral("01.01.1980")));
    people->write();
    EXPECT_EQ(refusalOf([&] { people->setAttribute(QStringLiteral("Рождение"), text(QStringLiteral("32.01.1980"))); }),
              QStringLiteral("Реквизит \"Рождение\": \"32.01.1980\" не является датой"));
    EXPECT_EQ(refusalOf([&] { people->setAttribute(QStringLiteral("Вес"), num(1)); }),
              QStringLiteral("Реквизит \"Вес\" не найден в справочнике Люди"));
    people->write();
    auto again = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(again->findByCode(num(1)));
    EXPECT_EQ(again->attribute(QStringLiteral("Рождение"))->value.date(), QDate(1980, 1, 1));
}

TEST_F(CatalogObjectTest, UnsavedChangesGoWhenTheObjectMoves)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    people->setAttribute(QStringLiteral("Адрес"), text(QStringLiteral("Москва")));
    ASSERT_TRUE(people->findByCode(num(2)));
    ASSERT_TRUE(people->findByCode(num(1)));
    EXPECT_EQ(people->attribute(QStringLiteral("Адрес"))->value, text(QString()));
}

TEST_F(CatalogObjectTest, PeriodicAttributesAreReadAndWrittenOnTheObjectsDate)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    people->useDate(QDate(2020, 1, 1));
    people->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("Инженер")));
    people->write();
    people->useDate(QDate(2023, 6, 1));
    people->setAttribute(QStringLiteral("Должность"), text(QStringLiteral("Старший инженер")));
    people->write();
    people->setAttribute(QStringLiteral("Адрес"), text(QStringLiteral("Тула")));
    people->write();

    const qint64 id = people->currentElement().referenceId();
    EXPECT_EQ(base->store().periodicValues(id, QStringLiteral("Должность")).size(), 2u);

    auto reader = base->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(reader->findByCode(num(1)));
    const auto onDate = [&](QDate d) {
        reader->useDate(d);
        return reader->attribute(QStringLiteral("Должность"))->value.text();
    };
    EXPECT_EQ(onDate(QDate(2019, 12, 31)), QString());
    EXPECT_EQ(onDate(QDate(2020, 1, 1)), QStringLiteral("Инженер"));
    EXPECT_EQ(onDate(QDate(2023, 5, 31)), QStringLiteral("Инженер"));
    EXPECT_EQ(onDate(QDate(2030, 1, 1)), QStringLiteral("Старший инженер"));
}

TEST_F(CatalogObjectTest, WithoutADateThePeriodicValueIsTodays)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    const qint64 id = people->currentElement().referenceId();
    base->store().putPeriodicValue(id, QStringLiteral("Должность"), QDate::currentDate().addDays(1), text(QStringLiteral("Завтра")), 0);
    base->store().putPeriodicValue(id, QStringLiteral("Должность"), QDate::currentDate(), text(QStringLiteral("Сегодня")), 0);
    EXPECT_EQ(people->date(), QDate::currentDate());
    EXPECT_EQ(people->attribute(QStringLiteral("Должность"))->value.text(), QStringLiteral("Сегодня"));
}

TEST_F(CatalogObjectTest, AssignedTypePersistsAsAnEmptyValueOfThatType)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    people->assignType(QStringLiteral("Любой"), QStringLiteral("Число"), 10, 2);
    people->write();

    auto again = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(again->findByCode(num(1)));
    EXPECT_EQ(again->attribute(QStringLiteral("Любой"))->value.type(), (config::ValueType{config::BaseType::Number, {}, 10, 2}));
    again->setAttribute(QStringLiteral("Любой"), text(QStringLiteral("3,14159")));
    EXPECT_EQ(again->attribute(QStringLiteral("Любой"))->value.number().toString(), QStringLiteral("3.14"));

    again->assignType(QStringLiteral("Любой"), QStringLiteral("Справочник.Страны"), 0, 0);
    const Value empty = again->attribute(QStringLiteral("Любой"))->value;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.kind(), QStringLiteral("Страны"));
}

TEST_F(CatalogObjectTest, HandsOutTheSameLiveValueUntilItIsReplaced)
{
    ASSERT_TRUE(people->findByCode(num(1)));
    const ValueCellPtr cell = people->attribute(QStringLiteral("ЛюбойСправочник"));
    EXPECT_EQ(people->attribute(QStringLiteral("ЛюбойСправочник")), cell);
    base->assignKind(cell->value, QStringLiteral("Страны"));
    EXPECT_EQ(people->attribute(QStringLiteral("ЛюбойСправочник"))->value.kind(), QStringLiteral("Страны"));

    people->setAttribute(QStringLiteral("ЛюбойСправочник"), staff);
    EXPECT_NE(people->attribute(QStringLiteral("ЛюбойСправочник")), cell);
    EXPECT_EQ(cell->value.kind(), QStringLiteral("Страны"));
}

TEST_F(CatalogObjectTest, StandsOnAChosenElementOfItsOwnCatalogOnly)
{
    people->setCurrent(staff);
    EXPECT_TRUE(people->isGroup());
    const Value country = addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Россия"));
    EXPECT_EQ(refusalOf([&] { people->setCurrent(country); }),
              QStringLiteral("Значение не является элементом справочника Люди этой базы"));
}

} // namespace
} // namespace host::engine
