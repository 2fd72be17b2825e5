// Each value read from the model's property sets, key by key, in the order
// the walk reads it from the host.
#include "direct_traversal.h"

#include "structure_reader/structure_keys.h"

namespace bench {
namespace {

using host::config::AttributeDef;
using host::config::PropertySet;
namespace keys = structure_reader::keys;

// Collects the structure text as a flat list. Nesting exists only as leading tabs, and each caller
// passes an absolute depth, so moving a block to another level means changing the depth of its
// children too.
class Lines {
public:
    void add(int depth, const QString &text) { m_lines.append(QString(depth, u'\t') + text); }
    // Adds one line per key whatever the value, so an empty value still gives "key=" and the
    // number of lines depends on keyList alone. Only the ends of the value are trimmed.
    void read(int depth, const PropertySet &properties, const QStringList &keyList)
    {
        for (const QString &key : keyList)
            add(depth, key + u'=' + properties.text(key).trimmed());
    }
    // The depths 2, 3 and 4 are fixed, so the owner's identifier has to stand at depth 1 just
    // before. An empty group leaves no heading. Two items with a list of five keys make 1 + 2 * (1
    // + 5) = 13 lines.
    void items(const char *group, const QList<AttributeDef> &items, const QStringList &keyList)
    {
        if (items.isEmpty())
            return;
        add(2, QString::fromUtf8(group) + QStringLiteral(" [%1]").arg(items.size()));
        for (const AttributeDef &item : items) {
            add(3, item.identifier);
            read(4, item.properties, keyList);
        }
    }
    // Moves the list out instead of copying it, so it is to be called once, after the last add.
    QStringList take() { return std::move(m_lines); }

private:
    QStringList m_lines;
};

} // namespace

// General information is written even for an empty configuration, while each later section appears
// only when it has entries. The benchmark compares just the number of lines with the walk's, so a
// changed text or order here would not show in its output.
QStringList DirectStructureLines(const host::config::Configuration &configuration)
{
    Lines lines;
    // The benchmark gives the walk's ReadLines the same "x".
    lines.add(0, QStringLiteral("ОбщаяИнформация [x]"));
    lines.read(1, configuration.general, keys::kGeneralBeforePassword);
    // A fixed line with no value, not read from the model. The general keys are split into two
    // lists so that it keeps its place between them.
    lines.add(1, QStringLiteral("Пароль="));
    lines.read(1, configuration.general, keys::kGeneralAfterPassword);
    // Unlike the section headings, this count is written even when it is 0.
    lines.add(1, QStringLiteral("ОбщийРеквизитДокумента=%1").arg(configuration.commonAttributes.size()));
    for (const AttributeDef &attribute : configuration.commonAttributes) {
        lines.add(2, attribute.identifier);
        lines.read(3, attribute.properties, keys::kCommonAttribute);
    }
    if (!configuration.constants.isEmpty()) {
        lines.add(0, QStringLiteral("Константы [%1]").arg(configuration.constants.size()));
        for (const AttributeDef &constant : configuration.constants) {
            lines.add(1, constant.identifier);
            lines.read(2, constant.properties, keys::kConstant);
        }
    }
    if (!configuration.enumerations.isEmpty()) {
        lines.add(0, QStringLiteral("Перечисления [%1]").arg(configuration.enumerations.size()));
        for (const auto &enumeration : configuration.enumerations) {
            lines.add(1, enumeration.identifier + QStringLiteral(" [%1]").arg(enumeration.values.size()));
            for (const auto &value : enumeration.values)
                lines.add(2, value.identifier + u'=');
        }
    }
    if (!configuration.catalogs.isEmpty()) {
        lines.add(0, QStringLiteral("Справочники [%1]").arg(configuration.catalogs.size()));
        for (const auto &catalog : configuration.catalogs) {
            lines.add(1, catalog.identifier);
            // The three headings of a catalog are all filled from the same property set, each with
            // its own keys.
            lines.add(2, QStringLiteral("Код"));
            lines.read(3, catalog.properties, keys::kCatalogCode);
            lines.add(2, QStringLiteral("Наименование"));
            lines.read(3, catalog.properties, {QStringLiteral("ДлинаНаименования")});
            lines.add(2, QStringLiteral("Свойства"));
            lines.read(3, catalog.properties, keys::kCatalogProperty);
            lines.items("Реквизиты", catalog.attributes, keys::kCatalogAttribute);
        }
    }
    if (!configuration.documents.isEmpty()) {
        lines.add(0, QStringLiteral("Документы [%1]").arg(configuration.documents.size()));
        for (const auto &document : configuration.documents) {
            lines.add(1, document.identifier);
            lines.add(2, QStringLiteral("НомерДок"));
            lines.add(2, QStringLiteral("ДатаДок"));
            lines.add(2, QStringLiteral("Свойства"));
            lines.read(3, document.properties, keys::kDocumentProperty);
            if (!document.basedOn.isEmpty()) {
                lines.add(2, QStringLiteral("ВводимыеНаОснованииДокументы [%1]").arg(document.basedOn.size()));
                for (const auto &entry : document.basedOn) {
                    lines.add(3, entry.identifier);
                    lines.add(4, QStringLiteral("Представление=") + entry.properties.text(u"Представление"));
                }
            }
            lines.items("Шапка", document.header, keys::kDocumentAttribute);
            lines.items("ТабличнаяЧасть", document.table, keys::kDocumentAttribute);
        }
    }
    if (!configuration.registers.isEmpty()) {
        lines.add(0, QStringLiteral("Регистры [%1]").arg(configuration.registers.size()));
        for (const auto &registerKind : configuration.registers) {
            lines.add(1, registerKind.identifier);
            lines.add(2, QStringLiteral("Свойства"));
            lines.read(3, registerKind.properties, {QStringLiteral("Синоним"), QStringLiteral("ТипРегистра")});
            // Constant text in the middle of the properties, which is why they are read in two
            // calls around it.
            lines.add(3, QStringLiteral("ПериодичностьРегистра=В данной версии программы НЕ реализовано"));
            lines.read(3, registerKind.properties,
                       {QStringLiteral("БыстраяОбработкаДвижений"), QStringLiteral("МиграцияЗапрещена"),
                        QStringLiteral("Комментарий")});
            lines.items("Измерения", registerKind.dimensions, keys::kDimension);
            lines.items("Ресурсы", registerKind.resources, keys::kResource);
            lines.items("Реквизиты", registerKind.attributes, keys::kRegisterAttribute);
        }
    }
    return lines.take();
}

} // namespace bench
