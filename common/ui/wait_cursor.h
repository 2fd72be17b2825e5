// The wait cursor for the length of a scope: shown on construction, the
// previous cursor back on destruction, also when an error ends the handler.
#pragma once

namespace common::ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace common::ui
