// Finding the host's main window on the desktop by its caption: the list of
// top-level windows as "caption_|=>handle" lines, the caption rule, and the
// handle of the first window, from the front, whose caption matches.
#pragma once

#include "platform/shell/top_windows.h"

#include <QString>
#include <QStringList>

namespace script_runners {

using platform::shell::WindowHandle;

// Separates a window's caption from its handle in a listing line.
inline const QString WindowLineMarker = QStringLiteral("_|=>");

// A handle of 32 or below counts as no window.
bool IsWindowHandle(WindowHandle handle);

// How a wanted caption is compared with a line (both trimmed first).
struct CaptionRule {
    bool exact = true;      // false: the wanted text anywhere in the line
    bool prefix = true;     // with exact: the line begins with the wanted text
    bool ignoreCase = true; // Latin letters compared in upper case
};

// Empties `lines` and fills it with one "caption_|=>handle" line a top-level
// window, visible or hidden, from the topmost down; the caption is cut to
// 255 characters and trimmed, the handle written in unsigned decimal.
// Returns the number of lines.
int ListTopWindows(QStringList &lines);

// Whether `line` matches `wanted` by `rule`; never when either is empty
// after trimming.
bool CaptionMatches(const CaptionRule &rule, const QString &wanted, const QString &line);

// The index of the first line that matches; -1 when none does.
int FindListIndex(const CaptionRule &rule, const QString &wanted, const QStringList &lines);

// The handle of the first matching line: the text after its first marker,
// trimmed, read as an integer; 0 when no line matches or the text is no
// integer.
WindowHandle HandleInWindowList(const CaptionRule &rule, const QString &wanted,
                                const QStringList &lines);

// The handle of the frontmost top-level window whose caption matches; 0 when
// there is none.
WindowHandle FindWindowByCaption(const QString &wanted, const CaptionRule &rule = {});

} // namespace script_runners
