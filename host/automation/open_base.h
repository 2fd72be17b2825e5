// What every automation object of one open base shares: the engine's base
// and the chooser that `Выбрать` asks. Objects hold it, so a catalog object a
// program keeps stays usable after the application object that made it is
// released; nothing here refers back to the application object.
#pragma once

#include "host/engine/base.h"
#include "host/ui/chooser.h"

#include <memory>

namespace host::automation {

struct OpenBase {
    std::shared_ptr<engine::Base> base;
    std::shared_ptr<ui::Chooser> chooser;
};
using OpenBasePtr = std::shared_ptr<const OpenBase>;

} // namespace host::automation
