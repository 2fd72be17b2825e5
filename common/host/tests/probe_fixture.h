// The fixture of the host-call tests: the test component library registered
// by regsvr into a temporary class registry, and a probe object created by
// ProgID through it, held as a HostValue.
#pragma once

#include "common/host/host_value.h"
#include "platform/com/activation.h"
#include "platform/com/tests/test_component.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ProbeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        qputenv("OSTREL_COM_REGISTRY", QFile::encodeName(s_dir->filePath(QStringLiteral("classes.json"))));
        QProcess regsvr;
        regsvr.start(QStringLiteral(REGSVR_PATH), {QStringLiteral(TEST_COMPONENT_PATH)});
        ASSERT_TRUE(regsvr.waitForFinished(30000));
        ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        qunsetenv("OSTREL_COM_REGISTRY");
        s_dir.reset();
    }

    void SetUp() override { probe = newProbe(); }

    static common::HostValue newProbe()
    {
        QString failure;
        auto object = platform::com::createObject<platform::com::IDispatch>(
            QStringView(platform::com::test_component::kProbeProgId), &failure);
        EXPECT_TRUE(object) << failure.toStdString();
        return common::HostValue::fromObject(object);
    }

    common::HostValue probe;

private:
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};
