// The profile storage of the host's components: values keep their types,
// areas and bases keep their own values, and a damaged file is refused.
#include "host/addins/profile_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using host::addins::ProfileStore;
using namespace platform::com;

// Each test gets a new fixture and so its own temporary folder, which keeps stored values from
// passing between tests. Stores have to be made in the test body, after SetUp has set the
// variable.
class Profiles : public ::testing::Test {
protected:
    // The folder is only named here, not created, so the first write must succeed without it.
    void SetUp() override { qputenv("OSTREL_PROFILE_FOLDER", folder.filePath(QStringLiteral("profiles")).toUtf8()); }
    void TearDown() override { qunsetenv("OSTREL_PROFILE_FOLDER"); }

    QString base(const char *name)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        // mkpath also succeeds on an existing folder, so base("a") can be called twice and gives
        // the same base.
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(Profiles, ValuesReadBackWithTheirTypes)
{
    ProfileStore store(base("a"));
    QString failure;
    // The position in the array names the stored value, from v0 to v6. The last one is an empty
    // Variant, which must come back empty.
    const Variant values[] = {Variant(LONG(5)), Variant::fromInt16(-3), Variant(2.5), Variant::fromBool(true),
                              Variant(QStringLiteral("текст")), Variant::fromDate(45000.5), Variant()};
    for (int i = 0; i < int(std::size(values)); ++i)
        ASSERT_TRUE(store.write(QStringLiteral("Область"), QStringLiteral("v%1").arg(i), values[i], &failure))
            << qPrintable(failure);
    // A second store on the same base shows that the values come from storage, not from the first
    // object's memory.
    ProfileStore again(base("a"));
    for (int i = 0; i < int(std::size(values)); ++i) {
        Variant read;
        ASSERT_TRUE(again.read(QStringLiteral("Область"), QStringLiteral("v%1").arg(i), &read, &failure));
        // Type and text are compared apart, because the number 5 and the string "5" would have
        // equal text.
        EXPECT_EQ(read.type(), values[i].type()) << i;
        EXPECT_EQ(read.toText(), values[i].toText()) << i;
    }
}

TEST_F(Profiles, APresetValueStaysOrTakesItsTypeAndAreasAndBasesAreApart)
{
    ProfileStore a(base("a")), b(base("b"));
    QString failure;
    // The value passed in serves as default and as wanted type: nothing is stored yet, so the read
    // succeeds and leaves 0.
    Variant value(LONG(0));
    ASSERT_TRUE(a.read(QStringLiteral("X"), QStringLiteral("Enabled:0"), &value, &failure));
    EXPECT_EQ(value.type(), VT_I4);
    EXPECT_EQ(value.raw().lVal, 0);

    // The stored text "7" must come back as the number 7, because `value` is still VT_I4 when it
    // is read again.
    ASSERT_TRUE(a.write(QStringLiteral("X"), QStringLiteral("Enabled:0"), Variant(QStringLiteral("7")), &failure));
    ASSERT_TRUE(a.read(QStringLiteral("X"), QStringLiteral("Enabled:0"), &value, &failure));
    EXPECT_EQ(value.type(), VT_I4);
    EXPECT_EQ(value.raw().lVal, 7);

    // The preset 1 differs from the stored 7, so a value leaking from area X, or below from base
    // a, would show.
    Variant other(LONG(1));
    ASSERT_TRUE(a.read(QStringLiteral("Y"), QStringLiteral("Enabled:0"), &other, &failure));
    EXPECT_EQ(other.raw().lVal, 1);
    ASSERT_TRUE(b.read(QStringLiteral("X"), QStringLiteral("Enabled:0"), &other, &failure));
    EXPECT_EQ(other.raw().lVal, 1);
    EXPECT_NE(a.path(), b.path());

    ASSERT_TRUE(a.write(QStringLiteral("X"), QStringLiteral("Text"), Variant(QStringLiteral("нечисло")), &failure));
    // A text that is no number cannot take the preset's numeric type, so the read fails.
    Variant number(LONG(0));
    EXPECT_FALSE(a.read(QStringLiteral("X"), QStringLiteral("Text"), &number, &failure));
    EXPECT_FALSE(a.write(QStringLiteral("X"), QStringLiteral("Array"), Variant::null(), &failure));
}

TEST_F(Profiles, ADamagedFileIsNeitherReadNorOverwritten)
{
    ProfileStore store(base("a"));
    QString failure;
    // This write creates the file that the block below damages.
    ASSERT_TRUE(store.write(QStringLiteral("X"), QStringLiteral("n"), Variant(LONG(1)), &failure));
    {
        // The inner scope closes the file, and so flushes it, before the store looks at it.
        QFile file(store.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    Variant value(LONG(0));
    // The same store object is used, so it must notice the damage in the file even though it wrote
    // a good value itself.
    EXPECT_FALSE(store.read(QStringLiteral("X"), QStringLiteral("n"), &value, &failure));
    EXPECT_EQ(failure.toStdString(), QStringLiteral("Файл настроек %1 поврежден: ошибка в тексте JSON на позиции 3").arg(store.path()).toStdString());
    EXPECT_FALSE(store.write(QStringLiteral("X"), QStringLiteral("n"), Variant(LONG(2)), &failure));
    // The raw bytes are compared to show that the refused write changed nothing.
    QFile file(store.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{ not json"));
}

} // namespace
