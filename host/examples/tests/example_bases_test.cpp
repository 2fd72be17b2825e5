// The example bases hold what the tools' paths and edge cases need: checked
// here through the engine on bases built into a temporary folder.
#include "host/config/metadata_file.h"
#include "host/config/tests/qt_printers.h"
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/document_object.h"
#include "host/engine/periodic_object.h"
#include "host/examples/example_bases.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace host::examples {
namespace {

using engine::Base;
using engine::Value;

// Builds a base at its first request and reopens the same folder at later ones, so tests in one
// process share the files and should only read them. A failed open is recorded with the engine's
// reason and returns null.
std::shared_ptr<Base> openExample(ExampleBase which)
{
    // Static, so the folder outlives the single test and is removed when the process ends.
    static QTemporaryDir dir;
    const QString folder = dir.filePath(exampleBaseName(which));
    // The folder's existence is the only mark that a base was already built. A test run in a
    // process of its own finds none and builds what it needs.
    if (!QDir(folder).exists())
        buildExampleBase(which, folder);
    QString reason;
    auto base = Base::open(folder, &reason);
    EXPECT_TRUE(base) << reason.toStdString();
    return base;
}

Value code(const char *c) { return Value::string(QString::fromUtf8(c)); }

// Returns the catalog object positioned on the element with this code. A missing code is a
// non-fatal failure that prints the code, since ASSERT_ macros cannot be used in a function that
// returns a value; the object comes back either way.
std::unique_ptr<engine::CatalogObject> at(Base &base, const char16_t *catalog, const char *c)
{
    auto object = base.createCatalogObject(QString::fromUtf16(catalog));
    EXPECT_TRUE(object->findByCode(code(c))) << c;
    return object;
}

// Reads the store directly instead of searching by code, so repeated codes stay in the list and
// letter case is kept as stored.
QStringList codesOf(Base &base, const char16_t *catalog)
{
    QStringList codes;
    for (const auto &r : base.store().elements(QString::fromUtf16(catalog)))
        codes << r.code;
    return codes;
}

// Puts each attribute into one comparable line, name=type.kind|periodic. A periodic string without
// a kind gives "Телефон=Строка.|1"; the dot stays even when nothing follows it.
QStringList attributeLines(Base &base)
{
    QStringList lines;
    for (const auto &a : base.configuration().catalog(u"ФизЛица")->attributes)
        lines << a.identifier + u'=' + a.properties.text(u"Тип") + u'.' + a.properties.text(u"Вид") + u'|'
                + (a.periodic ? u'1' : u'0');
    return lines;
}

TEST(ExampleBases, EveryBaseBuildsAndOpens)
{
    for (ExampleBase which : {ExampleBase::Reference, ExampleBase::Target, ExampleBase::EmptyConfiguration,
                              ExampleBase::WithoutPersons})
        ASSERT_TRUE(openExample(which)) << exampleBaseName(which).toStdString();
}

// The sources' comments are notes for the project's developers, in English;
// the stored description, which a user reads in md_storage_viewer, has none.
TEST(ExampleBases, TheStoredConfigurationCarriesNoCommentOfTheSources)
{
    for (ExampleBase which : {ExampleBase::Reference, ExampleBase::Target, ExampleBase::EmptyConfiguration}) {
        SCOPED_TRACE(exampleBaseName(which).toStdString());
        // Reads the metadata file itself, because the parsed configuration would not show whether
        // comment lines were stored.
        const QString md = QDir(openExample(which)->folder()).filePath(QString::fromUtf16(config::kMetadataFileName));
        const QString stored = config::loadMetadataFile(md).configuration;
        // Without this check an empty text would pass the loop below, having no line that starts
        // with #.
        EXPECT_TRUE(stored.contains(QStringLiteral("Конфигурация \"")));
        for (const QString &line : stored.split(u'\n'))
            EXPECT_FALSE(line.trimmed().startsWith(u'#')) << line.toStdString();
    }
}

TEST(ExampleBases, TheReferenceConfigurationHasWhatThePartsName)
{
    auto base = openExample(ExampleBase::Reference);
    const config::Configuration &c = base->configuration();
    for (const char16_t *catalog : {u"ФизЛица", u"ГородаСтранМира", u"СправПериодРекв", u"СправочникСНеопределеннымиРеквизитами"})
        EXPECT_NE(c.catalog(catalog), nullptr);
    // The same catalog name with a small "л": lookup by name must not depend on letter case.
    EXPECT_NE(c.catalog(u"Физлица"), nullptr);
    EXPECT_EQ(c.catalog(u"ГородаСтранМира")->owner, QStringLiteral("СтраныМира"));
    EXPECT_TRUE(c.catalog(u"ГородаСтранМира")->attributes.isEmpty());
    EXPECT_EQ(c.catalog(u"СправПериодРекв")->attributes.size(), 9);
    for (const auto &a : c.catalog(u"СправПериодРекв")->attributes)
        EXPECT_TRUE(a.periodic) << a.identifier.toStdString();
    // A bare "Справочник" with no kind after it: the attribute may refer to an element of any
    // catalog.
    EXPECT_EQ(c.catalog(u"СправПериодРекв")->attribute(u"Тип_Справочник")->type.text(), QStringLiteral("Справочник"));
    EXPECT_EQ(c.enumeration(u"ВидыЛьгот")->values.size(), 0);
    EXPECT_GE(c.enumeration(u"ВидВыплатФизЛицам")->indexOf(u"Прочее"), 0);
    EXPECT_GE(c.enumeration(u"СпособВыплатыФизЛицам")->indexOf(u"Прочее"), 0);
    // With identifiers that differ from the system ids, code that confuses the two gives a visibly
    // different result on these bases.
    for (const auto &e : c.enumerations)
        for (const auto &v : e.values)
            EXPECT_NE(v.systemId(), v.identifier);
    EXPECT_EQ(c.document(u"ИзменениеСостоянияФизЛиц")->basedOn.size(), 1);
    EXPECT_TRUE(c.document(u"ВыплатыФизЛицам")->basedOn.isEmpty());
    EXPECT_EQ(c.commonAttributes.size(), 2);
    EXPECT_FALSE(c.constants.isEmpty());
    // Takes the second register by position, so the order of registers in the description matters
    // here.
    EXPECT_TRUE(c.registers[1].attributes.isEmpty());
    EXPECT_FALSE(base->globalModule().isEmpty());
}

TEST(ExampleBases, ThePersonsCoverEveryAttributeKind)
{
    auto base = openExample(ExampleBase::Reference);
    auto person = at(*base, u"ФизЛица", "1");
    EXPECT_FALSE(person->isGroup());
    EXPECT_EQ(person->attribute(QStringLiteral("ДатаРождения"))->value.date(), QDate(1975, 3, 12));
    EXPECT_EQ(person->attribute(QStringLiteral("СостоитВПрофсоюзе"))->value.number().toString(), QStringLiteral("1"));
    // The presentation is the text shown for the value, with a space and brackets that an
    // identifier could not hold.
    EXPECT_EQ(base->presentation(person->attribute(QStringLiteral("СемейноеПоложение"))->value), QStringLiteral("Женат (замужем)"));
    // Follows two references: the person's city, then the country that owns that city.
    const Value city = person->attribute(QStringLiteral("ГородПроживания"))->value;
    EXPECT_EQ(base->presentation(city), QStringLiteral("Москва"));
    EXPECT_EQ(base->presentation(base->ownerOf(city)), QStringLiteral("Россия"));
    const QString info = person->attribute(QStringLiteral("ДополнительнаяИнформация"))->value.text();
    // The text begins with a line break and ends with one followed by three spaces, so trimming or
    // joining lines anywhere on the way into the base would show here.
    EXPECT_TRUE(info.startsWith(u'\n') && info.endsWith(QStringLiteral("\n   ")) && info.count(u'\n') >= 3);
    EXPECT_TRUE(at(*base, u"ФизЛица", "100")->isGroup());
    // Code 4 is left unused, which gives a gap in the numbering.
    EXPECT_FALSE(base->createCatalogObject(QStringLiteral("ФизЛица"))->findByCode(Value::number(4)));
    EXPECT_TRUE(codesOf(*base, u"ФизЛица").contains(QStringLiteral("А7")));
}

// Looks up one attribute's history at two dates: the value for 1 March 2023 must lead back to
// document number 2, while the one for 1 January 2019 was set without a document.
TEST(ExampleBases, PostedDocumentsSetThePersonsDatedValues)
{
    auto base = openExample(ExampleBase::Reference);
    auto person = at(*base, u"ФизЛица", "1");
    auto periodic = base->createPeriodicObject();
    ASSERT_TRUE(periodic->useObject(QStringLiteral("Должность"), person->currentElement()));
    ASSERT_TRUE(periodic->findValue(QDate(2023, 3, 1)));
    EXPECT_EQ(periodic->value()->value.text(), QStringLiteral("Старший инженер"));
    const auto doc = base->documentRecord(periodic->document());
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->number, QStringLiteral("2"));
    ASSERT_TRUE(periodic->findValue(QDate(2019, 1, 1)));
    EXPECT_TRUE(periodic->document().isEmpty());
}

TEST(ExampleBases, ThePeriodicCatalogHasHistoriesWithEveryEdge)
{
    auto base = openExample(ExampleBase::Reference);
    auto element = at(*base, u"СправПериодРекв", "1");
    const QDate today = QDate::currentDate();
    // These flags collect over the histories of all attributes, so each edge has to occur in at
    // least one of them, not in every one.
    bool future = false;
    bool byDocument = false;
    bool withBar = false;
    QStringList emptyWithoutKind;
    for (const auto &attr : base->configuration().catalog(u"СправПериодРекв")->attributes) {
        const auto rows = base->store().periodicValues(element->currentElement().referenceId(), attr.identifier);
        // Every attribute needs a history, and the fatal check also protects the front() call that
        // follows.
        ASSERT_FALSE(rows.empty()) << attr.identifier.toStdString();
        // An undated first row passes too, since a null QDate compares less than any valid date.
        EXPECT_LE(rows.front().date, today);
        for (const auto &r : rows) {
            future = future || r.date > today;
            byDocument = byDocument || r.document != 0;
            withBar = withBar || r.value.text().contains(u'|');
            // Picks out empty references that name no kind, such as the seed text "Документ:"
            // gives. An empty number or string does not count.
            if (r.value.isEmpty() && r.value.kind().isEmpty() && isReferenceType(r.value.base()))
                emptyWithoutKind << attr.identifier;
        }
    }
    EXPECT_TRUE(future);
    EXPECT_TRUE(byDocument);
    EXPECT_TRUE(withBar);
    // The comparison covers order and number: one such row in each of these three attributes, in
    // the order the configuration declares them. A second row in one of them would repeat its name
    // and fail.
    EXPECT_EQ(emptyWithoutKind, (QStringList{"Тип_Переч_СемейноеПоложение", "Тип_Справочник", "Тип_Документ"}));
    // Today's value does not show the one dated later.
    EXPECT_EQ(element->attribute(QStringLiteral("Тип_Строка"))->value.text(), QStringLiteral("Значение | с чертой"));

    // The opposite edge: an element that exists but has no history at all for this attribute.
    auto empty = at(*base, u"СправПериодРекв", "4");
    EXPECT_TRUE(base->store().periodicValues(empty->currentElement().referenceId(), QStringLiteral("Тип_Строка")).empty());
    EXPECT_FALSE(base->createCatalogObject(QStringLiteral("СправПериодРекв"))->findByCode(Value::number(3)));
}

TEST(ExampleBases, OpenTypeAttributesHoldValuesOfEveryType)
{
    auto base = openExample(ExampleBase::Reference);
    // Element code and the full type its value must report. The attribute itself declares no type,
    // so the type has to be stored with each value; code 8 holds a value that has none.
    const std::pair<const char *, const char16_t *> expected[] = {
        {"1", u"Число"}, {"2", u"Строка"}, {"3", u"Дата"}, {"5", u"Перечисление.СемейноеПоложение"},
        {"6", u"Справочник.ГородаСтранМира"}, {"7", u"Документ.ВыплатыФизЛицам"}, {"8", u"Неопределенный"}};
    for (const auto &[c, type] : expected) {
        auto element = at(*base, u"СправочникСНеопределеннымиРеквизитами", c);
        EXPECT_EQ(element->attribute(QStringLiteral("Реквизит_Неопределенный"))->value.type().text(), QString::fromUtf16(type)) << c;
    }
    // A catalog reference whose kind is left open; QString equality treats a null and an empty
    // string alike.
    EXPECT_EQ(at(*base, u"СправочникСНеопределеннымиРеквизитами", "2")->attribute(QStringLiteral("Реквизит_СправочникНеопределенный"))->value.kind(),
              QString());
    EXPECT_TRUE(at(*base, u"СправочникСНеопределеннымиРеквизитами", "20")->isGroup());
}

TEST(ExampleBases, PaymentDocumentsHaveLinesGapsAndAnEmptyOne)
{
    auto base = openExample(ExampleBase::Reference);
    auto payments = base->createDocumentObject(QStringLiteral("ВыплатыФизЛицам"));
    ASSERT_TRUE(payments->findByNumber(Value::number(1)));
    EXPECT_GE(payments->lineCount(), 2);
    EXPECT_EQ(base->presentation(payments->attribute(QStringLiteral("Город"))->value), QStringLiteral("Москва"));
    // Line attributes are read from the selected line, so the selection must come before the reads
    // below.
    ASSERT_TRUE(payments->selectLine(2));
    for (const char16_t *attr : {u"ФизЛицо", u"ВидВыплат", u"СпособВыплаты"})
        EXPECT_FALSE(payments->attribute(QString::fromUtf16(attr))->value.isEmpty());
    EXPECT_EQ(payments->attribute(QStringLiteral("СуммаНачислено"))->value.number().toString(), QStringLiteral("45000.5"));
    // Moves the same object on to another document, whose line count must then be 0 and not that
    // of document 1.
    ASSERT_TRUE(payments->findByNumber(Value::number(2)));
    EXPECT_EQ(payments->lineCount(), 0);
    // Number 3 is missing while 4 exists, so a walk through the numbers that stops at the first
    // miss would lose a document.
    EXPECT_FALSE(payments->findByNumber(Value::number(3)));
    EXPECT_TRUE(payments->findByNumber(Value::number(4)));
}

TEST(ExampleBases, TheTargetDiffersFromTheReferenceWhereTheSynchroniserLooks)
{
    auto reference = openExample(ExampleBase::Reference);
    auto target = openExample(ExampleBase::Target);
    const QStringList ref = attributeLines(*reference);
    const QStringList tgt = attributeLines(*target);
    // The first half needs a whole line to match; the joined search shows that no attribute of the
    // other base mentions the name, whatever its type.
    EXPECT_TRUE(ref.contains(QStringLiteral("ИНН=Строка.|0")) && !tgt.join(u' ').contains(QStringLiteral("ИНН")));
    EXPECT_TRUE(tgt.contains(QStringLiteral("ЛичныйКод=Строка.|0")) && !ref.join(u' ').contains(QStringLiteral("ЛичныйКод")));
    // The names differ only in the case of one letter, which these exact comparisons keep apart.
    EXPECT_TRUE(ref.contains(QStringLiteral("НомерПаспорта=Строка.|0")) && tgt.contains(QStringLiteral("Номерпаспорта=Строка.|0")));
    EXPECT_TRUE(ref.contains(QStringLiteral("Гражданство=Справочник.СтраныМира|0")) && tgt.contains(QStringLiteral("Гражданство=Справочник.ГородаСтранМира|0")));
    EXPECT_TRUE(ref.contains(QStringLiteral("Телефон=Строка.|1")) && tgt.contains(QStringLiteral("Телефон=Строка.|0")));
    EXPECT_TRUE(ref.contains(QStringLiteral("Примечание=строка.|0")) && tgt.contains(QStringLiteral("Примечание=строка.|0")));

    EXPECT_TRUE(at(*reference, u"ФизЛица", "200")->isGroup());
    EXPECT_FALSE(at(*target, u"ФизЛица", "200")->isGroup());
    // One code held by two elements, so a search by code alone is ambiguous in this base.
    EXPECT_EQ(codesOf(*target, u"ФизЛица").count(QStringLiteral("10")), 2);
    EXPECT_TRUE(codesOf(*target, u"ФизЛица").contains(QStringLiteral("а7")));
    EXPECT_FALSE(target->createCatalogObject(QStringLiteral("ФизЛица"))->findByCode(Value::number(8)));
    // Compares references within the target: the parent of person 6 is the element with code 100.
    EXPECT_EQ(at(*target, u"ФизЛица", "6")->parent().referenceId(), at(*target, u"ФизЛица", "100")->currentElement().referenceId());
    EXPECT_NE(at(*target, u"ФизЛица", "3")->name(), at(*reference, u"ФизЛица", "3")->name());
    EXPECT_NE(at(*target, u"ГородаСтранМира", "6")->owner().referenceId(), 0);
    EXPECT_NE(at(*target, u"ГородаСтранМира", "6")->name(), at(*reference, u"ГородаСтранМира", "6")->name())
        << "the same code under another owner";
    // An identifier the enumeration lacks yields an empty value, so the same name resolves in the
    // reference and not in the target.
    EXPECT_TRUE(target->enumerationValue(QStringLiteral("СемейноеПоложение"), QStringLiteral("ВдовецВдова")).isEmpty());
    EXPECT_FALSE(reference->enumerationValue(QStringLiteral("СемейноеПоложение"), QStringLiteral("ВдовецВдова")).isEmpty());

    auto person = at(*target, u"ФизЛица", "1");
    const auto rows = target->store().periodicValues(person->currentElement().referenceId(), QStringLiteral("Должность"));
    // Fatal, because front() below needs a row. The first one has no date at all, and at least one
    // other property is checked: some row was set by a document.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(rows.front().date.isNull());
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto &r) { return r.document != 0; }));
}

TEST(ExampleBases, TheSmallBasesAreEmptyWhereTheirNameSays)
{
    auto empty = openExample(ExampleBase::EmptyConfiguration);
    EXPECT_TRUE(empty->configuration().catalogs.isEmpty());
    EXPECT_TRUE(empty->configuration().documents.isEmpty());
    EXPECT_TRUE(empty->configuration().commonAttributes.isEmpty());
    EXPECT_FALSE(empty->configuration().general.text(u"Синоним").isEmpty());
    auto withoutPersons = openExample(ExampleBase::WithoutPersons);
    EXPECT_NE(withoutPersons->configuration().catalog(u"ФизЛица"), nullptr);
    // The catalog is declared but has no elements, unlike the empty configuration, which has no
    // catalogs to ask for.
    EXPECT_TRUE(withoutPersons->store().elements(QStringLiteral("ФизЛица")).empty());
}

// Builds two different bases into one folder and plants a file between them; the file must vanish,
// which overwriting in place would not achieve.
TEST(ExampleBases, RebuildingReplacesTheWholeFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("b"));
    buildExampleBase(ExampleBase::EmptyConfiguration, folder);
    QFile marker(QDir(folder).filePath(QStringLiteral("marker")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // Closed before the rebuild, since Windows does not delete a file that is open.
    marker.close();
    buildExampleBase(ExampleBase::WithoutPersons, folder);
    EXPECT_FALSE(marker.exists());
    // No second folder, such as a working or backup copy, may remain beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"b"});
    QString reason;
    EXPECT_NE(Base::open(folder, &reason)->configuration().catalog(u"ФизЛица"), nullptr);
}

} // namespace
} // namespace host::examples
