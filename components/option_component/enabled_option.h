// The option component's own interface, through which its property page
// reads and sets the enabled flag.
#pragma once

#include "platform/com/abi.h"

namespace components::option_component {

using namespace platform::com;

struct IEnabledOption : IUnknown {
    static constexpr IID iid = guid("B59789E1-2E8B-11D1-A4E7-004095E1DAEA");

    virtual HRESULT GetEnabled(LONG *value) = 0;
    // The flag takes the value unchanged; no event is posted.
    virtual HRESULT SetEnabled(LONG value) = 0;

protected:
    ~IEnabledOption() = default;
};

} // namespace components::option_component
