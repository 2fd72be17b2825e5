// Objects in the language: the value list, members of other IDispatch
// objects called by name (method or property, by-reference arguments,
// assignment by value and by reference, refusals), and values crossing as
// variants.
#include "host/language/dispatch_bridge.h"
#include "host/language/interpreter.h"
#include "host/language/value_list.h"
#include "recording_host.h"

#include "platform/com/dispatch_object.h"
#include "platform/com/safearray.h"
#include "platform/com/strings.h"

#include <cmath>
#include <gtest/gtest.h>

namespace host::language {
namespace {

using namespace platform::com;
using testing::errorOf;
using testing::RecordingHost;
using testing::shown;

// An object with a few members of each kind, standing for any object of the
// host or of a component.
class Probe : public DispatchObject<Probe> {
public:
    // Runs programs against two kinds of IDispatch object: the language's own value list, and
    // Probe, which the fixture gives to scripts as the global П. A member call in a script arrives
    // as a late-bound Invoke; Probe answers it from its table, from invokeExtra for Свойство, or
    // in its own Invoke for Заменить. The tests then look at the script's messages and at the
    // state Probe keeps, while errorOf() gives the full text of a refusal. The last test leaves
    // the interpreter out and converts values to variants and back directly.
    Probe() : DispatchObject(table()) {}

    // Holds a reference to the object last assigned to Объект, so a test can look at it after the
    // program has ended.
    ComPtr<IDispatch> kept;
    WORD lastFlags = 0;

private:
    static const DispatchTable<Probe> &table()
    {
        static const DispatchTable<Probe> t{
            {u"Сумма", &Probe::sum},
            {u"Удвоить", &Probe::twice},
            {u"Флаг", &Probe::flag},
            {u"Отказ", &Probe::refuse},
            {u"Массив", &Probe::array},
            {u"Объект", &Probe::object, &Probe::setObject},
            {u"Флаги", &Probe::flags},
            {u"Заменить", &Probe::replaceText},
        };
        return t;
    }
    Variant sum(DispatchArgs &a) { return Variant(a.number(0) + a.number(1)); }
    Variant twice(DispatchArgs &a)
    {
        a.setOut(0, Variant(a.number(0) * 2));
        return {};
    }
    Variant flag(DispatchArgs &) { return Variant::fromBool(true); }
    Variant refuse(DispatchArgs &) { throw DispatchError{u"Запись отклонена: нет прав"_qs}; }
    Variant array(DispatchArgs &)
    {
        // Two items of different types from index 0; the language numbers positions from 1, so
        // element 0 is read as position 1.
        SAFEARRAY *items = safeArrayCreateVector(VT_VARIANT, 0, 2);
        Variant first(u"первый"_qs), second(LONG(2));
        safeArrayPutElement(items, 0, &first.raw());
        safeArrayPutElement(items, 1, &second.raw());
        return Variant::fromArray(items);
    }
    Variant object(DispatchArgs &) { return Variant::fromObject(kept); }
    void setObject(const Variant &v) { kept = v.object(); }
    Variant flags(DispatchArgs &) { return Variant(LONG(lastFlags)); }
    // The table row only gives the name an id: a call with one text by reference is handled in
    // Invoke and does not get here.
    Variant replaceText(DispatchArgs &) { return {}; }

public:
    // "Заменить" writes a text of the same length into its by-reference
    // argument the way a component in C does: frees the old text, then
    // allocates the new one, which may well take the freed place.
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *exception, UINT *argError) override
    {
        if (id == replaceTextId && params && params->argCount == 1
            && params->args[0].vt == (VT_BYREF | VT_VARIANT) && params->args[0].pvarVal->vt == VT_BSTR) {
            BSTR &text = params->args[0].pvarVal->bstrVal;
            // The length is taken while the old text still exists. The equal size lets the
            // allocator return the same address, so a caller that compared pointers would take the
            // text for unchanged.
            const QString replaced(stringToQString(text).size(), u'я');
            freeString(text);
            text = allocString(replaced);
            return S_OK;
        }
        return DispatchObject::Invoke(id, iid, lcid, flags, params, result, exception, argError);
    }
    DISPID replaceTextId = DISPID_UNKNOWN;

    // "Свойство" records how it was invoked.
    std::optional<DISPID> extraMemberId(const QString &name) override
    {
        return name.compare(u"Свойство"_qs, Qt::CaseInsensitive) == 0 ? std::optional<DISPID>(0x10000) : std::nullopt;
    }
    Variant invokeExtra(DISPID, WORD flags, DispatchArgs &, const Variant *) override
    {
        // A read or a call gets the flags back as its value; an assignment gives the script
        // nothing, so the test reads lastFlags instead.
        lastFlags = flags;
        return Variant(LONG(flags));
    }
};

class LanguageObjects : public ::testing::Test {
protected:
    LanguageObjects()
    {
        probe = makeObject<Probe>();
        const OLECHAR *name[] = {u"Заменить"};
        // Without this the id stays DISPID_UNKNOWN and Заменить reaches the empty table function,
        // leaving its argument as it was.
        probe->GetIDsOfNames(GUID_NULL, name, 1, 0, &probe->replaceTextId);
        host.globals.insert(u"П"_qs, Value(ObjectRef::retain(probe.get())));
    }
    QString run(const QString &program)
    {
        // Drops the messages of earlier runs in the same test, so the returned text is this
        // program's alone.
        host.messages.clear();
        interpreter.execute(program);
        return host.messages.join(u'\n');
    }

    RecordingHost host;
    Interpreter interpreter{host};
    ComPtr<Probe> probe;
};

TEST_F(LanguageObjects, ValueListMembers)
{
    // The "" on the left makes + join texts, so the value 6 and its presentation print as 6шесть.
    // The last line calls a member in lower case, which must work too.
    EXPECT_EQ(run(u"С = СоздатьОбъект(\"СписокЗначений\");\n"
                  "С.ДобавитьЗначение(\"/tmp/а.txt\", \"/tmp/а.txt\"); С.ДобавитьЗначение(5);\n"
                  "Сообщить(С.РазмерСписка());\n"
                  "Пред = \"\"; Сообщить(С.ПолучитьЗначение(1, Пред)); Сообщить(Пред);\n"
                  "С.УстановитьЗначение(2, 6, \"шесть\"); Сообщить(\"\" + С.ПолучитьЗначение(2, Пред) + Пред);\n"
                  "С.УдалитьЗначение(1); Сообщить(С.РазмерСписка());\n"
                  "с.удалитьвсе(); Сообщить(С.РазмерСписка());"_qs),
              u"2\n/tmp/а.txt\n/tmp/а.txt\n6шесть\n1\n0"_qs);
    // Presentations given to some items only, removed and set later, stay with their items.
    EXPECT_EQ(run(u"С = СоздатьОбъект(\"СписокЗначений\"); С.ДобавитьЗначение(1); С.ДобавитьЗначение(2, \"два\");\n"
                  "С.ДобавитьЗначение(3); П = \"x\"; С.ПолучитьЗначение(1, П); Сообщить(\"[\" + П + \"]\");\n"
                  "С.УдалитьЗначение(1); С.ПолучитьЗначение(1, П); Сообщить(П); С.ПолучитьЗначение(2, П); Сообщить(\"[\" + П + \"]\");\n"
                  "Д = СоздатьОбъект(\"СписокЗначений\"); Д.ДобавитьЗначение(1); Д.УстановитьЗначение(1, 7, \"семь\");\n"
                  "Сообщить(\"\" + Д.ПолучитьЗначение(1, П) + П);"_qs),
              u"[]\nдва\n[]\n7семь"_qs);
    EXPECT_EQ(errorOf([&] { run(u"С = СоздатьОбъект(\"СписокЗначений\");\nС.ПолучитьЗначение(1);"_qs); }),
              u"Строка 2: Неверный номер позиции в списке значений (1)\nС.ПолучитьЗначение(1);"_qs);
    EXPECT_EQ(errorOf([&] { run(u"С = СоздатьОбъект(\"СписокЗначений\"); С.Сортировать();"_qs); }),
              u"Строка 1: Метод объекта не найден (Сортировать)\nС = СоздатьОбъект(\"СписокЗначений\"); С.Сортировать();"_qs);
    EXPECT_EQ(errorOf([&] { run(u"С = СоздатьОбъект(\"СписокЗначений\"); а = С.Размер;"_qs); }),
              u"Строка 1: Свойство объекта не найдено (Размер)\nС = СоздатьОбъект(\"СписокЗначений\"); а = С.Размер;"_qs);
    EXPECT_EQ(errorOf([&] { run(u"С = СоздатьОбъект(\"СписокЗначений\"); С.УдалитьВсе(1);"_qs); }),
              u"Строка 1: Неверное число параметров метода объекта (УдалитьВсе)\nС = СоздатьОбъект(\"СписокЗначений\"); С.УдалитьВсе(1);"_qs);
}

TEST_F(LanguageObjects, ValueListNeverHoldsItself)
{
    const QString refused = u"Список значений не может содержать сам себя"_qs;
    // Comparing just the two lists of a call is not enough: in the third program А holds Б and Б
    // holds В, so adding А to В would close a ring of reference-counted objects that is never
    // freed.
    const char16_t *programs[] = {
        u"А = СоздатьОбъект(\"СписокЗначений\"); А.ДобавитьЗначение(А);",
        u"А = СоздатьОбъект(\"СписокЗначений\"); А.ДобавитьЗначение(1); А.УстановитьЗначение(1, А);",
        u"А = СоздатьОбъект(\"СписокЗначений\"); Б = СоздатьОбъект(\"СписокЗначений\"); В = СоздатьОбъект(\"СписокЗначений\");"
        " А.ДобавитьЗначение(Б); Б.ДобавитьЗначение(В); В.ДобавитьЗначение(А);",
    };
    for (const char16_t *program : programs) {
        const QString text = QString::fromUtf16(program);
        EXPECT_EQ(errorOf([&] { run(text); }), u"Строка 1: "_qs + refused + u'\n' + text);
    }
    EXPECT_EQ(run(u"А = СоздатьОбъект(\"СписокЗначений\"); Б = СоздатьОбъект(\"СписокЗначений\");"
                  "А.ДобавитьЗначение(Б); А.ДобавитьЗначение(Б); Сообщить(А.РазмерСписка());"_qs), u"2"_qs)
        << "one list may be held twice";
}

// Each list holds the one made before; freeing the outermost frees them
// all, one after another, and their text form has a bounded depth.
TEST_F(LanguageObjects, NestedValueLists)
{
    const QString chain = u"С = СоздатьОбъект(\"СписокЗначений\");\n"
                          "Для н = 2 По %1 Цикл В = СоздатьОбъект(\"СписокЗначений\"); В.ДобавитьЗначение(С); С = В; КонецЦикла;\n"
                          "Т = ЗначениеВСтроку(С); Сообщить(СтрДлина(Т)); Сообщить(ТипЗначенияСтр(ЗначениеИзСтроки(Т)));"_qs;
    // The empty list is {"L"}, 5 characters, and each list around it adds 9, the {"L", before and
    // the ,""} after: 5 + 99 * 9 = 896.
    EXPECT_EQ(run(chain.arg(100)), u"896\nСписокЗначений"_qs) << "100 lists, the innermost one empty";
    const QString tooDeep = u"Строка 3: Слишком глубокая вложенность списков значений (более 100 уровней)\n"
                            "Т = ЗначениеВСтроку(С); Сообщить(СтрДлина(Т)); Сообщить(ТипЗначенияСтр(ЗначениеИзСтроки(Т)));"_qs;
    EXPECT_EQ(errorOf([&] { run(chain.arg(101)); }), tooDeep);
    // Building 200000 levels is allowed; writing them must stop at the limit, and releasing them
    // must not recurse, or the stack would run out.
    EXPECT_EQ(errorOf([&] { run(chain.arg(200000)); }), tooDeep);

    QString deepText;
    // These 100 lists hold a value, {"U"}, at level 101, and reading refuses it; the chain of 100
    // above passes because its innermost list is empty.
    for (int i = 0; i < 100; ++i)
        deepText += u"{\"L\","_qs;
    deepText += u"{\"U\"}"_qs;
    for (int i = 0; i < 100; ++i)
        deepText += u",\"\"}"_qs;
    // Quotes are doubled to put the text inside a literal, and the expected message has the same
    // doubling because it quotes the source line.
    EXPECT_EQ(errorOf([&] { interpreter.evaluate(u"ЗначениеИзСтроки(\"%1\")"_qs.arg(QString(deepText).replace(u"\""_qs, u"\"\""_qs))); }),
              u"Строка 1: Слишком глубокая вложенность списков значений (более 100 уровней)\nЗначениеИзСтроки(\"%1\")"_qs
                  .arg(QString(deepText).replace(u"\""_qs, u"\"\""_qs)));
}

TEST_F(LanguageObjects, ValueListReturnedByAnExpressionIsADispatchObject)
{
    const Value v = interpreter.evaluate(u"СоздатьОбъект(\"СписокЗначений\")"_qs);
    ASSERT_TRUE(v.isObject());
    // What a component does with it: late-bound calls by name.
    std::vector<CallArgument> args(2);
    args[0].value = Value(u"/tmp/x"_qs);
    args[1].value = Value(u"/tmp/x"_qs);
    callMember(v, u"ДобавитьЗначение"_qs, args, true);
    std::vector<CallArgument> none;
    EXPECT_EQ(shown(callMember(v, u"РазмерСписка"_qs, none, true)), u"1"_qs);
    EXPECT_NE(ValueList::of(v.object().get()), nullptr);
}

TEST_F(LanguageObjects, MembersAreCalledAsMethodsOrReadAsProperties)
{
    // A plain read sends DISPATCH_PROPERTYGET, 2; parentheses add DISPATCH_METHOD, making 3, so
    // the object may treat the name as either.
    EXPECT_EQ(run(u"Сообщить(П.Свойство); Сообщить(П.Свойство()); Сообщить(п.сумма(0.1, 0.2)); Сообщить(П.Флаг());"_qs),
              u"2\n3\n0.3\n1"_qs);
    run(u"П.Свойство = 1;"_qs);
    EXPECT_EQ(probe->lastFlags, DISPATCH_PROPERTYPUT);
    run(u"П.Свойство = П;"_qs);
    EXPECT_EQ(probe->lastFlags, DISPATCH_PROPERTYPUTREF) << "an object is assigned by reference";
}

TEST_F(LanguageObjects, VariablesGoByReferenceAndReceiveWhatTheCalleeLeaves)
{
    // The first call doubles х from 21 to 42. In the second the argument is a temporary: its 84 is
    // lost and х stays 42.
    EXPECT_EQ(run(u"х = 21; П.Удвоить(х); Сообщить(х); П.Удвоить(х + 0); Сообщить(х);"_qs), u"42\n42"_qs);
    // The empty date crosses as VT_EMPTY, so reading the argument back without noticing that it is
    // unchanged would turn д into an undefined value, type 0.
    EXPECT_EQ(run(u"д = '00.00.00'; П.Сумма(1, 2); П.Флаг(д); Сообщить(ТипЗначения(д));"_qs), u"3"_qs)
        << "an argument the callee leaves alone keeps its kind (the empty date)";
    EXPECT_EQ(run(u"т = \"абв\"; П.Заменить(т); Сообщить(т);"_qs), u"яяя"_qs)
        << "a text replaced in the place of the old one is still read back";
}

TEST_F(LanguageObjects, ObjectsPassedInComeBackAsTheSameObject)
{
    EXPECT_EQ(run(u"С = СоздатьОбъект(\"СписокЗначений\"); С.ДобавитьЗначение(7);\n"
                  "П.Объект = С; Сообщить(П.Объект.ПолучитьЗначение(1)); Сообщить(П.Объект = С);"_qs),
              u"7\n1"_qs);
    EXPECT_NE(ValueList::of(probe->kept.get()), nullptr);
}

TEST_F(LanguageObjects, ArraysBecomeValueLists)
{
    EXPECT_EQ(run(u"М = П.Массив(); Сообщить(М.РазмерСписка()); Сообщить(М.ПолучитьЗначение(1));"_qs), u"2\nпервый"_qs);
}

TEST_F(LanguageObjects, RefusedCallsRaiseTheObjectsDescription)
{
    EXPECT_EQ(errorOf([&] { run(u"а = 1;\nП.Отказ();"_qs); }), u"Строка 2: Запись отклонена: нет прав\nП.Отказ();"_qs);
    // Inside the handler ОписаниеОшибки() gives the description without the line number and source
    // text that the uncaught error above carries.
    EXPECT_EQ(run(u"Попытка П.Отказ(); Исключение Сообщить(ОписаниеОшибки()); КонецПопытки;"_qs),
              u"Запись отклонена: нет прав"_qs);
}

TEST(LanguageVariants, ValuesCrossBothWays)
{
    // 79228162514264337593543950335 is 2^96 - 1, the largest integer a decimal variant holds.
    // 01.12.1899 lies 29 days before day zero of variant dates, 30.12.1899, and so crosses as a
    // negative number.
    const Value values[] = {
        Value(), Value(42), Value(*Decimal::parse(u"-12.345")), Value(*Decimal::parse(u"79228162514264337593543950335")),
        Value(u"текст"_qs), Value::fromDate(QDate(2026, 12, 22)), Value::fromDate(QDate(1899, 12, 1)),
    };
    for (const Value &v : values) {
        const Variant variant = toVariant(v);
        const Value back = fromVariant(variant.raw());
        EXPECT_EQ(back.kind(), v.kind()) << shown(v).toStdString();
        EXPECT_TRUE(valuesEqual(back, v)) << shown(v).toStdString();
    }
    EXPECT_EQ(toVariant(Value(*Decimal::parse(u"1.5"))).type(), VT_DECIMAL);
    EXPECT_EQ(toVariant(Value::fromDate(QDate())).type(), VT_EMPTY) << "the empty date never crosses as a real date";
    const Variant beyond = toVariant(Value(*Decimal::parse(u"99999999999999999999999999999")));
    // The value is 10^29 - 1, whose nearest double is 1e29. ASSERT ends the test on another type,
    // since dblVal has a meaning only under VT_R8.
    ASSERT_EQ(beyond.type(), VT_R8) << "an integer beyond the decimal variant's 96 bits goes as a double";
    EXPECT_DOUBLE_EQ(beyond.raw().dblVal, 1e29);
    // A true variant is stored as -1, yet the language must see 1.
    const Variant boolean = Variant::fromBool(true);
    EXPECT_EQ(shown(fromVariant(boolean.raw())), u"1"_qs);
    // Variant dates end at 31.12.9999, day 2958465, so 2958466 is the first day beyond. NaN is
    // neither below nor above a bound, so a check for too small or too large alone would let it
    // through.
    for (const double noDate : {1e300, -1e300, std::nan(""), 2958466.0}) {
        const Variant date = Variant::fromDate(noDate);
        EXPECT_THROW(fromVariant(date.raw()), ScriptError) << noDate;
    }
}

} // namespace
} // namespace host::language
