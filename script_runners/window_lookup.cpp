// The main-window lookup over the desktop's top-level windows.
#include "script_runners/window_lookup.h"

#include "common/text/number.h"
#include "common/text/text.h"

namespace script_runners {
namespace {

// The most characters of a caption the listing reads.
constexpr qsizetype captionLimit = 255;

} // namespace

// Turns the desktop's windows into text lines and finds a window again by searching those lines.
// FindWindowByCaption has the windows listed, HandleInWindowList takes the line that FindListIndex
// picks by CaptionMatches, and the handle is parsed back out of that line. An empty list, no match
// and an unreadable handle all come out as 0; IsWindowHandle is a separate test that none of these
// functions applies.
bool IsWindowHandle(WindowHandle handle)
{
    return handle > 32;
}

int ListTopWindows(QStringList &lines)
{
    lines.clear();
    for (WindowHandle window : platform::shell::topLevelWindows()) {
        // The cut comes before the trim, so leading blanks count towards the 255 characters.
        const QString caption = common::Trim(platform::shell::windowCaption(window).left(captionLimit));
        lines.append(caption + WindowLineMarker + QString::number(window));
    }
    return int(lines.size());
}

bool CaptionMatches(const CaptionRule &rule, const QString &wanted, const QString &line)
{
    QString sought = common::Trim(wanted);
    QString text = common::Trim(line);
    if (sought.isEmpty() || text.isEmpty())
        return false;
    if (rule.ignoreCase) {
        sought = common::UpperLatin(sought);
        text = common::UpperLatin(text);
    }
    if (!rule.exact)
        return text.contains(sought);
    // left() gives the whole text when it is the shorter one, so "VEL" against "VELMORA" compares
    // unequal.
    if (rule.prefix)
        return text.left(sought.size()) == sought;
    return text == sought;
}

int FindListIndex(const CaptionRule &rule, const QString &wanted, const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (CaptionMatches(rule, wanted, lines[i]))
            return int(i);
    }
    return -1;
}

WindowHandle HandleInWindowList(const CaptionRule &rule, const QString &wanted,
                                const QStringList &lines)
{
    const int index = FindListIndex(rule, wanted, lines);
    if (index < 0)
        return 0;
    const QString &line = lines[index];
    const qsizetype marker = line.indexOf(WindowLineMarker);
    if (marker < 0)
        return 0;
    const int handle = common::TextToIntDef(line.mid(marker + WindowLineMarker.size()), 0);
    // Only a positive number becomes a handle, since converting a negative one would yield a large
    // unsigned value.
    return handle > 0 ? WindowHandle(handle) : 0;
}

WindowHandle FindWindowByCaption(const QString &wanted, const CaptionRule &rule)
{
    QStringList lines;
    if (ListTopWindows(lines) == 0)
        return 0;
    return HandleInWindowList(rule, wanted, lines);
}

} // namespace script_runners
