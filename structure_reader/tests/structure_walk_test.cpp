// The structure walk against the substitute host: the example base's
// structure text section by section, the options, the system identifiers,
// the progress it reports, and a walk that a failing host call ends.
#include "structure_reader/structure_tree.h"
#include "structure_reader/structure_walk.h"
#include "walk_bases.h"

#include "common/error.h"
#include "common/host/connection.h"
#include "testing/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace structure_reader::testing {
namespace {

// Every progress report, as text, in order.
class RecordedProgress final : public WalkProgress {
public:
    // Gauge calls and positions go into one list, because the progress test checks their order
    // relative to each other.
    void showGauge(int maximum) override { events << QStringLiteral("gauge 0..%1").arg(maximum); }
    void setGaugePosition(int position) override { events << QStringLiteral("position %1").arg(position); }
    void hideGauge() override { events << QStringLiteral("gauge hidden"); }
    void setInfo(const QString &text) override { infos << text; }
    void setPhase(const QString &text) override { phases << text; }
    void setTitle(const QString &text) override { titles << text; }
    // Counts the call and handles no events, so nothing can run in the middle of a walk.
    void letEventsRun() override { ++eventRuns; }

    // The lists keep growing over several walks in one test, since Walk() does not clear them.
    QStringList events, infos, phases, titles;
    // Also carried over from walk to walk. A test that compares two walks has to reset it in
    // between.
    int eventRuns = 0;
};

// Counts leading TABs and stops at the first other character. A blank does not count here,
// although the tree reader accepts it as an indent.
int Depth(const QString &line)
{
    int depth = 0;
    while (depth < line.size() && line[depth] == u'\t')
        ++depth;
    return depth;
}

// The lines of the section whose line begins with `word`, its line first.
QStringList Section(const QStringList &lines, const QString &word)
{
    QStringList section;
    for (const QString &line : lines) {
        if (Depth(line) == 0) {
            // The next line at depth 0 ends the section once one has begun. A second section with
            // the same word would not be picked up.
            if (!section.isEmpty())
                break;
            if (!line.startsWith(word))
                continue;
        }
        // Deeper lines of earlier sections are passed over, since they begin with a TAB and so
        // cannot start with the word. The result is empty when no section matches.
        if (!section.isEmpty() || line.startsWith(word))
            section << line;
    }
    return section;
}

// The lines of the object (or item) at `index` and everything below it.
QStringList Block(const QStringList &lines, int index)
{
    QStringList block{lines[index]};
    // Stops at the first line that is no deeper than the starting one, be it a sibling or the
    // start of a higher level. The index must be a valid one.
    for (int i = index + 1; i < lines.size() && Depth(lines[i]) > Depth(lines[index]); ++i)
        block << lines[i];
    return block;
}

// Line texts without their TABs, and the keys of "key=value" lines.
QStringList Texts(const QStringList &lines)
{
    QStringList texts;
    for (const QString &line : lines)
        texts << line.mid(Depth(line));
    return texts;
}

QStringList Keys(const QStringList &lines)
{
    QStringList keys;
    // A line without "=" gives its whole text, so group lines such as "Код" appear among the keys
    // under their own names, and a line with a count keeps its count.
    for (const QString &text : Texts(lines))
        keys << text.section(u'=', 0, 0);
    return keys;
}

// Runs a walk against the substitute host and keeps the connection, so a test can ask the host for
// the counts it expects instead of fixing them in the code.
class StructureWalkTest : public testing_host::HostTest {
protected:
    QStringList Walk(const WalkOptions &options = {}, bool withSystemIds = true,
                     const QString &commandLine = testing_host::kExampleCommandLine)
    {
        // Resets the member first, so the connection of an earlier walk in the same test is not
        // still held here while the new one is made.
        m_connection = common::HostConnection();
        m_connection = common::ConnectHost(common::kHostServerName, commandLine);
        EXPECT_FALSE(common::IsEmptyValue(m_connection));
        StructureWalk walk(m_connection, options, withSystemIds, m_progress);
        // A fixed time, so that the first line of the text can be compared exactly.
        return walk.ReadLines(QStringLiteral("22.12.2026 10:00:00"));
    }

    // Starts from the default options, with which the walk covers the five kinds of object, and
    // clears the given ones.
    static WalkOptions Unticking(std::initializer_list<int> items)
    {
        WalkOptions options;
        for (int item : items)
            options.setTicked(item, false);
        return options;
    }

    common::HostConnection m_connection;
    RecordedProgress m_progress;
};

TEST_F(StructureWalkTest, SectionsInOrderWithTheHostsCounts)
{
    const QStringList lines = Walk();
    QStringList headers;
    for (const QString &line : lines) {
        if (Depth(line) == 0)
            headers << line;
    }
    // Builds the expected header from the host's own count. The count must be above zero, or the
    // comparison would say little about the section.
    const auto counted = [](const char *word, int n) {
        EXPECT_GT(n, 0) << word;
        return QString::fromUtf8(word) + QStringLiteral(" [%1]").arg(n);
    };
    EXPECT_EQ(headers, (QStringList{"ОбщаяИнформация [22.12.2026 10:00:00]",
                                    counted("Константы", common::CountConstants(m_connection)),
                                    counted("Перечисления", common::CountEnumerationKinds(m_connection)),
                                    counted("Справочники", common::CountCatalogKinds(m_connection)),
                                    counted("Документы", common::CountDocumentKinds(m_connection)),
                                    counted("Регистры", common::CountRegisterKinds(m_connection))}));
    // The text reads back as a tree.
    EXPECT_EQ(StructureTree::fromLines(lines).size(), lines.size());
}

TEST_F(StructureWalkTest, GeneralInformationWithCommonAttributes)
{
    const QStringList general = Section(Walk(), "ОбщаяИнформация");
    // The section line and its ten keys. The indexes below rely on them.
    ASSERT_GE(general.size(), 11);
    EXPECT_EQ(Keys(general.mid(1, 10)),
              (QStringList{"Идентификатор", "ПолныйИдентификатор", "Синоним", "Комментарий", "Пароль",
                           "АвторКороткаяИнформация", "Язык", "Округление",
                           "НепосредственноеУдалениеОбъектов", "ОбщийРеквизитДокумента"}));
    EXPECT_EQ(general[1], "\tИдентификатор=Ostrel_example");
    EXPECT_EQ(general[5], "\tПароль=");
    // The last of the ten keys holds the number of common attributes, whose blocks follow it
    // directly.
    const int common = general[10].section(u'=', 1).toInt();
    ASSERT_GT(common, 0);
    // Nine lines per attribute: its name at depth 2 and eight keys. Two attributes would make 11 +
    // 18 = 29 lines.
    ASSERT_EQ(general.size(), 11 + common * 9);
    for (int i = 0; i < common; ++i) {
        const QStringList attribute = general.mid(11 + i * 9, 9);
        EXPECT_EQ(Depth(attribute[0]), 2);
        EXPECT_EQ(Keys(attribute.mid(1)), (QStringList{"Синоним", "Тип", "Вид", "Длина", "Точность",
                                                       "НеОтрицательный", "РазделятьТриады", "Комментарий"}));
    }
}

TEST_F(StructureWalkTest, CatalogsWithGroupsPropertiesAndAttributes)
{
    const QStringList lines = Walk();
    const QStringList catalogs = Section(lines, "Справочники");
    int checked = 0;
    for (int i = 1; i < catalogs.size(); ++i) {
        // The loop passes over the inner lines of a catalog, so a block starts at a catalog's own
        // line.
        if (Depth(catalogs[i]) != 1)
            continue;
        const QStringList catalog = Block(catalogs, i);
        SCOPED_TRACE(catalog[0].toStdString());
        // Keys() ignores depth, so the code and name groups and their inner lines show up as one
        // flat list, closed by the line that opens the properties.
        EXPECT_EQ(Keys(catalog.mid(1, 7)),
                  (QStringList{"Код", "ТипКода", "ДлинаКода", "СерииКодов", "Наименование", "ДлинаНаименования",
                               "Свойства"}));
        EXPECT_EQ(Keys(catalog.mid(8, 10)),
                  (QStringList{"Синоним", "ОсновноеПредставление", "КонтрольУникальности", "СерииКодов",
                               "АвтоНумерация", "КоличествоУровней", "ГруппыВпереди", "СпособРедактирования",
                               "ЕдинаяФормаЭлемента", "Комментарий"}));
        const int attributes = common::CountCatalogAttributes(m_connection, catalog[0].mid(1));
        if (attributes == 0) {
            // The catalog's line, seven lines of groups and ten properties make 18. Without
            // attributes the group line is left out too, rather than written with a zero.
            EXPECT_EQ(catalog.size(), 18);
            continue;
        }
        // The 18 lines, the line with the attribute count, then 15 lines per attribute: the name
        // and 14 keys. Two attributes give 19 + 30 = 49.
        ASSERT_EQ(catalog.size(), 19 + attributes * 15);
        EXPECT_EQ(catalog[18], QStringLiteral("\t\tРеквизиты [%1]").arg(attributes));
        // Index 18 is the count line and 19 the first attribute's name, so its keys start at 20.
        EXPECT_EQ(Keys(catalog.mid(20, 14)),
                  (QStringList{"Синоним", "Вид", "Тип", "Длина", "Точность", "Периодический", "Сортировка",
                               "Отбор", "Использование", "ИзменяетсяДокументами", "РучноеИзменение",
                               "Неотрицательный", "РазделятьТриады", "Комментарий"}));
        ++checked;
    }
    // Guards against a base in which no catalog has attributes, where the checks above would be
    // skipped unnoticed.
    EXPECT_GT(checked, 0);
}

TEST_F(StructureWalkTest, DocumentsWithPropertiesBasedOnHeaderAndTable)
{
    const QStringList documents = Section(Walk(), "Документы");
    const int at = documents.indexOf("\tИзменениеСостоянияФизЛиц");
    // indexOf gives -1 for a missing kind, and index 0 is the section's own line, so a kind found
    // is above zero.
    ASSERT_GT(at, 0);
    const QStringList document = Block(documents, at);
    EXPECT_EQ(Texts(document.mid(1, 3)), (QStringList{"НомерДок", "ДатаДок", "Свойства"}));
    // "ОперативныйУчет" is expected twice, as the third and the ninth of the 17 keys. The text
    // repeats it, so the list is not a set of distinct names.
    EXPECT_EQ(Keys(document.mid(4, 17)),
              (QStringList{"Синоним", "Комментарий", "ОперативныйУчет", "ПериодичностьНомера", "ДлинаНомера",
                           "ТипНомера", "Автонумерация", "КонтрольУникальности", "ОперативныйУчет",
                           "БухгалтерскийУчет", "Расчет", "СоздаватьОперацию", "АвтонумерацияСтрок",
                           "АвтоудалениеДвижений", "РедактированиеОпераций", "РазрешитьПроведение",
                           "ОснованиеДляЛюбогоДокумента"}));
    // 21 is the document's line, the three fixed groups and the 17 properties. What follows are
    // the optional groups, beginning with the based-on list.
    const QStringList rest = Texts(document.mid(21));
    ASSERT_GE(rest.size(), 3);
    EXPECT_EQ(rest[0], "ВводимыеНаОснованииДокументы [1]");
    EXPECT_EQ(rest[1], "ВыплатыФизЛицам");
    EXPECT_TRUE(rest[2].startsWith("Представление=")) << rest[2].toStdString();
    const int header = document.indexOf(QRegularExpression("^\t\tШапка \\[\\d+\\]$"));
    const int table = document.indexOf(QRegularExpression("^\t\tТабличнаяЧасть \\[\\d+\\]$"));
    ASSERT_GT(header, 0);
    // The header group must come before the table group.
    ASSERT_GT(table, header);
    // Skips the group's line and the name of its first attribute to reach that attribute's six
    // keys.
    EXPECT_EQ(Keys(document.mid(header + 2, 6)),
              (QStringList{"Тип", "Вид", "Длина", "Точность", "НеОтрицательный", "РазделятьТриады"}));
    // The position of this kind in the section, counted from 1 with its own line included. The
    // progress label begins with it.
    int number = 0;
    for (int i = 1; i <= at; ++i)
        number += Depth(documents[i]) == 1 ? 1 : 0;
    // Takes the count out of the group's line: "Шапка [4]" gives "4]" after the bracket and "4"
    // once the last character is cut.
    const QString headerCount = document[header].section(u'[', 1).chopped(1);
    EXPECT_TRUE(m_progress.infos.contains(
        QStringLiteral("%1.  ИзменениеСостоянияФизЛиц[Ш_%2]").arg(number).arg(headerCount)));
}

TEST_F(StructureWalkTest, DocumentGroupsWithACountOfZeroAreLeftOut)
{
    const QStringList documents = Section(Walk(), "Документы");
    // The groups of a kind: its lines at depth 2, and the label of each count.
    const auto groupsOf = [&](const QString &kind) {
        const int at = documents.indexOf(u'\t' + kind);
        EXPECT_GT(at, 0) << kind.toStdString();
        QStringList groups;
        for (const QString &line : Block(documents, at))
            if (Depth(line) == 2)
                groups << line.mid(2);
        return groups;
    };
    // Counts the kinds before the given one and adds one, which gives the number used in the
    // progress label.
    const auto numberOf = [&](const QString &kind) {
        int number = 0;
        for (int i = 1; i < documents.size() && documents[i] != u'\t' + kind; ++i)
            number += Depth(documents[i]) == 1 ? 1 : 0;
        return number + 1;
    };
    EXPECT_EQ(groupsOf("ГрафикОтпусков"), (QStringList{"НомерДок", "ДатаДок", "Свойства", "ТабличнаяЧасть [3]"}));
    // The header group is missing from the text, yet its label is still reported with a zero. The
    // text and the progress differ here on purpose of the test: both are checked.
    EXPECT_TRUE(m_progress.infos.contains(QStringLiteral("%1.  ГрафикОтпусков[Ш_0]").arg(numberOf("ГрафикОтпусков"))));
    EXPECT_EQ(groupsOf("СлужебнаяЗаписка"),
              (QStringList{"НомерДок", "ДатаДок", "Свойства", "ВводимыеНаОснованииДокументы [1]", "Шапка [2]"}));
    EXPECT_TRUE(m_progress.infos.contains(QStringLiteral("%1.  СлужебнаяЗаписка[Т_0]").arg(numberOf("СлужебнаяЗаписка"))));
    // The three fixed groups take positions 0 to 2, so position 3 is the first optional one.
    // Finding the header there shows that an empty based-on group was left out.
    EXPECT_EQ(groupsOf("ВыплатыФизЛицам").mid(3, 1), QStringList{"Шапка [2]"}) << "no based-on documents";
}

TEST_F(StructureWalkTest, BasedOnEntriesAreWrittenUntrimmed)
{
    const QStringList documents = Section(Walk(), "Документы");
    // The search starts at the document's own line, because an earlier kind may have the same
    // group line with the same count.
    const int at = documents.indexOf("\t\tВводимыеНаОснованииДокументы [1]", documents.indexOf("\tСлужебнаяЗаписка"));
    ASSERT_GT(at, 0);
    // The two blanks on either side of the presentation are part of the value and must reach the
    // text.
    EXPECT_EQ(documents.mid(at + 1, 2),
              (QStringList{"\t\t\tГрафикОтпусков", "\t\t\t\tПредставление=  График отпусков по записке  "}));
}

TEST_F(StructureWalkTest, RegistersWithFixedPeriodicityAndTheirItems)
{
    const QStringList registers = Section(Walk(), "Регистры");
    ASSERT_GT(registers.size(), 1);
    const QStringList first = Block(registers, 1);
    EXPECT_EQ(Keys(first.mid(1, 7)),
              (QStringList{"Свойства", "Синоним", "ТипРегистра", "ПериодичностьРегистра", "БыстраяОбработкаДвижений",
                           "МиграцияЗапрещена", "Комментарий"}));
    for (const QString &line : registers) {
        if (line.startsWith("\t\t\tПериодичностьРегистра=")) {
            // The same fixed text is expected for each register, whatever the register is.
            EXPECT_EQ(line, "\t\t\tПериодичностьРегистра=В данной версии программы НЕ реализовано");
        }
    }
    // The three lists stand in the same order as the group names below and are used through the
    // same index. They have 10, 8 and 9 keys.
    const QStringList expectedKeys[] = {
        {"Синоним", "Тип", "Вид", "Длина", "Точность", "Неотрицательный", "РазделятьТриады", "ОтборДвижений",
         "ОтборИтогов", "Комментарий"},
        {"Синоним", "Тип", "Вид", "Длина", "Точность", "Неотрицательный", "РазделятьТриады", "Комментарий"},
        {"Синоним", "Тип", "Вид", "Длина", "Точность", "Неотрицательный", "РазделятьТриады", "Сортировка",
         "Комментарий"},
    };
    const char *groups[] = {"Измерения [", "Ресурсы [", "Реквизиты ["};
    int groupsSeen = 0;
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < registers.size(); ++i) {
            if (Depth(registers[i]) == 2 && registers[i].mid(2).startsWith(groups[g])) {
                // The first item's keys start two lines below the group's line, after the item's
                // name. One group of each sort is enough, so the search stops there.
                EXPECT_EQ(Keys(registers.mid(i + 2, int(expectedKeys[g].size()))), expectedKeys[g]) << groups[g];
                ++groupsSeen;
                break;
            }
        }
    }
    // A sort of group that the example base lacks is passed over without a failure, so this makes
    // sure that at least two of the three were really checked.
    EXPECT_GE(groupsSeen, 2);
}

TEST_F(StructureWalkTest, EnumerationValuesWithAndWithoutSystemIdentifiers)
{
    const QStringList with = Section(Walk(), "Перечисления");
    // A second walk over the same base with system identifiers switched off.
    const QStringList without = Section(Walk({}, false), "Перечисления");
    // Switching the identifiers off empties the values but drops no line, so the two texts can be
    // compared line by line.
    ASSERT_EQ(with.size(), without.size());
    bool emptyEnumeration = false;
    for (int i = 1; i < with.size(); ++i) {
        if (Depth(with[i]) == 1) {
            emptyEnumeration |= with[i].endsWith(" [0]");
            continue;
        }
        EXPECT_FALSE(with[i].endsWith(u'=')) << with[i].toStdString();
        // The value line stays with its "=" and nothing after it.
        EXPECT_EQ(without[i], with[i].section(u'=', 0, 0) + u'=');
    }
    // The example base has an enumeration without values: its line counts 0
    // and no value lines follow.
    EXPECT_TRUE(emptyEnumeration);
}

TEST_F(StructureWalkTest, UntickedKindsLeaveOnlyTheGeneralInformation)
{
    const QStringList lines =
        Walk(Unticking({OptCatalogs, OptDocuments, OptConstants, OptRegisters, OptEnumerations}));
    // The section equals the whole text, so no line of another kind was written, not even a header
    // with a zero.
    EXPECT_EQ(Section(lines, "ОбщаяИнформация"), lines);
    EXPECT_TRUE(m_progress.phases.isEmpty());
}

TEST_F(StructureWalkTest, CatalogsWithoutOptionsKeepCodeAndNameGroups)
{
    const QStringList lines = Walk(Unticking({OptCatalogProperties, OptCatalogAttributes, OptDocuments,
                                              OptConstants, OptRegisters, OptEnumerations}));
    const QStringList catalogs = Section(lines, "Справочники");
    const int n = common::CountCatalogKinds(m_connection);
    // Seven lines per catalog: its name and the six lines of the code and name groups. Three
    // catalogs would make 1 + 21 = 22.
    ASSERT_EQ(catalogs.size(), 1 + n * 7);
    // Catalog c has its name at index 1 + c * 7, so its six lines start at 2 + c * 7.
    for (int c = 0; c < n; ++c)
        EXPECT_EQ(Keys(catalogs.mid(2 + c * 7, 6)),
                  (QStringList{"Код", "ТипКода", "ДлинаКода", "СерииКодов", "Наименование", "ДлинаНаименования"}));
}

TEST_F(StructureWalkTest, DocumentWithHeaderOptionClearHasNoHeaderNorItsLabel)
{
    const QStringList lines = Walk(Unticking({OptDocumentHeader}));
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("\t\tШапка [")) << line.toStdString();
    // With the option cleared the label is not reported at all. This differs from a header that is
    // walked and found empty, which reports a zero.
    for (const QString &info : m_progress.infos)
        EXPECT_FALSE(info.contains("[Ш_")) << info.toStdString();
    // The table's label must still appear, otherwise the loop above would also pass with no labels
    // reported.
    EXPECT_TRUE(std::any_of(m_progress.infos.cbegin(), m_progress.infos.cend(),
                            [](const QString &info) { return info.contains("[Т_"); }));
}

TEST_F(StructureWalkTest, ProgressShowsPhasesGaugeAndPercentages)
{
    Walk();
    EXPECT_EQ(m_progress.phases, (QStringList{"Конст.", "Переч.", "Справ.", "Док.", "Рег."}));
    const int catalogs = common::CountCatalogKinds(m_connection);
    // The catalogs' gauge is found by its maximum. From there the events must follow without a
    // gap: for three catalogs the opening, positions 1 to 3, then the hiding.
    const int start = int(m_progress.events.indexOf(QStringLiteral("gauge 0..%1").arg(catalogs)));
    ASSERT_GE(start, 0);
    EXPECT_EQ(m_progress.events[start + 1], "position 1");
    EXPECT_EQ(m_progress.events[start + catalogs], QStringLiteral("position %1").arg(catalogs));
    EXPECT_EQ(m_progress.events[start + catalogs + 1], "gauge hidden");
    EXPECT_TRUE(m_progress.titles.contains("Спр. 100.0 %"));
    // The share done after the first catalog, with one decimal. For three catalogs that is "33.3".
    EXPECT_TRUE(m_progress.titles.contains(
        "Спр. " + QString::number(100.0 / catalogs, 'f', 1) + " %"));
    EXPECT_TRUE(m_progress.titles.contains("Конст. 100.0 %"));
    EXPECT_TRUE(m_progress.infos.contains("1.  ФизЛица"));
    // The same catalog is reported a second time in another form, with its attribute count and two
    // blanks on either side.
    EXPECT_TRUE(m_progress.infos.contains(
        QStringLiteral("  1.  ФизЛица [%1]  ").arg(common::CountCatalogAttributes(m_connection, "ФизЛица"))));
    // Events run more often than once per catalog, since other loops let them run as well.
    EXPECT_GT(m_progress.eventRuns, catalogs);
}

// The window repaints inside the loops over an enumeration's values and a
// document's based-on list too: each value and each entry lets events run.
TEST_F(StructureWalkTest, EventsRunAfterEachEnumerationValueAndBasedOnEntry)
{
    const QStringList lines = Walk();
    // Must be read before the further walks below, which reset the counter.
    const int all = m_progress.eventRuns;
    int values = 0;
    // Values stand at depth 2 under their enumeration, so counting these lines counts the values.
    for (const QString &line : Section(lines, "Перечисления"))
        values += Depth(line) == 2;
    int entries = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // From each group's block, its own line and the presentation lines are taken off, which
        // leaves the entries. A block of one entry has three lines: 3 - 1 - 1 = 1.
        if (lines[i].startsWith("\t\tВводимыеНаОснованииДокументы"))
            entries += int(Block(lines, i).count()) - 1 - int(Block(lines, i).filter("Представление=").count());
    }
    ASSERT_GT(values, 0);
    ASSERT_GT(entries, 0);
    const struct {
        int option;
        int items;
    } cases[] = {{OptEnumerationValues, values}, {OptDocumentBasedOn, entries}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        // The counter would otherwise still hold the runs of the walk before.
        m_progress.eventRuns = 0;
        Walk(Unticking({c.option}));
        // Leaving a loop out must lose at least one event run for each of its items. More may go
        // with it, so the comparison is not an exact one.
        EXPECT_GE(all - m_progress.eventRuns, c.items);
    }
}

TEST_F(StructureWalkTest, ConfigurationWithoutObjectsGivesOnlyGeneralInformation)
{
    const QStringList lines = Walk({}, true, testing_host::emptyConfigurationBase());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(Section(lines, "ОбщаяИнформация"), lines);
    // The count of common attributes closes the text, and with a zero no attribute lines follow
    // it.
    EXPECT_EQ(lines.last(), "\tОбщийРеквизитДокумента=0");
    // No gauge is opened for kinds without objects, and so none has to be hidden.
    EXPECT_TRUE(m_progress.events.isEmpty());
}

TEST_F(StructureWalkTest, FailingHostCallEndsTheWalkWithTheHostsText)
{
    try {
        // System identifiers are asked for, because the failing call named below is the one that
        // fetches them.
        Walk({}, true, GeneratedBase());
        FAIL() << "the walk did not fail";
    } catch (const common::Error &error) {
        // The error must carry the host's own text out of the walk, so that the name of the
        // failing call can be seen in the message.
        EXPECT_TRUE(error.text().contains("гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру")) << error.text().toStdString();
    }
}

struct ExpressionCase {
    const char *name;
    QString enumeration;
    int number;
    // The text to be evaluated by the host, or empty when the name cannot be put into one.
    QString expression;
};

// Needs no host, since the function just builds a text from its two arguments.
class SystemIdExpressionText : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(SystemIdExpressionText, QuotesTheIdentifier)
{
    EXPECT_EQ(SystemIdExpression(GetParam().enumeration, GetParam().number), GetParam().expression);
}

// In the first case the name goes between double quotes and the number follows bare. In the second
// the name itself contains a double quote, which would end the quoted part early and turn the rest
// into further expression text, so the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Expressions, SystemIdExpressionText,
    ::testing::Values(
        ExpressionCase{"Plain", "Пол", 12, "гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"Пол\",12)"},
        ExpressionCase{"QuoteKeptOut", "Пол\"),Удалить(\"", 1, ""}),
    [](const ::testing::TestParamInfo<ExpressionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace structure_reader::testing
