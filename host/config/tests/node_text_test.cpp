// The block text: what it reads, what it writes back, and the exact texts of
// its faults.
#include "host/config/node_text.h"

#include "host/config/tests/qt_printers.h"

#include <gtest/gtest.h>

namespace host::config {
namespace {

// Covers one text with a comment line, quoted and bare values, two properties sharing a line
// behind ";", a nested block and a block without a name.
TEST(NodeText, ReadsBlocksPropertiesAndNestedBlocks)
{
    const auto nodes = parseNodeText(QStringLiteral(
        "# comment\n"
        "Справочник \"ФизЛица\" {\n"
        "    Синоним = \"Физические лица\"; ДлинаКода = 5\n"
        "    Реквизит \"Адрес\" { Тип = Строка }\n"
        "}\n"
        "Строка { }\n"));
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(nodes.size(), 2);
    const TextNode &catalog = nodes[0];
    EXPECT_EQ(catalog.tag, QStringLiteral("Справочник"));
    EXPECT_EQ(catalog.name, QStringLiteral("ФизЛица"));
    EXPECT_EQ(catalog.line, 2);
    ASSERT_EQ(catalog.properties.size(), 2);
    EXPECT_EQ(catalog.properties[0].key, QStringLiteral("Синоним"));
    EXPECT_EQ(catalog.properties[0].value, QStringLiteral("Физические лица"));
    // A bare 5 comes back as text; the parser gives numbers no type of their own.
    EXPECT_EQ(catalog.properties[1].value, QStringLiteral("5"));
    EXPECT_EQ(catalog.properties[1].line, 3);
    ASSERT_EQ(catalog.children.size(), 1);
    EXPECT_EQ(catalog.children[0].properties[0].value, QStringLiteral("Строка"));
    EXPECT_TRUE(nodes[1].name.isEmpty());
}

TEST(NodeText, StringsKeepDoubledQuotesAndLineBreaks)
{
    const auto nodes = parseNodeText(QStringLiteral("А { Б = \"ООО \"\"Пример\"\"\n  вторая строка\" }\nВ \"x\" { }"));
    EXPECT_EQ(nodes[0].properties[0].value, QStringLiteral("ООО \"Пример\"\n  вторая строка"));
    EXPECT_EQ(nodes[1].line, 3);
}

TEST(NodeText, WritesWhatItReadsBack)
{
    // The sample is already in the writer's own layout: four spaces a level, values quoted, "" for
    // a quote, and the rest of a broken string unindented. Any other spelling of the same nodes
    // would read equally well but fail the comparison.
    const QString text = QStringLiteral(
        "Документ \"Д\" {\n    Комментарий = \"с \"\"кавычками\"\" и\nпереносом\"\n"
        "    Строка {\n        Сумма = \"-12,5\"\n    }\n}\n");
    const auto nodes = parseNodeText(text);
    EXPECT_EQ(writeNodeText(nodes), text);
}

// `name` becomes the suffix of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct FaultCase {
    const char *name;
    const char16_t *text;
    const char16_t *message;
};

class NodeTextFault : public testing::TestWithParam<FaultCase> {};

TEST_P(NodeTextFault, NamesTheLineAndTheTextNearTheFault)
{
    try {
        parseNodeText(QString::fromUtf16(GetParam().text));
        // Reached only when parsing succeeds. FAIL returns from the test, and an exception of
        // another type passes the handler and fails it too.
        FAIL() << "no error";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf16(GetParam().message));
    }
}

// An unclosed string is reported at the line where it opens (2), an unclosed block at the end of
// the text (3) with its opening line named as well. The nesting case opens 17 blocks, a to q, one
// more than the 16 allowed.
INSTANTIATE_TEST_SUITE_P(
    Faults, NodeTextFault,
    testing::Values(
        FaultCase{"unclosed_string", u"А {\n Б = \"текст\n", u"строка 2: строка в кавычках не закрыта"},
        FaultCase{"unclosed_block", u"А \"x\" {\n Б = 1\n", u"строка 3: ожидалась \"}\" (закрывает \"А\" из строки 1) около конца текста"},
        FaultCase{"stray_close", u"А { }\n}", u"строка 2: лишняя \"}\" около \"}\""},
        FaultCase{"missing_value", u"А { Б = }", u"строка 1: ожидалось значение свойства \"Б\" около \"}\""},
        FaultCase{"block_without_brace", u"А \"x\" Б", u"строка 1: ожидалось \"=\" или \"{\" после \"А\" около \"Б\""},
        FaultCase{"bad_character", u"А { Б = 1 }\n@", u"строка 2: недопустимый знак \"@\""},
        FaultCase{"property_outside_block", u"\n\nБ = 1", u"строка 3: свойство \"Б\" вне блока"},
        FaultCase{"nested_too_deep",
                  u"a{b{c{d{e{f{g{h{i{j{k{l{m{n{o{p{q{}}}}}}}}}}}}}}}}}",
                  u"строка 1: блоки вложены глубже 16"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace host::config
