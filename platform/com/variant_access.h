// Internal to the runtime: checks and views of variants shared by the
// copying and the converting code.
#pragma once

#include "platform/com/abi.h"

namespace platform::com {

// Whether the tag is one this model knows (abi.h lists them).
bool isKnownVariantType(VARTYPE vt);
// A non-owning copy of the value `source` holds or points at: never a
// reference. E_POINTER for a null reference; E_INVALIDARG for a reference to
// a reference.
HRESULT valueView(const VARIANT *source, VARIANT *view);

} // namespace platform::com
