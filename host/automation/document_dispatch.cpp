// The document object's members.
#include "host/automation/document_dispatch.h"

#include "host/automation/named_members.h"
#include "host/automation/variant_values.h"

namespace host::automation {

using namespace platform::com;

// Translates automation calls into calls on one engine document object. A fixed name goes through
// the static table to a handler, which checks the argument count, converts arguments to engine
// values or text, calls the engine and converts the answer back. Any other name is looked for
// among the attributes of the document's kind by extraMemberId, and invokeExtra then serves it by
// position. The current document and current line live in the engine object, so handlers depend on
// what earlier calls selected or created.
DocumentDispatch::DocumentDispatch(OpenBasePtr open, std::unique_ptr<engine::DocumentObject> object)
    : DispatchObject(table()), m_open(std::move(open)), m_object(std::move(object))
{
}

const DispatchTable<DocumentDispatch> &DocumentDispatch::table()
{
    // Built once, on the first call, and shared by all instances. It has to be static because the
    // constructor passes it to the base class before this object's own fields exist. A second
    // handler in an entry makes the member writable, as for the date and the number.
    static const DispatchTable<DocumentDispatch> t{
        {u"Выбрать", &DocumentDispatch::choose},
        {u"Выбран", &DocumentDispatch::selected},
        {u"ТекущийДокумент", &DocumentDispatch::currentDocument},
        {u"НайтиПоНомеру", &DocumentDispatch::findByNumber},
        {u"ДатаДок", &DocumentDispatch::date, &DocumentDispatch::setDate},
        {u"НомерДок", &DocumentDispatch::number, &DocumentDispatch::setNumber},
        {u"КоличествоСтрок", &DocumentDispatch::lineCount},
        {u"НомерСтроки", &DocumentDispatch::lineNumber},
        {u"ПолучитьАтрибут", &DocumentDispatch::getAttribute},
        {u"УстановитьАтрибут", &DocumentDispatch::setAttribute},
        {u"Записать", &DocumentDispatch::write},
        {u"ПолучитьСтрокуПоНомеру", &DocumentDispatch::selectLine},
        {u"НоваяСтрока", &DocumentDispatch::newLine},
        {u"УдалитьСтроку", &DocumentDispatch::deleteLine},
        {u"УдалитьСтроки", &DocumentDispatch::deleteLines},
        {u"Провести", &DocumentDispatch::post},
        {u"Проведен", &DocumentDispatch::posted},
        {u"Новый", &DocumentDispatch::newDocument},
        {u"Вид", &DocumentDispatch::kind},
    };
    return t;
}

QString DocumentDispatch::typeName()
{
    return config::baseTypeName(config::BaseType::Document);
}

Variant DocumentDispatch::choose(Args &args)
{
    args.expectCount(0, 3);
    // Only the title is read. The two further arguments are accepted and have no effect.
    const QString title = args.has(0) ? args.text(0) : QString();
    const std::optional<engine::DocumentRecord> chosen =
        m_open->chooser->chooseDocument(*m_open->base, m_object->definition(), title);
    // When nothing was chosen the answer is 0 and the current document stays as it was.
    if (!chosen)
        return yesNo(false);
    // The chooser gives only a record, so a reference is rebuilt from its kind and id and tied to
    // this base before it becomes current.
    m_object->setCurrent(m_open->base->own(engine::Value::document(chosen->kind, chosen->id)));
    return yesNo(true);
}

Variant DocumentDispatch::selected(Args &args)
{
    args.expectCount(0, 0);
    return yesNo(m_object->selected());
}

Variant DocumentDispatch::currentDocument(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->currentDocument());
}

Variant DocumentDispatch::findByNumber(Args &args)
{
    // Further arguments (the date and the period of numbering) are accepted:
    // numbers are unique in the whole kind.
    args.expectCount(1, 3);
    return yesNo(m_object->findByNumber(argumentValue(args, 0)));
}

Variant DocumentDispatch::date(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, engine::Value::date(m_object->date()));
}

void DocumentDispatch::setDate(const Variant &value)
{
    // The variant is passed on as an engine value, without being turned into a date here.
    m_object->setDate(fromVariant(value));
}

Variant DocumentDispatch::number(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_object->number());
}

void DocumentDispatch::setNumber(const Variant &value)
{
    // The number is handled as text whatever type the caller passed, which matches the text that
    // the getter returns.
    m_object->setNumber(DispatchArgs::textOf(value));
}

Variant DocumentDispatch::lineCount(Args &args)
{
    args.expectCount(0, 0);
    // Automation integers are 32-bit, hence the narrowing to LONG here and in lineNumber.
    return Variant(LONG(m_object->lineCount()));
}

Variant DocumentDispatch::lineNumber(Args &args)
{
    args.expectCount(0, 0);
    return Variant(LONG(m_object->currentLine()));
}

Variant DocumentDispatch::getAttribute(Args &args)
{
    args.expectCount(1, 1);
    return toVariant(m_open, m_object->attribute(args.text(0)));
}

Variant DocumentDispatch::setAttribute(Args &args)
{
    args.expectCount(2, 2);
    m_object->setAttribute(args.text(0), argumentValue(args, 1));
    return {};
}

Variant DocumentDispatch::write(Args &args)
{
    args.expectCount(0, 0);
    m_object->write();
    return {};
}

Variant DocumentDispatch::selectLine(Args &args)
{
    args.expectCount(1, 1);
    // The answer tells whether the line was selected. A miss is reported to the caller and not
    // raised here.
    return yesNo(m_object->selectLine(args.integer(0)));
}

Variant DocumentDispatch::newLine(Args &args)
{
    args.expectCount(0, 0);
    m_object->newLine();
    return {};
}

Variant DocumentDispatch::deleteLine(Args &args)
{
    args.expectCount(0, 0);
    m_object->deleteLine();
    return {};
}

Variant DocumentDispatch::deleteLines(Args &args)
{
    args.expectCount(0, 0);
    m_object->deleteLines();
    return {};
}

Variant DocumentDispatch::post(Args &args)
{
    // The arguments (the posting mode and a text) are accepted: posting
    // always writes the document's movements anew.
    args.expectCount(0, 2);
    m_object->post();
    return {};
}

Variant DocumentDispatch::posted(Args &args)
{
    args.expectCount(0, 0);
    return yesNo(m_object->posted());
}

Variant DocumentDispatch::newDocument(Args &args)
{
    args.expectCount(0, 0);
    m_object->create();
    return {};
}

Variant DocumentDispatch::kind(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_object->kind());
}

QStringList DocumentDispatch::attributeNames() const
{
    // The order is part of the contract between extraMemberId and invokeExtra: an identifier
    // stands for a position in this joined list. With 2 header, 1 common and 3 table attributes,
    // position 2 is the common one and position 3 the first of the table. Changing the order in
    // one place only would make a name reach another attribute.
    const config::DocumentDef &def = m_object->definition();
    return identifiersOf(def.header) + identifiersOf(m_open->base->configuration().commonAttributes) +
           identifiersOf(def.table);
}

std::optional<DISPID> DocumentDispatch::extraMemberId(const QString &name)
{
    return namedMemberId(attributeNames(), name);
}

Variant DocumentDispatch::invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue)
{
    // The list is rebuilt for every call, so identifiers that a client keeps stay right only while
    // the configuration's attribute lists stay the same.
    const QStringList names = attributeNames();
    const std::optional<qsizetype> index = namedMemberIndex(id, names.size());
    if (!index)
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    // This holds for writing too: the assigned value comes in putValue and is not counted among
    // the arguments.
    args.expectCount(0, 0);
    // A non-null putValue means an assignment. It takes the same engine call as setAttribute, so
    // both ways of writing an attribute behave alike.
    if (putValue) {
        m_object->setAttribute(names[*index], fromVariant(*putValue));
        return {};
    }
    return toVariant(m_open, m_object->attribute(names[*index]));
}

} // namespace host::automation
