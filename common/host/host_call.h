// Late-bound calls on host objects by member name: CallMember for a method
// call or property read, PutMember for a property assignment.
//
//   HostValue ok = CallMember(app, "Initialize", rm, ByRef(commandLine), "");
//   PutMember(periodic, "Значение", ByRef(newValue));
//
// The member is looked up by name at each call. Failures throw common::Error:
// "Method '<name>' not supported by automation object" for a name the
// object does not know, the object's own description for a call it rejects.
#pragma once

#include "common/host/host_value.h"

#include <QString>
#include <array>
#include <span>

namespace common {

// A text the callee may change: after the call it holds what the callee
// left in it.
struct TextReference {
    QString *text;
};
// A value the callee may change (and, for an object, the object itself).
struct ValueReference {
    HostValue *value;
};

inline TextReference ByRef(QString &text) { return {&text}; }
inline ValueReference ByRef(HostValue &value) { return {&value}; }

// One argument: a text, an integer or a HostValue, by value or by reference.
class HostArgument {
public:
    enum class Kind { Value, TextByRef, ValueByRef };

    HostArgument(const QString &text) : m_value(text) {}
    HostArgument(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    HostArgument(int number) : m_value(platform::com::LONG(number)) {}
    HostArgument(const HostValue &value) : m_value(value) {}
    HostArgument(TextReference reference) : m_kind(Kind::TextByRef), m_text(reference.text) {}
    HostArgument(ValueReference reference) : m_kind(Kind::ValueByRef), m_reference(reference.value) {}

    Kind kind() const { return m_kind; }
    const HostValue &value() const { return m_value; }
    QString *text() const { return m_text; }
    HostValue *reference() const { return m_reference; }

private:
    Kind m_kind = Kind::Value;
    HostValue m_value;
    QString *m_text = nullptr;
    HostValue *m_reference = nullptr;
};

HostValue CallMemberWith(const HostValue &object, const QString &name, std::span<const HostArgument> arguments);

template <class... Arguments>
HostValue CallMember(const HostValue &object, const QString &name, Arguments &&...arguments)
{
    const std::array<HostArgument, sizeof...(Arguments)> list{HostArgument(arguments)...};
    return CallMemberWith(object, name, list);
}

// Assigns the property; a value that holds an object is assigned by
// reference (the object itself, not its default value).
void PutMember(const HostValue &object, const QString &name, const HostArgument &value);

} // namespace common
