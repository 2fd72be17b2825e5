// How the host recognises its own objects when they come back to it as
// dispatch references: as an argument of a member call, or as a value in the
// language. Asked through QueryInterface, within this library only.
#pragma once

#include "host/engine/value.h"
#include "platform/com/abi.h"

#include <QString>

namespace host::automation {

struct IHostObject : platform::com::IUnknown {
    static constexpr platform::com::IID iid = platform::com::guid("8E4A1C52-6F0B-4D37-A9E2-51C7B03D6F18");

    // The live cell of the value this object stands for (an element, a
    // document or an enumeration value); null for objects that are not values.
    virtual engine::ValueCellPtr valueCell() = 0;
    // The type name the language's `ТипЗначенияСтр` gives for the object.
    virtual QString typeName() = 0;

protected:
    ~IHostObject() = default;
};

} // namespace host::automation
