// The dialogs' tests: a connection to a fresh copy of the example base, the
// host's selection windows answered by its scripted chooser, and the
// prompts by a scripted interaction.
#pragma once

#include "common/error.h"
#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "testing/host_fixture.h"

#include <gtest/gtest.h>

namespace dialogs_testing {

class DialogTest : public testing_host::HostTest {
protected:
    static void SetUpTestSuite()
    {
        testing_host::HostTest::SetUpTestSuite();
        s_commandLine = new QString(testing_host::freshBase());
    }
    static void TearDownTestSuite()
    {
        delete s_commandLine;
        s_commandLine = nullptr;
    }
    void SetUp() override
    {
        connection = common::ConnectHost(common::kHostServerName, *s_commandLine);
        ASSERT_FALSE(common::IsEmptyValue(connection));
        testing_host::scriptHostChoices({});
    }
    void TearDown() override
    {
        EXPECT_EQ(testing_host::remainingHostChoices(), QStringList()) << "unused host choices";
        testing_host::scriptHostChoices({});
    }

    // The text of a member's value, trimmed as the tools show it.
    static QString text(const common::HostValue &object, const char *member)
    {
        return common::ValueText(common::CallMember(object, QString::fromUtf8(member))).trimmed();
    }

    common::HostConnection connection;
    inline static QString *s_commandLine = nullptr;
};

} // namespace dialogs_testing
