// The INI description of a configuration, made from its structure outline:
// numbered lists of catalogs, documents, registers and enumerations, one
// section per object and per attribute, and the two mappings between
// enumeration value identifiers and system identifiers.
#pragma once

#include "structure_reader/structure_outline.h"
#include "structure_reader/structure_tree.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <vector>

namespace common {
class IniWriter;
}

namespace structure_reader {

// The description is written a batch of sections at a time, each batch
// complete when it ends (common::IniWriter::endBatch): the common sections,
// the lists, the value mappings, then each object with its own sections.
// The mappings gather the values of every enumeration ahead of the objects,
// so that the sections come out in the order of their first writing.
class IniDescription {
public:
    // `letEventsRun` is called after each node while the lists are collected
    // and after each object written.
    explicit IniDescription(StructureOutline outline, std::function<void()> letEventsRun = {});
    explicit IniDescription(const StructureTree &tree, std::function<void()> letEventsRun = {});

    // Writes the whole description into `ini`; `fileName` is the name the
    // "ОБЩЕЕ" section records, `date` and `time` the moment it records.
    void Export(common::IniWriter &ini, const QString &fileName, const QDate &date, const QTime &time);

    // The value of `key` among the direct children of the first node after
    // `start` at `level` whose text begins with `groupWord`; letters compare
    // without regard to case. Empty when that node lacks the key, when a node
    // above `level` comes first, or when the word or key is empty.
    QString FindTreeValue(const QString &groupWord, const QString &key, int start, int level) const;

private:
    struct Lists {
        QStringList catalogs, documents, registers, enumerations;
    };

    Lists CollectEntries();
    void ExportCommonDocAttributes();
    void ExportCatalog(const QString &name, int level, int index);
    void ExportDocument(const QString &name, int level, int index);
    void ExportRegister(const QString &name, int level, int index);
    void ExportEnumeration(const QString &name, int level, int index);
    void ExportValueMappings(const QStringList &enumerations);

    using ObjectExport = void (IniDescription::*)(const QString &, int, int);
    void ExportObjects(const QStringList &entries, const QString &sectionPrefix, ObjectExport exportObject);

    // Calls `take(text)` for each value node of the enumeration entry's
    // node, nothing for an entry without a name or node.
    template <typename Take>
    void ForEachValue(const QString &name, int level, int index, Take take) const;

    // The writer's handle of a section, for the values of the batch.
    int Section(QStringView name);
    // The value under the key, by the rules of the guarded INI writes.
    void Write(int section, QStringView key, QStringView value);
    void Write(int section, QStringView key, int value);
    void Write(QStringView section, QStringView key, QStringView value);
    void Write(QStringView section, QStringView key, int value);
    // Each key's value from FindTreeValue(word, key, start, level); the
    // keys are names without "=", all found in one pass over the group.
    void WriteFound(int section, const QStringList &keys, QStringView word, int start, int level);

    // The node that FindTreeValue takes the keys' values from, or -1.
    int FindGroup(QStringView groupWord, int start, int level) const;
    // The value of `key` among the group node's direct children.
    QStringView GroupValue(int group, QStringView key) const;

    // The node after `index`: an index read from the text may lie anywhere,
    // so one beyond the tree gives the tree's size and nothing is found after it.
    int NodeAfter(int index) const;
    bool BeginsWith(int node, QStringView word) const;
    int Level(int node) const { return m_outline.level(node); }
    QStringView Text(int node) const { return m_outline.text(node); }

    const StructureOutline m_outline;
    std::function<void()> m_letEventsRun;
    common::IniWriter *m_ini = nullptr; // during Export
};

// The export into a file: the file is deleted, then the description is
// written when the file's drive can be written (nothing otherwise) and saved.
// A new file is streamed a batch at a time; the whole file is held in memory
// only when the description repeats a section (objects whose names differ
// only in letter case) or when a file that could not be deleted is in the way.
// Raises "Unable to write to <file name>" when the file cannot be written;
// what was written before an error stays in the file.
void WriteIniDescription(StructureOutline outline, const QString &fileName,
                         std::function<void()> letEventsRun = {});
void WriteIniDescription(const StructureTree &tree, const QString &fileName,
                         std::function<void()> letEventsRun = {});

} // namespace structure_reader
