// The key lists of the structure text.
#include "structure_reader/structure_keys.h"

namespace structure_reader::keys {

// Holds the key names of the structure text as fixed lists, one for each kind of record, with the
// order of the keys as part of the data. Readers of the text count lines, so inserting, dropping
// or moving a key shifts the position of those after it. The lists are filled during static
// initialization, so a static object in another source file must not read them from its own
// constructor.
const QStringList kGeneralBeforePassword = {
    QStringLiteral("Идентификатор"), QStringLiteral("ПолныйИдентификатор"),
    QStringLiteral("Синоним"), QStringLiteral("Комментарий"),
};
// Shares no key with kGeneralBeforePassword; the two lists stay separate so that each can be
// walked on its own.
const QStringList kGeneralAfterPassword = {
    QStringLiteral("АвторКороткаяИнформация"), QStringLiteral("Язык"),
    QStringLiteral("Округление"), QStringLiteral("НепосредственноеУдалениеОбъектов"),
};
// The sixth key has a capital О inside the word, while kResource, otherwise the same list, spells
// it with a small one. QString compares case-sensitively by default, so the two are different
// keys.
const QStringList kCommonAttribute = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("НеОтрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("Комментарий"),
};
// Периодический stands second here, which puts Тип at index 2 rather than at index 1 as in
// kCommonAttribute.
const QStringList kConstant = {
    QStringLiteral("Синоним"), QStringLiteral("Периодический"), QStringLiteral("Тип"),
    QStringLiteral("Вид"), QStringLiteral("Длина"), QStringLiteral("Точность"),
    QStringLiteral("НеОтрицательный"), QStringLiteral("РазделятьТриады"),
    QStringLiteral("ОбластьРаспространения"), QStringLiteral("Комментарий"),
};
// СерииКодов is also in kCatalogProperty, at index 3 there and 2 here, so a key name alone does
// not tell which list it came from.
const QStringList kCatalogCode = {
    QStringLiteral("ТипКода"), QStringLiteral("ДлинаКода"), QStringLiteral("СерииКодов"),
};
const QStringList kCatalogProperty = {
    QStringLiteral("Синоним"), QStringLiteral("ОсновноеПредставление"),
    QStringLiteral("КонтрольУникальности"), QStringLiteral("СерииКодов"),
    QStringLiteral("АвтоНумерация"), QStringLiteral("КоличествоУровней"),
    QStringLiteral("ГруппыВпереди"), QStringLiteral("СпособРедактирования"),
    QStringLiteral("ЕдинаяФормаЭлемента"), QStringLiteral("Комментарий"),
};
// Вид comes before Тип here, the reverse of the other lists that hold both, so an index cannot be
// carried over from them.
const QStringList kCatalogAttribute = {
    QStringLiteral("Синоним"), QStringLiteral("Вид"), QStringLiteral("Тип"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("Периодический"),
    QStringLiteral("Сортировка"), QStringLiteral("Отбор"), QStringLiteral("Использование"),
    QStringLiteral("ИзменяетсяДокументами"), QStringLiteral("РучноеИзменение"),
    QStringLiteral("Неотрицательный"), QStringLiteral("РазделятьТриады"),
    QStringLiteral("Комментарий"),
};
// "ОперативныйУчет" comes twice, third and ninth: readers of the text count lines.
const QStringList kDocumentProperty = {
    QStringLiteral("Синоним"), QStringLiteral("Комментарий"), QStringLiteral("ОперативныйУчет"),
    QStringLiteral("ПериодичностьНомера"), QStringLiteral("ДлинаНомера"), QStringLiteral("ТипНомера"),
    QStringLiteral("Автонумерация"), QStringLiteral("КонтрольУникальности"),
    QStringLiteral("ОперативныйУчет"), QStringLiteral("БухгалтерскийУчет"), QStringLiteral("Расчет"),
    QStringLiteral("СоздаватьОперацию"), QStringLiteral("АвтонумерацияСтрок"),
    QStringLiteral("АвтоудалениеДвижений"), QStringLiteral("РедактированиеОпераций"),
    QStringLiteral("РазрешитьПроведение"), QStringLiteral("ОснованиеДляЛюбогоДокумента"),
};
// Has neither Синоним nor Комментарий, so Тип is at index 0.
const QStringList kDocumentAttribute = {
    QStringLiteral("Тип"), QStringLiteral("Вид"), QStringLiteral("Длина"),
    QStringLiteral("Точность"), QStringLiteral("НеОтрицательный"), QStringLiteral("РазделятьТриады"),
};
// The two selection keys stand before Комментарий, moving it from index 7, its place in kResource,
// to 9.
const QStringList kDimension = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("Неотрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("ОтборДвижений"), QStringLiteral("ОтборИтогов"),
    QStringLiteral("Комментарий"),
};
const QStringList kResource = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("Неотрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("Комментарий"),
};
// The keys of kResource with Сортировка put in before Комментарий, which so moves from index 7 to
// 8.
const QStringList kRegisterAttribute = {
    QStringLiteral("Синоним"), QStringLiteral("Тип"), QStringLiteral("Вид"),
    QStringLiteral("Длина"), QStringLiteral("Точность"), QStringLiteral("Неотрицательный"),
    QStringLiteral("РазделятьТриады"), QStringLiteral("Сортировка"), QStringLiteral("Комментарий"),
};

} // namespace structure_reader::keys
