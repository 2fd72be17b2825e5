// The classes of the test component library, as its tests name them.
#pragma once

#include "platform/com/abi.h"

namespace platform::com::test_component {

// A dispatch object that echoes, reports and changes what it is given.
constexpr CLSID kProbeClass = guid("{4D1E6A20-8C0B-4F57-A3B1-6E2D9C7F1A10}");
constexpr char16_t kProbeProgId[] = u"ComTest.Probe";
// A class whose objects cannot be made: its factory fails.
constexpr CLSID kRefusingClass = guid("{4D1E6A20-8C0B-4F57-A3B1-6E2D9C7F1A11}");
constexpr char16_t kRefusingProgId[] = u"ComTest.Refusing";

// The probe's default member (DISPID_VALUE) reads as this text.
constexpr char16_t kProbeDefaultText[] = u"Пробник";

} // namespace platform::com::test_component
