// A small base for the engine's tests: one configuration with every kind of
// attribute the data objects treat differently, built in a temporary folder.
#pragma once

#include "host/config/metadata_file.h"
#include "host/config/tests/qt_printers.h"
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/document_object.h"
#include "host/engine/periodic_object.h"
#include "host/engine/refusal.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace host::engine::testing {

// Gives the engine's tests a fresh base in a temporary folder and short helpers to fill and
// question it. The configuration text below is saved as the metadata file from which
// createTestBase builds the base, and EngineTest does this before each test. addElement stores
// catalog entries, reopen gives a second connection to the same data, and refusalOf turns a thrown
// refusal into a text to compare. Tests depend on the declared lengths, periodic flags and
// numbering settings, so changing one here can change expected results elsewhere.
inline const char16_t kTestConfiguration[] = uR"(
Конфигурация "Тест" { }
ОбщийРеквизитДокумента "Комментарий" { Тип = "Строка"; Длина = 20 }
Перечисление "Цвет" { Значение "Красный" { }; Значение "Синий" { } }
Перечисление "Размер" { Значение "Малый" { } }
Справочник "Страны" { ДлинаКода = 3 }
Справочник "Города" { Владелец = "Страны"; ДлинаКода = 3 }
Справочник "Люди" {
    ТипКода = "Текстовый"; ДлинаКода = 5; КоличествоУровней = 2; ДлинаНаименования = 20
    Реквизит "Рост" { Тип = "Число"; Длина = 5; Точность = 2; Неотрицательный = 1 }
    Реквизит "Рождение" { Тип = "Дата" }
    Реквизит "Адрес" { Тип = "Строка"; Длина = 10 }
    Реквизит "Город" { Тип = "Справочник"; Вид = "Города" }
    Реквизит "Цвет" { Тип = "Перечисление"; Вид = "Цвет"; Периодический = 1 }
    Реквизит "Должность" { Тип = "Строка"; Длина = 30; Периодический = 1 }
    Реквизит "Любой" { Тип = "Неопределенный" }
    Реквизит "ЛюбойПериодический" { Тип = "Неопределенный"; Периодический = 1 }
    Реквизит "ЛюбойСправочник" { Тип = "Справочник" }
}
Справочник "Отделы" { СерииКодов = "ВПределахПодчинения"; КоличествоУровней = 3; АвтоНумерация = 0 }
Документ "Приказ" {
    ДлинаНомера = 5
    РеквизитШапки "Город" { Тип = "Справочник"; Вид = "Города" }
    РеквизитТабличнойЧасти "Человек" { Тип = "Справочник"; Вид = "Люди" }
    РеквизитТабличнойЧасти "Должность" { Тип = "Строка"; Длина = 30 }
    РеквизитТабличнойЧасти "Сумма" { Тип = "Число"; Длина = 10; Точность = 2 }
    Проведение "Человек" { Движение "Должность" { Источник = "Должность" } }
}
Документ "Заметка" { ТипНомера = "Текстовый"; РазрешитьПроведение = 0; Автонумерация = 0 }
)";

inline std::shared_ptr<Base> createTestBase(const QString &folder, const QString &configuration = QString::fromUtf16(kTestConfiguration))
{
    QDir().mkpath(folder);
    // The metadata file must be in the folder before Base::create runs, since the base is built
    // from it.
    config::saveMetadataFile(QDir(folder).filePath(QStringLiteral("Brevant.MD")), {configuration, QString()});
    QString reason;
    auto base = Base::create(folder, &reason);
    // ASSERT_TRUE cannot be used here: it returns without a value, which a function with a result
    // does not allow.
    EXPECT_TRUE(base) << reason.toStdString();
    return base;
}

inline Value text(const QString &s) { return Value::string(s); }
inline Value num(int n) { return Value::number(n); }

// Writes a new element (or group) and returns its value.
inline Value addElement(Base &base, const QString &catalog, const QString &code, const QString &name,
                        const Value &parent = Value(), bool group = false, const Value &owner = Value())
{
    // An empty parent or owner means none and is skipped. The entry is stored by write(), so the
    // value returned afterwards refers to a stored element that other records can point to.
    auto object = base.createCatalogObject(catalog);
    if (!owner.isEmpty())
        object->useOwner(owner);
    group ? object->createGroup() : object->createElement();
    object->setCode(code);
    object->setName(name);
    if (!parent.isEmpty())
        object->setParent(parent);
    object->write();
    return object->currentElement();
}

class EngineTest : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one before it touches `base`.
    void SetUp() override { base = createTestBase(dir.filePath(QStringLiteral("base"))); }

    // The same base opened again: another connection, as another process has.
    std::shared_ptr<Base> reopen() const
    {
        QString reason;
        return Base::open(base->folder(), &reason);
    }

    // Declared before `base` so that it is destroyed after it: the fixture lets go of the base
    // first, and then the folder is deleted.
    QTemporaryDir dir;
    std::shared_ptr<Base> base;
};

// Runs `call` and returns the refusal's text, or "" when nothing was refused.
template <typename F>
QString refusalOf(F &&call)
{
    // Only Refusal is caught. Any other exception passes through and fails the test, so it cannot
    // be mistaken for a refusal.
    try {
        call();
    } catch (const Refusal &r) {
        return r.text();
    }
    return {};
}

} // namespace host::engine::testing
