// Writing the text pane's lines or a stream's text to a file, for the save
// menu and --extract,
// by the whole-file rules of platform/file: a file is replaced whole, a
// device or a pipe named as the target (such as /dev/stdout) is written into.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace md_storage_viewer {

// Every line followed by CR LF, in Windows-1251. Throws common::Error when
// the target cannot be written.
void SaveLines(const QString &path, const QStringList &lines);

// A stream's text as SaveLines writes its lines, made in one pass from the
// stream's bytes without holding the text whole (for --extract).
void SaveStreamText(const QString &path, const QByteArray &streamBytes);

} // namespace md_storage_viewer
