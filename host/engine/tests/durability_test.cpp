// A write is durable and whole: a writer process killed in the middle of
// writing leaves a base that opens, passes SQLite's integrity check and holds
// only complete elements; two writer processes at once both get all their
// writes in, the second waiting for the first; writers that read a value and
// write it back changed are refused rather than overwrite each other;
// processes that create one new base at once all open it.
#include "test_base.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace host::engine {
namespace {

// The helper program writes elements whose four attributes all carry the
// element's code; it prints one line after each committed write.
const QString kWriter = QStringLiteral(OSTREL_STORE_WRITER);

QString integrityOf(const QString &dataFile)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(dataFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    QString result = sqlite3_step(st) == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) : QStringLiteral("no answer");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// Every element written has all its attributes, each equal to its code.
void expectOnlyWholeElements(Base &base, const QString &prefix, size_t atLeast)
{
    size_t count = 0;
    for (const ElementRecord &r : base.store().elements(QStringLiteral("Люди"))) {
        if (!r.code.startsWith(prefix))
            continue;
        ++count;
        const ValueMap values = base.store().elementValues(r.id);
        EXPECT_EQ(values.size(), 2) << r.code.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("Адрес")).text(), r.code);
        EXPECT_EQ(r.name, r.code);
        const auto rows = base.store().periodicValues(r.id, QStringLiteral("Должность"));
        ASSERT_EQ(rows.size(), 1u) << r.code.toStdString();
        EXPECT_EQ(rows[0].value.text(), r.code);
    }
    EXPECT_GE(count, atLeast);
}

class Durability : public testing::EngineTest {
protected:
    void startWriter(QProcess &process, const QString &prefix, int count)
    {
        process.start(kWriter, {base->folder(), prefix, QString::number(count)});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
};

TEST_F(Durability, AWriterKilledMidWriteLeavesAWholeBase)
{
    QProcess writer;
    startWriter(writer, QStringLiteral("K"), 1000000);
    // Let it commit a good number of writes, then kill it while it writes on.
    int lines = 0;
    while (lines < 200 && writer.waitForReadyRead(10000))
        lines += writer.readAll().count('\n');
    ASSERT_GE(lines, 200);
    ::kill(pid_t(writer.processId()), SIGKILL);
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);

    QString reason;
    auto reopened = Base::open(base->folder(), &reason);
    ASSERT_TRUE(reopened) << reason.toStdString();
    EXPECT_EQ(integrityOf(QDir(base->folder()).filePath(QStringLiteral("Data.db"))), QStringLiteral("ok"));
    expectOnlyWholeElements(*reopened, QStringLiteral("K"), size_t(lines));
}

TEST_F(Durability, TwoWritersAtOnceBothGetEveryWriteIn)
{
    QProcess first;
    QProcess second;
    startWriter(first, QStringLiteral("A"), 150);
    startWriter(second, QStringLiteral("B"), 150);
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    expectOnlyWholeElements(*base, QStringLiteral("A"), 150);
    expectOnlyWholeElements(*base, QStringLiteral("B"), 150);
    EXPECT_EQ(base->store().elements(QStringLiteral("Люди")).size(), 300u);
}

TEST(FirstOpen, ProcessesCreatingOneBaseAtOnceAllOpenIt)
{
    QTemporaryDir dir;
    config::saveMetadataFile(dir.filePath(QStringLiteral("Brevant.MD")), {QString::fromUtf16(testing::kTestConfiguration), QString()});
    constexpr int kProcesses = 4;
    QProcess writers[kProcesses];
    for (int i = 0; i < kProcesses; ++i) {
        writers[i].start(kWriter, {QStringLiteral("--create"), dir.path(), QStringLiteral("P%1-").arg(i), QStringLiteral("5")});
        ASSERT_TRUE(writers[i].waitForStarted(10000));
    }
    for (QProcess &writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    QString reason;
    auto base = Base::open(dir.path(), &reason);
    ASSERT_TRUE(base) << reason.toStdString();
    EXPECT_EQ(base->store().elements(QStringLiteral("Люди")).size(), size_t(kProcesses * 5));
}

TEST_F(Durability, WritersThatReadAddAndWriteBackLoseNoIncrement)
{
    testing::addElement(*base, QStringLiteral("Люди"), QStringLiteral("C"), QStringLiteral("Счётчик"));
    constexpr int kProcesses = 3;
    constexpr int kIncrements = 100;
    QProcess counters[kProcesses];
    for (QProcess &counter : counters) {
        counter.start(QStringLiteral(OSTREL_COUNTER), {base->folder(), QStringLiteral("C"), QString::number(kIncrements)});
        ASSERT_TRUE(counter.waitForStarted(10000));
    }
    for (QProcess &counter : counters) {
        ASSERT_TRUE(counter.waitForFinished(120000));
        EXPECT_EQ(counter.exitCode(), 0) << counter.readAllStandardError().toStdString();
    }
    auto people = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(people->findByCode(testing::text(QStringLiteral("C"))));
    EXPECT_EQ(people->attribute(QStringLiteral("Рост"))->value.number(), Decimal(kProcesses * kIncrements));
}

TEST_F(Durability, AFailedWriteLeavesTheLastCommittedData)
{
    const Value person = testing::addElement(*base, QStringLiteral("Люди"), QStringLiteral("1"), QStringLiteral("Иванов"));
    auto people = base->createCatalogObject(QStringLiteral("Люди"));
    people->setCurrent(person);
    people->setAttribute(QStringLiteral("Адрес"), testing::text(QStringLiteral("Тула")));
    people->setCode(QStringLiteral("слишком длинный"));
    EXPECT_FALSE(testing::refusalOf([&] { people->write(); }).isEmpty());
    auto again = reopen()->createCatalogObject(QStringLiteral("Люди"));
    ASSERT_TRUE(again->findByCode(testing::num(1)));
    EXPECT_EQ(again->attribute(QStringLiteral("Адрес"))->value, testing::text(QString()));
}

} // namespace
} // namespace host::engine
