// libFuzzer entry of the structure text and the INI description: reads the
// input as a structure text file's bytes, builds the tree, checks that the
// tree's own text reads back as the same tree, walks every index of the
// window's item model, exports the INI description through the whole
// document and through the stream, which must agree, and looks values up
// from starts at the ends of the integer range. A text may only end in
// common::Error (a line too deep, a value the INI writer refuses); a crash,
// a hang or a sanitizer report is a finding.
#include "structure_reader/ini_description.h"
#include "structure_reader/structure_file.h"
#include "structure_reader/structure_tree.h"
#include "structure_reader/structure_tree_model.h"

#include "common/error.h"
#include "common/text/ini.h"
#include "platform/codepage/codepage.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace structure_reader;

QString g_iniPath;
QString g_streamPath;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameTree(const StructureTree &a, const StructureTree &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.node(i).level != b.node(i).level || a.node(i).text != b.node(i).text)
            return false;
    }
    return true;
}

// Every index the tree view could ask for, with the node it stands for.
void walkModel(const StructureTreeModel &model, const QModelIndex &parent, int &visited)
{
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        check(index.isValid() && model.parent(index) == parent);
        model.data(index);
        model.flags(index);
        ++visited;
        walkModel(model, index, visited);
    }
    check(!model.index(rows, 0, parent).isValid());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The description through the whole document and through the stream: the
// same bytes, unless the stream met a repeated section and wrote nothing.
void exportIni(const StructureTree &tree)
{
    QFile::remove(g_iniPath);
    QFile::remove(g_streamPath);
    IniDescription description(tree);
    {
        common::IniFile ini(g_iniPath);
        description.Export(ini, g_iniPath, QDate(2026, 12, 22), QTime(10, 5, 30));
        ini.save();
    }
    common::IniStream stream(g_streamPath);
    description.Export(stream, g_iniPath, QDate(2026, 12, 22), QTime(10, 5, 30));
    stream.save();
    if (stream.repeatedSection())
        check(!QFile::exists(g_streamPath));
    else
        check(fileBytes(g_streamPath) == fileBytes(g_iniPath));
    for (const int start : {INT_MIN, -2, -1, tree.size() - 1, tree.size(), INT_MAX - 1, INT_MAX}) {
        for (const int level : {0, 1, 2, INT_MAX})
            description.FindTreeValue(QStringLiteral("Свойства"), QStringLiteral("Синоним"), start, level);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    g_iniPath = QDir::temp().filePath(QStringLiteral("ostrel_structure_fuzz_%1.ini")
                                          .arg(QCoreApplication::applicationPid()));
    g_streamPath = QDir::temp().filePath(QStringLiteral("ostrel_structure_fuzz_%1_streamed.ini")
                                             .arg(QCoreApplication::applicationPid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    StructureTree tree;
    try {
        tree = StructureTree::fromLines(textLines(platform::codepage::fromCp1251(bytes)));
    } catch (const common::Error &) {
        return 0;
    }
    check(sameTree(StructureTree::fromLines(tree.toLines()), tree));

    StructureTreeModel model;
    model.setTree(tree);
    int visited = 0;
    walkModel(model, QModelIndex(), visited);
    check(visited == tree.size());

    try {
        exportIni(tree);
    } catch (const common::Error &) {
    }
    return 0;
}
