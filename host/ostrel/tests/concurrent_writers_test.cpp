// Two processes writing to one base: while another writer holds the base's
// write lock, `ostrel --batch` waits for it instead of failing, and then
// writes; what the writer before it committed stays.
#include "host/engine/base.h"
#include "testing/host_fixture.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

class ConcurrentWriters : public testing_host::HostTest {
protected:
    // A program that adds a country with this code and name.
    QString adding(const QString &code, const QString &name)
    {
        return program(QStringLiteral("Спр = СоздатьОбъект(\"Справочник.СтраныМира\");\n"
                                      "Спр.Новый();\n"
                                      "Спр.Код = \"%1\";\n"
                                      "Спр.Наименование = \"%2\";\n"
                                      "Спр.Записать();\n"
                                      "Сообщить(\"записано \" + Спр.Код());\n")
                           .arg(code, name));
    }
    QString program(const QString &text)
    {
        const QString path = folder.filePath(QStringLiteral("program%1.txt").arg(++files));
        QSaveFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        EXPECT_TRUE(file.commit());
        return path;
    }
    void start(QProcess &process, const QString &file)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(OSTREL_PROGRAM), {QStringLiteral("--batch"), commandLine, file});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    QString run(const QString &file)
    {
        QProcess process;
        start(process, file);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString commandLine = testing_host::freshBase();
    QTemporaryDir folder;
    int files = 0;
};

TEST_F(ConcurrentWriters, TheSecondWriterWaitsForTheFirst)
{
    EXPECT_EQ(run(adding(QStringLiteral("10"), QStringLiteral("Грузия"))), u"записано 10\n");

    // Another writer is in the middle of its write: it holds the lock.
    const QString dataFile = QDir(commandLine.mid(2)).filePath(QString::fromUtf16(host::engine::kDataFileName));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dataFile.toUtf8().constData(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    QProcess second;
    start(second, adding(QStringLiteral("11"), QStringLiteral("Армения")));
    // It waits as long as the lock is held, rather than failing.
    EXPECT_FALSE(second.waitForFinished(1500));
    EXPECT_EQ(second.state(), QProcess::Running);

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()), u"записано 11\n");

    EXPECT_EQ(run(program(QStringLiteral("Спр = СоздатьОбъект(\"Справочник.СтраныМира\");\n"
                                         "Для Код = 10 По 11 Цикл\n"
                                         "    Спр.НайтиПоКоду(Код, 0);\n"
                                         "    Сообщить(Спр.Наименование());\n"
                                         "КонецЦикла;\n"))),
              u"Грузия\nАрмения\n");
}

} // namespace
