// The lines of the synchroniser's list boxes and how they are matched: a
// line's key is the text before its first "=", and two lines match when
// their keys are equal without regard to letter case.
#pragma once

#include <QString>
#include <QStringList>

namespace catalog_sync {

// The key of a selected line as the handlers take it: the line trimmed,
// its first field with "=" as the separator, trimmed.
QString SelectedKey(const QString &line);

// The text before the first "=" of a line; nothing for a line without "=".
bool LineKey(const QString &line, QString *key);

// Whether a line of another list has this key (letter case ignored).
bool LineHasKey(const QString &line, const QString &key);

// The index of the first line with this key, or -1.
int FindLineByKey(const QStringList &lines, const QString &key);

// An element line: "*" for a group, the code, "=", the name.
QString ElementLine(const QString &code, const QString &name, bool isGroup);

} // namespace catalog_sync
