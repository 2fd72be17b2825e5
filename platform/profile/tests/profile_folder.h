// A test's own folder for profile files, and their bytes as they lie.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform::profile::testing {

class ProfileFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const QString &name = QStringLiteral("ole_Brevant_str.txt")) const
    {
        return m_folder.filePath(name);
    }
    // A file's bytes, or "<missing>" when it cannot be read.
    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_folder;
};

} // namespace platform::profile::testing
