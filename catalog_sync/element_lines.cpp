// Keys of list lines and their matching.
#include "catalog_sync/element_lines.h"

#include "common/text/text.h"

namespace catalog_sync {

QString SelectedKey(const QString &line)
{
    return common::Trim(common::FieldAt(QStringLiteral("="), common::Trim(line), 1));
}

// Returns false and leaves the key as it was when the line has no "=". A line that begins with "="
// does have a key, the empty one. Nothing is trimmed here, unlike in SelectedKey.
bool LineKey(const QString &line, QString *key)
{
    const qsizetype separator = line.indexOf(QLatin1Char('='));
    if (separator < 0)
        return false;
    *key = line.left(separator);
    return true;
}

bool LineHasKey(const QString &line, const QString &key)
{
    QString own;
    return LineKey(line, &own) && own.toUpper() == key.toUpper();
}

int FindLineByKey(const QStringList &lines, const QString &key)
{
    // With duplicate keys the lowest index wins.
    for (int i = 0; i < lines.size(); ++i) {
        if (LineHasKey(lines[i], key))
            return i;
    }
    return -1;
}

// A group with code 12 gives "*12=Name" and an element "12=Name", so the two never share a key.
QString ElementLine(const QString &code, const QString &name, bool isGroup)
{
    return (isGroup ? QStringLiteral("*") : QString()) + code + QLatin1Char('=') + name;
}

} // namespace catalog_sync
