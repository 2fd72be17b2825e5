// Only regular files are opened for reading: a device, a pipe or a folder is
// refused before anything is read, a link is judged by what it leads to.
#include "platform/file/regular_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(RegularFile, OnlyARegularFileOrALinkToOneIsOpened)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("a.txt");
    {
        // The inner scope destroys f, which closes it and flushes the bytes before the path is
        // opened for reading.
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    const QString fifo = dir.filePath("pipe");
    // No process ever writes to this pipe, so a plain blocking open for reading would hang the
    // test here; the refusal has to come before the open.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(regular, dir.filePath("to_regular")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("to_zero")));

    struct Case {
        const char *name;
        QString path;
        bool opened;
    };
    const Case cases[] = {
        {"regular file", regular, true},
        {"link to a regular file", dir.filePath("to_regular"), true},
        {"device", "/dev/zero", false},
        {"link to a device", dir.filePath("to_zero"), false},
        {"pipe, refused without waiting for a writer", fifo, false},
        {"folder", dir.path(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(c.path);
        const std::optional<QString> refused = platform::file::openForReading(file);
        // An empty optional means success, hence the negation.
        EXPECT_EQ(!refused, c.opened);
        // Checks the file object itself as well as the answer: a refused file must be left closed,
        // an accepted one open and ready for readAll.
        EXPECT_EQ(file.isOpen(), c.opened);
        if (c.opened)
            EXPECT_EQ(file.readAll(), "abc");
        else
            EXPECT_EQ(*refused, platform::file::kNotARegularFile);
    }
}

TEST(RegularFile, AMissingFileGivesTheSystemsReasonInRussian)
{
    // A name that does not exist passes the regular-file check; the open then fails with ENOENT,
    // which systemReason turns into the expected text.
    QFile file(QDir::temp().filePath("ostrel-no-such-file-at-all.txt"));
    EXPECT_EQ(platform::file::openForReading(file), QStringLiteral("нет такого файла или папки"));
}
