// Generating the configuration and the elements of a large base.
#include "host/examples/large_base.h"

#include "host/config/node_text.h"
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/examples/example_bases.h"

#include <QDir>

namespace host::examples {
namespace {

using config::TextNode;

// The attribute types cycle through these.
struct TypeRow {
    // The columns are texts because they go into the node properties unchanged; an empty kind
    // means the type has none.
    const char16_t *type;
    const char16_t *kind;
    const char16_t *length;
    const char16_t *precision;
};
// largeConfigurationText defines both kinds named here whatever the size, so these references have
// a target even with no other catalogs.
constexpr TypeRow kTypes[] = {
    {u"Строка", u"", u"50", u"0"},
    {u"Число", u"", u"15", u"2"},
    {u"Дата", u"", u"0", u"0"},
    {u"Перечисление", u"Состояния", u"0", u"0"},
    {u"Справочник", u"БольшойСправочник", u"0", u"0"},
};

// The type is row i modulo five: i = 0 gives a string, i = 7 a date. i also sets the number in the
// synonym but not the name, so callers can shift i to vary the types while the names still count
// from 1.
TextNode attribute(const QString &tag, const QString &name, int i, bool periodic)
{
    const TypeRow &row = kTypes[i % std::size(kTypes)];
    TextNode node{tag, name, 0, {}, {}};
    node.properties.append({QStringLiteral("Синоним"), QStringLiteral("Реквизит %1").arg(i + 1), 0});
    node.properties.append({QStringLiteral("Тип"), QString::fromUtf16(row.type), 0});
    if (*row.kind)
        node.properties.append({QStringLiteral("Вид"), QString::fromUtf16(row.kind), 0});
    node.properties.append({QStringLiteral("Длина"), QString::fromUtf16(row.length), 0});
    node.properties.append({QStringLiteral("Точность"), QString::fromUtf16(row.precision), 0});
    if (periodic)
        node.properties.append({QStringLiteral("Периодический"), QStringLiteral("1"), 0});
    return node;
}

// Pads to five digits so that names sort in number order: 7 gives "00007". A longer number is kept
// whole.
QString number(int i)
{
    return QString::number(i).rightJustified(5, u'0');
}

} // namespace

// Collects the nodes in a list and has writeNodeText turn them into text. The result depends on
// size alone, so equal sizes give equal bases to measure.
QString largeConfigurationText(const LargeBaseSize &size)
{
    QList<TextNode> nodes;
    nodes.append({QStringLiteral("Конфигурация"), QStringLiteral("Ostrel_large"), 0,
                  {{QStringLiteral("Синоним"), QStringLiteral("Большая база для замеров"), 0}}, {}});
    TextNode states{QStringLiteral("Перечисление"), QStringLiteral("Состояния"), 0, {}, {}};
    for (const char16_t *value : {u"Новый", u"Действует", u"Закрыт"})
        states.children.append({QStringLiteral("Значение"), QString::fromUtf16(value), 0, {}, {}});
    nodes.append(states);
    // Two levels are what buildLargeBase uses: groups at the top and elements directly under them.
    TextNode large{QStringLiteral("Справочник"), QStringLiteral("БольшойСправочник"), 0,
                   {{QStringLiteral("ДлинаКода"), QStringLiteral("9"), 0},
                    {QStringLiteral("КоличествоУровней"), QStringLiteral("2"), 0}}, {}};
    // Every fourth attribute is periodic. With the default ten these are indexes 3 and 7, an
    // enumeration and a date.
    for (int a = 0; a < size.attributes; ++a)
        large.children.append(attribute(QStringLiteral("Реквизит"), QStringLiteral("Реквизит") + number(a + 1), a, a % 4 == 3));
    nodes.append(large);
    for (int c = 0; c < size.catalogs; ++c) {
        TextNode catalog{QStringLiteral("Справочник"), QStringLiteral("Справочник") + number(c + 1), 0,
                         {{QStringLiteral("Синоним"), QStringLiteral("Справочник № %1").arg(c + 1), 0}}, {}};
        // Adding c starts each catalog one type further on: the first begins with a string, the
        // second with a number, the sixth with a string again.
        for (int a = 0; a < size.attributes; ++a)
            catalog.children.append(attribute(QStringLiteral("Реквизит"), QStringLiteral("Реквизит") + number(a + 1), a + c, false));
        nodes.append(catalog);
    }
    for (int d = 0; d < size.documents; ++d) {
        TextNode document{QStringLiteral("Документ"), QStringLiteral("Документ") + number(d + 1), 0,
                          {{QStringLiteral("Синоним"), QStringLiteral("Документ № %1").arg(d + 1), 0}}, {}};
        for (int a = 0; a < size.attributes; ++a) {
            document.children.append(attribute(QStringLiteral("РеквизитШапки"), QStringLiteral("Шапка") + number(a + 1), a + d, false));
            // One step ahead of the header attribute of the same number, so the two differ in
            // type: in the first document "Шапка00001" is a string and "Строка00001" a number.
            document.children.append(attribute(QStringLiteral("РеквизитТабличнойЧасти"), QStringLiteral("Строка") + number(a + 1), a + d + 1, false));
        }
        nodes.append(document);
    }
    return config::writeNodeText(nodes);
}

void buildLargeBase(const QString &folder, const LargeBaseSize &size)
{
    // Checked before the long build; a free name beside the folder, so
    // nothing of the user's is removed as a leftover.
    requireReplaceable(folder);
    const QString build = freeSibling(folder, QStringLiteral(".building"));
    {
        // The configuration already defines the large catalog opened next. The enclosing block
        // ends the transaction, the catalog object and this hold on the base before the folder is
        // renamed.
        auto base = createBase(build, largeConfigurationText(size), QString());
        auto catalog = base->createCatalogObject(QStringLiteral("БольшойСправочник"));
        // One transaction for the whole catalog: a bulk load, not a user's edits.
        auto tx = base->store().transaction();
        constexpr int kGroupSize = 1000;
        engine::Value group;
        for (int e = 0; e < size.elements; ++e) {
            // True at e = 0, so group is set before the first element needs it, and again at 1000,
            // 2000 and so on: 100000 elements get 100 groups. With no elements there are no groups
            // either.
            if (e % kGroupSize == 0) {
                catalog->createGroup();
                catalog->setName(QStringLiteral("Группа %1").arg(e / kGroupSize + 1));
                catalog->write();
                // Taken after write, when the group is stored and can serve as a parent. The same
                // catalog object then goes on to the elements, so the group has to be remembered
                // apart from it.
                group = catalog->currentElement();
            }
            catalog->createElement();
            catalog->setParent(group);
            catalog->setName(QStringLiteral("Элемент %1").arg(e + 1));
            catalog->write();
        }
        tx.commit();
    }
    replaceFolder(build, folder);
}

} // namespace host::examples
