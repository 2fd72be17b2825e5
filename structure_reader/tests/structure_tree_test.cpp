// The level rules that turn indented lines into a tree, the error for a
// line that skips a level, and the model the window shows the tree through.
#include "structure_reader/structure_tree.h"
#include "structure_reader/structure_tree_model.h"

#include "common/error.h"

#include <QAbstractItemModelTester>
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace structure_reader {
namespace {

// A node reduced to what the level rules decide, so that a whole tree can be compared as a flat
// list in file order.
struct ExpectedNode {
    int level;
    // Index of the parent in the same list, or -1 for a top-level node.
    int parent;
    QString text;
};

struct TreeCase {
    const char *name;
    QStringList lines;
    std::vector<ExpectedNode> nodes;
};

// Flattens the tree in file order. A wrong parent then shows up as a difference even where the
// levels and texts agree.
std::vector<ExpectedNode> nodesOf(const StructureTree &tree)
{
    std::vector<ExpectedNode> nodes;
    for (int i = 0; i < tree.size(); ++i)
        nodes.push_back({tree.node(i).level, tree.parentOf(i), tree.node(i).text});
    return nodes;
}

// Comparing two vectors with EXPECT_EQ needs this operator for their elements.
bool operator==(const ExpectedNode &a, const ExpectedNode &b)
{
    return a.level == b.level && a.parent == b.parent && a.text == b.text;
}

// GoogleTest finds this by its name and uses it to print a node when a comparison fails.
void PrintTo(const ExpectedNode &n, std::ostream *os)
{
    *os << "{" << n.level << ", " << n.parent << ", \"" << n.text.toStdString() << "\"}";
}

class TreeFromLines : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeFromLines, BuildsNodesByLevel)
{
    const TreeCase &c = GetParam();
    EXPECT_EQ(nodesOf(StructureTree::fromLines(c.lines)), c.nodes);
}

// A line's level is its count of leading TABs and blanks, and its parent is the nearest earlier
// node one level up. In "BackSeveralLevelsAtOnce", "e" at level 1 follows "d" at level 3 and goes
// under node 0. "\t d" counts as level 2. The indent of the first line is dropped, so "\t\tfirst"
// is at level 0 and "\tchild" becomes its child.
INSTANTIATE_TEST_SUITE_P(
    LevelRules, TreeFromLines,
    testing::Values(
        TreeCase{"Empty", {}, {}},
        TreeCase{"SiblingsChildrenAndBackUp",
                 {"Справочники [2]", "\tА", "\t\tКод", "\t\t\tТипКода=Число", "\tБ", "Документы [1]"},
                 {{0, -1, "Справочники [2]"}, {1, 0, "А"}, {2, 1, "Код"}, {3, 2, "ТипКода=Число"},
                  {1, 0, "Б"}, {0, -1, "Документы [1]"}}},
        TreeCase{"BackSeveralLevelsAtOnce",
                 {"a", "\tb", "\t\tc", "\t\t\td", "\te"},
                 {{0, -1, "a"}, {1, 0, "b"}, {2, 1, "c"}, {3, 2, "d"}, {1, 0, "e"}}},
        TreeCase{"BlanksCountAsLevels",
                 {"a", " b", "  c", "\t d"},
                 {{0, -1, "a"}, {1, 0, "b"}, {2, 1, "c"}, {2, 1, "d"}}},
        TreeCase{"TextAfterIndentKeptUnchanged",
                 {"a", "\tkey= value  ", "\tx\ty"},
                 {{0, -1, "a"}, {1, 0, "key= value  "}, {1, 0, "x\ty"}}},
        TreeCase{"EmptyLineBecomesTopLevelNode",
                 {"a", "\tb", "", "c"},
                 {{0, -1, "a"}, {1, 0, "b"}, {0, -1, ""}, {0, -1, "c"}}},
        TreeCase{"IndentedFirstLineIsTopLevel",
                 {"\t\tfirst", "\tchild", "\t\tgrandchild", "next"},
                 {{0, -1, "first"}, {1, 0, "child"}, {2, 1, "grandchild"}, {0, -1, "next"}}}),
    [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

struct LevelErrorCase {
    const char *name;
    QStringList lines;
    // The whole message: the level found and the item's text without its indent.
    QString message;
};

class TreeLevelError : public testing::TestWithParam<LevelErrorCase> {};

TEST_P(TreeLevelError, RaisesInvalidLevel)
{
    const LevelErrorCase &c = GetParam();
    try {
        // The result is dropped, since the test concerns the error alone.
        StructureTree::fromLines(c.lines);
        FAIL() << "no error raised";
    } catch (const common::Error &e) {
        EXPECT_EQ(e.text(), c.message);
    }
}

// A line may go one level deeper than the line before it, and no more. After "\tb" at level 1,
// level 2 would be accepted, so the three blanks before "c d" are refused.
INSTANTIATE_TEST_SUITE_P(
    SkippedLevels, TreeLevelError,
    testing::Values(
        LevelErrorCase{"TwoDeeper", {"a", "\t\tb"}, "Invalid level (2) for item \"b\""},
        LevelErrorCase{"BlanksCounted", {"a", "\tb", "   c d"}, "Invalid level (3) for item \"c d\""},
        // The first node is top-level whatever its indent, so the next line
        // is measured against level 0, not against the first line's indent.
        LevelErrorCase{"AfterIndentedFirstLine", {"\t\ta", "\t\tb"}, "Invalid level (2) for item \"b\""}),
    [](const testing::TestParamInfo<LevelErrorCase> &info) { return std::string(info.param.name); });

TEST(StructureTree, WritesNodesAsTabIndentedLines)
{
    // The indents are 2, 1, 2 and 0. The first line is taken as level 0, which makes " b" its
    // child and "  c" a grandchild, and the text is written back with one TAB per level.
    const StructureTree tree = StructureTree::fromLines({"  a", " b", "  c", "d"});
    EXPECT_EQ(tree.toLines(), (QStringList{"a", "\tb", "\t\tc", "d"}));
}

TEST(StructureTree, ChildrenAndRowsFollowFileOrder)
{
    const StructureTree tree = StructureTree::fromLines({"a", "\tb", "\tc", "\t\td", "e"});
    // -1 asks for the top-level nodes, in the same way as it marks them as a parent.
    EXPECT_EQ(tree.childrenOf(-1), (std::vector<int>{0, 4}));
    EXPECT_EQ(tree.childrenOf(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(tree.childrenOf(2), (std::vector<int>{3}));
    EXPECT_EQ(tree.rowOf(2), 1);
    // "e" is node 4 in file order but the second top-level node, so its row is 1. Node index and
    // row must not be mixed up.
    EXPECT_EQ(tree.rowOf(4), 1);
}

TEST(StructureTreeModel, PassesModelTesterAndMapsNodes)
{
    StructureTreeModel model;
    // Attached while the model is still empty, so it also watches the change from no rows to a
    // full tree, and later the clearing. In fatal mode a broken model rule ends the test program.
    // It is declared after the model and so is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // In file order the nodes are a 0, b 1, c 2, d 3, e 4 and f 5. The checks below use both these
    // numbers and rows.
    model.setTree(StructureTree::fromLines({"a", "\tb", "\t\tc", "\td", "e", "\tf"}));

    EXPECT_EQ(model.rowCount(), 2);
    const QModelIndex a = model.index(0, 0);
    EXPECT_EQ(model.rowCount(a), 2);
    const QModelIndex d = model.index(1, 0, a);
    EXPECT_EQ(d.data().toString(), "d");
    EXPECT_EQ(model.parent(d), a);
    // Node 3 is the second child of "a". The index found by node number must equal the one reached
    // through rows, or selecting a node by its number would land elsewhere.
    EXPECT_EQ(model.indexOfNode(3), d);
    EXPECT_EQ(model.index(0, 0, model.indexOfNode(1)).data().toString(), "c");

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace structure_reader
