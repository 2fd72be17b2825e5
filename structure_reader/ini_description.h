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
class IniFile;
}

namespace structure_reader {

class IniDescription {
public:
    // `letEventsRun` is called after each node while the lists are collected
    // and after each object written.
    IniDescription(StructureOutline outline, common::IniFile &ini, std::function<void()> letEventsRun = {});
    IniDescription(const StructureTree &tree, common::IniFile &ini, std::function<void()> letEventsRun = {});

    // Writes the whole description into the INI file; `fileName` is the name
    // the "ОБЩЕЕ" section records, `date` and `time` the moment it records.
    void Export(const QString &fileName, const QDate &date, const QTime &time);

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

    using ObjectExport = void (IniDescription::*)(const QString &, int, int);
    void ExportObjects(const QStringList &entries, const QString &sectionPrefix, ObjectExport exportObject);

    // The value under the key, by the rules of the guarded INI writes.
    void Write(const QString &section, const QString &key, const QString &value);
    void Write(const QString &section, const QString &key, int value);
    // Each key's value from FindTreeValue(word, key, start, level).
    void WriteFound(const QString &section, const QStringList &keys, const QString &word, int start,
                    int level);

    // The node after `index`: an index read from the text may lie anywhere,
    // so one beyond the tree gives the tree's size and nothing is found after it.
    int NodeAfter(int index) const;
    bool BeginsWith(int node, const QString &word) const;
    int Level(int node) const { return m_outline.level(node); }
    QString Text(int node) const { return m_outline.text(node).toString(); }

    const StructureOutline m_outline;
    common::IniFile &m_ini;
    std::function<void()> m_letEventsRun;
};

// The export into a file: the file is deleted, then the description is
// written when the file's drive can be written (nothing otherwise) and saved.
// Raises "Unable to write to <file name>" when the file cannot be written;
// what was written before an error stays in the file.
void WriteIniDescription(StructureOutline outline, const QString &fileName,
                         std::function<void()> letEventsRun = {});
void WriteIniDescription(const StructureTree &tree, const QString &fileName,
                         std::function<void()> letEventsRun = {});

} // namespace structure_reader
