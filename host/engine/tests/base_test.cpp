// Opening a base and the reasons a base is refused; creating data objects by
// kind text; enumerations; what reference values point to.
#include "test_base.h"

#include "host/engine/sqlite.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace host::engine {
namespace {

using testing::addElement;
using testing::refusalOf;
using testing::text;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString openReason(const QString &folder)
{
    QString reason;
    EXPECT_FALSE(Base::open(folder, &reason));
    return reason;
}

TEST(BaseOpen, RefusesAFolderThatIsNoBase)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет"));
    EXPECT_EQ(openReason(missing), QStringLiteral("Папка базы не найдена: ") + missing);
    EXPECT_EQ(openReason(QString()), QStringLiteral("Папка базы не найдена: "));
    EXPECT_EQ(openReason(dir.path()), QStringLiteral("Нет файла конфигурации ") + dir.filePath(QStringLiteral("Brevant.MD")));
}

TEST(BaseOpen, RefusesADamagedConfigurationFile)
{
    QTemporaryDir dir;
    const QString md = dir.filePath(QStringLiteral("Brevant.MD"));
    writeFile(md, QByteArray(600, 'x'));
    EXPECT_TRUE(openReason(dir.path()).startsWith(QStringLiteral("Файл конфигурации ") + md + QStringLiteral(" повреждён: ")));

    config::saveMetadataFile(md, {QStringLiteral("Конфигурация \"К\" {\nСправочник"), QString()});
    EXPECT_EQ(openReason(dir.path()), QStringLiteral("Описание конфигурации в ") + md
                                          + QStringLiteral(" повреждено: строка 2: ожидалось \"=\" или \"{\" после \"Справочник\" около конца текста"));
}

TEST(BaseOpen, RefusesAMissingEmptyOrUnreadableDataFileThatOnlyCreationMakes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testing::createTestBase(dir.path()));
    const QString data = dir.filePath(QStringLiteral("Data.db"));
    ASSERT_TRUE(QFile::remove(data));
    EXPECT_EQ(openReason(dir.path()), QStringLiteral("Нет файла данных ") + data);
    EXPECT_FALSE(QFile::exists(data));
    writeFile(data, {});
    EXPECT_EQ(openReason(dir.path()), QStringLiteral("Файл данных %1 пуст").arg(data));

    // Creation makes the tables in an empty file as in a missing one.
    QString reason;
    EXPECT_TRUE(Base::create(dir.path(), &reason)) << reason.toStdString();
    ASSERT_TRUE(QFile::remove(data));
    EXPECT_TRUE(Base::create(dir.path(), &reason)) << reason.toStdString();
    auto base = Base::open(dir.path(), &reason);
    ASSERT_TRUE(base) << reason.toStdString();
    addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Россия"));
    base.reset();

    QFile::remove(data);
    writeFile(data, QByteArray(4096, '\x5a'));
    for (auto open : {&Base::open, &Base::create}) {
        EXPECT_FALSE(open(dir.path(), &reason));
        EXPECT_EQ(reason, QStringLiteral("Файл данных %1 не читается: Ошибка базы данных: это не файл данных базы").arg(data));
    }

    // A data file without the base's tables (another program's, or one whose
    // creation was cut short) is not made into an empty base, and one of a
    // newer version is not read; either stays as it is.
    const std::pair<const char *, QString> foreign[] = {
        {"CREATE TABLE notes(text)", QStringLiteral("в файле нет данных базы")},
        {"CREATE TABLE notes(text); PRAGMA user_version=2", QStringLiteral("файл записан более новой версией программы (2)")},
    };
    for (const auto &[statements, why] : foreign) {
        QFile::remove(data);
        {
            auto other = sql::Database::open(data, sql::Database::Access::Create, &reason);
            ASSERT_TRUE(other) << reason.toStdString();
            other->execute(statements);
        }
        const auto bytes = [&] {
            QFile file(data);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        EXPECT_EQ(openReason(dir.path()), QStringLiteral("Файл данных %1 не читается: ").arg(data) + why);
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(QFile::exists(data + QStringLiteral("-wal")));
    }
}

// Rights are taken away from the folder and its files; root keeps every
// right whatever the mode says, so there the test cannot show anything.
class BaseWithoutRights : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "running as root, who may read and write every folder whatever its rights";
        base = testing::createTestBase(folder());
        ASSERT_TRUE(base);
        addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Россия"));
        base.reset();
    }
    void TearDown() override
    {
        if (QFileInfo::exists(folder()))
            setRights(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static void setRights(const QString &path, QFile::Permissions rights)
    {
        ASSERT_TRUE(QFile::setPermissions(path, rights)) << path.toStdString();
    }
    QString folder() const { return dir.filePath(QStringLiteral("base")); }
    QString file(const char *name) const { return QDir(folder()).filePath(QString::fromUtf8(name)); }

    // Reads work; a write is refused with `refusal` and leaves the data as it was.
    void expectReadOnly(const QString &refusal)
    {
        QString reason;
        auto opened = Base::open(folder(), &reason);
        ASSERT_TRUE(opened) << reason.toStdString();
        auto countries = opened->createCatalogObject(QStringLiteral("Страны"));
        ASSERT_TRUE(countries->findByCode(testing::num(1)));
        EXPECT_EQ(countries->name(), QStringLiteral("Россия"));
        countries->setName(QStringLiteral("Российская Федерация"));
        EXPECT_EQ(refusalOf([&] { countries->write(); }), refusal);
        EXPECT_EQ(opened->store().elements(QStringLiteral("Страны")).front().name, QStringLiteral("Россия"));
    }

    QTemporaryDir dir;
    std::shared_ptr<Base> base;
};

TEST_F(BaseWithoutRights, AFolderThatMayNotBeWrittenOpensReadOnly)
{
    setRights(folder(), QFile::ReadOwner | QFile::ExeOwner);
    expectReadOnly(QStringLiteral("База %1 открыта только для чтения: нет права записи в её папку").arg(folder()));
    EXPECT_FALSE(QFile::exists(file("Data.db-wal")));
}

TEST_F(BaseWithoutRights, ABaseIsNotCreatedInAFolderThatMayNotBeWritten)
{
    ASSERT_TRUE(QFile::remove(file("Data.db")));
    setRights(folder(), QFile::ReadOwner | QFile::ExeOwner);
    QString reason;
    EXPECT_FALSE(Base::create(folder(), &reason));
    EXPECT_EQ(reason, QStringLiteral("Не удалось создать файл данных %1: нет права записи").arg(file("Data.db")));
}

TEST_F(BaseWithoutRights, ADataFileThatMayNotBeWrittenOpensReadOnly)
{
    setRights(file("Data.db"), QFile::ReadOwner);
    expectReadOnly(QStringLiteral("База %1 открыта только для чтения: нет права записи в файл данных %2")
                       .arg(folder(), file("Data.db")));
}

TEST_F(BaseWithoutRights, AFolderOrConfigurationThatMayNotBeReadIsSaidSo)
{
    setRights(file("Brevant.MD"), QFile::WriteOwner);
    EXPECT_EQ(openReason(folder()), QStringLiteral("Файл конфигурации %1 не читается: нет права чтения").arg(file("Brevant.MD")));
    setRights(file("Brevant.MD"), QFile::ReadOwner | QFile::WriteOwner);
    setRights(folder(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(openReason(folder()), QStringLiteral("Папка базы %1 не читается: нет права чтения").arg(folder()));
}

TEST(BaseOpen, OneBaseOpensTwiceAndEachConnectionSeesTheOthersWrites)
{
    QTemporaryDir dir;
    auto first = testing::createTestBase(dir.path());
    QString reason;
    auto second = Base::open(dir.path(), &reason);
    ASSERT_TRUE(second) << reason.toStdString();
    addElement(*first, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Россия"));
    auto countries = second->createCatalogObject(QStringLiteral("Страны"));
    ASSERT_TRUE(countries->findByCode(testing::num(1)));
    countries->setName(QStringLiteral("Российская Федерация"));
    countries->write();
    EXPECT_EQ(first->store().elements(QStringLiteral("Страны")).front().name, QStringLiteral("Российская Федерация"));
}

// The host's statements are its own, so SQLite finding fault with one means
// the file's tables are not what they should be.
TEST(BaseOpen, TablesDamagedByAnotherProgramAreSaidToBe)
{
    QTemporaryDir dir;
    auto base = testing::createTestBase(dir.path());
    QString reason;
    {
        auto other = sql::Database::open(dir.filePath(QStringLiteral("Data.db")), sql::Database::Access::ReadWrite, &reason);
        ASSERT_TRUE(other) << reason.toStdString();
        other->execute("ALTER TABLE elements RENAME TO elements_gone");
    }
    EXPECT_EQ(refusalOf([&] { base->store().elements(QStringLiteral("Страны")); }),
              QStringLiteral("Ошибка базы данных: в файле данных нарушена структура таблиц"));
}

class BaseTest : public testing::EngineTest {};

TEST_F(BaseTest, CreatesDataObjectsByKindText)
{
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<CatalogObject>>(base->createObject(QStringLiteral("Справочник.люди"))));
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<CatalogObject>>(base->createObject(QStringLiteral(" справочник . Страны "))));
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<DocumentObject>>(base->createObject(QStringLiteral("Документ.Приказ"))));
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<PeriodicObject>>(base->createObject(QStringLiteral("Периодический"))));
    for (const char16_t *unknown : {u"Справочник.Нет", u"Документ.Люди", u"Перечисление.Цвет", u"Справочник", u""})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(base->createObject(QString::fromUtf16(unknown))));
}

TEST_F(BaseTest, AnswersEnumerationValuesByNumberAndIdentifier)
{
    EXPECT_EQ(base->enumerationValueCount(QStringLiteral("цвет")), 2);
    const Value blue = base->enumerationValueAt(QStringLiteral("Цвет"), 2);
    EXPECT_EQ(blue, Value::enumValue(QStringLiteral("Цвет"), QStringLiteral("Синий")));
    EXPECT_EQ(base->enumerationValue(QStringLiteral("Цвет"), QStringLiteral("СИНИЙ")), blue);
    EXPECT_EQ(base->enumValueDef(blue)->identifier, QStringLiteral("Синий"));
    const Value missing = base->enumerationValue(QStringLiteral("Цвет"), QStringLiteral("Зелёный"));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing.kind(), QStringLiteral("Цвет"));
    EXPECT_EQ(base->enumValueDef(missing), nullptr);
    EXPECT_EQ(refusalOf([&] { base->enumerationValueAt(QStringLiteral("Цвет"), 3); }),
              QStringLiteral("Перечисление Цвет: нет значения с номером 3"));
    EXPECT_EQ(refusalOf([&] { base->enumerationValueCount(QStringLiteral("Нет")); }),
              QStringLiteral("Перечисление \"Нет\" не найдено"));
}

TEST_F(BaseTest, EmptyReferencesStillAnswerWithoutAnOwnerOrParent)
{
    const Value noCity = Value::emptyOf({config::BaseType::Catalog, QStringLiteral("Города"), 0, 0});
    EXPECT_FALSE(base->elementRecord(noCity));
    const Value owner = base->ownerOf(noCity);
    EXPECT_TRUE(owner.isEmpty());
    EXPECT_EQ(owner.kind(), QStringLiteral("Страны"));
    EXPECT_TRUE(base->parentOf(noCity).isEmpty());
    EXPECT_EQ(base->ownerOf(addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Р"))).kind(), QString());
    const Value noDocument = Value::emptyOf({config::BaseType::Document, {}, 0, 0});
    EXPECT_EQ(base->documentAttribute(noDocument, QStringLiteral("Комментарий")), text(QString()));
    EXPECT_EQ(base->presentation(noDocument), QString());
}

TEST_F(BaseTest, ReferencesFromAnotherBasePointNowhere)
{
    QTemporaryDir other;
    auto otherBase = testing::createTestBase(other.filePath(QStringLiteral("b")));
    const Value foreign = addElement(*otherBase, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Р"));
    addElement(*base, QStringLiteral("Страны"), QStringLiteral("1"), QStringLiteral("Р"));
    EXPECT_FALSE(base->elementRecord(foreign));
    EXPECT_TRUE(otherBase->elementRecord(foreign));
}

TEST_F(BaseTest, KeepsConstantsAndPeriodicConstantsOnTheirDates)
{
    QString periodic = QStringLiteral(
        "Конфигурация \"К\" { }\nКонстанта \"Ставка\" { Тип = \"Число\"; Длина = 5; Точность = 2; Периодический = 1 }\n"
        "Константа \"Имя\" { Тип = \"Строка\" }");
    auto b = testing::createTestBase(dir.filePath(QStringLiteral("c")), periodic);
    b->setConstant(QStringLiteral("Ставка"), text(QStringLiteral("13")), QDate(2020, 1, 1));
    b->setConstant(QStringLiteral("Ставка"), text(QStringLiteral("15,5")), QDate(2025, 1, 1));
    b->setConstant(QStringLiteral("имя"), text(QStringLiteral("ООО")), QDate());
    EXPECT_EQ(b->constant(QStringLiteral("Ставка"), QDate(2019, 1, 1)).number().toString(), QStringLiteral("0"));
    EXPECT_EQ(b->constant(QStringLiteral("Ставка"), QDate(2024, 1, 1)).number().toString(), QStringLiteral("13"));
    EXPECT_EQ(b->constant(QStringLiteral("Ставка"), QDate(2026, 1, 1)).number().toString(), QStringLiteral("15.5"));
    EXPECT_EQ(b->constant(QStringLiteral("Имя"), QDate()), text(QStringLiteral("ООО")));
    EXPECT_EQ(refusalOf([&] { b->constant(QStringLiteral("Нет"), QDate()); }), QStringLiteral("Константа \"Нет\" не найдена"));
}

TEST_F(BaseTest, PresentsValuesInShortText)
{
    const Value person = addElement(*base, QStringLiteral("Люди"), QStringLiteral("1"), QStringLiteral("Иванов"));
    EXPECT_EQ(base->presentation(person), QStringLiteral("Иванов"));
    EXPECT_EQ(base->presentation(Value::number(*Decimal::parse(QStringLiteral("-1.5")))), QStringLiteral("-1,5"));
    EXPECT_EQ(base->presentation(Value::date(QDate(2024, 2, 1))), QStringLiteral("01.02.2024"));
    EXPECT_EQ(base->presentation(Value::date(QDate())), QString());
    EXPECT_EQ(base->presentation(base->enumerationValueAt(QStringLiteral("Цвет"), 1)), QStringLiteral("Красный"));
    auto order = base->createDocumentObject(QStringLiteral("Приказ"));
    order->create();
    order->setDate(Value::date(QDate(2024, 3, 4)));
    order->write();
    EXPECT_EQ(base->presentation(order->currentDocument()), QStringLiteral("Приказ 1 от 04.03.2024"));
}

} // namespace
} // namespace host::engine
