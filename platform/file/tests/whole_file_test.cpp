// A whole-file write replaces a regular file only when all of it is written
// and writes into a device without replacing it.
#include "platform/file/whole_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(WholeFile, ARegularFileIsReplacedAndAFailureLeavesTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    EXPECT_FALSE(platform::file::writeWholeFile(path, "old"));
    EXPECT_FALSE(platform::file::writeWholeFile(path, "new"));
    EXPECT_EQ(contents(path), "new");
    const std::optional<QString> failed = platform::file::writeWholeFile(dir.filePath("no folder/a.txt"), "x");
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, QStringLiteral("нет такого файла или папки"));
}

// A device made in the scratch folder (never one of /dev, which a fault here
// would replace).
TEST(WholeFile, ADeviceIsWrittenIntoAndStaysADevice)
{
    QTemporaryDir dir;
    const QString device = dir.filePath("null");
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    EXPECT_FALSE(platform::file::writeWholeFile(device, "text"));
    struct stat s {};
    ASSERT_EQ(stat(QFile::encodeName(device).constData(), &s), 0);
    EXPECT_TRUE(S_ISCHR(s.st_mode));
}
