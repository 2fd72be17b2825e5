// The INI description export: the rows of each section in the order the
// description's readers rely on. "0" rows reserve a count's place in its
// section; the final count replaces the value in place within the batch.
#include "structure_reader/ini_description.h"

#include "common/text/number.h"
#include "common/text/text.h"
#include "common/text/ini.h"
#include "platform/locale/user_locale.h"
#include "platform/shell/dos_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>

namespace structure_reader {
namespace {

// The one separator is kept in two forms: a QString for building and splitting the list entries,
// and a view for cutting outline texts without making a QString of them.
const QString kEquals = QStringLiteral("=");
constexpr QStringView kEqualsView = u"=";
const QString kCommon = QStringLiteral("ОБЩЕЕ");
const QString kCommonAttributes = QStringLiteral("ОбщийРеквизитДокумента");
// The two mapping sections hold the same pairs with key and value swapped: this one is keyed by
// the value's identifier, the next by the system identifier.
const QString kValueToSystem = QStringLiteral("Перечисления_СоответствияЗначений_1");
const QString kSystemToValue = QStringLiteral("Перечисления_СоответствияЗначений_2");
const QString kPosition = QStringLiteral("ПорядковыйНомер");
const QString kIdentifier = QStringLiteral("Идентификатор");

// A key list sets both what is looked up in the outline and the order of the rows, since
// WriteFound writes its keys front to back. A key must hold no "=", because WriteFound compares it
// with what stands before a line's first "=".
const QStringList kCommonAttributeKeys = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("НеОтрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("Комментарий"),
};
const QStringList kCatalogPropertyKeys = {QStringLiteral("Синоним"), QStringLiteral("ОсновноеПредставление"),
                                          QStringLiteral("КоличествоУровней")};
const QStringList kCatalogCodeKeys = {QStringLiteral("ТипКода"), QStringLiteral("ДлинаКода")};
const QStringList kCatalogNameKeys = {QStringLiteral("ДлинаНаименования")};
// Lookup ignores letter case, but the row is written with the key as spelled here.
// "Неотрицательный" therefore reaches the file with a small "о" in catalog attributes, while the
// other lists write "НеОтрицательный"; changing the spelling changes the output.
const QStringList kCatalogAttributeKeys = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("Периодический"),
    QStringLiteral("Сортировка"), QStringLiteral("Отбор"), QStringLiteral("Использование"),
    QStringLiteral("ИзменяетсяДокументами"), QStringLiteral("РучноеИзменение"),
    QStringLiteral("Неотрицательный"), QStringLiteral("РазделятьТриады"),
};
const QStringList kDocumentPropertyKeys = {
    QStringLiteral("Синоним"), QStringLiteral("ТипНомера"), QStringLiteral("ДлинаНомера"),
    QStringLiteral("ПериодичностьНомера"), QStringLiteral("Автонумерация"),
    QStringLiteral("РазрешитьПроведение"), QStringLiteral("АвтоудалениеДвижений"),
    QStringLiteral("ОперативныйУчет"), QStringLiteral("БухгалтерскийУчет"),
    QStringLiteral("СоздаватьОперацию"), QStringLiteral("Расчет"),
};
const QStringList kDocumentAttributeKeys = {
    QStringLiteral("Тип"), QStringLiteral("Вид"), QStringLiteral("Длина"),
    QStringLiteral("Точность"), QStringLiteral("НеОтрицательный"), QStringLiteral("РазделятьТриады"),
};
const QStringList kRegisterPropertyKeys = {
    QStringLiteral("Синоним"), QStringLiteral("ТипРегистра"), QStringLiteral("ПериодичностьРегистра"),
    QStringLiteral("БыстраяОбработкаДвижений"),
};
const QStringList kRegisterItemKeys = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("НеОтрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("ОтборДвижений"), QStringLiteral("ОтборИтогов"),
};

// One kind of register item: the group line that opens it in the tree, the
// word its sections use, its list section and key, and its position key.
struct RegisterItemKind {
    QString groupLine;
    QString word;
    QString listSuffix;
    QString positionKey;
    QString countKey;
};

// ExportRegister uses a kind's place in this array as the index into its counters and section
// prefixes, and the order here is also the order of the count rows in a register's section.
const RegisterItemKind kRegisterItemKinds[] = {
    {QStringLiteral("Измерения"), QStringLiteral("Измерение"), QStringLiteral("_СписокИзмерений"),
     QStringLiteral("ПорядковыйНомерИзмерения"), QStringLiteral("КоличествоИзмерений")},
    {QStringLiteral("Ресурсы"), QStringLiteral("Ресурс"), QStringLiteral("_СписокРесурсов"),
     QStringLiteral("ПорядковыйНомерРесурса"), QStringLiteral("КоличествоРесурсов")},
    {QStringLiteral("Реквизиты"), QStringLiteral("Реквизит"), QStringLiteral("_СписокРеквизитов"),
     QStringLiteral("ПорядковыйНомерРеквизита"), QStringLiteral("КоличествоРеквизитов")},
};

// The object's identifier from a list entry "identifier=index".
QString EntryName(const QString &entry)
{
    return common::FieldAt(kEquals, entry, 1);
}

// "Товары=12" gives 12. An entry whose second field is not a number gives -1, which the exporters
// and ForEachValue take as "no node" and skip.
int EntryIndex(const QString &entry)
{
    return common::TextToIntDef(common::FieldAt(kEquals, entry, 2), -1);
}

// The section `prefix` followed by `name`.
QString Named(const QString &prefix, QStringView name)
{
    QString section = prefix;
    section += name;
    return section;
}

// The decimal digits of `n` as QString::number writes them, in `buffer`.
QStringView Digits(int n, char16_t (&buffer)[16])
{
    char digits[16];
    // to_chars writes no terminating zero, so the length comes from the end pointer. The longest
    // int, "-2147483648", takes 11 characters, so 16 are enough and the error code needs no test.
    // The view returned points into the caller's buffer and is good only as long as that buffer.
    const char *const end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    std::copy(static_cast<const char *>(digits), end, buffer);
    return QStringView(buffer, end - digits);
}

// "Реквизит_" with 3 gives "Реквизит_3". The space is reserved first so that the two appends need
// one allocation.
QString Numbered(const QString &prefix, int n)
{
    char16_t buffer[16];
    const QStringView digits = Digits(n, buffer);
    QString numbered;
    numbered.reserve(prefix.size() + digits.size());
    numbered += prefix;
    numbered += digits;
    return numbered;
}

} // namespace

// An empty function is replaced by one that does nothing, so the walks can call m_letEventsRun
// without testing it; calling an empty std::function would throw.
IniDescription::IniDescription(StructureOutline outline, std::function<void()> letEventsRun)
    : m_outline(std::move(outline))
    , m_letEventsRun(letEventsRun ? std::move(letEventsRun) : [] {})
{
}

IniDescription::IniDescription(const StructureTree &tree, std::function<void()> letEventsRun)
    : IniDescription(StructureOutline::fromTree(tree), std::move(letEventsRun))
{
}

// In an outline of 10 nodes, -1 gives 0, 4 gives 5, and both 9 and 25 give 10, which ends a
// caller's loop at once. The upper bound is tested before the addition, so a huge index cannot
// overflow.
int IniDescription::NodeAfter(int index) const
{
    return index < 0 ? 0 : index >= m_outline.size() ? m_outline.size() : index + 1;
}

// This is a prefix match, not a whole-word one: the word "Реквизит" would also match a line
// "Реквизиты". Group words therefore have to be long enough to tell the lines of one level apart.
bool IniDescription::BeginsWith(int node, QStringView word) const
{
    return common::StartsWithIgnoringCase(Text(node), word);
}

// Scans forward from the node after `start`. Deeper lines and lines of the same level with another
// text are passed over; the first match wins. With `start` at an object's own node and `level` one
// deeper, the search covers just that object's groups.
int IniDescription::FindGroup(QStringView groupWord, int start, int level) const
{
    // An empty word is the beginning of any text and would match the first node of the level.
    if (common::TrimView(groupWord).isEmpty())
        return -1;
    const int n = m_outline.size();
    for (int i = NodeAfter(start); i < n; ++i) {
        // A shallower line means the parent has ended. For an object of level 1 at node 12,
        // searched at level 2, the next level 1 line stops the scan, so a group missing here is
        // not taken from the following object.
        if (Level(i) < level)
            return -1;
        if (Level(i) == level && BeginsWith(i, groupWord))
            return i;
    }
    return -1;
}

// Works on views of the outline's text and copies nothing; FindTreeValue makes the QString for
// callers outside.
QStringView IniDescription::GroupValue(int group, QStringView key) const
{
    if (group < 0 || common::TrimView(key).isEmpty())
        return {};
    const int level = Level(group);
    const int n = m_outline.size();
    // With the key "Длина" and the text "Длина=10", the character at place 5 is "=", the rest is
    // "=10" and its first field is "10". "ДлинаКода=10" fails at place 5, so a longer key with the
    // same beginning is not mistaken for this one. A key that itself contains "=" takes the second
    // field of the whole text instead.
    const bool keyIsAField = std::find(key.begin(), key.end(), QChar(u'=')) == key.end();
    // The scan ends at the first line that is not exactly one level below the group, so the
    // property lines have to follow the group line without a deeper line among them. WriteFound
    // reads a group by the same rule.
    for (int j = group + 1; j < n && Level(j) == level + 1; ++j) {
        // The key followed by "=": no character folds into "=", so the key
        // is compared without regard to case and the sign as it is.
        const QStringView text = Text(j);
        // A key without "=" is the text's first field, so the value, its
        // second, is the first field of what follows the key.
        if (text.size() > key.size() && text[key.size()] == u'=' && common::StartsWithIgnoringCase(text, key))
            return keyIsAField ? common::FieldView(kEqualsView, text.sliced(key.size()), 1)
                               : common::FieldView(kEqualsView, text, 2);
    }
    return {};
}

QString IniDescription::FindTreeValue(const QString &groupWord, const QString &key, int start,
                                      int level) const
{
    return GroupValue(FindGroup(groupWord, start, level), key).toString();
}

// A handle belongs to the current batch. The exporters ask for their handles anew for each object
// and keep none past endBatch.
int IniDescription::Section(QStringView name)
{
    return m_ini->section(name);
}

// The other overloads all end here, so every row of the description passes through this call.
// m_ini is set during Export alone, which makes these helpers unusable outside it.
void IniDescription::Write(int section, QStringView key, QStringView value)
{
    m_ini->writeValue(section, key, value);
}

void IniDescription::Write(QStringView section, QStringView key, QStringView value)
{
    Write(Section(section), key, value);
}

// Looks the section up by name and passes its handle on; the integer then becomes decimal text in
// the overload below.
void IniDescription::Write(QStringView section, QStringView key, int value)
{
    Write(Section(section), key, value);
}

void IniDescription::Write(int section, QStringView key, int value)
{
    // The digits live in this local buffer, so the view on them is valid until the write returns
    // and no longer.
    char16_t buffer[16];
    Write(section, key, Digits(value, buffer));
}

// Passes one row to the writer for each key, also when the group or the key is missing: the value
// is then empty. The section thus gets its rows in the same order whatever the outline holds.
void IniDescription::WriteFound(int section, const QStringList &keys, QStringView word, int start, int level)
{
    const int group = FindGroup(word, start, level);
    // The value GroupValue finds for each key. No character folds into "=",
    // so a line holds a key without "=" only when its first "=" follows the
    // key: the group's lines are read once, each compared with the keys of
    // that length not found yet.
    QVarLengthArray<QStringView, 16> values(keys.size(), QStringView());
    // The length of each key not found yet, -1 once it is.
    QVarLengthArray<qsizetype, 16> missingLength(keys.size());
    // The longest key list, kCatalogAttributeKeys, has 13 keys, so both arrays fit their 16 inline
    // places and need no heap memory.
    for (qsizetype k = 0; k < keys.size(); ++k)
        missingLength[k] = keys[k].size();
    if (group >= 0) {
        const int childLevel = Level(group) + 1;
        qsizetype missing = keys.size();
        // The pass stops early once each key has its value.
        for (int j = group + 1; missing > 0 && j < m_outline.size() && Level(j) == childLevel; ++j) {
            const QStringView text = Text(j);
            const qsizetype equals = std::find(text.begin(), text.end(), QChar(u'=')) - text.begin();
            // A line without "=" carries no value and cannot answer a key.
            if (equals == text.size())
                continue;
            for (qsizetype k = 0; k < keys.size(); ++k) {
                // For "Тип=Число" the sign is at place 3, so only the three-letter keys, such as
                // "Тип" and "Вид", have their letters compared. A found key's length becomes -1,
                // which no position equals, so the first line with a key wins and later duplicates
                // are ignored, as in GroupValue.
                if (missingLength[k] == equals && common::StartsWithIgnoringCase(text, keys[k])) {
                    values[k] = common::FieldView(kEqualsView, text.sliced(equals), 1);
                    missingLength[k] = -1;
                    --missing;
                }
            }
        }
    }
    // Written after the scan so that the rows follow the key list and not the order of the lines
    // in the outline.
    for (qsizetype k = 0; k < keys.size(); ++k)
        Write(section, keys[k], values[k]);
}

// One pass over the outline sorts its level 1 nodes into four lists: a level 0 line chooses the
// list, and the level 1 lines after it are appended in outline order. That order gives the objects
// their numbers in the whole export.
IniDescription::Lists IniDescription::CollectEntries()
{
    // The order must match `targets` below, since one index serves both arrays.
    static const QString kinds[] = {
        QStringLiteral("Справочники"), QStringLiteral("Документы"),
        QStringLiteral("Регистры"), QStringLiteral("Перечисления"),
    };
    Lists lists;
    QStringList *const targets[] = {&lists.catalogs, &lists.documents, &lists.registers,
                                    &lists.enumerations};
    int kind = -1; // which of the four sections the walk is in; -1 for none yet
    for (int i = 0; i < m_outline.size(); ++i) {
        if (Level(i) == 1 && kind >= 0) {
            const QString text = Text(i).toString();
            // An enumeration's line carries more than its identifier, so it is cut at the
            // separators; the lines of the other kinds are taken whole.
            const QString identifier = targets[kind] == &lists.enumerations
                                           ? common::FieldAt(QStringLiteral(" ["), text, 1)
                                           : text;
            // Node 12 with the text "Товары" becomes "Товары=12", which EntryName and EntryIndex
            // take apart again. A text with its own "=" would shift the fields and give another
            // index or -1, which is why the exporters test the index and NodeAfter bounds it.
            targets[kind]->append(identifier + kEquals + QString::number(i));
        } else if (Level(i) == 0) {
            for (int k = 0; k < 4; ++k) {
                if (BeginsWith(i, kinds[k]))
                    kind = k;
            }
        }
        m_letEventsRun();
    }
    return lists;
}

// The order of the steps is the order of the sections in the file. The lists come first because
// the common section already records their sizes, and each endBatch closes a group of sections
// whose counts are final by then.
void IniDescription::Export(common::IniWriter &ini, const QString &fileName, const QDate &date, const QTime &time)
{
    m_ini = &ini;
    const Lists lists = CollectEntries();

    // For "/tmp/a.ini" the rows below record "a.ini" and "/tmp/"; absolutePath gives the folder
    // without the closing slash, so it is added.
    const QFileInfo file(fileName);
    Write(kCommon, QStringLiteral("ИмяЭтогоФайлаПриФормировании"), file.fileName());
    Write(kCommon, QStringLiteral("ИмяКаталогаЭтогоФайлаПриФормировании"), file.absolutePath() + u'/');
    Write(kCommon, QStringLiteral("ДатаФормированияЭтогоФайла"), platform::locale::shortDateText(date));
    Write(kCommon, QStringLiteral("ВремяФормированияЭтогоФайла"), platform::locale::longTimeText(time));
    // A start of -1 lets the search begin at node 0, so the very first line of the outline can be
    // the group.
    Write(kCommon, QStringLiteral("ИдентификаторЗадачи"),
          FindTreeValue(QStringLiteral("ОбщаяИнформация"), QStringLiteral("Идентификатор"), -1, 0));
    Write(kCommon, QStringLiteral("ПолныйИдентификаторЗадачи"),
          FindTreeValue(QStringLiteral("ОбщаяИнформация"), QStringLiteral("ПолныйИдентификатор"), -1, 0));
    Write(kCommon, QStringLiteral("КоличествоСправочников"), int(lists.catalogs.size()));
    Write(kCommon, QStringLiteral("КоличествоДокументов"), int(lists.documents.size()));
    Write(kCommon, QStringLiteral("КоличествоРегистров"), int(lists.registers.size()));
    Write(kCommon, QStringLiteral("КоличествоПеречислений"), int(lists.enumerations.size()));

    // Must come before the attributes are written and in the same batch as the final count, which
    // ExportCommonDocAttributes writes at its end.
    Write(kCommonAttributes, QStringLiteral("КоличествоРеквизитов"), QStringLiteral("0"));
    ExportCommonDocAttributes();
    m_ini->endBatch();

    // The numbering starts at 1 while the entries start at 0, so "Справочник_1" names the first
    // catalog. These numbers agree with the position rows that ExportObjects writes.
    const auto writeList = [this](const QString &section, const QString &prefix, const QStringList &entries,
                                  const QString &separators) {
        for (int m = 1; m <= entries.size(); ++m)
            Write(section, Numbered(prefix, m), common::FieldAt(separators, entries[m - 1], 1));
    };
    writeList(QStringLiteral("СписокСправочников"), QStringLiteral("Справочник_"), lists.catalogs, kEquals);
    writeList(QStringLiteral("СписокДокументов"), QStringLiteral("Документ_"), lists.documents, kEquals);
    writeList(QStringLiteral("СписокРегистров"), QStringLiteral("Регистр_"), lists.registers, kEquals);
    writeList(QStringLiteral("СписокПеречислений"), QStringLiteral("Перечисление_"), lists.enumerations,
              QStringLiteral("= "));
    m_ini->endBatch();

    // These two rows open the mapping sections, so the direction stands ahead of the value pairs
    // added by ExportValueMappings.
    Write(kValueToSystem, QStringLiteral("~Направленность"), QStringLiteral("ID->SysID"));
    Write(kSystemToValue, QStringLiteral("~Направленность"), QStringLiteral("SysID->ID"));
    ExportValueMappings(lists.enumerations);
    m_ini->endBatch();

    ExportObjects(lists.catalogs, QStringLiteral("Справочник_"), &IniDescription::ExportCatalog);
    ExportObjects(lists.documents, QStringLiteral("Документ_"), &IniDescription::ExportDocument);
    ExportObjects(lists.registers, QStringLiteral("Регистр_"), &IniDescription::ExportRegister);
    ExportObjects(lists.enumerations, QStringLiteral("Перечисление_"), &IniDescription::ExportEnumeration);
    // The writer belongs to the caller and may be gone after this call.
    m_ini = nullptr;
}

// The shared loop for the four kinds of object. The objects are level 1 nodes, so the member
// function gets 2, the level of the groups or values below them.
void IniDescription::ExportObjects(const QStringList &entries, const QString &sectionPrefix,
                                   ObjectExport exportObject)
{
    for (int m = 1; m <= entries.size(); ++m) {
        const QString name = EntryName(entries[m - 1]);
        // Written before the object's own rows, so the position heads the section. An entry
        // without a usable node still gets this row, though its exporter then returns at once.
        Write(sectionPrefix + name, kPosition, m);
        (this->*exportObject)(name, 2, EntryIndex(entries[m - 1]));
        // One object makes one batch: its reserved counts have been replaced by now, and a
        // streaming writer need not hold more than this object.
        m_ini->endBatch();
        m_letEventsRun();
    }
}

// Reads the first top-level branch of the outline: the loop starts below node 0 and ends at the
// next level 0 line. From the common attributes' line on, each level 2 line is an attribute and
// the deeper lines are its properties.
void IniDescription::ExportCommonDocAttributes()
{
    const QString listSection = QStringLiteral("ОбщийРеквизитДокумента_СписокРевизитов");
    bool attributes = false;
    int n = 0;
    for (int i = 1; i < m_outline.size() && Level(i) != 0; ++i) {
        if (Level(i) == 1 && BeginsWith(i, kCommonAttributes))
            attributes = true;
        if (!attributes || Level(i) != 2)
            continue;
        const QStringView name = common::FieldView(kEqualsView, Text(i), 1);
        const QString section = Named(QStringLiteral("ОбщийРеквизитДокумента_Реквизит_"), name);
        ++n;
        Write(listSection, Numbered(QStringLiteral("Реквизит_"), n), name);
        Write(section, kPosition, n);
        Write(section, kIdentifier, name);
        // The start is i - 1 because FindGroup begins at the node after it: for the attribute at
        // node 7 the start is 6 and the search tests node 7 first. Its text begins with the name,
        // so the attribute's own line is the group found, even when another attribute has a
        // similar name.
        WriteFound(Section(section), kCommonAttributeKeys, name, i - 1, 2);
    }
    // Replaces the "0" that Export wrote in this batch.
    Write(kCommonAttributes, QStringLiteral("КоличествоРеквизитов"), n);
}

// Writes the catalog's own properties from three of its groups, then walks its subtree for the
// attributes. `index` is the catalog's node and `level` that of its groups, so attributes are at
// level + 1 and their properties one deeper.
void IniDescription::ExportCatalog(const QString &name, int level, int index)
{
    if (common::Trim(name).isEmpty() || index < 0)
        return;
    const QString section = QStringLiteral("Справочник_") + name;
    const int s = Section(section);
    Write(s, kIdentifier, name);
    WriteFound(s, kCatalogPropertyKeys, u"Свойства", index, level);
    WriteFound(s, kCatalogCodeKeys, u"Код", index, level);
    WriteFound(s, kCatalogNameKeys, u"Наименование", index, level);
    Write(s, QStringLiteral("КоличествоРеквизитов"), QStringLiteral("0"));

    // The handle is taken once here, so the list's name is not looked up again for each attribute.
    const int list = Section(section + QStringLiteral("_СписокРеквизитов"));
    const QString attributePrefix = section + QStringLiteral("_Реквизит_");
    bool attributes = false;
    int n = 0;
    // The walk ends at the first line shallower than the groups, which is the next catalog or the
    // next kind of object.
    for (int i = NodeAfter(index); i < m_outline.size() && Level(i) >= level; ++i) {
        if (Level(i) == level && BeginsWith(i, u"Реквизиты"))
            attributes = true;
        // Deeper lines are an attribute's properties; WriteFound reads them from the attribute's
        // line, so the walk passes over them.
        if (!attributes || Level(i) != level + 1)
            continue;
        const QStringView attribute = common::FieldView(kEqualsView, Text(i), 1);
        const int attributeSection = Section(Named(attributePrefix, attribute));
        ++n;
        Write(list, Numbered(QStringLiteral("Реквизит_"), n), attribute);
        Write(attributeSection, kPosition, n);
        Write(attributeSection, kIdentifier, attribute);
        WriteFound(attributeSection, kCatalogAttributeKeys, attribute, i - 1, level + 1);
    }
    Write(s, QStringLiteral("КоличествоРеквизитов"), n);
}

// Works as ExportCatalog does, but the attributes come from two groups, header and table, each
// with its own list section and count.
void IniDescription::ExportDocument(const QString &name, int level, int index)
{
    if (common::Trim(name).isEmpty() || index < 0)
        return;
    const QString section = QStringLiteral("Документ_") + name;
    const int s = Section(section);
    Write(s, kIdentifier, name);
    WriteFound(s, kDocumentPropertyKeys, u"Свойства", index, level);
    Write(s, QStringLiteral("КоличествоРеквизитовШапки"), QStringLiteral("0"));
    Write(s, QStringLiteral("КоличествоРеквизитовТаблицы"), QStringLiteral("0"));

    const int headerList = Section(section + QStringLiteral("_Шапка_СписокРеквизитов"));
    const int tableList = Section(section + QStringLiteral("_Таблица_СписокРеквизитов"));
    const QString attributePrefix = section + QStringLiteral("_Реквизит_");
    enum class Mode { None, Header, Table };
    Mode mode = Mode::None;
    // h and t number the attributes within the header and the table, p runs through both. With 3
    // header attributes and 2 table ones, the last has number 2 in the table and position 5 in the
    // document.
    int h = 0, t = 0, p = 0;
    for (int i = NodeAfter(index); i < m_outline.size() && Level(i) >= level; ++i) {
        // Group lines do nothing but switch the mode; attributes met before the first of the two
        // groups are left out.
        if (Level(i) == level) {
            if (BeginsWith(i, u"Шапка"))
                mode = Mode::Header;
            else if (BeginsWith(i, u"ТабличнаяЧасть"))
                mode = Mode::Table;
            continue;
        }
        if (mode == Mode::None || Level(i) != level + 1)
            continue;
        const bool header = mode == Mode::Header;
        const QStringView attribute = common::FieldView(kEqualsView, Text(i), 1);
        const int attributeSection = Section(Named(attributePrefix, attribute));
        const int number = header ? ++h : ++t;
        ++p;
        Write(header ? headerList : tableList, Numbered(QStringLiteral("Реквизит_"), number), attribute);
        Write(attributeSection,
              header ? QStringLiteral("ПорядковыйНомерВШапке") : QStringLiteral("ПорядковыйНомерВТабличнойЧасти"),
              number);
        Write(attributeSection, kPosition, p);
        Write(attributeSection, kIdentifier, attribute);
        WriteFound(attributeSection, kDocumentAttributeKeys, attribute, i - 1, level + 1);
    }
    Write(s, QStringLiteral("КоличествоРеквизитовШапки"), h);
    Write(s, QStringLiteral("КоличествоРеквизитовТаблицы"), t);
}

// The three kinds of item are handled by one loop, with `mode` pointing at the kind whose group
// the walk is in. A kind's words, counter and prefix all follow from its place in
// kRegisterItemKinds.
void IniDescription::ExportRegister(const QString &name, int level, int index)
{
    if (common::Trim(name).isEmpty() || index < 0)
        return;
    const QString section = QStringLiteral("Регистр_") + name;
    const int s = Section(section);
    Write(s, kIdentifier, name);
    WriteFound(s, kRegisterPropertyKeys, u"Свойства", index, level);
    for (const RegisterItemKind &kind : kRegisterItemKinds)
        Write(s, kind.countKey, QStringLiteral("0"));

    QString itemPrefixes[std::size(kRegisterItemKinds)];
    // Built once for the three kinds, for example "Регистр_Остатки_Ресурс_", and completed with
    // the item's name in the loop.
    for (std::size_t k = 0; k < std::size(kRegisterItemKinds); ++k)
        itemPrefixes[k] = section + u'_' + kRegisterItemKinds[k].word + u'_';
    // Null until the first group line of a known kind, so lines before it are skipped. Subtracting
    // the array's start from the pointer gives the kind's index.
    const RegisterItemKind *mode = nullptr;
    int counts[std::size(kRegisterItemKinds)] = {};
    int p = 0;
    for (int i = NodeAfter(index); i < m_outline.size() && Level(i) >= level; ++i) {
        if (Level(i) == level) {
            for (const RegisterItemKind &kind : kRegisterItemKinds) {
                if (BeginsWith(i, kind.groupLine))
                    mode = &kind;
            }
            continue;
        }
        if (!mode || Level(i) != level + 1)
            continue;
        const QStringView item = common::FieldView(kEqualsView, Text(i), 1);
        const int itemSection = Section(Named(itemPrefixes[mode - kRegisterItemKinds], item));
        // The count restarts with each kind while p goes on: after 2 dimensions the first resource
        // has number 1 and position 3.
        const int number = ++counts[mode - kRegisterItemKinds];
        ++p;
        Write(section + mode->listSuffix, Numbered(mode->word + u'_', number), item);
        Write(itemSection, mode->positionKey, number);
        Write(itemSection, kPosition, p);
        Write(itemSection, kIdentifier, item);
        WriteFound(itemSection, kRegisterItemKeys, item, i - 1, level + 1);
    }
    for (std::size_t k = 0; k < std::size(kRegisterItemKinds); ++k)
        Write(s, kRegisterItemKinds[k].countKey, counts[k]);
}

// Values are the lines at `level` directly after the enumeration's node. The walk ends at the
// first line of any other level, deeper ones included, so it gives nothing when the node has no
// values.
template <typename Take>
void IniDescription::ForEachValue(const QString &name, int level, int index, Take take) const
{
    if (common::Trim(name).isEmpty() || index < 0)
        return;
    for (int i = NodeAfter(index); i < m_outline.size() && Level(i) == level; ++i)
        take(Text(i));
}

// Goes through the values of all enumerations and writes both directions at once: the text
// "Красный=A1" gives the row "Красный" with "A1" in the first section and "A1" with "Красный" in
// the second.
void IniDescription::ExportValueMappings(const QStringList &enumerations)
{
    const int valueToSystem = Section(kValueToSystem);
    const int systemToValue = Section(kSystemToValue);
    for (const QString &entry : enumerations) {
        ForEachValue(EntryName(entry), 2, EntryIndex(entry), [&](QStringView text) {
            const QStringView value = common::FieldView(kEqualsView, text, 1);
            const QStringView system = common::FieldView(kEqualsView, text, 2);
            Write(valueToSystem, value, system);
            Write(systemToValue, system, value);
        });
    }
}

// Gives each value a numbered row in the list and a section of its own with its position,
// identifier and system identifier.
void IniDescription::ExportEnumeration(const QString &name, int level, int index)
{
    if (common::Trim(name).isEmpty() || index < 0)
        return;
    const QString section = QStringLiteral("Перечисление_") + name;
    const QString countKey = QStringLiteral("КоличествоЗначенийПеречисления");
    const int s = Section(section);
    const int list = Section(section + QStringLiteral("_СписокЗначений"));
    const QString valuePrefix = section + QStringLiteral("_Значение_");
    Write(s, kIdentifier, name);
    Write(s, countKey, QStringLiteral("0"));
    int v = 0;
    // The callback captures by reference, so v counts the values as they are visited and holds the
    // final count after the walk.
    ForEachValue(name, level, index, [&](QStringView text) {
        const QStringView value = common::FieldView(kEqualsView, text, 1);
        const int valueSection = Section(Named(valuePrefix, value));
        ++v;
        Write(list, Numbered(QStringLiteral("Значение_"), v), value);
        Write(valueSection, kPosition, v);
        Write(valueSection, kIdentifier, value);
        Write(valueSection, QStringLiteral("СистемныйИдентификатор"), common::FieldView(kEqualsView, text, 2));
    });
    Write(s, countKey, v);
}

void WriteIniDescription(const StructureTree &tree, const QString &fileName, std::function<void()> letEventsRun)
{
    WriteIniDescription(StructureOutline::fromTree(tree), fileName, std::move(letEventsRun));
}

// Tries the streaming writer first and falls back to holding the whole document. The fallback runs
// the export a second time from the start, so letEventsRun is also called through both runs.
void WriteIniDescription(StructureOutline outline, const QString &fileName, std::function<void()> letEventsRun)
{
    // The profile writer maps a DOS-style name such as "C:\ole.txt"; the file it writes
    // is the one to replace and the one whose name and folder are recorded.
    // Only a regular file is deleted: a device or pipe under the chosen name
    // stays, and the profile writer refuses it.
    const QString file = platform::shell::mapDosPath(fileName);
    if (QFileInfo(file).isFile())
        QFile::remove(file);
    // Taken once, so a repeated export records the same moment as the first.
    const QDateTime now = QDateTime::currentDateTime();
    IniDescription description(std::move(outline), std::move(letEventsRun));
    // True when nothing is left under the name, either because there was no file or because the
    // removal worked.
    if (!QFileInfo::exists(file)) {
        // The stream lives in this block alone and is destroyed before the whole document is
        // opened under the same name.
        common::IniStream stream(fileName);
        description.Export(stream, file, now.date(), now.time());
        // Known only after the full export, since any later object may repeat a section. In that
        // case the stream is left without save.
        if (!stream.repeatedSection()) {
            stream.save();
            return;
        }
    }
    // What the stream cannot write (sections to merge, a file to update or
    // refuse) the whole document can.
    common::IniFile ini(fileName);
    // The same description can be exported again: the outline is const, and Export collects its
    // lists and numbers afresh.
    description.Export(ini, file, now.date(), now.time());
    ini.save();
}

} // namespace structure_reader
