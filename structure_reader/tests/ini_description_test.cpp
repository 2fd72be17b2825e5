// The INI description made from a structure tree: which sections and keys
// appear in which order, where each value comes from, and the counts that
// replace the "0" written first for them, in place.
#include "structure_reader/ini_description.h"

#include "platform/codepage/codepage.h"
#include "common/error.h"
#include "common/text/ini.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace structure_reader {
namespace {

using Keys = QList<std::pair<QString, QString>>;
using Sections = QList<std::pair<QString, Keys>>;

// The INI file as sections in file order, each with its keys in order.
Sections ReadIni(const QString &path)
{
    // Builds small structure trees from lines of text, exports them as INI descriptions and
    // compares the sections and keys that come out. The fixture's Export writes the file with a
    // fixed date and time, and ReadIni turns it back into ordered lists, so that order and
    // repeated names stay visible to the checks. SectionKeys and Value search those lists and
    // record a failure when a name is absent. Later tests go through WriteIniDescription, which
    // takes just a tree and a file name, set the streaming writer against the whole-document one,
    // and query FindTreeValue on a tree directly.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each CR LF also counts as one LF, so the two counts differ as soon as one LF stands without
    // its CR.
    EXPECT_FALSE(bytes.contains("\n") && bytes.count("\r\n") != bytes.count("\n")) << "line ends not CR LF";
    Sections sections;
    for (const QString &line : platform::codepage::fromCp1251(bytes).split(QStringLiteral("\r\n"))) {
        // A section line loses its two brackets: "[ОБЩЕЕ]" has 7 characters and mid(1, 5) leaves
        // the name. Other lines split at their first "=", so further ones stay in the value, and
        // neither side is trimmed. Lines without "=" or ahead of the first section are passed
        // over.
        if (line.startsWith(u'['))
            sections.append({line.mid(1, line.size() - 2), {}});
        else if (const qsizetype eq = line.indexOf(u'='); eq >= 0 && !sections.isEmpty())
            sections.last().second.append({line.left(eq), line.mid(eq + 1)});
    }
    return sections;
}

QStringList SectionNames(const Sections &sections)
{
    QStringList names;
    for (const auto &section : sections)
        names.append(section.first);
    return names;
}

// Compares names with their letter case and returns the first match. A missing section is recorded
// as a failure and gives an empty list, so the test carries on and reports its other differences
// too.
Keys SectionKeys(const Sections &sections, const QString &name)
{
    for (const auto &section : sections) {
        if (section.first == name)
            return section.second;
    }
    ADD_FAILURE() << "no section " << name.toStdString();
    return {};
}

// Many tests expect an empty string, so a key that is absent has to be told apart from a key with
// an empty value: the absent one adds a failure before "" is returned.
QString Value(const Sections &sections, const QString &section, const QString &key)
{
    for (const auto &[k, v] : SectionKeys(sections, section)) {
        if (k == key)
            return v;
    }
    ADD_FAILURE() << "no key " << key.toStdString() << " in " << section.toStdString();
    return {};
}

class IniDescriptionExport : public testing::Test {
protected:
    // Exports the tree of `lines` and reads the file back.
    Sections Export(const QStringList &lines)
    {
        const StructureTree tree = StructureTree::fromLines(lines);
        {
            // The inner block makes sure the writer has saved and is gone before the file is read
            // back.
            common::IniFile ini(m_path);
            // The fixed date and time end up in the common section and make it comparable as
            // constants. The path is passed separately from the writer because its file name and
            // folder are recorded there as well.
            IniDescription(tree).Export(ini, m_path, QDate(2026, 12, 22), QTime(10, 5, 30));
            ini.save();
        }
        return ReadIni(m_path);
    }

    // Must stay declared before m_path, whose initializer calls it; members are initialized in
    // order of declaration.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("ole_Brevant_str.txt"));
};

// A configuration with one object of every kind, as the walk writes it.
const QStringList kConfiguration = {
    "ОбщаяИнформация [22.12.2026 10:00:00]",
    "\tИдентификатор=Пример",
    "\tПолныйИдентификатор=Пример учета",
    "\tСиноним=",
    "\tОбщийРеквизитДокумента=1",
    "\t\tФирма",
    "\t\t\tСиноним=Фирма",
    "\t\t\tТип=Справочник",
    "\t\t\tВид=Фирмы",
    "\t\t\tКомментарий=общий",
    "Перечисления [1]",
    "\tПол [2]",
    "\t\tМужской=101",
    "\t\tЖенский=102",
    "Справочники [1]",
    "\tГорода",
    "\t\tКод",
    "\t\t\tТипКода=Текстовый",
    "\t\t\tДлинаКода=5",
    "\t\tНаименование",
    "\t\t\tДлинаНаименования=25",
    "\t\tСвойства",
    "\t\t\tСиноним=Города мира",
    "\t\t\tКоличествоУровней=1",
    "\t\tРеквизиты [2]",
    "\t\t\tСтрана",
    "\t\t\t\tСиноним=Страна",
    "\t\t\t\tТип=Строка",
    "\t\t\tИндекс",
    "\t\t\t\tТип=Число",
    "\t\t\t\tНеотрицательный=1",
    "Документы [1]",
    "\tПриход",
    "\t\tНомерДок",
    "\t\tДатаДок",
    "\t\tСвойства",
    "\t\t\tСиноним=Приход товара",
    "\t\t\tОперативныйУчет=1",
    "\t\t\tОперативныйУчет=1",
    "\t\tШапка [1]",
    "\t\t\tСклад",
    "\t\t\t\tТип=Справочник",
    "\t\tТабличнаяЧасть [1]",
    "\t\t\tТовар",
    "\t\t\t\tТип=Справочник",
    "\t\t\t\tДлина=0",
    "Регистры [1]",
    "\tОстатки",
    "\t\tСвойства",
    "\t\t\tТипРегистра=Остатки",
    "\t\t\tПериодичностьРегистра=В данной версии программы НЕ реализовано",
    "\t\tИзмерения [1]",
    "\t\t\tСклад",
    "\t\t\t\tОтборИтогов=1",
    "\t\tРесурсы [1]",
    "\t\t\tКоличество",
    "\t\t\t\tТип=Число",
};

TEST_F(IniDescriptionExport, SectionsInOrderOfFirstWriting)
{
    const Sections ini = Export(kConfiguration);
    // The order is not that of the tree, where the enumerations come before the catalogs. The four
    // lists come first, then the two value maps, then the objects by kind: catalogs, documents,
    // registers and finally enumerations. Each object's own section precedes those of its parts.
    EXPECT_EQ(SectionNames(ini),
              (QStringList{"ОБЩЕЕ", "ОбщийРеквизитДокумента", "ОбщийРеквизитДокумента_СписокРевизитов",
                           "ОбщийРеквизитДокумента_Реквизит_Фирма", "СписокСправочников", "СписокДокументов",
                           "СписокРегистров", "СписокПеречислений", "Перечисления_СоответствияЗначений_1",
                           "Перечисления_СоответствияЗначений_2", "Справочник_Города",
                           "Справочник_Города_СписокРеквизитов", "Справочник_Города_Реквизит_Страна",
                           "Справочник_Города_Реквизит_Индекс", "Документ_Приход",
                           "Документ_Приход_Шапка_СписокРеквизитов", "Документ_Приход_Реквизит_Склад",
                           "Документ_Приход_Таблица_СписокРеквизитов", "Документ_Приход_Реквизит_Товар",
                           "Регистр_Остатки", "Регистр_Остатки_СписокИзмерений", "Регистр_Остатки_Измерение_Склад",
                           "Регистр_Остатки_СписокРесурсов", "Регистр_Остатки_Ресурс_Количество",
                           "Перечисление_Пол", "Перечисление_Пол_СписокЗначений", "Перечисление_Пол_Значение_Мужской",
                           "Перечисление_Пол_Значение_Женский"}));
}

TEST_F(IniDescriptionExport, CommonSectionAndLists)
{
    const Sections ini = Export(kConfiguration);
    EXPECT_EQ(SectionKeys(ini, "ОБЩЕЕ"),
              (Keys{{"ИмяЭтогоФайлаПриФормировании", "ole_Brevant_str.txt"},
                    {"ИмяКаталогаЭтогоФайлаПриФормировании", m_dir.path() + "/"},
                    {"ДатаФормированияЭтогоФайла", "22.12.2026"},
                    // The long time format without a time zone.
                    {"ВремяФормированияЭтогоФайла", "10:05:30"},
                    {"ИдентификаторЗадачи", "Пример"},
                    {"ПолныйИдентификаторЗадачи", "Пример учета"},
                    {"КоличествоСправочников", "1"},
                    {"КоличествоДокументов", "1"},
                    {"КоличествоРегистров", "1"},
                    {"КоличествоПеречислений", "1"}}));
    EXPECT_EQ(SectionKeys(ini, "ОбщийРеквизитДокумента"), (Keys{{"КоличествоРеквизитов", "1"}}));
    // Properties that the tree does not hold, such as Длина and Точность here, still get their
    // key, with an empty value. A reader of the file finds the same set of keys whatever was
    // filled in.
    EXPECT_EQ(SectionKeys(ini, "ОбщийРеквизитДокумента_Реквизит_Фирма"),
              (Keys{{"ПорядковыйНомер", "1"}, {"Идентификатор", "Фирма"}, {"Синоним", "Фирма"},
                    {"Тип", "Справочник"}, {"Вид", "Фирмы"}, {"Длина", ""}, {"Точность", ""},
                    {"НеОтрицательный", ""}, {"РазделятьТриады", ""}, {"Комментарий", "общий"}}));
    EXPECT_EQ(SectionKeys(ini, "СписокПеречислений"), (Keys{{"Перечисление_1", "Пол"}}));
    EXPECT_EQ(SectionKeys(ini, "СписокСправочников"), (Keys{{"Справочник_1", "Города"}}));
    // The two maps hold the same pairs in opposite directions: "Мужской=101" gives the key Мужской
    // with value 101 here and the key 101 with value Мужской in the second. The first key of each
    // states its direction.
    EXPECT_EQ(SectionKeys(ini, "Перечисления_СоответствияЗначений_1"),
              (Keys{{"~Направленность", "ID->SysID"}, {"Мужской", "101"}, {"Женский", "102"}}));
    EXPECT_EQ(SectionKeys(ini, "Перечисления_СоответствияЗначений_2"),
              (Keys{{"~Направленность", "SysID->ID"}, {"101", "Мужской"}, {"102", "Женский"}}));
}

TEST_F(IniDescriptionExport, CatalogWithGroupsAndAttributes)
{
    const Sections ini = Export(kConfiguration);
    // One flat section gathers values from several groups of the catalog: Синоним and
    // КоличествоУровней come from Свойства, ТипКода and ДлинаКода from Код, ДлинаНаименования from
    // Наименование. ОсновноеПредставление has no line in the tree and stays empty.
    EXPECT_EQ(SectionKeys(ini, "Справочник_Города"),
              (Keys{{"ПорядковыйНомер", "1"}, {"Идентификатор", "Города"}, {"Синоним", "Города мира"},
                    {"ОсновноеПредставление", ""}, {"КоличествоУровней", "1"}, {"ТипКода", "Текстовый"},
                    {"ДлинаКода", "5"}, {"ДлинаНаименования", "25"}, {"КоличествоРеквизитов", "2"}}));
    EXPECT_EQ(SectionKeys(ini, "Справочник_Города_СписокРеквизитов"),
              (Keys{{"Реквизит_1", "Страна"}, {"Реквизит_2", "Индекс"}}));
    const Keys index = SectionKeys(ini, "Справочник_Города_Реквизит_Индекс");
    // The size is asserted, not just expected, because the checks below index into the list and
    // must not run past its end.
    ASSERT_EQ(index.size(), 15);
    EXPECT_EQ(index[0], (std::pair<QString, QString>{"ПорядковыйНомер", "2"}));
    EXPECT_EQ(index[3], (std::pair<QString, QString>{"Тип", "Число"}));
    // In catalog attributes this key is spelled with a small "о" in the middle, in document and
    // common attributes with a capital one (НеОтрицательный). The comparison is case-sensitive, so
    // the two spellings cannot be swapped.
    EXPECT_EQ(index[13], (std::pair<QString, QString>{"Неотрицательный", "1"}));
}

TEST_F(IniDescriptionExport, DocumentRegisterAndEnumeration)
{
    const Sections ini = Export(kConfiguration);
    const Keys document = SectionKeys(ini, "Документ_Приход");
    ASSERT_EQ(document.size(), 15);
    EXPECT_EQ(document[2], (std::pair<QString, QString>{"Синоним", "Приход товара"}));
    // The tree holds this property twice in a row, yet the section keeps its 15 keys with the
    // value in its usual place.
    EXPECT_EQ(document[9], (std::pair<QString, QString>{"ОперативныйУчет", "1"}));
    EXPECT_EQ(document[13], (std::pair<QString, QString>{"КоличествоРеквизитовШапки", "1"}));
    EXPECT_EQ(document[14], (std::pair<QString, QString>{"КоличествоРеквизитовТаблицы", "1"}));
    // An attribute in the table part carries two numbers: Товар is the first one there but the
    // second in the document, since Склад in the header has already taken 1.
    EXPECT_EQ(SectionKeys(ini, "Документ_Приход_Реквизит_Товар"),
              (Keys{{"ПорядковыйНомерВТабличнойЧасти", "1"}, {"ПорядковыйНомер", "2"}, {"Идентификатор", "Товар"},
                    {"Тип", "Справочник"}, {"Вид", ""}, {"Длина", "0"}, {"Точность", ""},
                    {"НеОтрицательный", ""}, {"РазделятьТриады", ""}}));

    // The register has no Реквизиты group, which gives the count "0", whereas a missing property
    // such as Синоним gives an empty value.
    EXPECT_EQ(SectionKeys(ini, "Регистр_Остатки"),
              (Keys{{"ПорядковыйНомер", "1"}, {"Идентификатор", "Остатки"}, {"Синоним", ""},
                    {"ТипРегистра", "Остатки"}, {"ПериодичностьРегистра", "В данной версии программы НЕ реализовано"},
                    {"БыстраяОбработкаДвижений", ""}, {"КоличествоИзмерений", "1"}, {"КоличествоРесурсов", "1"},
                    {"КоличествоРеквизитов", "0"}}));
    const Keys resource = SectionKeys(ini, "Регистр_Остатки_Ресурс_Количество");
    ASSERT_EQ(resource.size(), 12);
    EXPECT_EQ(resource[0], (std::pair<QString, QString>{"ПорядковыйНомерРесурса", "1"}));
    // Numbering runs on from the dimensions: Склад is 1, so the first resource is 2, while the key
    // before it counts among resources alone.
    EXPECT_EQ(resource[1], (std::pair<QString, QString>{"ПорядковыйНомер", "2"}));
    EXPECT_EQ(resource[4], (std::pair<QString, QString>{"Тип", "Число"}));
    EXPECT_EQ(Value(ini, "Регистр_Остатки_Измерение_Склад", "ОтборИтогов"), "1");

    EXPECT_EQ(SectionKeys(ini, "Перечисление_Пол"),
              (Keys{{"ПорядковыйНомер", "1"}, {"Идентификатор", "Пол"}, {"КоличествоЗначенийПеречисления", "2"}}));
    EXPECT_EQ(SectionKeys(ini, "Перечисление_Пол_Значение_Женский"),
              (Keys{{"ПорядковыйНомер", "2"}, {"Идентификатор", "Женский"}, {"СистемныйИдентификатор", "102"}}));
}

TEST_F(IniDescriptionExport, MissingPropertyGroupsGiveEmptyValues)
{
    // Neither object has a line below it. The sections still appear with their full set of keys,
    // empty for properties and "0" for counts.
    const Sections ini = Export({"ОбщаяИнформация [x]", "Справочники [1]", "\tА", "Документы [1]", "\tБ"});
    EXPECT_EQ(SectionKeys(ini, "Справочник_А"),
              (Keys{{"ПорядковыйНомер", "1"}, {"Идентификатор", "А"}, {"Синоним", ""},
                    {"ОсновноеПредставление", ""}, {"КоличествоУровней", ""}, {"ТипКода", ""},
                    {"ДлинаКода", ""}, {"ДлинаНаименования", ""}, {"КоличествоРеквизитов", "0"}}));
    EXPECT_EQ(Value(ini, "Документ_Б", "РазрешитьПроведение"), "");
    EXPECT_EQ(Value(ini, "ОБЩЕЕ", "ИдентификаторЗадачи"), "");
}

// A level-1 line that itself holds "=" and a number makes that number the
// entry's node index. An index at the end of the integer range or past the
// tree finds nothing, and the export reads nothing outside the tree.
TEST_F(IniDescriptionExport, IndexFromTheTextBeyondTheTreeFindsNothing)
{
    struct Case {
        const char *name;
        QStringList lines;
        QString section;
        Keys keys;
    };
    // The first catalog is bait. If the lookup for X strayed back to the start of the tree, it
    // would pick up the synonym Чужой or count the attribute Р, and the comparison with the empty
    // section would fail.
    const QStringList catalogBefore = {"ОбщаяИнформация [x]", "Справочники [2]", "\tА", "\t\tСвойства",
                                       "\t\t\tСиноним=Чужой", "\t\tРеквизиты [1]", "\t\t\tР"};
    // X is the second catalog, so its number is 2; this number comes from its place in the list
    // and not from the index in its line.
    const Keys emptyCatalog = {{"ПорядковыйНомер", "2"}, {"Идентификатор", "X"}, {"Синоним", ""},
                               {"ОсновноеПредставление", ""}, {"КоличествоУровней", ""}, {"ТипКода", ""},
                               {"ДлинаКода", ""}, {"ДлинаНаименования", ""}, {"КоличествоРеквизитов", "0"}};
    // $7FFFFFFF is the same number as 2147483647, written in hexadecimal. With 2147483646, adding
    // one still fits the integer range but lies far past the tree's last node, so both the
    // overflowing and the merely too large index are covered. In the enumeration case the line
    // says "[2]" and two values follow, yet the count is "0": it depends on the values found from
    // the index, not on the number in brackets.
    const Case cases[] = {
        {"catalog, decimal", catalogBefore + QStringList{"\tX=2147483647", "\t\tРеквизиты [1]", "\t\t\tР"},
         "Справочник_X", emptyCatalog},
        {"catalog, hexadecimal", catalogBefore + QStringList{"\tX=$7FFFFFFF"}, "Справочник_X", emptyCatalog},
        {"catalog, one short of the range's end", catalogBefore + QStringList{"\tX=2147483646"},
         "Справочник_X", emptyCatalog},
        {"document",
         {"ОбщаяИнформация [x]", "Документы [1]", "\tX=2147483647", "\t\tШапка [1]", "\t\t\tСклад"},
         "Документ_X",
         {{"ПорядковыйНомер", "1"}, {"Идентификатор", "X"}, {"Синоним", ""}, {"ТипНомера", ""},
          {"ДлинаНомера", ""}, {"ПериодичностьНомера", ""}, {"Автонумерация", ""},
          {"РазрешитьПроведение", ""}, {"АвтоудалениеДвижений", ""}, {"ОперативныйУчет", ""},
          {"БухгалтерскийУчет", ""}, {"СоздаватьОперацию", ""}, {"Расчет", ""},
          {"КоличествоРеквизитовШапки", "0"}, {"КоличествоРеквизитовТаблицы", "0"}}},
        {"register",
         {"ОбщаяИнформация [x]", "Регистры [1]", "\tX=2147483647", "\t\tРесурсы [1]", "\t\t\tСумма"},
         "Регистр_X",
         {{"ПорядковыйНомер", "1"}, {"Идентификатор", "X"}, {"Синоним", ""}, {"ТипРегистра", ""},
          {"ПериодичностьРегистра", ""}, {"БыстраяОбработкаДвижений", ""}, {"КоличествоИзмерений", "0"},
          {"КоличествоРесурсов", "0"}, {"КоличествоРеквизитов", "0"}}},
        {"enumeration",
         {"ОбщаяИнформация [x]", "Перечисления [1]", "\tX=2147483647 [2]", "\t\tА=1", "\t\tБ=2"},
         "Перечисление_X",
         {{"ПорядковыйНомер", "1"}, {"Идентификатор", "X"}, {"КоличествоЗначенийПеречисления", "0"}}},
    };
    for (const Case &c : cases) {
        // The cases share one test, so the name is attached to failures to tell them apart.
        SCOPED_TRACE(c.name);
        const Sections ini = Export(c.lines);
        EXPECT_EQ(SectionKeys(ini, c.section), c.keys);
        // For a catalog, finding no attributes also means that no list section is written, even in
        // the first case, where an attribute does stand below X.
        EXPECT_FALSE(SectionNames(ini).contains(c.section + "_СписокРеквизитов"));
    }
}

TEST_F(IniDescriptionExport, ValuesWithoutSystemIdentifiers)
{
    // A value line that ends in "=" has a name but no identifier. It still gets its section and
    // its place in the first map, with an empty value.
    const Sections ini = Export({"ОбщаяИнформация [x]", "Перечисления [1]", "\tВиды [2]", "\t\tА=", "\t\tБ="});
    EXPECT_EQ(Value(ini, "Перечисление_Виды_Значение_А", "СистемныйИдентификатор"), "");
    EXPECT_EQ(SectionKeys(ini, "Перечисления_СоответствияЗначений_1"),
              (Keys{{"~Направленность", "ID->SysID"}, {"А", ""}, {"Б", ""}}));
    // Every value lands on the one empty key; the last one stays.
    EXPECT_EQ(SectionKeys(ini, "Перечисления_СоответствияЗначений_2"),
              (Keys{{"~Направленность", "SysID->ID"}, {"", "Б"}}));
}

TEST_F(IniDescriptionExport, SameValueInTwoEnumerationsKeepsTheLater)
{
    const Sections ini = Export({"ОбщаяИнформация [x]", "Перечисления [2]", "\tА [1]", "\t\tДа=1", "\tБ [1]",
                                 "\t\tДа=7"});
    // The maps are shared by the enumerations and keyed by the value's name alone, so Да=7 from Б
    // overwrites Да=1 from А.
    EXPECT_EQ(SectionKeys(ini, "Перечисления_СоответствияЗначений_1"),
              (Keys{{"~Направленность", "ID->SysID"}, {"Да", "7"}}));
    // Here the key holds the running number, so the lists do not collide in this way.
    EXPECT_EQ(SectionKeys(ini, "СписокПеречислений"), (Keys{{"Перечисление_1", "А"}, {"Перечисление_2", "Б"}}));
}

TEST_F(IniDescriptionExport, HeaderAndTableAttributesNumberedTogether)
{
    // The header takes the numbers 1 to 3 for А, Б and В, and the table part continues with 4 for
    // Г and 5 for its own А. The second А rewrites the shared section: its ПорядковыйНомер turns
    // from 1 into 5 and Тип from Число into Строка. Rewritten keys keep their position, and the
    // table number, new to this section, goes to the end.
    const Sections ini = Export({"ОбщаяИнформация [x]", "Документы [1]", "\tД", "\t\tШапка [3]", "\t\t\tА",
                                 "\t\t\t\tТип=Число", "\t\t\tБ", "\t\t\tВ", "\t\tТабличнаяЧасть [2]", "\t\t\tГ",
                                 "\t\t\tА", "\t\t\t\tТип=Строка"});
    EXPECT_EQ(Value(ini, "Документ_Д_Реквизит_Г", "ПорядковыйНомерВТабличнойЧасти"), "1");
    EXPECT_EQ(Value(ini, "Документ_Д_Реквизит_Г", "ПорядковыйНомер"), "4");
    // One section for both А; the table attribute, written later, wins.
    EXPECT_EQ(SectionKeys(ini, "Документ_Д_Реквизит_А"),
              (Keys{{"ПорядковыйНомерВШапке", "1"}, {"ПорядковыйНомер", "5"}, {"Идентификатор", "А"},
                    {"Тип", "Строка"}, {"Вид", ""}, {"Длина", ""}, {"Точность", ""}, {"НеОтрицательный", ""},
                    {"РазделятьТриады", ""}, {"ПорядковыйНомерВТабличнойЧасти", "2"}}));
    // The counts are taken per part and add up to 5, although А appears in both and there are just
    // four attribute sections.
    EXPECT_EQ(Value(ini, "Документ_Д", "КоличествоРеквизитовШапки"), "3");
    EXPECT_EQ(Value(ini, "Документ_Д", "КоличествоРеквизитовТаблицы"), "2");
}

struct ReplaceCase {
    const char *name;
    QString fileName; // "@" stands for the test's folder
};

// The base class is complete before this constructor runs, so m_dir already has its path here. The
// variable applies to the whole process; the destructor removes it even when an ASSERT ends the
// test early, and does so before the folder itself is deleted.
class FileReplaced : public IniDescriptionExport, public testing::WithParamInterface<ReplaceCase> {
protected:
    // Drive Q: is the test's folder.
    FileReplaced() { qputenv("OSTREL_DRIVES", ("Q=" + m_dir.path()).toUtf8()); }
    ~FileReplaced() override { qunsetenv("OSTREL_DRIVES"); }
};

TEST_P(FileReplaced, NotUpdatedAndItsOwnNameRecorded)
{
    {
        // The block closes the old file, and so flushes it to disk, before the export opens the
        // same path.
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[\xd1\xf2\xe0\xf0\xee\xe5]\r\nKey=1\r\n"); // [Старое]
    }
    // Both spellings lead to the same file, so the result is read from m_path in either case.
    WriteIniDescription(StructureTree::fromLines({"ОбщаяИнформация [x]"}),
                        QString(GetParam().fileName).replace("@", m_dir.path()));
    const Sections ini = ReadIni(m_path);
    EXPECT_EQ(SectionNames(ini).first(), "ОБЩЕЕ");
    // The old section would still be here if the export had updated the existing file instead of
    // starting afresh.
    EXPECT_FALSE(SectionNames(ini).contains("Старое"));
    EXPECT_EQ(Value(ini, "ОБЩЕЕ", "ИмяЭтогоФайлаПриФормировании"), "ole_Brevant_str.txt");
    // For the name that starts with Q: this expects the real folder, with a slash at its end, and
    // not the drive letter.
    EXPECT_EQ(Value(ini, "ОБЩЕЕ", "ИмяКаталогаЭтогоФайлаПриФормировании"), m_dir.path() + "/");
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileReplaced,
    testing::Values(ReplaceCase{"PlainPath", "@/ole_Brevant_str.txt"},
                    ReplaceCase{"DosStylePath", "Q:\\ole_Brevant_str.txt"}),
    [](const testing::TestParamInfo<ReplaceCase> &info) { return std::string(info.param.name); });

TEST_F(IniDescriptionExport, UnwritableFileRaisesUnableToWrite)
{
    // A folder in the way of the file: the drive test passes, the save fails.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("ole_Brevant_str.txt/inner"));
    // The error is caught by hand because its text is compared, which EXPECT_THROW does not do.
    // FAIL records the failure and returns from the test if nothing was raised.
    try {
        WriteIniDescription(StructureTree::fromLines(kConfiguration), m_path);
        FAIL() << "no error raised";
    } catch (const common::Error &e) {
        EXPECT_EQ(e.text(), "Unable to write to " + m_path);
    }
}

// The file streamed a batch at a time is the file the whole document gives,
// byte for byte, also where sections repeat: a name again in another letter
// case within one object or across objects, a key again in one section.
TEST_F(IniDescriptionExport, StreamedFileIsTheDocumentsFile)
{
    // Names collide here in two ways. Товары and товары give sections that differ in letter case
    // alone. The third catalog, Товары_Реквизит_Цена, gets the section
    // Справочник_Товары_Реквизит_Цена, which is also the name that the attribute Цена of the first
    // catalog produces.
    const QStringList objectNamesInTwoCases = {
        "ОбщаяИнформация [x]", "Справочники [3]", "\tТовары", "\t\tРеквизиты [1]", "\t\t\tЦена",
        "\t\t\t\tТип=Число", "\tтовары", "\t\tСвойства", "\t\t\tСиноним=второй", "\t\tРеквизиты [1]",
        "\t\t\tЦЕНА", "\t\t\t\tТип=Строка", "\tТовары_Реквизит_Цена", "Документы [1]", "\tТовары"};
    // These repeats are keys inside the shared value maps: Да and да from two enumerations, a
    // value named like the direction key but in another case and with blanks around it, and two
    // names that begin with ";" and differ in case.
    const QStringList sameValueTwice = {"ОбщаяИнформация [x]", "Перечисления [2]", "\tА [2]", "\t\tДа=1",
                                        "\t\t ~направленность =9", "\tБ [1]", "\t\tда=7", "\t\t;x=1",
                                        "\t\t;X=2"};
    // Two attributes of one catalog differ just in letter case and a trailing blank. This repeat
    // stays within one object, and the streamed file must still match the document's.
    const QStringList attributeInTwoCases = {"ОбщаяИнформация [x]", "Справочники [1]", "\tА", "\t\tРеквизиты [3]",
                                             "\t\t\tБ", "\t\t\t\tТип=Число", "\t\t\tб ", "\t\t\t\tДлина=5"};
    // A file that cannot be opened yields a marker text, so that it shows up in the failure
    // message and is not taken for an empty file.
    const auto fileOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QString streamed = m_dir.filePath("streamed.ini");
    const QString whole = m_dir.filePath("whole.ini");
    for (const QStringList &lines : {kConfiguration, objectNamesInTwoCases, sameValueTwice, attributeInTwoCases}) {
        SCOPED_TRACE(lines.join(" | ").toStdString());
        // The same two paths serve each set of lines. Removing them first prevents a file left by
        // the previous set from being compared, and the check further down that no streamed file
        // exists depends on it.
        QFile::remove(streamed);
        QFile::remove(whole);
        const StructureTree tree = StructureTree::fromLines(lines);
        // The moment is taken once for both writers; two readings of the clock could put different
        // times into the common section and break the byte comparison.
        const QDateTime now = QDateTime::currentDateTime();
        {
            common::IniStream stream(streamed);
            // The name passed here is that of the other file on purpose: it is recorded in the
            // common section, so both exports must be given the same one. The stream's own path
            // went to its constructor.
            IniDescription(tree).Export(stream, whole, now.date(), now.time());
            stream.save();
        }
        {
            common::IniFile ini(whole);
            IniDescription(tree).Export(ini, whole, now.date(), now.time());
            ini.save();
        }
        if (lines == objectNamesInTwoCases) {
            // The stream gave up at the repeated section: the document writes that file.
            EXPECT_FALSE(QFile::exists(streamed));
            // Clears away the file written just above, so that the checks read what
            // WriteIniDescription itself produced.
            QFile::remove(whole);
            WriteIniDescription(tree, whole);
            EXPECT_TRUE(SectionNames(ReadIni(whole)).contains("Справочник_Товары_Реквизит_Цена"));
            // The section is found under the spelling of the first catalog but holds the synonym
            // of the second, так as the later write replaces the earlier empty value.
            EXPECT_EQ(Value(ReadIni(whole), "Справочник_Товары", "Синоним"), "второй");
            continue;
        }
        EXPECT_EQ(fileOf(streamed), fileOf(whole));
    }
}

// The start is a node index: -1 searches from the beginning of the tree, 4 within the catalog А.
// The level is the one at which the group's line stands, so its keys lie one deeper.
struct FindCase {
    const char *name;
    QString group;
    QString key;
    int start;
    int level;
    QString expected;
};

class FindTreeValue : public testing::TestWithParam<FindCase> {};

TEST_P(FindTreeValue, FindsKeyAmongGroupChildren)
{
    // The numbers beside the lines are the node indexes that the cases use as their start;
    // inserting a line shifts them and the cases have to follow.
    const StructureTree tree = StructureTree::fromLines({
        "ОбщаяИнформация [x]",        // 0
        "\tИдентификатор=Осн",         // 1
        "\tПолныйИдентификатор=Полн",  // 2
        "Справочники [2]",             // 3
        "\tА",                         // 4
        "\t\tКод",                     // 5
        "\t\t\tТипКода= Число ",       // 6
        "\t\t\tДлинаКода=5=6",         // 7
        "\t\t\tВложенный",             // 8
        "\t\t\t\tДлинаКода=9",         // 9
        "\t\t\tСерииКодов=Весь",       // 10
        "\tБ",                         // 11
        "\t\tСвойства",                // 12
        "\t\t\tсиноним=Б",             // 13
    });
    const FindCase &c = GetParam();
    // Traced for start 4 and level 2: the group Код is node 5. "ТипКода= Число " gives " Число",
    // because the end of the line is trimmed but the blank after "=" is not. "ДлинаКода=5=6"
    // splits into three fields, of which the second, 5, is the value.
    EXPECT_EQ(IniDescription(tree).FindTreeValue(c.group, c.key, c.start, c.level), c.expected);
}

// Two cases show where a search stops. СерииКодов is node 10, but node 9 lies deeper than the keys
// of Код and ends the group before it. Свойства is node 12, but from start 4 the search ends at
// node 11, Б, which stands above level 2; from start 11 the same group is found. The key
// "ДлинаКода=5" matches the start of node 7 up to its second "=", yet the result is still the
// second field, 5, and not the 6 after it.
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindTreeValue,
    testing::Values(
        FindCase{"FirstOfTwoKeysWithSamePrefix", "ОбщаяИнформация", "Идентификатор", -1, 0, "Осн"},
        FindCase{"SecondKey", "ОбщаяИнформация", "ПолныйИдентификатор", -1, 0, "Полн"},
        FindCase{"OnlyTheNodeEndsAreTrimmed", "Код", "ТипКода", 4, 2, " Число"},
        FindCase{"RunOfEqualsSeparatesOnce", "Код", "ДлинаКода", 4, 2, "5"},
        FindCase{"DeeperNodeEndsTheGroup", "Код", "СерииКодов", 4, 2, ""},
        FindCase{"GroupAtDeeperLevel", "Вложенный", "ДлинаКода", 5, 3, "9"},
        FindCase{"WordAndKeyIgnoreCase", "свойства", "СИНОНИМ", 11, 2, "Б"},
        FindCase{"NodeAboveLevelEndsTheSearch", "Свойства", "Синоним", 4, 2, ""},
        FindCase{"EmptyWord", " ", "Синоним", -1, 2, ""},
        FindCase{"EmptyKey", "Свойства", "", -1, 2, ""},
        FindCase{"KeyMustBeFollowedByEquals", "Код", "ТипКо", 4, 2, ""},
        FindCase{"KeyHoldingEqualsGivesTheTextsSecondField", "Код", "ДлинаКода=5", 4, 2, "5"}),
    [](const testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace structure_reader
