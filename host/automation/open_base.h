// What every automation object of one open base shares: the engine's base,
// the chooser that `Выбрать` asks and the metadata object (`Метаданные`),
// one for the base, so that the objects it leads to are made once. Objects hold it, so a catalog object a
// program keeps stays usable after the application object that made it is
// released; nothing here refers back to the application object.
#pragma once

#include "host/engine/base.h"
#include "host/ui/chooser.h"
#include "platform/com/ptr.h"

#include <memory>

namespace host::automation {

struct OpenBase {
    std::shared_ptr<engine::Base> base;
    std::shared_ptr<ui::Chooser> chooser;
    platform::com::ComPtr<platform::com::IDispatch> metadata;
};
using OpenBasePtr = std::shared_ptr<const OpenBase>;

} // namespace host::automation
