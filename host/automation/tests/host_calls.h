// Shortcuts for the tests of the host's object model, which drive it as the
// tools do: created by ProgID, called late-bound through CallMember and
// PutMember, values read with ValueText and ValueInt.
#pragma once

#include "common/error.h"
#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "testing/host_fixture.h"

#include <QString>
#include <functional>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace host_test {

using common::HostArgument;
using common::HostValue;

// One member call of a chain: the name and its arguments.
struct Call {
    QString name;
    std::vector<HostArgument> arguments = {};
};

// Calls each member on the result of the one before.
inline HostValue chain(HostValue start, const std::vector<Call> &calls)
{
    for (const Call &c : calls)
        start = common::CallMemberWith(start, c.name, c.arguments);
    return start;
}

inline QString textOf(const HostValue &start, const std::vector<Call> &calls)
{
    return common::ValueText(chain(start, calls));
}

inline int intOf(const HostValue &start, const std::vector<Call> &calls)
{
    return common::ValueInt(chain(start, calls));
}

// The text of the error a call raises, or "(no error)".
inline QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const common::Error &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

// A connection to a base; the test fails when it does not open.
inline HostValue connect(const QString &commandLine)
{
    HostValue host = common::ConnectHost(common::kHostServerName, commandLine);
    EXPECT_FALSE(common::IsEmptyValue(host)) << commandLine.toStdString();
    return host;
}

} // namespace host_test
