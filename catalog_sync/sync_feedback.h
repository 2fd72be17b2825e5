// What the synchroniser's long operations need of whoever runs them: a
// place for the messages they show, one at a time and each waited for, and
// a pause between items in which the window handles pending events. The
// window shows message boxes and lets events run; the command-line form
// prints the messages and does not pause.
#pragma once

#include <QString>

namespace catalog_sync {

class SyncFeedback {
public:
    virtual ~SyncFeedback() = default;

    virtual void message(const QString &text) = 0;
    // Lets pending events run. Throws RunStopped when the run is to end here
    // (the window was asked to close meanwhile).
    virtual void pause() = 0;
};

// Ends a run at one of its pauses; the one who started the run catches it.
struct RunStopped {};

} // namespace catalog_sync
