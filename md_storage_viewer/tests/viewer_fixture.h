// A configuration-like compound file for the viewer's tests: storages at
// several depths, two streams named "Main MetaData Stream", a stream in the
// root with a control character in its name, and a storage named "A=B".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace viewer_test {

// Windows-1251 text with CR LF lines, a tab, the bytes 0x98 and 0xA0, and
// control bytes the text pane drops.
QByteArray MainStreamBytes();
// The lines the text pane shows for it.
QStringList MainStreamLines();

// Writes the sample file; the tree it gives, one node text per line,
// indented by two blanks per level, is SampleTree().
void WriteSampleFile(const QString &path);
QStringList SampleTree();

void WriteBytes(const QString &path, const QByteArray &bytes);
QByteArray ReadBytes(const QString &path);

// Writes the sample file's first sectors alone to `path`, a file the reader
// refuses as damaged, and returns the text of that refusal (empty, after a
// test failure, when the reader took the file).
QString WriteDamagedCopy(const QString &sample, const QString &path);

} // namespace viewer_test
