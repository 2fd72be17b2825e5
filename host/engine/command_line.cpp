// Reading the base's path out of the host's command line.
#include "host/engine/command_line.h"

#include "platform/shell/dos_path.h"

namespace host::engine {
namespace {

// Finds the base's path in a command line and turns it into a folder. baseFolderOf takes the path
// from basePathOf and passes it through mapDosPath; basePathOf ends an unquoted path where
// switchAt sees another switch. Blanks are the characters up to code 32, control characters
// included.
bool isBlank(QChar ch)
{
    return ch.unicode() <= 32;
}

bool isLatinLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// True when a switch begins at `i`: "/" and a Latin letter at the start or
// after a blank, in a word that holds no further "/" (unlike a path).
bool switchAt(const QString &text, qsizetype i)
{
    if (text[i] != u'/' || i + 1 >= text.size() || !isLatinLetter(text[i + 1]))
        return false;
    if (i > 0 && !isBlank(text[i - 1]))
        return false;
    // A further separator marks a path: "/P" or "/Nabc" is a switch, "/home/base" is not.
    for (qsizetype j = i + 1; j < text.size() && !isBlank(text[j]); ++j)
        if (text[j] == u'/' || text[j] == u'\\')
            return false;
    return true;
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString basePathOf(const QString &commandLine)
{
    const QString text = trimmed(commandLine);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        // Unlike switchAt, this does not look at the rest of the word, so "/D/srv/base" still
        // gives the path "/srv/base".
        const bool dSwitch = text[i] == u'/' && (text[i + 1] == u'D' || text[i + 1] == u'd')
            && (i == 0 || isBlank(text[i - 1]));
        if (!dSwitch)
            continue;
        qsizetype start = i + 2;
        while (start < text.size() && isBlank(text[start]))
            ++start;
        if (start < text.size() && text[start] == u'"') {
            const qsizetype close = text.indexOf(u'"', start + 1);
            // Without a closing quote the path runs to the end of the text.
            return trimmed(text.mid(start + 1, (close < 0 ? text.size() : close) - start - 1));
        }
        qsizetype end = start;
        // The test end > start keeps a path such as "/srv", which itself looks like a switch, from
        // ending before its first character.
        while (end < text.size() && !(end > start && switchAt(text, end)))
            ++end;
        return trimmed(text.mid(start, end - start));
    }
    return {};
}

QString baseFolderOf(const QString &commandLine, QString *reason)
{
    const QString path = basePathOf(commandLine);
    if (path.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("В командной строке \"%1\" не указана база (ключ /D)").arg(trimmed(commandLine));
        return {};
    }
    return platform::shell::mapDosPath(path);
}

} // namespace host::engine
