// The option component's member names, "English,Russian", and its tables.
#pragma once

#include "platform/com/abi.h"

namespace components::option_component {

// Fixes the names and tables behind the extension object's slots. A method's enum value is its
// index for the host and its position in both method tables.
inline constexpr char16_t kExtensionName[] = u"Corvane";
inline constexpr char16_t kProfileArea[] = u"Corvane Profile Name";
inline constexpr char16_t kEnabledSetting[] = u"Enabled:0";

inline constexpr const char16_t *kPropertyNames[] = {u"IsEnabled,Включен"};

// Procedures come before CreateListFiles and functions from it on; InvokeProcedure relies on that
// order.
enum Method : platform::com::LONG {
    Enable, Disable, OutputToStatusLine, Message, ClearMessageWindow, CreateListFiles, GetListFiles, kMethodCount
};

inline constexpr const char16_t *kMethodNames[] = {
    u"Enable,Включить",
    u"Disable,Выключить",
    u"OutputToStatusLine,ВывестиВСтрокуСтатуса",
    u"Message,Сообщить",
    u"ClearMessageWindow,ОчиститьОкноСообщений",
    u"CreateListFiles,СоздатьСписокФайлов",
    u"GetListFiles,ПолучитьСписокФайлов",
};
inline constexpr platform::com::LONG kParameterCounts[] = {0, 0, 2, 1, 0, 1, 2};

// This catches a missing entry, not entries in the wrong order.
static_assert(std::size(kMethodNames) == kMethodCount && std::size(kParameterCounts) == kMethodCount);

} // namespace components::option_component
