// The example bases' global module: it compiles, and its "гл9_" functions
// answer from the members of the objects they are given (a catalog element
// found by code, an enumeration value), as the editors and the structure
// walk expect. The value type comes from the catalog object when it tells it
// (an empty date reaches the language as an empty value), and from the value
// itself otherwise.
#include "host/language/interpreter.h"
#include "recording_host.h"

#include "platform/com/dispatch_object.h"

#include <QFile>
#include <gtest/gtest.h>

namespace host::language {
namespace {

using namespace platform::com;
using testing::RecordingHost;
using testing::shown;

// The path is a string literal supplied by the build. A file that cannot be opened is recorded as
// a failure, but the test goes on with an empty text, so later errors about unknown functions may
// follow from that one.
QString globalModuleText()
{
    QFile file(QStringLiteral(OSTREL_GLOBAL_MODULE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << OSTREL_GLOBAL_MODULE;
    return QString::fromUtf8(file.readAll());
}

// A reference value: an enumeration value, a catalog element or a document.
class Reference : public DispatchObject<Reference> {
public:
    // The parameters carry the names of the members; inside the initializers std::move(type) takes
    // the parameter, while the name before the parenthesis is the member.
    Reference(QString type, QString kind, QString name, bool chosen = true, QString systemId = {})
        : DispatchObject(table()), type(std::move(type)), kind(std::move(kind)), name(std::move(name)),
          chosen(chosen), systemId(std::move(systemId)) {}
    // The type is not among the members the script can ask for: it reaches the language through
    // ReferenceHost::typeName. The kind answers Вид, and the name answers two members.
    QString type, kind, name;
    bool chosen;
    QString systemId;

private:
    // Being a function-local static, the table is built on first use and shared by all references,
    // so it can be handed to the base class before this object's own fields exist.
    static const DispatchTable<Reference> &table()
    {
        // Идентификатор and Наименование give the same text, which lets one class play both an
        // enumeration value, known by its identifier, and a catalog element, known by its name.
        static const DispatchTable<Reference> t{
            {u"Вид", &Reference::kindOf},           {u"Идентификатор", &Reference::nameOf},
            {u"Наименование", &Reference::nameOf},  {u"Выбран", &Reference::isChosen},
            {u"НомерДок", &Reference::number},      {u"ДатаДок", &Reference::date},
            {u"СистемныйИдентификатор", &Reference::systemIdOf},
        };
        return t;
    }
    Variant kindOf(DispatchArgs &) { return Variant(kind); }
    Variant nameOf(DispatchArgs &) { return Variant(name); }
    Variant isChosen(DispatchArgs &) { return Variant(LONG(chosen ? 1 : 0)); }
    // Padded with blanks on purpose for the test: the expected document text has "№ 7", so the
    // module has to trim the number.
    Variant number(DispatchArgs &) { return Variant(u"   7"_qs); }
    // Dates count days from 30 December 1899, so 46000 is 9 December 2025, the date in the
    // expected document text.
    Variant date(DispatchArgs &) { return Variant::fromDate(46000); }
    Variant systemIdOf(DispatchArgs &) { return Variant(systemId); }
};

// A catalog object with one element of code 1 whose attributes hold the
// given values and type texts, which it tells through ТипЗначенияРеквизита
// as the host does; it records the date it was asked to use.
class Catalog : public DispatchObject<Catalog> {
public:
    Catalog() : DispatchObject(table()) {}
    // Keyed by the exact attribute name. A name that was not filled in gives an empty Variant, the
    // same as an attribute holding no value.
    QHash<QString, Variant> attributes;
    QHash<QString, QString> typeTexts;
    QDate usedDate;
    // Counts the calls, because usedDate alone cannot tell a call that was not made from one that
    // repeated the previous date.
    int dateUses = 0;

private:
    static const DispatchTable<Catalog> &table()
    {
        static const DispatchTable<Catalog> t{
            {u"НайтиПоКоду", &Catalog::findByCode},
            {u"ИспользоватьДату", &Catalog::useDate},
            {u"ПолучитьАтрибут", &Catalog::attribute},
        };
        return t;
    }
    // Answers 1 or 0 and remembers nothing: the attributes can still be read after a failed
    // search. The module must therefore check this answer itself, which DateAndMissingElement
    // tests with code 2.
    Variant findByCode(DispatchArgs &a) { return Variant(LONG(a.integer(0) == 1 ? 1 : 0)); }
    Variant useDate(DispatchArgs &a)
    {
        // An automation date is a floating-point count of days from this base; the cast drops the
        // time of day. For example, 46378 gives 22 December 2026.
        usedDate = QDate(1899, 12, 30).addDays(qint64(a.value(0).raw().date));
        ++dateUses;
        return {};
    }
    Variant attribute(DispatchArgs &a) { return attributes.value(a.text(0)); }

    // Offers one member by name outside the table, ignoring case; an empty optional means that the
    // name is unknown here as well.
    std::optional<DISPID> extraMemberId(const QString &name) override
    {
        return name.compare(u"ТипЗначенияРеквизита"_qs, Qt::CaseInsensitive) == 0
            ? std::optional<DISPID>(0x10000) : std::nullopt;
    }
    Variant invokeExtra(DISPID, WORD, DispatchArgs &a, const Variant *) override
    {
        // The identifier is ignored because extraMemberId hands out just one; a second extra
        // member would need a choice on it here. An attribute without a type text gives an empty
        // one, which sends the module to the value itself.
        return Variant(typeTexts.value(a.text(0)));
    }
};

// Plays the global Перечисление and also each enumeration under it: whatever name is asked for,
// the object returns itself, so the enumeration name in a call does not affect the value found.
class Enumerations : public DispatchObject<Enumerations> {
public:
    Enumerations() : DispatchObject(table()) {}

private:
    static const DispatchTable<Enumerations> &table()
    {
        static const DispatchTable<Enumerations> t{
            {u"ПолучитьАтрибут", &Enumerations::enumeration},
            {u"ЗначениеПоНомеру", &Enumerations::valueByNumber},
        };
        return t;
    }
    Variant enumeration(DispatchArgs &) { return Variant::fromObject(this); }
    // Values with a system identifier "S<n>", except number 3, which has none.
    Variant valueByNumber(DispatchArgs &a)
    {
        const LONG n = a.integer(0);
        // The temporary pointer gives up its reference when the statement ends, so the returned
        // Variant has to hold one of its own for the new object to live on.
        return Variant::fromObject(makeObject<Reference>(u"Перечисление"_qs, u"СемейноеПоложение"_qs,
                                                         QStringLiteral("Значение%1").arg(n), true,
                                                         n == 3 ? QString() : QStringLiteral("S%1").arg(n)).get());
    }
};

// Tells the language what its objects are, as the host does.
class ReferenceHost : public RecordingHost {
public:
    QString typeName(IDispatch *object) override
    {
        // The cast gives null for an object of another class, so the catalog and the enumerations
        // have an empty type name and only references are described.
        const Reference *r = dynamic_cast<Reference *>(object);
        return r ? r->type : QString();
    }
};

// Each test loads the real module into a new interpreter and calls its functions as expressions,
// with the catalog and the enumerations played by the classes above.
class LanguageGlobalModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = makeObject<Catalog>();
        // Each СоздатьОбъект for this kind gets the same catalog, so the module reads what the
        // test put there and the test sees the date the module asked for. The object is retained
        // because the fixture keeps its own reference. Other kinds get an empty value.
        host.objectFactory = [this](const QString &kind) {
            return kind == u"Справочник.СправПериодРекв"_qs ? Value(ObjectRef::retain(catalog.get())) : Value();
        };
        // detach gives up the pointer's reference and adopt takes it over, so the count stays
        // balanced; retaining here would leave one reference that nobody releases. The key is in
        // upper case, as in the evaluator's test of host globals.
        host.globals.insert(u"ПЕРЕЧИСЛЕНИЕ"_qs, Value(ObjectRef::adopt(makeObject<Enumerations>().detach())));
        // Comes last so that the catalog and the global are in place for any statements the module
        // runs while it loads.
        interpreter.loadGlobalModule(globalModuleText());
    }
    void hold(const QString &attribute, const Variant &value) { catalog->attributes.insert(attribute, value); }
    static Variant reference(const QString &type, const QString &kind, const QString &name, bool chosen = true)
    {
        return Variant::fromObject(makeObject<Reference>(type, kind, name, chosen).get());
    }
    QString eval(const QString &text) { return shown(interpreter.evaluate(text)); }

    ReferenceHost host;
    Interpreter interpreter{host};
    ComPtr<Catalog> catalog;
};

TEST_F(LanguageGlobalModule, SystemIdentifierOfAnEnumerationValue)
{
    // The arguments are the enumeration's name and the number of the value: 2 leads to the system
    // identifier S2.
    EXPECT_EQ(eval(u"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"СемейноеПоложение\",2)"_qs), u"S2"_qs);
    EXPECT_EQ(eval(u"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"СемейноеПоложение\",3)"_qs), u"Значение3"_qs)
        << "a value without a system identifier gives its identifier";
}

// One attribute with the answers expected from the three functions. The value keeps its object
// alive while the row exists. The code is compared as shown text, so "11" stands for the number
// 11.
struct AttributeRow {
    const char16_t *attribute;
    Variant value;
    const char16_t *typeText;  // what the catalog object tells, when it tells types
    const char16_t *shortText;
    const char16_t *code;
    const char16_t *withKind;  // the type text asked with ВместеСВидом = 1
    const char16_t *withoutKind;
};

// Builds the call for the element with code 1 and an empty date, which asks for the present value;
// only the attribute name varies.
QString shortTextCall(const QString &attribute)
{
    return QStringLiteral("гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0)").arg(attribute);
}

QString codeCall(const QString &attribute)
{
    return QStringLiteral("гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0)").arg(attribute);
}

// The two arg calls fill the markers in turn, lowest number first, so an attribute name must not
// itself contain a marker such as %2. The names used here have none.
QString typeTextCall(const QString &attribute, int withKind)
{
    return QStringLiteral("гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0,%2)")
        .arg(attribute).arg(withKind);
}

TEST_F(LanguageGlobalModule, ValueTextTypeCodeAndTypeText)
{
    // The texts are trimmed and the kind is cut off at the dot when not wanted: Справочник.ФизЛица
    // becomes Справочник. A catalog reference without a kind has no dot to cut and gives the same
    // text both ways. The document has no name, so its text is put together from kind, number and
    // date.
    const AttributeRow rows[] = {
        {u"Пустой", Variant(), u"", u"", u"0", u"", u""},
        {u"Число", Variant(12.5), u"Число", u"12.5", u"1", u"Число", u"Число"},
        {u"Строка", Variant(u"  текст  "_qs), u"Строка", u"текст", u"2", u"Строка", u"Строка"},
        {u"Дата", Variant::fromDate(46000), u"Дата", u"09.12.2025", u"3", u"Дата", u"Дата"},
        {u"Переч", reference(u"Перечисление"_qs, u"СемейноеПоложение"_qs, u"Холост"_qs), u"Перечисление.СемейноеПоложение",
         u"Холост", u"10", u"Перечисление.СемейноеПоложение", u"Перечисление"},
        {u"Спр", reference(u"Справочник"_qs, u"ФизЛица"_qs, u"Иванов"_qs), u"Справочник.ФизЛица",
         u"Иванов", u"11", u"Справочник.ФизЛица", u"Справочник"},
        {u"СпрБезВида", reference(u"Справочник"_qs, QString(), QString(), false), u"Справочник",
         u"", u"11", u"Справочник", u"Справочник"},
        {u"Док", reference(u"Документ"_qs, u"ИзменениеСостоянияФизЛиц"_qs, QString()), u"Документ.ИзменениеСостоянияФизЛиц",
         u"ИзменениеСостоянияФизЛиц № 7 от 09.12.2025", u"12", u"Документ.ИзменениеСостоянияФизЛиц", u"Документ"},
    };
    for (const AttributeRow &r : rows) {
        const QString a = QString::fromUtf16(r.attribute);
        hold(a, r.value);
        // Filled before the calls, since the module asks the catalog during each of them. An empty
        // text here stands for a catalog that does not tell the type.
        catalog->typeTexts.insert(a, QString::fromUtf16(r.typeText));
        EXPECT_EQ(eval(shortTextCall(a)), QString::fromUtf16(r.shortText)) << a.toStdString();
        EXPECT_EQ(eval(codeCall(a)), QString::fromUtf16(r.code)) << a.toStdString();
        EXPECT_EQ(eval(typeTextCall(a, 1)), QString::fromUtf16(r.withKind)) << a.toStdString();
        EXPECT_EQ(eval(typeTextCall(a, 0)), QString::fromUtf16(r.withoutKind)) << a.toStdString();
    }
}

// An empty date crosses as an empty value, so only the catalog object can
// tell that it is a date; an open-type attribute after НазначитьТип(..., "Дата")
// holds just that.
TEST_F(LanguageGlobalModule, EmptyValueOfAnAssignedTypeKeepsItsType)
{
    // ПустаяДата and БезТипа hold the same empty value and differ only in what the catalog tells,
    // which moves the code from 0 to 3. A zero is a value and shows as 0, not as an empty text.
    // ИнойТип gets its code, 13, from the type text alone, as there is no object to ask.
    const AttributeRow rows[] = {
        {u"ПустаяДата", Variant(), u"Дата", u"", u"3", u"Дата", u"Дата"},
        {u"ПустоеЧисло", Variant(0), u"Число", u"0", u"1", u"Число", u"Число"},
        {u"ПустойСправочник", reference(u"Справочник"_qs, u"ФизЛица"_qs, QString(), false), u"Справочник.ФизЛица",
         u"", u"11", u"Справочник.ФизЛица", u"Справочник"},
        {u"БезТипа", Variant(), u"", u"", u"0", u"", u""},
        {u"ИнойТип", Variant(), u"Календарь.Основной", u"", u"13", u"Календарь.Основной", u"Календарь"},
    };
    for (const AttributeRow &r : rows) {
        const QString a = QString::fromUtf16(r.attribute);
        hold(a, r.value);
        catalog->typeTexts.insert(a, QString::fromUtf16(r.typeText));
        EXPECT_EQ(eval(shortTextCall(a)), QString::fromUtf16(r.shortText)) << a.toStdString();
        EXPECT_EQ(eval(codeCall(a)), QString::fromUtf16(r.code)) << a.toStdString();
        EXPECT_EQ(eval(typeTextCall(a, 1)), QString::fromUtf16(r.withKind)) << a.toStdString();
        EXPECT_EQ(eval(typeTextCall(a, 0)), QString::fromUtf16(r.withoutKind)) << a.toStdString();
    }
}

// A number comes back as the number, so that the caller writes it as it
// writes the attribute's value; every other value comes back as text.
TEST_F(LanguageGlobalModule, ShortTextOfANumberIsTheNumber)
{
    hold(u"Число"_qs, Variant(12.5));
    hold(u"Строка"_qs, Variant(u"12.5"_qs));
    // Both attributes show as 12.5, so comparing through eval would not tell them apart; the kind
    // of the value is checked instead.
    EXPECT_EQ(interpreter.evaluate(shortTextCall(u"Число"_qs)).kind(), Value::Kind::Number);
    EXPECT_EQ(interpreter.evaluate(shortTextCall(u"Строка"_qs)).kind(), Value::Kind::String);
}

TEST_F(LanguageGlobalModule, DateAndMissingElement)
{
    hold(u"Строка"_qs, Variant(u"на дату"_qs));
    // Only the date argument is left open here, so the cases below differ in nothing but the way
    // the date is written.
    const QString dated = u"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",1,\"%1\",0)"_qs;
    EXPECT_EQ(eval(dated.arg(u"22.12.2026"_qs)), u"на дату"_qs);
    EXPECT_EQ(catalog->usedDate, QDate(2026, 12, 22));
    EXPECT_EQ(eval(dated.arg(u"01.02.26"_qs)), u"на дату"_qs);
    // The year with two digits has to be read as 2026, and the day comes before the month:
    // 01.02.26 is 1 February.
    EXPECT_EQ(catalog->usedDate, QDate(2026, 2, 1));
    for (const QString &empty : {u""_qs, u"00.00.00"_qs, u"  .  .    "_qs}) {
        // Taken anew for each spelling of the empty date, so that a call to ИспользоватьДату is
        // blamed on the spelling that caused it.
        const int uses = catalog->dateUses;
        EXPECT_EQ(eval(dated.arg(empty)), u"на дату"_qs);
        EXPECT_EQ(catalog->dateUses, uses) << "an empty date asks for the present value: " << empty.toStdString();
    }
    // There is no element with code 2, although the catalog would still hand out the attribute's
    // text. The empty text, the code 0 and the empty type text show that the module stops at the
    // failed search in all three functions.
    EXPECT_EQ(eval(u"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",2,\"\",0)"_qs), u""_qs);
    EXPECT_EQ(eval(u"гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",2,\"\",0)"_qs), u"0"_qs);
    EXPECT_EQ(eval(u"гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",2,\"\",0,1)"_qs), u""_qs);
}

} // namespace
} // namespace host::language
