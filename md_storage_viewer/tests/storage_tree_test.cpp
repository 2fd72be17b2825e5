// Node texts, their split into name and type, and the tree of a file.
#include "md_storage_viewer/storage_tree.h"
#include "viewer_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace md_storage_viewer;
using platform::storage::Element;
using platform::storage::ElementKind;

namespace {

// Checks the text of a storage tree node, the split of that text back into name and type, and the
// tree read from a written compound file. The first two tests run over tables of plain values and
// need no file. The last writes the fixture's sample to a temporary directory, reads it with
// ReadStorageTree and compares the result with SampleTree().
TEST(NodeText, NameEqualsTypeName)
{
    struct Case {
        quint8 kind;
        const char *text;
    };
    const Case cases[] = {{1, "Имя=STORAGE"}, {2, "Имя=STREAM"},  {3, "Имя=LOCKBYTES"},
                          {4, "Имя=PROPERTY"}, {0, "Имя=???"},    {9, "Имя=???"}};
    for (const Case &c : cases) {
        // The kind is printed as an int because a quint8 would go into the failure message as a
        // character.
        EXPECT_EQ(NodeText(Element{QStringLiteral("Имя"), static_cast<ElementKind>(c.kind)}), QString::fromUtf8(c.text))
            << int(c.kind);
    }
}

// The split takes the words of the text as it is and trims each; the search
// trims the text first, which matters only for a name of nothing but blanks
// and control characters.
TEST(NodeText, SplitsIntoTrimmedNameAndType)
{
    struct Case {
        QString text;
        QString name;
        QString type;
        QString searchName;
    };
    // Empty words between equals signs are skipped and the second word left is the type, so
    // "=x=STREAM" gives x and STREAM, while "A=B=STORAGE" gives A and B. For " =STREAM" the first
    // word is the blank, which trims to an empty name; the search trims it away beforehand and so
    // finds STREAM.
    const Case cases[] = {
        {QStringLiteral("<Root>"), QStringLiteral("<Root>"), QString(), QStringLiteral("<Root>")},
        {QStringLiteral("Main MetaData Stream=STREAM"), QStringLiteral("Main MetaData Stream"), QStringLiteral("STREAM"),
         QStringLiteral("Main MetaData Stream")},
        {QStringLiteral("\x05SummaryInformation=STREAM"), QStringLiteral("SummaryInformation"), QStringLiteral("STREAM"),
         QStringLiteral("SummaryInformation")},
        {QStringLiteral("  Metadata \t= STORAGE "), QStringLiteral("Metadata"), QStringLiteral("STORAGE"),
         QStringLiteral("Metadata")},
        {QStringLiteral("A=B=STORAGE"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("=x=STREAM"), QStringLiteral("x"), QStringLiteral("STREAM"), QStringLiteral("x")},
        {QStringLiteral(" =STREAM"), QString(), QStringLiteral("STREAM"), QStringLiteral("STREAM")},
        {QStringLiteral("\x01=X=STREAM"), QString(), QStringLiteral("X"), QStringLiteral("X")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NodeName(c.text), c.name) << c.text.toStdString();
        EXPECT_EQ(NodeType(c.text), c.type) << c.text.toStdString();
        EXPECT_EQ(SearchName(c.text), c.searchName) << c.text.toStdString();
    }
}

TEST(StorageTree, HoldsEveryElementInEnumerationOrderWithItsStoredPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brevant.MD"));
    viewer_test::WriteSampleFile(path);
    const StorageNode tree = ReadStorageTree(platform::storage::CompoundFile::open(path).root());

    QStringList texts;
    // The root has depth 0 and no indent; Inner, at depth 3, gets six blanks.
    for (const NodeAtDepth &entry : NodesInTreeOrder(tree))
        texts.append(QString(2 * entry.depth, u' ') + entry.node->text);
    EXPECT_EQ(texts, viewer_test::SampleTree());

    EXPECT_TRUE(tree.path.isEmpty());
    // The root's children come as A=B, Copy, Deep, Metadata and the summary stream, so index 2 is
    // Deep.
    const StorageNode &inner = tree.children.at(2).children.at(0).children.at(0);
    EXPECT_EQ(inner.path, (QStringList{QStringLiteral("Deep"), QStringLiteral("Deeper"), QStringLiteral("Inner")}));
    // The path keeps the control character that NodeName trims off, so a path cannot be rebuilt
    // from node texts.
    EXPECT_EQ(tree.children.back().path, QStringList{QStringLiteral("\x05SummaryInformation")});
    EXPECT_TRUE(inner.children.empty());
}

} // namespace
