// The structure walk over the host's metadata. Every value is a separate
// late-bound call, and objects are fetched again where the structure text's
// readers rely on a fresh object per value; nothing is cached across objects.
#include "structure_reader/structure_walk.h"

#include "structure_reader/structure_keys.h"

#include "common/host/host_call.h"
#include "common/host/connection.h"
#include "common/text/number.h"
#include "common/text/text.h"

#include <algorithm>

namespace structure_reader {

using common::CallMember;
using common::HostValue;

namespace {

// Reads the host's metadata object by object and turns it into TAB-indented lines, gathered in one
// list that every step appends to. ReadLines empties the list, writes the general information and
// then runs the ticked steps. A step counts its objects, shows the gauge, and for each object
// writes a name line at depth 1 with its groups and values below. StructureTree refuses a line
// more than one level deeper than the line before it, so each heading has to be written before
// what it holds. Between reads the steps hand control to the progress object to let events run.
const QString kIdentifier = QStringLiteral("Идентификатор");

// A heading with its number of entries: "Документы" and 12 give "Документы [12]".
QString Counted(const QString &word, int count)
{
    return word + QStringLiteral(" [") + QString::number(count) + u']';
}

} // namespace

QString ReadKey(const HostValue &object, const QString &key)
{
    return common::TrimmedText(CallMember(object, key));
}

// The name goes between double quotes and the number stays bare: "Цвета" and 2 end the expression
// with ("Цвета",2). Callers must check for the empty result before evaluating it.
QString SystemIdExpression(const QString &enumeration, int number)
{
    if (enumeration.contains(u'"'))
        return {};
    return QStringLiteral("гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру(\"") + enumeration
           + QStringLiteral("\",") + QString::number(number) + u')';
}

// The options are copied, so ticks changed during the walk have no effect on it. The progress
// object is held by reference and must outlive the walk.
StructureWalk::StructureWalk(HostValue connection, const WalkOptions &options, bool withSystemIds,
                             WalkProgress &progress)
    : m_connection(std::move(connection))
    , m_options(options)
    , m_withSystemIds(withSystemIds)
    , m_progress(progress)
{
}

// Asks the connection anew at every call, so two calls in one expression are two requests to the
// host. Code that wants to reuse an object has to keep the result itself.
HostValue StructureWalk::Metadata() const
{
    return CallMember(m_connection, QStringLiteral("Метаданные"));
}

void StructureWalk::Append(int depth, const QString &text)
{
    AppendLine(depth, {text});
}

void StructureWalk::AppendRead(int depth, const HostValue &object, const QString &key)
{
    // The value's text goes into the line straight from the host's answer.
    const HostValue value = CallMember(object, key);
    // Handed to the conversion as storage and declared outside the call, so that it lives until
    // the line has been put together.
    QString converted;
    AppendLine(depth, {key, u"=", common::TrimmedTextView(value, converted)});
}

// TABs to the depth and the parts, made as one string: the walk writes a
// line per value it reads.
void StructureWalk::AppendLine(int depth, std::initializer_list<QStringView> parts)
{
    // The size must match exactly what is written below, since the string starts uninitialized and
    // nothing checks the bounds. Depth 2 with the parts "Код", "=" and "5" makes 2 + 3 + 1 + 1 = 7
    // characters.
    qsizetype size = depth;
    for (const QStringView part : parts)
        size += part.size();
    // Written in place: one allocation and a copy of each part.
    QString line(size, Qt::Uninitialized);
    QChar *out = line.data();
    out = std::fill_n(out, depth, QChar(u'\t'));
    for (const QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
    m_lines.append(std::move(line));
}

template <class FreshItem>
void StructureWalk::AppendItemKeys(int depth, const QStringList &itemKeys, FreshItem freshItem)
{
    // The item is fetched once for each key: three keys cost three fetches, on top of the one the
    // caller makes for the item's heading.
    for (const QString &key : itemKeys)
        AppendRead(depth, freshItem(), key);
}

// Shows object i of n, counted from 1, in the gauge, the info label and the title. The cast to
// double comes before the division, as whole numbers would give 0 until the last object; 3 of 12
// gives 25. The steps return before this when n is 0, so the division has a divisor.
void StructureWalk::StartObject(int i, int n, const QString &titleWord)
{
    m_progress.setGaugePosition(i);
    m_progress.setInfo(QString::number(i));
    m_progress.setTitle(titleWord + u' ' + common::Trim(common::FloatToFixedText(1, double(i) / n * 100))
                        + QStringLiteral(" %"));
}

QStringList StructureWalk::ReadLines(const QString &startedAt)
{
    // Lets one walk object be read again. A step called on its own does not clear the list and
    // adds to what is already there.
    m_lines.clear();
    WriteGeneralInformation(startedAt);
    struct Step {
        int option;
        const char *phase;
        int (StructureWalk::*write)();
    };
    // The order of this table is the order of the sections in the text. An entry ties the option
    // that enables a section to its phase label and its method.
    static const Step steps[] = {
        {OptConstants, "Конст.", &StructureWalk::WriteConstants},
        {OptEnumerations, "Переч.", &StructureWalk::WriteEnumerations},
        {OptCatalogs, "Справ.", &StructureWalk::WriteCatalogs},
        {OptDocuments, "Док.", &StructureWalk::WriteDocuments},
        {OptRegisters, "Рег.", &StructureWalk::WriteRegisters},
    };
    for (const Step &step : steps) {
        if (!m_options.isTicked(step.option))
            continue;
        // The label is set before events run, so they get their turn with the new phase in place,
        // ahead of a step that may take long.
        m_progress.setPhase(QString::fromUtf8(step.phase));
        m_progress.letEventsRun();
        (this->*step.write)();
    }
    return m_lines;
}

// Each property is read from newly fetched metadata. The keys come in two lists because the
// password line, written with an empty value, has its place between them.
void StructureWalk::WriteGeneralInformation(const QString &startedAt)
{
    m_lines.append(QStringLiteral("ОбщаяИнформация [") + startedAt + u']');
    for (const QString &key : keys::kGeneralBeforePassword)
        AppendRead(1, Metadata(), key);
    // The host's password is never read.
    Append(1, QStringLiteral("Пароль="));
    for (const QString &key : keys::kGeneralAfterPassword)
        AppendRead(1, Metadata(), key);
    m_progress.letEventsRun();

    const QString member = QStringLiteral("ОбщийРеквизитДокумента");
    // The same member name serves twice: without an index it gives the number of common
    // attributes, with an index from 1 to that number it gives one of them. The count line is
    // written even for 0, with nothing below it.
    const int count = common::ValueInt(CallMember(Metadata(), member));
    Append(1, member + u'=' + QString::number(count));
    for (int i = 1; i <= count; ++i) {
        Append(2, ReadKey(CallMember(Metadata(), member, i), kIdentifier));
        AppendItemKeys(3, keys::kCommonAttribute, [&] { return CallMember(Metadata(), member, i); });
        m_progress.letEventsRun();
    }
}

int StructureWalk::WriteConstants()
{
    const int n = common::CountConstants(m_connection);
    // Leaves before the gauge is shown, so showGauge and hideGauge stay paired and no empty
    // section heading is written. The other steps do the same.
    if (n == 0)
        return 0;
    m_progress.showGauge(n);
    Append(0, Counted(QStringLiteral("Константы"), n));
    for (int i = 1; i <= n; ++i) {
        StartObject(i, n, QStringLiteral("Конст."));
        // One object serves the name and all the properties of the constant, unlike the common
        // attributes, which are fetched again for each key.
        const HostValue constant = CallMember(Metadata(), QStringLiteral("Константа"), i);
        const QString name = ReadKey(constant, kIdentifier);
        m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name);
        Append(1, name);
        if (m_options.isTicked(OptConstantProperties)) {
            for (const QString &key : keys::kConstant)
                AppendRead(2, constant, key);
        }
        m_progress.letEventsRun();
    }
    m_progress.hideGauge();
    return n;
}

// Takes two routes to each enumeration: its identifier comes from the metadata by number, and the
// object that holds the values comes from the connection by that identifier.
int StructureWalk::WriteEnumerations()
{
    m_progress.setInfo(QString());
    const int n = common::CountEnumerationKinds(m_connection);
    if (n == 0)
        return 0;
    m_progress.showGauge(n);
    m_progress.setInfo(QString::number(n));
    Append(0, Counted(QStringLiteral("Перечисления"), n));
    for (int i = 1; i <= n; ++i) {
        StartObject(i, n, QStringLiteral("Пер."));
        const QString name = ReadKey(CallMember(Metadata(), QStringLiteral("Перечисление"), i), kIdentifier);
        m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name);
        const HostValue enumeration = CallMember(CallMember(m_connection, QStringLiteral("Перечисление")),
                                                 QStringLiteral("ПолучитьАтрибут"), name);
        const int count = common::CountValue(CallMember(enumeration, QStringLiteral("КоличествоЗначений")));
        // The number of values belongs to the heading, so it is read and written even when the
        // values themselves are not ticked.
        Append(1, Counted(name, count));
        if (m_options.isTicked(OptEnumerationValues)) {
            for (int v = 1; v <= count; ++v) {
                const QString value =
                    ReadKey(CallMember(enumeration, QStringLiteral("ЗначениеПоНомеру"), v), kIdentifier);
                // Stays empty when system identifiers are off or the enumeration's name cannot be
                // put into the expression. The line is written all the same and then ends in "=",
                // so a value never drops out of the list.
                QString system;
                const QString expression = SystemIdExpression(name, v);
                if (m_withSystemIds && !expression.isEmpty())
                    system = common::Trim(
                        common::ValueText(CallMember(m_connection, QStringLiteral("EvalExpr"), expression)));
                Append(2, value + u'=' + system);
                m_progress.letEventsRun();
            }
        }
        m_progress.letEventsRun();
    }
    m_progress.hideGauge();
    return n;
}

// The code and name groups are written for every catalog, whatever is ticked; the options decide
// only about the properties and the attributes.
int StructureWalk::WriteCatalogs()
{
    m_progress.setInfo(QString());
    const int n = common::CountCatalogKinds(m_connection);
    if (n == 0)
        return 0;
    m_progress.showGauge(n);
    m_progress.setInfo(QString::number(n));
    Append(0, Counted(QStringLiteral("Справочники"), n));
    const QString catalogMember = QStringLiteral("Справочник");
    for (int i = 1; i <= n; ++i) {
        StartObject(i, n, QStringLiteral("Спр."));
        const HostValue catalog = CallMember(Metadata(), catalogMember, i);
        const QString name = ReadKey(catalog, kIdentifier);
        m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name);
        Append(1, name);
        Append(2, QStringLiteral("Код"));
        for (const QString &key : keys::kCatalogCode)
            AppendRead(3, catalog, key);
        Append(2, QStringLiteral("Наименование"));
        AppendRead(3, catalog, QStringLiteral("ДлинаНаименования"));
        if (m_options.isTicked(OptCatalogProperties)) {
            Append(2, QStringLiteral("Свойства"));
            for (const QString &key : keys::kCatalogProperty)
                AppendRead(3, catalog, key);
        }
        m_progress.letEventsRun();

        // The count comes from the catalog's identifier, the attributes
        // themselves from its number.
        const int m = common::CountCatalogAttributes(m_connection, name);
        // Replaces the label set above once the number of attributes is known, also when
        // attributes are not ticked or there are none.
        m_progress.setInfo(QStringLiteral("  ") + QString::number(i) + QStringLiteral(".  ") + name
                           + QStringLiteral(" [") + QString::number(m) + QStringLiteral("]  "));
        if (m_options.isTicked(OptCatalogAttributes) && m > 0) {
            Append(2, Counted(QStringLiteral("Реквизиты"), m));
            for (int j = 1; j <= m; ++j) {
                // Reached through new metadata for each attribute, then kept for its heading and
                // all its keys.
                const HostValue attribute = CallMember(CallMember(Metadata(), catalogMember, i),
                                                       QStringLiteral("Реквизит"), j);
                Append(3, ReadKey(attribute, kIdentifier));
                for (const QString &key : keys::kCatalogAttribute)
                    AppendRead(4, attribute, key);
                m_progress.letEventsRun();
            }
        }
    }
    m_progress.hideGauge();
    return n;
}

// Shared by the parts of documents and registers. The member gives the count when called without
// an index and an item when called with one, so the caller passes a single name for both uses.
void StructureWalk::WriteItems(const HostValue &object, const QString &member, int i, const QString &marker,
                               const QString &groupWord, const QStringList &itemKeys)
{
    const int count = common::ValueInt(CallMember(object, member));
    const QString name = ReadKey(object, kIdentifier);
    // The marker brings the opening bracket and the closing one is added here: object 3 named
    // "Счет" with the marker "[Ш_" and 5 items shows "3.  Счет[Ш_5]". Set before the count is
    // tested, so an empty part shows 0.
    m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name + marker + QString::number(count)
                       + u']');
    if (count <= 0)
        return;
    Append(2, Counted(groupWord, count));
    for (int u = 1; u <= count; ++u) {
        // This fetch serves the heading alone; the keys below fetch the item again one by one.
        Append(3, ReadKey(CallMember(object, member, u), kIdentifier));
        AppendItemKeys(4, itemKeys, [&] { return CallMember(object, member, u); });
        m_progress.letEventsRun();
    }
}

// One metadata object per document serves its properties, its list of based-on documents and both
// attribute groups. The number and date lines are bare names without a value and are written for
// every document.
int StructureWalk::WriteDocuments()
{
    const int n = common::CountDocumentKinds(m_connection);
    if (n == 0)
        return 0;
    m_progress.showGauge(n);
    Append(0, Counted(QStringLiteral("Документы"), n));
    for (int i = 1; i <= n; ++i) {
        StartObject(i, n, QStringLiteral("Док."));
        const HostValue document = CallMember(Metadata(), QStringLiteral("Документ"), i);
        const QString name = ReadKey(document, kIdentifier);
        m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name);
        Append(1, name);
        Append(2, QStringLiteral("НомерДок"));
        Append(2, QStringLiteral("ДатаДок"));
        if (m_options.isTicked(OptDocumentProperties)) {
            Append(2, QStringLiteral("Свойства"));
            for (const QString &key : keys::kDocumentProperty)
                AppendRead(3, document, key);
        }
        m_progress.letEventsRun();

        if (m_options.isTicked(OptDocumentBasedOn)) {
            // The member's name is also the heading of the group in the text, so changing it
            // changes both.
            const QString listMember = QStringLiteral("ВводимыеНаОснованииДокументы");
            const int k = common::ValueInt(
                CallMember(CallMember(document, listMember), QStringLiteral("Количество")));
            if (k > 0) {
                Append(2, Counted(listMember, k));
                // Entries are written as the host gives them, untrimmed.
                const auto entry = [&](int u) {
                    // Goes through the document's list again at each call, so the two lines of an
                    // entry cost two separate fetches of it.
                    return CallMember(CallMember(document, listMember), QStringLiteral("Получить"), u);
                };
                for (int u = 1; u <= k; ++u) {
                    Append(3, common::ValueText(CallMember(entry(u), kIdentifier)));
                    Append(4, QStringLiteral("Представление=")
                                  + common::ValueText(CallMember(entry(u), QStringLiteral("Представление"))));
                    m_progress.letEventsRun();
                }
            }
        }
        // Header and table attributes share one key list and differ in the member read, the label
        // marker and the group heading. Each call replaces the info label with its own count.
        if (m_options.isTicked(OptDocumentHeader))
            WriteItems(document, QStringLiteral("РеквизитШапки"), i, QStringLiteral("[Ш_"),
                       QStringLiteral("Шапка"), keys::kDocumentAttribute);
        if (m_options.isTicked(OptDocumentTable))
            WriteItems(document, QStringLiteral("РеквизитТабличнойЧасти"), i, QStringLiteral("[Т_"),
                       QStringLiteral("ТабличнаяЧасть"), keys::kDocumentAttribute);
        m_progress.letEventsRun();
    }
    m_progress.hideGauge();
    return n;
}

// Follows the pattern of the documents: a name line, the ticked properties, then up to three
// groups of items written by WriteItems from the same register object.
int StructureWalk::WriteRegisters()
{
    const int n = common::CountRegisterKinds(m_connection);
    if (n == 0)
        return 0;
    m_progress.showGauge(n);
    Append(0, Counted(QStringLiteral("Регистры"), n));
    for (int i = 1; i <= n; ++i) {
        StartObject(i, n, QStringLiteral("Рег."));
        const HostValue registerKind = CallMember(Metadata(), QStringLiteral("Регистр"), i);
        const QString name = ReadKey(registerKind, kIdentifier);
        m_progress.setInfo(QString::number(i) + QStringLiteral(".  ") + name);
        Append(1, name);
        if (m_options.isTicked(OptRegisterProperties)) {
            // The keys are spelled out here rather than taken from a list, because a line of fixed
            // text stands among the values read from the host.
            Append(2, QStringLiteral("Свойства"));
            AppendRead(3, registerKind, QStringLiteral("Синоним"));
            AppendRead(3, registerKind, QStringLiteral("ТипРегистра"));
            // The periodicity is not asked of the host.
            Append(3, QStringLiteral("ПериодичностьРегистра=В данной версии программы НЕ реализовано"));
            AppendRead(3, registerKind, QStringLiteral("БыстраяОбработкаДвижений"));
            AppendRead(3, registerKind, QStringLiteral("МиграцияЗапрещена"));
            AppendRead(3, registerKind, QStringLiteral("Комментарий"));
        }
        m_progress.letEventsRun();
        // The groups are ticked independently, and one without items leaves no heading. Their
        // order here is their order in the text.
        if (m_options.isTicked(OptRegisterDimensions))
            WriteItems(registerKind, QStringLiteral("Измерение"), i, QStringLiteral("[И_"),
                       QStringLiteral("Измерения"), keys::kDimension);
        if (m_options.isTicked(OptRegisterResources))
            WriteItems(registerKind, QStringLiteral("Ресурс"), i, QStringLiteral("[Р_"),
                       QStringLiteral("Ресурсы"), keys::kResource);
        if (m_options.isTicked(OptRegisterAttributes))
            WriteItems(registerKind, QStringLiteral("Реквизит"), i, QStringLiteral("[Ре_"),
                       QStringLiteral("Реквизиты"), keys::kRegisterAttribute);
    }
    m_progress.hideGauge();
    return n;
}

} // namespace structure_reader
