// The metadata object (`Метаданные`) and what it leads to: catalog kinds
// with their attributes and owner, document kinds with their header and
// table attributes and the kinds entered on their basis, registers with
// their dimensions, resources and attributes, constants, enumerations and
// common document attributes; counted, numbered from 1, and found by
// identifier without regard to letter case.
#pragma once

#include "host/engine/base.h"
#include "platform/com/ptr.h"

#include <memory>

namespace host::automation {

platform::com::ComPtr<platform::com::IDispatch> makeMetadataObject(std::shared_ptr<engine::Base> base);

} // namespace host::automation
