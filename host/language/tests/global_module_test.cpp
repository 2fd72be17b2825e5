// The example bases' global module: it compiles, and its "гл9_" functions
// answer from the members of the objects they are given (a catalog element
// found by code, an enumeration value), as the editors and the structure
// walk expect.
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

QString globalModuleText()
{
    QFile file(QStringLiteral(OSTREL_GLOBAL_MODULE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << OSTREL_GLOBAL_MODULE;
    return QString::fromUtf8(file.readAll());
}

// A reference value: an enumeration value, a catalog element or a document.
class Reference : public DispatchObject<Reference> {
public:
    Reference(QString type, QString kind, QString name, bool chosen = true)
        : DispatchObject(table()), type(std::move(type)), kind(std::move(kind)), name(std::move(name)), chosen(chosen) {}
    QString type, kind, name;
    bool chosen;

private:
    static const DispatchTable<Reference> &table()
    {
        static const DispatchTable<Reference> t{
            {u"Вид", &Reference::kindOf},           {u"Идентификатор", &Reference::nameOf},
            {u"Наименование", &Reference::nameOf},  {u"Выбран", &Reference::isChosen},
            {u"НомерДок", &Reference::number},      {u"ДатаДок", &Reference::date},
        };
        return t;
    }
    Variant kindOf(DispatchArgs &) { return Variant(kind); }
    Variant nameOf(DispatchArgs &) { return Variant(name); }
    Variant isChosen(DispatchArgs &) { return Variant(LONG(chosen ? 1 : 0)); }
    Variant number(DispatchArgs &) { return Variant(u"   7"_qs); }
    Variant date(DispatchArgs &) { return Variant::fromDate(46000); }
};

// A catalog object with one element of code 1 whose attributes hold the
// given values; it records the date it was asked to use.
class Catalog : public DispatchObject<Catalog> {
public:
    Catalog() : DispatchObject(table()) {}
    QHash<QString, Variant> attributes;
    QString usedDate;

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
    Variant findByCode(DispatchArgs &a) { return Variant(LONG(a.integer(0) == 1 ? 1 : 0)); }
    Variant useDate(DispatchArgs &a)
    {
        usedDate = a.text(0);
        return {};
    }
    Variant attribute(DispatchArgs &a) { return attributes.value(a.text(0)); }
};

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
    Variant valueByNumber(DispatchArgs &a)
    {
        return Variant::fromObject(makeObject<Reference>(u"Перечисление"_qs, u"СемейноеПоложение"_qs,
                                                         QStringLiteral("Значение%1").arg(a.integer(0))).get());
    }
};

// Tells the language what its objects are, as the host does.
class ReferenceHost : public RecordingHost {
public:
    QString typeName(IDispatch *object) override
    {
        const Reference *r = dynamic_cast<Reference *>(object);
        return r ? r->type : QString();
    }
    QString objectToText(IDispatch *object) override
    {
        const Reference *r = dynamic_cast<Reference *>(object);
        return r ? QStringLiteral("%1.%2.S%3").arg(r->type, r->kind, r->name.right(1)) : QString();
    }
};

class LanguageGlobalModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = makeObject<Catalog>();
        host.objectFactory = [this](const QString &kind) {
            return kind == u"Справочник.СправПериодРекв"_qs ? Value(ObjectRef::retain(catalog.get())) : Value();
        };
        host.globals.insert(u"ПЕРЕЧИСЛЕНИЕ"_qs, Value(ObjectRef::adopt(makeObject<Enumerations>().detach())));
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
    EXPECT_EQ(eval(u"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"СемейноеПоложение\",2)"_qs), u"S2"_qs);
}

TEST_F(LanguageGlobalModule, ValueTextTypeCodeAndTypeText)
{
    struct Row {
        const char16_t *attribute;
        Variant value;
        const char16_t *text;
        const char16_t *code;
        const char16_t *typeText;
    } rows[] = {
        {u"Пустой", Variant(), u"", u"0", u""},
        {u"Число", Variant(12.5), u"12.5", u"1", u"Число"},
        {u"Строка", Variant(u"  текст  "_qs), u"текст", u"2", u"Строка"},
        {u"Дата", Variant::fromDate(46000), u"09.12.2025", u"3", u"Дата"},
        {u"Переч", reference(u"Перечисление"_qs, u"СемейноеПоложение"_qs, u"Холост"_qs), u"Холост", u"10", u"Перечисление.СемейноеПоложение"},
        {u"Спр", reference(u"Справочник"_qs, u"ФизЛица"_qs, u"Иванов"_qs), u"Иванов", u"11", u"Справочник.ФизЛица"},
        {u"СпрБезВида", reference(u"Справочник"_qs, QString(), QString(), false), u"", u"11", u"Справочник"},
        {u"Док", reference(u"Документ"_qs, u"ИзменениеСостоянияФизЛиц"_qs, QString()), u"ИзменениеСостоянияФизЛиц № 7 от 09.12.2025", u"12", u"Документ.ИзменениеСостоянияФизЛиц"},
    };
    for (const Row &r : rows) {
        const QString a = QString::fromUtf16(r.attribute);
        hold(a, r.value);
        EXPECT_EQ(eval(QStringLiteral("гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0)").arg(a)),
                  QString::fromUtf16(r.text)) << a.toStdString();
        EXPECT_EQ(eval(QStringLiteral("гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0)").arg(a)),
                  QString::fromUtf16(r.code)) << a.toStdString();
        EXPECT_EQ(eval(QStringLiteral("гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"%1\",1,\"\",0,1)").arg(a)),
                  QString::fromUtf16(r.typeText)) << a.toStdString();
    }
}

TEST_F(LanguageGlobalModule, DateAndMissingElement)
{
    hold(u"Строка"_qs, Variant(u"на дату"_qs));
    EXPECT_EQ(eval(u"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",1,\"22.12.2026\",0)"_qs), u"на дату"_qs);
    EXPECT_EQ(catalog->usedDate, u"22.12.2026"_qs);
    EXPECT_EQ(eval(u"гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",2,\"\",0)"_qs), u""_qs);
    EXPECT_EQ(eval(u"гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Строка\",2,\"\",0)"_qs), u"0"_qs);
}

} // namespace
} // namespace host::language
