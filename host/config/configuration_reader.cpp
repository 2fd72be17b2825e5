// Builds the configuration model from its block text and checks it: every
// fault is a FormatError naming the line, so a damaged description is refused
// when the base opens rather than failing later in a data call.
#include "host/config/configuration.h"

#include "host/config/identifier.h"
#include "host/config/node_text.h"

#include <QSet>
#include <array>
#include <type_traits>

namespace host::config {
namespace {

// Turns the text of a configuration description into a Configuration and refuses it at the first
// fault. Reader parses the text into nodes, and one method per block type checks names, properties
// and child blocks and fills a definition. References stay as written during that pass, because a
// block may name one that comes later. Once all blocks are read, the lists are checked for
// repeated identifiers, the index is built, and resolveReferences replaces each reference by the
// spelling of its target. Later steps rely on earlier ones, so the order must stay.
constexpr int kMaxNumberDigits = 29;

// Serves a single description: the model gathers in m_config and is moved out at the end, so an
// instance is not to be reused.
class Reader {
public:
    Configuration read(const QString &text)
    {
        // The block tags, matched as identifiers are.
        static const QString kGeneral = identifierKey(u"Конфигурация"),
                             kCommonAttribute = identifierKey(u"ОбщийРеквизитДокумента"),
                             kConstant = identifierKey(u"Константа"), kEnumeration = identifierKey(u"Перечисление"),
                             kCatalog = identifierKey(u"Справочник"), kDocument = identifierKey(u"Документ"),
                             kRegister = identifierKey(u"Регистр");
        bool haveGeneral = false;
        QList<TextNode> nodes = parseNodeText(text);
        // The loop takes nodes by non-const reference because it empties each one after use.
        for (TextNode &node : nodes) {
            const QString tag = identifierKey(node.tag);
            if (tag == kGeneral) {
                if (haveGeneral)
                    fail(node.line, QStringLiteral("второй блок \"Конфигурация\""));
                haveGeneral = true;
                m_config.identifier = checkedName(node);
                m_config.general = readProperties(node, ObjectClass::General);
                expectNoChildren(node);
            } else if (tag == kCommonAttribute) {
                m_config.commonAttributes.append(readAttribute(node, ObjectClass::CommonAttribute));
            } else if (tag == kConstant) {
                m_config.constants.append(readAttribute(node, ObjectClass::Constant));
            } else if (tag == kEnumeration) {
                m_config.enumerations.append(readEnumeration(node));
            } else if (tag == kCatalog) {
                m_config.catalogs.append(readCatalog(node));
            } else if (tag == kDocument) {
                m_config.documents.append(readDocument(node));
            } else if (tag == kRegister) {
                m_config.registers.append(readRegister(node));
            } else {
                fail(node.line, QStringLiteral("неизвестный блок \"%1\"").arg(node.tag));
            }
            // A block read is let go, so that the model takes the memory
            // its text had.
            node = TextNode();
        }
        if (!haveGeneral)
            fail(1, QStringLiteral("нет блока \"Конфигурация\""));
        // Uniqueness comes before indexing: the index keeps the first position of a key, so a
        // reference to a repeated identifier would quietly go to the first one.
        checkUnique(m_config.commonAttributes, QStringLiteral("общий реквизит документа"));
        checkUnique(m_config.constants, QStringLiteral("константа"));
        checkUnique(m_config.enumerations, QStringLiteral("перечисление"));
        checkUnique(m_config.catalogs, QStringLiteral("справочник"));
        checkUnique(m_config.documents, QStringLiteral("документ"));
        checkUnique(m_config.registers, QStringLiteral("регистр"));
        // The kinds are all read and unique: references are resolved
        // through the index of their identifiers.
        m_config.indexIdentifiers();
        resolveReferences();
        // m_config is a member, so without the move the return would copy the whole model.
        return std::move(m_config);
    }

private:
    // Since this does not return, code after a failed check can rely on the condition, for example
    // on a pointer being non-null.
    [[noreturn]] static void fail(int line, const QString &message) { throw FormatError(line, message); }

    // Returns the trimmed name, while the message shows it as it was written.
    static QString checkedName(const TextNode &node)
    {
        const QString name = node.name.trimmed();
        if (!isValidIdentifier(name))
            fail(node.line, QStringLiteral("недопустимый идентификатор \"%1\" у блока \"%2\"").arg(node.name, node.tag));
        return name;
    }

    // Starts from the defaults of the class, so a key the block omits keeps its default value. An
    // unknown key, a repeated key and a value that setAt rejects are each refused on the line of
    // the property.
    PropertySet readProperties(const TextNode &node, ObjectClass objectClass)
    {
        PropertySet set = PropertySet::defaults(objectClass);
        set.reserve(node.properties.size());
        // The keys given so far, by their position among the class's keys
        // (a class has fewer keys than the bits).
        quint64 seen = 0;
        for (const TextProperty &p : node.properties) {
            const qsizetype i = set.indexOf(p.key);
            if (i < 0)
                fail(p.line, QStringLiteral("неизвестное свойство \"%1\" у блока \"%2\"").arg(p.key, node.tag));
            Q_ASSERT(i < 64);
            // Position 3 uses bit 8: the first use of the key sets it, the second finds it set and
            // fails. The 1 is widened to 64 bits because shifting a plain int that far would be
            // undefined.
            if (seen & (quint64(1) << i))
                fail(p.line, QStringLiteral("свойство \"%1\" задано дважды").arg(p.key));
            seen |= quint64(1) << i;
            if (!set.setAt(i, p.value))
                fail(p.line, QStringLiteral("недопустимое значение \"%1\" свойства \"%2\"").arg(p.value, p.key));
        }
        return set;
    }

    // With no list given, any child block is a fault. Callers that pass tags may afterwards pick
    // children by tag without handling strangers.
    void expectNoChildren(const TextNode &node, std::initializer_list<QStringView> allowed = {})
    {
        for (const TextNode &child : node.children) {
            bool known = false;
            for (const QStringView tag : allowed)
                known = known || sameIdentifier(child.tag, tag);
            if (!known)
                fail(child.line, QStringLiteral("блок \"%1\" не может стоять в \"%2\"").arg(child.tag, node.tag));
        }
    }

    // Where the keys that readAttribute reads stand among a class's keys
    // (-1 for one the class lacks), found once per class.
    struct ValueKeys {
        qsizetype type, kind, length, precision, periodic, nonNegative;
    };
    static const ValueKeys &valueKeysOf(ObjectClass objectClass)
    {
        static const auto all = [] {
            // Classes are used as array indexes, with RegisterAttribute as the highest. A class
            // numbered above it would need a larger array.
            std::array<ValueKeys, std::size_t(ObjectClass::RegisterAttribute) + 1> classes;
            for (std::size_t i = 0; i < classes.size(); ++i) {
                // A default set is built just to ask where the keys stand. The positions hold for
                // sets of that class read later, which saves readAttribute a search by name for
                // each attribute.
                const PropertySet keys = PropertySet::defaults(ObjectClass(i));
                classes[i] = {keys.indexOf(u"Тип"), keys.indexOf(u"Вид"), keys.indexOf(u"Длина"),
                              keys.indexOf(u"Точность"), keys.indexOf(u"Периодический"),
                              keys.indexOf(u"Неотрицательный")};
            }
            return classes;
        }();
        return all[std::size_t(objectClass)];
    }

    // Reads any attribute-like block; the class decides which keys are allowed and where they
    // stand. The kind is kept as written here and is resolved by resolveAll.
    AttributeDef readAttribute(const TextNode &node, ObjectClass objectClass)
    {
        const ValueKeys &keys = valueKeysOf(objectClass);
        AttributeDef attr;
        attr.identifier = checkedName(node);
        attr.line = node.line;
        attr.properties = readProperties(node, objectClass);
        const PropertySet &properties = attr.properties;
        expectNoChildren(node);
        const auto base = baseTypeFromName(properties.textAt(keys.type));
        if (!base)
            fail(node.line, QStringLiteral("неизвестный тип \"%1\" у \"%2\"").arg(properties.textAt(keys.type), attr.identifier));
        attr.type.base = *base;
        attr.type.kind = properties.textAt(keys.kind).trimmed();
        // Only references can have a kind. A reference without one is accepted and means any kind.
        if (!attr.type.kind.isEmpty() && !isReferenceType(*base))
            fail(node.line, QStringLiteral("у типа \"%1\" не бывает вида").arg(properties.textAt(keys.type)));
        const int length = properties.integerAt(keys.length);
        const int precision = properties.integerAt(keys.precision);
        // Checked for all base types, even those that make no use of a length.
        if (length < 0 || precision < 0)
            fail(node.line, QStringLiteral("отрицательная длина или точность у \"%1\"").arg(attr.identifier));
        if (*base == BaseType::Number) {
            // Length 10 with precision 2 passes, and so does 0 with 0. Refused are length 30,
            // precision 6 with length 5, and precision 2 with length 0.
            if (length > kMaxNumberDigits || (length > 0 && precision > length) || (length == 0 && precision > 0))
                fail(node.line, QStringLiteral("недопустимые длина %1 и точность %2 у \"%3\"")
                                    .arg(length).arg(precision).arg(attr.identifier));
            attr.type.length = length;
            attr.type.precision = precision;
        } else if (*base == BaseType::String) {
            attr.type.length = length;
        }
        // Classes that lack this key have position -1, and their attributes stay non-periodic.
        if (keys.periodic >= 0)
            attr.periodic = properties.textAt(keys.periodic) == u"1";
        attr.nonNegative = properties.integerAt(keys.nonNegative) != 0;
        return attr;
    }

    // `what` makes the name of the list for a fault.
    template <typename What>
    QList<AttributeDef> readAttributes(const TextNode &node, QStringView tag, ObjectClass objectClass, What what)
    {
        QList<AttributeDef> result;
        // Children with other tags are passed over, since the caller has already refused those
        // that do not belong. The order of the description is kept.
        for (const TextNode &child : node.children)
            if (sameIdentifier(child.tag, tag))
                result.append(readAttribute(child, objectClass));
        checkUnique(result, what);
        return result;
    }

    EnumerationDef readEnumeration(const TextNode &node)
    {
        EnumerationDef e;
        e.identifier = checkedName(node);
        e.line = node.line;
        e.properties = readProperties(node, ObjectClass::Enumeration);
        // Runs before the loop, which can then take each child as a value without looking at its
        // tag.
        expectNoChildren(node, {u"Значение"});
        for (const TextNode &child : node.children) {
            EnumValueDef v;
            v.identifier = checkedName(child);
            v.line = child.line;
            v.properties = readProperties(child, ObjectClass::EnumerationValue);
            expectNoChildren(child);
            e.values.append(v);
        }
        // The name of the list is passed as a function, so its text is put together only if a
        // repeat is found.
        checkUnique(e.values, [&] { return QStringLiteral("значение перечисления %1").arg(e.identifier); });
        return e;
    }

    CatalogDef readCatalog(const TextNode &node)
    {
        CatalogDef c;
        c.identifier = checkedName(node);
        c.line = node.line;
        c.properties = readProperties(node, ObjectClass::Catalog);
        expectNoChildren(node, {u"Реквизит"});
        c.attributes = readAttributes(node, u"Реквизит", ObjectClass::CatalogAttribute,
                                      [&] { return QStringLiteral("реквизит справочника %1").arg(c.identifier); });
        // Still the text from the description; resolveReferences checks that such a catalog exists
        // and takes over its spelling.
        c.owner = c.properties.text(u"Владелец").trimmed();
        const QString codeType = c.properties.text(u"ТипКода");
        // The type must be one of two words, compared as identifiers are; anything else is refused
        // instead of falling back to a default.
        if (sameIdentifier(codeType, u"Числовой"))
            c.numericCodes = true;
        else if (sameIdentifier(codeType, u"Текстовый"))
            c.numericCodes = false;
        else
            fail(node.line, QStringLiteral("неизвестный тип кода \"%1\"").arg(codeType));
        const QString series = c.properties.text(u"СерииКодов");
        if (sameIdentifier(series, u"ВесьСправочник"))
            c.series = CodeSeries::WholeCatalog;
        else if (sameIdentifier(series, u"ВПределахПодчинения"))
            c.series = CodeSeries::WithinParent;
        else
            fail(node.line, QStringLiteral("неизвестная серия кодов \"%1\"").arg(series));
        c.codeLength = c.properties.integer(u"ДлинаКода");
        c.nameLength = c.properties.integer(u"ДлинаНаименования");
        c.levels = c.properties.integer(u"КоличествоУровней");
        c.uniqueCodes = c.properties.flag(u"КонтрольУникальности");
        c.autoNumbering = c.properties.flag(u"АвтоНумерация");
        c.groupsFirst = c.properties.flag(u"ГруппыВпереди");
        // A code needs at least one character and a catalog at least one level, while a name
        // length of 0 is allowed.
        if (c.codeLength < 1 || c.nameLength < 0 || c.levels < 1)
            fail(node.line, QStringLiteral("недопустимые длина кода, длина наименования или число уровней у \"%1\"").arg(c.identifier));
        return c;
    }

    DocumentDef readDocument(const TextNode &node)
    {
        DocumentDef d;
        d.identifier = checkedName(node);
        d.line = node.line;
        d.properties = readProperties(node, ObjectClass::Document);
        expectNoChildren(node, {u"РеквизитШапки", u"РеквизитТабличнойЧасти", u"ВводимыйНаОсновании", u"Проведение"});
        d.header = readAttributes(node, u"РеквизитШапки", ObjectClass::HeaderAttribute,
                                  [&] { return QStringLiteral("реквизит шапки %1").arg(d.identifier); });
        d.table = readAttributes(node, u"РеквизитТабличнойЧасти", ObjectClass::TableAttribute,
                                 [&] { return QStringLiteral("реквизит табличной части %1").arg(d.identifier); });
        // A pass of its own for the children that are not attributes; the two readAttributes calls
        // above have skipped them.
        for (const TextNode &child : node.children) {
            if (sameIdentifier(child.tag, u"ВводимыйНаОсновании")) {
                BasedOnDef b;
                // The name is checked for form only. The document it names may be described
                // further down, so resolveReferences looks it up later.
                b.identifier = checkedName(child);
                b.line = child.line;
                b.properties = readProperties(child, ObjectClass::BasedOn);
                expectNoChildren(child);
                d.basedOn.append(b);
            } else if (sameIdentifier(child.tag, u"Проведение")) {
                // The optional doubles as the mark that a posting block was already read.
                if (d.posting)
                    fail(child.line, QStringLiteral("второй блок \"Проведение\""));
                d.posting = readPosting(child);
            }
        }
        const QString numberType = d.properties.text(u"ТипНомера");
        if (sameIdentifier(numberType, u"Числовой"))
            d.numericNumbers = true;
        else if (sameIdentifier(numberType, u"Текстовый"))
            d.numericNumbers = false;
        else
            fail(node.line, QStringLiteral("неизвестный тип номера \"%1\"").arg(numberType));
        d.numberLength = d.properties.integer(u"ДлинаНомера");
        d.uniqueNumbers = d.properties.flag(u"КонтрольУникальности");
        if (d.numberLength < 1)
            fail(node.line, QStringLiteral("недопустимая длина номера у \"%1\"").arg(d.identifier));
        return d;
    }

    // The block's own name is the table attribute whose element gets the values, and each child
    // pairs a target attribute with its source. Names are only trimmed here; resolvePosting checks
    // them when all catalogs are known.
    PostingRule readPosting(const TextNode &node)
    {
        PostingRule rule;
        rule.elementAttribute = node.name.trimmed();
        rule.line = node.line;
        if (!node.properties.isEmpty())
            fail(node.properties.front().line, QStringLiteral("у блока \"Проведение\" нет свойств"));
        expectNoChildren(node, {u"Движение"});
        for (const TextNode &child : node.children) {
            PostingMove move;
            move.attribute = child.name.trimmed();
            for (const TextProperty &p : child.properties) {
                if (!sameIdentifier(p.key, u"Источник"))
                    fail(p.line, QStringLiteral("неизвестное свойство \"%1\" у блока \"Движение\"").arg(p.key));
                move.source = p.value.trimmed();
            }
            // Catches a missing source property as well as an empty one, since both leave
            // move.source empty.
            if (move.attribute.isEmpty() || move.source.isEmpty())
                fail(child.line, QStringLiteral("у движения нужны реквизит и \"Источник\""));
            rule.moves.append(move);
        }
        return rule;
    }

    // Repeats are looked for within each of the three lists separately, so a dimension and a
    // resource may bear the same identifier.
    RegisterDef readRegister(const TextNode &node)
    {
        RegisterDef r;
        r.identifier = checkedName(node);
        r.line = node.line;
        r.properties = readProperties(node, ObjectClass::Register);
        expectNoChildren(node, {u"Измерение", u"Ресурс", u"Реквизит"});
        r.dimensions = readAttributes(node, u"Измерение", ObjectClass::Dimension,
                                      [&] { return QStringLiteral("измерение регистра %1").arg(r.identifier); });
        r.resources = readAttributes(node, u"Ресурс", ObjectClass::Resource,
                                     [&] { return QStringLiteral("ресурс регистра %1").arg(r.identifier); });
        r.attributes = readAttributes(node, u"Реквизит", ObjectClass::RegisterAttribute,
                                      [&] { return QStringLiteral("реквизит регистра %1").arg(r.identifier); });
        return r;
    }

    // The first item whose identifier an earlier item has, or nullptr.
    template <typename T>
    static const T *repeatedItem(const QList<T> &items)
    {
        // The lists of one kind's attributes are short: the hashes of their
        // keys are compared pairwise, without the cost of a hash table.
        constexpr qsizetype kShortList = 16;
        // The pairwise way takes at most 120 comparisons, for 16 items. The array must hold as
        // many hashes as the limit allows, which is why both use kShortList.
        if (items.size() <= kShortList) {
            std::array<std::size_t, kShortList> hashes;
            for (qsizetype i = 0; i < items.size(); ++i) {
                hashes[i] = identifierKeyHash(items[i].identifier);
                // Different identifiers may share a hash, so equal hashes are confirmed by
                // comparing the keys. Only entries up to i are read, as the rest of the array is
                // not yet filled.
                for (qsizetype j = 0; j < i; ++j)
                    if (hashes[j] == hashes[i] && sameIdentifierKey(items[j].identifier, items[i].identifier))
                        return &items[i];
            }
            return nullptr;
        }
        QSet<QString> seen;
        seen.reserve(items.size());
        for (const T &item : items) {
            const QString key = identifierKey(item.identifier);
            // As in the short case, the later item is returned, so the fault points at the second
            // definition: for A, B, a it is the line of a.
            if (seen.contains(key))
                return &item;
            seen.insert(key);
        }
        return nullptr;
    }

    // `what` names the list, or makes its name for a fault.
    template <typename T, typename What>
    void checkUnique(const QList<T> &items, const What &what)
    {
        if (const T *item = repeatedItem(items)) {
            // The choice is made at compile time, as a text cannot be called and a function cannot
            // be given to arg(). Either way the name is used only when there is a fault.
            if constexpr (std::is_invocable_v<What>)
                fail(item->line, QStringLiteral("%1 \"%2\" описан дважды").arg(what(), item->identifier));
            else
                fail(item->line, QStringLiteral("%1 \"%2\" описан дважды").arg(what, item->identifier));
        }
    }

    // Checks that each named kind exists and stores it as its definition spells it, so that an
    // attribute written with other letter case ends up with the same kind text.
    void resolveAll(QList<AttributeDef> &list, const QString &where)
    {
        for (AttributeDef &attr : list) {
            // Types that are not references and references to any kind have nothing to resolve.
            if (attr.type.kind.isEmpty())
                continue;
            const QString canonical = m_config.canonicalKind(attr.type.base, attr.type.kind);
            if (canonical.isEmpty())
                fail(attr.line, QStringLiteral("%1: вид \"%2\" типа \"%3\" не описан")
                                    .arg(where + u'.' + attr.identifier, attr.type.kind, baseTypeName(attr.type.base)));
            attr.type.kind = canonical;
        }
    }

    // Changes references but not the identifiers of the objects themselves, so the index built
    // just before stays right throughout.
    void resolveReferences()
    {
        resolveAll(m_config.commonAttributes, QStringLiteral("ОбщийРеквизитДокумента"));
        resolveAll(m_config.constants, QStringLiteral("Константа"));
        for (CatalogDef &c : m_config.catalogs) {
            resolveAll(c.attributes, QStringLiteral("Справочник.") + c.identifier);
            if (!c.owner.isEmpty()) {
                const CatalogDef *owner = m_config.catalog(c.owner);
                if (!owner)
                    fail(c.line, QStringLiteral("владелец \"%1\" справочника \"%2\" не описан").arg(c.owner, c.identifier));
                c.owner = owner->identifier;
            }
        }
        // A second loop over the catalogs, because following a chain needs the owners of all of
        // them to be known; the lookup below is dereferenced without a test.
        for (const CatalogDef &c : m_config.catalogs) {
            QString step = c.owner;
            for (int guard = 0; !step.isEmpty(); ++guard) {
                // For A owned by B and B owned by A, the walk from A goes to B, then meets A and
                // fails. The counter ends a walk that enters a loop not containing its start, such
                // as C owned by A in the same example.
                if (guard > m_config.catalogs.size() || sameIdentifier(step, c.identifier))
                    fail(c.line, QStringLiteral("справочник \"%1\" подчинён сам себе").arg(c.identifier));
                step = m_config.catalog(step)->owner;
            }
        }
        for (DocumentDef &d : m_config.documents) {
            const QString where = QStringLiteral("Документ.") + d.identifier;
            resolveAll(d.header, where);
            resolveAll(d.table, where);
            for (BasedOnDef &b : d.basedOn) {
                const DocumentDef *target = m_config.document(b.identifier);
                if (!target)
                    fail(d.line, QStringLiteral("%1: документ \"%2\" для ввода на основании не описан").arg(where, b.identifier));
                // Takes over the spelling of the target, as for kinds and owners.
                b.identifier = target->identifier;
            }
            // Comes after the table is resolved, since resolvePosting takes it for granted that
            // the kind of a table attribute names an existing catalog.
            if (d.posting)
                resolvePosting(d, where);
        }
        for (RegisterDef &r : m_config.registers) {
            const QString where = QStringLiteral("Регистр.") + r.identifier;
            resolveAll(r.dimensions, where);
            resolveAll(r.resources, where);
            resolveAll(r.attributes, where);
        }
    }

    // Ties a posting rule to real attributes: the element must be a table attribute, each target a
    // periodic attribute of that element's catalog, and each source an attribute the document has.
    // Names are replaced by the spelling of their definitions.
    void resolvePosting(DocumentDef &d, const QString &where)
    {
        PostingRule &rule = *d.posting;
        const AttributeDef *element = d.tableAttribute(rule.elementAttribute);
        // A catalog reference of any kind is not enough, because the target attributes are looked
        // up in one particular catalog.
        if (!element || element->type.base != BaseType::Catalog || element->type.kind.isEmpty())
            fail(rule.line, QStringLiteral("%1: проведение по \"%2\" требует реквизита табличной части типа Справочник с видом")
                                    .arg(where, rule.elementAttribute));
        rule.elementAttribute = element->identifier;
        // Not tested for nullptr: resolveAll has already refused a table attribute whose kind does
        // not exist.
        const CatalogDef *catalog = m_config.catalog(element->type.kind);
        for (PostingMove &move : rule.moves) {
            const AttributeDef *target = catalog->attribute(move.attribute);
            if (!target || !target->periodic)
                fail(rule.line, QStringLiteral("%1: \"%2\" не периодический реквизит справочника \"%3\"")
                                        .arg(where, move.attribute, catalog->identifier));
            move.attribute = target->identifier;
            // The table is searched first, then the header, then the common attributes, so a table
            // attribute hides a header attribute of the same name.
            const AttributeDef *source = d.tableAttribute(move.source);
            if (!source)
                source = d.headerAttribute(move.source);
            if (!source)
                source = m_config.commonAttribute(move.source);
            if (!source)
                fail(rule.line, QStringLiteral("%1: источник движения \"%2\" не описан").arg(where, move.source));
            // Only the identifier is kept, not the list it was found in. Code that applies the
            // rule has to search in the same order to reach the same attribute.
            move.source = source->identifier;
        }
    }

    // Filled block by block and consulted for lookups once indexed; a fault thrown on the way
    // discards it together with the reader.
    Configuration m_config;
};

} // namespace

// A new Reader for each call keeps one description from leaving anything behind for the next.
Configuration readConfiguration(const QString &text)
{
    return Reader().read(text);
}

} // namespace host::config
