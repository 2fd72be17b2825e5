// The host's side of the language.
#include "host/automation/language_context.h"

#include "host/automation/data_objects.h"
#include "host/automation/enumeration_objects.h"
#include "host/automation/host_object.h"
#include "host/automation/variant_values.h"
#include "host/config/identifier.h"
#include "host/language/dispatch_bridge.h"

namespace host::automation {

using namespace platform::com;
using engine::BaseType;

namespace {

// Connects the script language to the open base, the component host and the message output. Names
// and object kinds asked for by a script become language values wrapping dispatch objects. In the
// other direction, valueOf recognises the host's own objects by querying for IHostObject and takes
// the engine value from their cell, and the questions about presentation, emptiness, equality and
// text form rest on it. objectToText and objectFromText are a pair and must agree on the parts of
// the text and on the choice of key.
const QString kMetadataName = QStringLiteral("Метаданные");
const QString kEnumerationsName = QStringLiteral("Перечисление");

// The value a host object stands for; nullopt for objects that are no
// values (data objects, metadata objects, other libraries' objects).
std::optional<engine::Value> valueOf(IDispatch *object)
{
    // An object of another library doesn't know this interface, so the query gives null and the
    // object counts as no value. Retain takes a reference for the time of the query and leaves the
    // caller's own untouched.
    const ComPtr<IHostObject> host = ComPtr<IDispatch>::retain(object).query<IHostObject>();
    if (!host)
        return std::nullopt;
    const engine::ValueCellPtr cell = host->valueCell();
    if (!cell)
        return std::nullopt;
    // A copy of what the cell holds at this moment. Later changes to the cell don't reach it.
    return cell->value;
}

language::Value languageValue(const Variant &v)
{
    return language::fromVariant(v.raw());
}

} // namespace

LanguageContext::LanguageContext(OpenBasePtr open) : m_open(std::move(open)) {}

std::optional<language::Value> LanguageContext::globalValue(const QString &name)
{
    if (config::sameIdentifier(name, kMetadataName))
        return language::Value(m_open->metadata);
    // Each use of the name makes a new enumerations object, whereas the metadata object is the one
    // kept with the open base.
    if (config::sameIdentifier(name, kEnumerationsName))
        return language::Value(makeEnumerationsObject(m_open));
    return std::nullopt;
}

void LanguageContext::loadComponent(const QString &library)
{
    // With no component host set, the language's default handling decides what happens.
    if (!m_components)
        return HostContext::loadComponent(library);
    try {
        m_components->load(library);
    } catch (const addins::ComponentFailure &failure) {
        // Rethrown as the language's own error type, so that callers meet a ScriptError with the
        // same text.
        throw language::ScriptError(failure.text);
    }
}

language::Value LanguageContext::createObject(const QString &kind)
{
    // Component kinds are tried first, but only with a component host set. Otherwise the kind goes
    // on to createDataObject, which gives an empty value for one it doesn't know.
    if (m_components && addins::ComponentHost::isComponentKind(kind)) {
        try {
            return language::Value(m_components->create(kind));
        } catch (const addins::ComponentFailure &failure) {
            throw language::ScriptError(failure.text);
        }
    }
    return languageValue(createDataObject(m_open, kind));
}

void LanguageContext::message(const QString &text, const QString &marker)
{
    // The pointer is never null: it starts at the console, and setOutput puts the console back
    // when given null.
    m_output->message(text, marker);
}

void LanguageContext::clearMessages()
{
    m_output->clear();
}

void LanguageContext::warning(const QString &text, int timeoutSeconds)
{
    m_output->warning(text, timeoutSeconds);
}

QString LanguageContext::typeName(IDispatch *object)
{
    // Asks the interface directly and not through valueOf, because data objects have a type name
    // though they stand for no value.
    const ComPtr<IHostObject> host = ComPtr<IDispatch>::retain(object).query<IHostObject>();
    return host ? host->typeName() : QString();
}

QString LanguageContext::presentation(IDispatch *object)
{
    const std::optional<engine::Value> value = valueOf(object);
    return value ? m_open->base->presentation(*value) : QString();
}

bool LanguageContext::isEmptyObject(IDispatch *object)
{
    const std::optional<engine::Value> value = valueOf(object);
    // An object that stands for no value is reported as not empty.
    return value && value->isEmpty();
}

bool LanguageContext::sameValue(IDispatch *a, IDispatch *b)
{
    const std::optional<engine::Value> va = valueOf(a);
    const std::optional<engine::Value> vb = valueOf(b);
    // Both sides must be values, so a data object doesn't equal even itself here.
    return va && vb && *va == *vb;
}

QString LanguageContext::objectToText(IDispatch *object)
{
    const std::optional<engine::Value> value = valueOf(object);
    // Keys mean something only within their own base, so a value of another base gives an empty
    // text, as a non-value does.
    if (!value || value->origin() != m_open->base.get())
        return {};
    QString key;
    switch (value->base()) {
    case BaseType::Enumeration:
        // The system identifier is preferred, with the plain identifier as fallback.
        // objectFromText applies the same rule in reverse. Without a definition the key stays
        // empty.
        if (const config::EnumValueDef *def = m_open->base->enumValueDef(*value))
            key = def->systemId().isEmpty() ? def->identifier : def->systemId();
        break;
    case BaseType::Catalog:
    case BaseType::Document:
        if (value->referenceId() != 0)
            key = QString::number(value->referenceId());
        break;
    default:
        return {};
    }
    // Element 42 of the kind ФизЛица gives "Справочник.ФизЛица.42", and the empty value of that
    // kind "Справочник.ФизЛица." with the last dot kept.
    return config::baseTypeName(value->base()) + u'.' + value->kind() + u'.' + key;
}

language::Value LanguageContext::objectFromText(const QString &text)
{
    // Split keeps empty parts, so the text of an empty value still yields three, the last one
    // empty. Any other number of parts gives an empty language value.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3)
        return {};
    const std::optional<BaseType> base = config::baseTypeFromName(parts[0]);
    // The code below takes whatever is neither an enumeration nor a catalog for a document, so
    // this check must let no other type through.
    if (!base || !config::isReferenceType(*base))
        return {};
    const config::Configuration &configuration = m_open->base->configuration();
    const QString kind = configuration.canonicalKind(*base, parts[1]);
    if (kind.isEmpty())
        return {};
    const QString &key = parts[2];
    // Starts as the empty value of the kind and is replaced only on a match. An unknown key
    // therefore gives an empty reference, not an error.
    engine::Value value = engine::Value::emptyOf({*base, kind, 0, 0});
    if (*base == BaseType::Enumeration) {
        const config::EnumerationDef *def = configuration.enumeration(kind);
        // The plain identifier counts only for a value without a system identifier, since
        // objectToText writes it only then.
        for (const config::EnumValueDef &v : def->values)
            if (!key.isEmpty() && (v.systemId() == key || (v.systemId().isEmpty() && v.identifier == key)))
                value = engine::Value::enumValue(kind, v.identifier);
    } else if (const qint64 id = key.toLongLong(); id > 0) {
        // Only a positive id gets here: toLongLong gives 0 for a key that is empty, not a number
        // or too large, and those keep the empty value.
        const engine::Value reference = m_open->base->own(*base == BaseType::Catalog ? engine::Value::element(kind, id)
                                                                                     : engine::Value::document(kind, id));
        const bool exists = *base == BaseType::Catalog ? m_open->base->elementRecord(reference).has_value()
                                                       : m_open->base->documentRecord(reference).has_value();
        // The record may be gone since the text was written. The reference is then dropped in
        // favour of the empty value.
        if (exists)
            value = reference;
    }
    return languageValue(toVariant(m_open, m_open->base->own(value)));
}

} // namespace host::automation
