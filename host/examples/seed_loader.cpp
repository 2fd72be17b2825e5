// Puts seed data into a base through catalog, document and periodic objects.
#include "host/examples/seed_loader.h"

#include "host/config/identifier.h"
#include "host/config/node_text.h"
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/conversion.h"
#include "host/engine/document_object.h"
#include "host/engine/refusal.h"
#include "host/engine/value_text.h"

namespace host::examples {
namespace {

using config::BaseType;
using config::FormatError;
using config::sameIdentifier;
using config::TextNode;
using config::TextProperty;
using engine::Value;

// Reads seed text into blocks and puts each into the base through the engine's own objects. apply
// sends a block to the loader for catalogs, documents or constants, which checks names against the
// configuration and has valueFor turn each text into a typed value. References are looked up in
// the base itself, so a block can only refer to what is already there, and the order of the text
// matters. All loaders share m_line, the line that a fault is reported at, and have to move it on
// before each step that can fail.
class SeedLoader {
public:
    // Holds references only, so the base has to outlive the loader.
    explicit SeedLoader(engine::Base &base) : m_base(base), m_config(base.configuration()) {}

    void apply(const QString &text)
    {
        for (const TextNode &node : config::parseNodeText(text)) {
            // A refusal from the engine is turned into a FormatError, so the caller learns the
            // line as well as the reason. The unknown-block error takes node.line instead, because
            // m_line still belongs to the block before it.
            try {
                if (sameIdentifier(node.tag, u"Справочник"))
                    loadCatalog(node);
                else if (sameIdentifier(node.tag, u"Документ"))
                    loadDocuments(node);
                else if (sameIdentifier(node.tag, u"Константа"))
                    loadConstant(node);
                else
                    throw FormatError(node.line, QStringLiteral("неизвестный блок \"%1\"").arg(node.tag));
            } catch (const engine::Refusal &r) {
                throw FormatError(m_line, r.text());
            }
        }
    }

private:
    // Being noreturn, it lets code after a failed check rely on that check without an else branch,
    // and lets findParent end without a return.
    [[noreturn]] void fail(const QString &message) const { throw FormatError(m_line, message); }

    // ---- values ----------------------------------------------------------

    Value reference(const config::ValueType &type, const QString &content)
    {
        // Comes before the kind check, so an empty text is accepted even where no kind is known
        // and keeps whatever type it was given.
        if (content.isEmpty())
            return Value::emptyOf(type);
        if (type.kind.isEmpty())
            fail(QStringLiteral("у значения \"%1\" нет вида").arg(content));
        switch (type.base) {
        case BaseType::Enumeration: {
            const Value v = m_base.enumerationValue(type.kind, content);
            if (v.isEmpty())
                fail(QStringLiteral("в перечислении %1 нет значения \"%2\"").arg(type.kind, content));
            return v;
        }
        case BaseType::Catalog: {
            auto catalog = m_base.createCatalogObject(type.kind);
            // The content is a code here and a number for documents, never an internal id, so seed
            // texts do not depend on the ids a base hands out.
            if (!catalog->findByCode(Value::string(content)))
                fail(QStringLiteral("в справочнике %1 нет элемента с кодом \"%2\"").arg(type.kind, content));
            return catalog->currentElement();
        }
        case BaseType::Document: {
            auto document = m_base.createDocumentObject(type.kind);
            if (!document->findByNumber(Value::string(content)))
                fail(QStringLiteral("нет документа %1 с номером \"%2\"").arg(type.kind, content));
            return document->currentDocument();
        }
        default:
            break;
        }
        // typedValue deals with the other base types itself, so this is only a fallback.
        return Value();
    }

    // Numbers and strings keep the given type with its length and precision. An empty text is no
    // fault: it gives the number 0, the empty date or an empty reference, as the type demands.
    Value typedValue(const config::ValueType &type, const QString &content)
    {
        switch (type.base) {
        case BaseType::Number: {
            const auto n = engine::parseNumberText(content);
            if (!n)
                fail(QStringLiteral("\"%1\" не является числом").arg(content));
            return Value::number(*n, type);
        }
        case BaseType::Date: {
            const auto d = engine::parseDateText(content);
            if (!d)
                fail(QStringLiteral("\"%1\" не является датой").arg(content));
            return Value::date(*d);
        }
        case BaseType::String:
            return Value::string(content, type);
        case BaseType::Undefined:
            return Value();
        default:
            return reference(type, content);
        }
    }

    // The value a seed text gives an attribute of the declared type.
    Value valueFor(const config::AttributeDef &attr, const QString &raw)
    {
        // Strings are taken exactly as written, so their outer blanks survive and a colon in them
        // is never read as a type prefix.
        if (attr.type.base == BaseType::String)
            return Value::string(raw);
        config::ValueType type = attr.type;
        QString content = raw.trimmed();
        // A value may name its own type before a colon: "Дата: 01.02.2003" is split into the type
        // and the date. When the part before the colon is not a type, the colon stays in the
        // content.
        const qsizetype colon = content.indexOf(u':');
        if (colon >= 0) {
            if (auto own = config::parseTypeText(content.left(colon))) {
                type = *own;
                // A prefix without a kind is left that way. With nothing after the colon it
                // becomes an empty reference of unknown kind, which loadPeriod stores unconverted.
                if (!type.kind.isEmpty())
                    type.kind = m_config.canonicalKind(type.base, type.kind);
                content = content.mid(colon + 1).trimmed();
            }
        }
        // An attribute of open type accepts whatever type the prefix names; a typed attribute
        // accepts a prefix only if it has the same base.
        if (attr.type.base != BaseType::Undefined && type.base != attr.type.base)
            fail(QStringLiteral("реквизит %1 имеет тип %2").arg(attr.identifier, attr.type.text()));
        return typedValue(type, content);
    }

    // ---- catalogs --------------------------------------------------------

    void loadCatalog(const TextNode &node)
    {
        m_line = node.line;
        const config::CatalogDef *def = m_config.catalog(node.name);
        if (!def)
            fail(QStringLiteral("справочник \"%1\" не описан").arg(node.name));
        for (const TextNode &child : node.children) {
            // Set before the tag is checked, so that a wrong block is reported at its own line and
            // not at the catalog's.
            m_line = child.line;
            const bool group = sameIdentifier(child.tag, u"Группа");
            if (!group && !sameIdentifier(child.tag, u"Элемент"))
                fail(QStringLiteral("в справочнике ожидались блоки \"Элемент\" и \"Группа\""));
            loadElement(*def, child, group);
        }
    }

    // An element may answer to the same code, so records that are not groups are passed over and
    // the first group is taken.
    qint64 findParent(const config::CatalogDef &def, const QString &code)
    {
        for (const auto &r : m_base.store().elementsByCode(def.identifier, code, false))
            if (r.isGroup)
                return r.id;
        fail(QStringLiteral("в справочнике %1 нет группы с кодом \"%2\"").arg(def.identifier, code));
    }

    void loadElement(const config::CatalogDef &def, const TextNode &node, bool group)
    {
        const QString code = node.name.trimmed();
        // Three cases: unset when the property is absent, 0 when it is given but empty (the top
        // level), otherwise the id of a group. It is read ahead of the other properties because
        // the search for an existing element uses it.
        std::optional<qint64> parent;
        for (const TextProperty &p : node.properties)
            if (sameIdentifier(p.key, u"Родитель"))
                parent = p.value.trimmed().isEmpty() ? 0 : findParent(def, p.value.trimmed());
        auto catalog = m_base.createCatalogObject(def.identifier);
        qint64 existing = 0;
        // An element counts as already present when code and group flag match and, if a parent was
        // given, the parent too. The first match is kept because existing is then no longer 0.
        // Applying a seed again therefore updates the element instead of adding a second one.
        for (const auto &r : m_base.store().elementsByCode(def.identifier, code, false))
            if (!existing && (!parent || r.parent == *parent) && r.isGroup == group)
                existing = r.id;
        if (existing) {
            catalog->setCurrent(m_base.own(Value::element(def.identifier, existing)));
        } else {
            // The owner is read only for a new element and handed over before the element is
            // created. One that already exists keeps its owner, and the property is skipped
            // further down.
            for (const TextProperty &p : node.properties) {
                if (sameIdentifier(p.key, u"Владелец")) {
                    m_line = p.line;
                    const config::CatalogDef *owner = m_config.catalog(def.owner);
                    if (!owner)
                        fail(QStringLiteral("справочник %1 не подчинён").arg(def.identifier));
                    catalog->useOwner(reference({BaseType::Catalog, owner->identifier, 0, 0}, p.value.trimmed()));
                }
            }
            group ? catalog->createGroup() : catalog->createElement();
            catalog->setCode(code);
        }
        // Without the property an existing element stays where it is. An id of 0 makes an empty
        // reference, which stands for the top level.
        if (parent)
            catalog->setParent(m_base.own(Value::element(def.identifier, *parent)));
        for (const TextProperty &p : node.properties) {
            m_line = p.line;
            if (sameIdentifier(p.key, u"Родитель") || sameIdentifier(p.key, u"Владелец"))
                continue;
            if (sameIdentifier(p.key, u"Наименование")) {
                catalog->setName(p.value);
                continue;
            }
            const config::AttributeDef *attr = def.attribute(p.key);
            if (!attr)
                fail(QStringLiteral("в справочнике %1 нет реквизита \"%2\"").arg(def.identifier, p.key));
            // A periodic value needs a date, which a plain property does not have, so it is
            // accepted only inside a period block.
            if (attr->periodic)
                fail(QStringLiteral("периодический реквизит %1 задаётся в блоке \"Период\"").arg(attr->identifier));
            catalog->setAttribute(attr->identifier, valueFor(*attr, p.value));
        }
        // Back to the element's own line, since a refusal from write concerns the element as a
        // whole and not its last property.
        m_line = node.line;
        catalog->write();
        // Periodic values are stored under the element's id, so the element has to be written
        // before its period blocks are loaded.
        const qint64 id = catalog->currentElement().referenceId();
        for (const TextNode &period : node.children) {
            m_line = period.line;
            if (!sameIdentifier(period.tag, u"Период"))
                fail(QStringLiteral("в элементе ожидались блоки \"Период\""));
            loadPeriod(def, id, period);
        }
    }

    // The optional returned is always filled, because fail throws, so callers dereference it
    // unchecked. The date in it can still be the null one, for a name that is blank or
    // "00.00.0000".
    std::optional<QDate> periodDate(const TextNode &period)
    {
        const auto date = engine::parseDateText(period.name);
        if (!date)
            fail(QStringLiteral("\"%1\" не является датой").arg(period.name));
        return date;
    }

    qint64 linkedDocument(const QString &text)
    {
        // Only the first dot separates kind and number, so the number may contain dots:
        // "Счет.12.3" is number "12.3" of the kind "Счет". Nothing after the dot gives the id 0,
        // the same as no document.
        const qsizetype dot = text.indexOf(u'.');
        if (dot < 0)
            fail(QStringLiteral("документ задаётся как \"Вид.номер\""));
        const config::DocumentDef *def = m_config.document(text.left(dot));
        if (!def)
            fail(QStringLiteral("документ \"%1\" не описан").arg(text.left(dot)));
        return reference({BaseType::Document, def->identifier, 0, 0}, text.mid(dot + 1).trimmed()).referenceId();
    }

    void loadPeriod(const config::CatalogDef &def, qint64 element, const TextNode &period)
    {
        const QDate date = *periodDate(period);
        qint64 document = 0;
        // Looked up before the values are stored, since it applies to all of them wherever it
        // stands among the properties. 0 means that no document is linked.
        for (const TextProperty &p : period.properties)
            if (sameIdentifier(p.key, u"Документ"))
                document = linkedDocument(p.value.trimmed());
        // The values of one period share a transaction; a fault in one of them throws before
        // commit is reached.
        auto tx = m_base.store().transaction();
        for (const TextProperty &p : period.properties) {
            m_line = p.line;
            if (sameIdentifier(p.key, u"Документ"))
                continue;
            const config::AttributeDef *attr = def.attribute(p.key);
            if (!attr || !attr->periodic)
                fail(QStringLiteral("в справочнике %1 нет периодического реквизита \"%2\"").arg(def.identifier, p.key));
            // setAttribute is bypassed here because the value goes straight to the store under its
            // date, so conversion to the declared type has to be done in this method.
            const Value given = valueFor(*attr, p.value);
            // An empty reference without a kind is stored as it is: a value
            // whose kind is unknown, which conversion would give the declared kind.
            const bool kindless = isReferenceType(given.base()) && given.isEmpty() && given.kind().isEmpty();
            const Value value = kindless ? given : engine::convertForTarget({m_config, *attr, &m_base, Value()}, given);
            m_base.store().putPeriodicValue(element, attr->identifier, date, value, document);
        }
        tx.commit();
    }

    // ---- documents -------------------------------------------------------

    void loadDocuments(const TextNode &node)
    {
        m_line = node.line;
        const config::DocumentDef *def = m_config.document(node.name);
        if (!def)
            fail(QStringLiteral("документ \"%1\" не описан").arg(node.name));
        for (const TextNode &child : node.children) {
            m_line = child.line;
            if (!sameIdentifier(child.tag, u"Номер"))
                fail(QStringLiteral("в документе ожидались блоки \"Номер\""));
            loadDocument(*def, child);
        }
    }

    // attr may be null: callers pass the result of a lookup unchecked, and the unknown name is
    // reported here for header and lines alike.
    void setField(engine::DocumentObject &document, const config::AttributeDef *attr, const TextProperty &p)
    {
        if (!attr)
            fail(QStringLiteral("в документе %1 нет реквизита \"%2\"").arg(document.kind(), p.key));
        document.setAttribute(attr->identifier, valueFor(*attr, p.value));
    }

    void loadDocument(const config::DocumentDef &def, const TextNode &node)
    {
        auto document = m_base.createDocumentObject(def.identifier);
        // A document whose number is found is changed in place; only an unknown number leads to a
        // new one.
        if (!document->findByNumber(Value::string(node.name))) {
            document->create();
            document->setNumber(node.name);
        }
        // Only remembered while the properties are read and acted on at the end, so "Провести" may
        // stand anywhere among them and posting comes after the last line is filled.
        bool post = false;
        for (const TextProperty &p : node.properties) {
            m_line = p.line;
            if (sameIdentifier(p.key, u"Дата")) {
                document->setDate(Value::string(p.value));
            } else if (sameIdentifier(p.key, u"Провести")) {
                post = p.value.trimmed() == u"1";
            } else {
                const config::AttributeDef *attr = def.headerAttribute(p.key);
                // The kind's own header attribute wins over a common attribute of the same name.
                // If neither exists, setField gets null and fails.
                setField(*document, attr ? attr : m_config.commonAttribute(p.key), p);
            }
        }
        for (const TextNode &line : node.children) {
            m_line = line.line;
            if (!sameIdentifier(line.tag, u"Строка"))
                fail(QStringLiteral("в документе ожидались блоки \"Строка\""));
            // Has to come before the fields: setField names no line, so the values go to the one
            // just added.
            document->newLine();
            for (const TextProperty &p : line.properties) {
                m_line = p.line;
                setField(*document, def.tableAttribute(p.key), p);
            }
        }
        // Posting and writing concern the whole document, so a refusal points to its first line
        // and not to the last field read.
        m_line = node.line;
        post ? document->post() : document->write();
    }

    // ---- constants -------------------------------------------------------

    void loadConstant(const TextNode &node)
    {
        m_line = node.line;
        const config::AttributeDef *def = m_config.constant(node.name);
        if (!def)
            fail(QStringLiteral("константа \"%1\" не описана").arg(node.name));
        for (const TextProperty &p : node.properties) {
            m_line = p.line;
            if (!sameIdentifier(p.key, u"Значение"))
                fail(QStringLiteral("у константы ожидалось свойство \"Значение\""));
            // A value directly in the block is dated with the day the seed is applied, so its date
            // differs from run to run. The period blocks below give fixed dates.
            m_base.setConstant(def->identifier, valueFor(*def, p.value), QDate::currentDate());
        }
        for (const TextNode &period : node.children) {
            m_line = period.line;
            const QDate date = *periodDate(period);
            for (const TextProperty &p : period.properties) {
                m_line = p.line;
                m_base.setConstant(def->identifier, valueFor(*def, p.value), date);
            }
        }
    }

    engine::Base &m_base;
    const config::Configuration &m_config;
    // The line of the seed text being worked on, 0 before the first block. fail and the handler in
    // apply both report it, so a new loading step has to set it before calling anything that can
    // throw.
    int m_line = 0;
};

} // namespace

// Each text gets a loader of its own. No transaction spans the whole text: blocks take effect one
// by one, and those before a faulty block have already been applied when the FormatError comes
// out. buildExampleBase then abandons its side folder, while a caller working on a base in use has
// to allow for a partly applied seed.
void applySeed(host::engine::Base &base, const QString &seedText)
{
    SeedLoader(base).apply(seedText);
}

} // namespace host::examples
