// `ostrel --eval` and `ostrel --batch` as a user runs them: the real
// program on the test fixture's example base, with its output, error text
// and exit code.
#include "platform/codepage/codepage.h"
#include "testing/host_fixture.h"

#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// Starts the real program with `--eval`, `--batch`, `--create-base` or a plain command line and
// compares its exit code and both output streams, mostly character for character. Because of that,
// the environment is prepared so that the toolkit adds no warnings of its own to standard error.
// Programs are written as raw bytes, which lets the tests choose the encoding. The later tests
// cover what happens when a run stops early: in the middle of a program, at an unreadable file, or
// at a base that is not there.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program's environment: this process's, with the per-user runtime
// folder a desktop session has, so that a program showing windows has
// nothing to say about its absence on standard error.
QProcessEnvironment sessionEnvironment()
{
    // Static, so the folder outlives this call and serves every child process; it is removed when
    // the test program ends.
    static QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Qt complains on standard error about a runtime folder that others can access, and that
        // would spoil the exact comparisons of err.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }
    return env;
}

// The default environment is built anew for each call. The host's example base has to be prepared
// before the program can open it, so that comes first.
Outcome ostrel(const QStringList &arguments, const QProcessEnvironment &environment = sessionEnvironment())
{
    testing_host::prepareHost();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OSTREL_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class HostForms : public testing_host::HostTest {
protected:
    // Takes bytes rather than a string so that a test can write a byte order mark, Windows-1251 or
    // a mixture. The counter gives program1.txt, program2.txt and so on, so files of one test do
    // not overwrite each other. QSaveFile puts the file in place only at commit().
    QString programFile(const QByteArray &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("program%1.txt").arg(++files));
        QSaveFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        EXPECT_TRUE(file.commit());
        return path;
    }
    QTemporaryDir folder;
    int files = 0;
};

TEST_F(HostForms, EvalPrintsTheValueAsText)
{
    // Division binds first, so the first case is 2 + 0.5, printed with a decimal comma. In the
    // failing cases out stays empty and the reason goes to err; a runtime error is followed by the
    // source line it occurred in, and a value with no text form counts as a failure too.
    struct Case {
        const char *expression;
        int exitCode;
        QString out;
        QString err;
    } cases[] = {
        {"2 + 2 / 4", 0, "2,5\n", ""},
        {"Метаданные.Справочник(1).Идентификатор()", 0, "ФизЛица\n", ""},
        {"'22.12.2026'", 0, "22.12.2026\n", ""},
        {"1 / 0", 1, "", "Строка 1: Деление на ноль\n1 / 0\n"},
        {"СоздатьОбъект(\"СписокЗначений\")", 1, "", "Значение выражения не имеет представления в виде строки\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        const Outcome run = ostrel({QStringLiteral("--eval"), testing_host::kExampleCommandLine, QString::fromUtf8(c.expression)});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(HostForms, BatchPrintsMessagesInEitherEncoding)
{
    const QString program = QStringLiteral("Для Н = 1 По 2 Цикл\r\n  Сообщить(\"Строка \" + Н);\r\nКонецЦикла;\r\n");
    const QString utf8 = programFile(QByteArray("\xEF\xBB\xBF") + program.toUtf8());
    // Cyrillic letters in Windows-1251 do not form valid UTF-8 here, so this file takes the
    // fallback. Both files must give identical output, with the mark at the start of the first one
    // leaving no trace.
    const QString cp1251 = programFile(platform::codepage::toCp1251(program));
    for (const QString &file : {utf8, cp1251}) {
        SCOPED_TRACE(file.toStdString());
        const Outcome run = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, file});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, u"Строка 1\nСтрока 2\n");
        EXPECT_EQ(run.err, u"");
    }
}

TEST_F(HostForms, TheGlobalModulesMessagesAsItLoadsComeFirst)
{
    // The helper serves for any text file: this is the configuration and the next one the global
    // module.
    const QString configuration = programFile(
        "Конфигурация \"М\" { ПолныйИдентификатор = \"M_1_0\"; Синоним = \"М\"; Язык = \"Русский\" }\n");
    const QString module = programFile("Сообщить(\"Модуль загружен\");\n");
    const QString base = folder.filePath(QStringLiteral("М.DB"));
    ASSERT_EQ(ostrel({QStringLiteral("--create-base"), base, configuration, QStringLiteral("--module"), module}).exitCode, 0);
    const QString program = programFile("Сообщить(\"Программа\");\n");
    // The base is given by its real path after /D, not through a mapped drive as in the example
    // command line.
    const Outcome run = ostrel({QStringLiteral("--batch"), QStringLiteral("/D") + base, program});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"Модуль загружен\nПрограмма\n");
}

TEST_F(HostForms, BatchOfAFileInTwoEncodingsNamesTheLineThatIsNotUtf8)
{
    // "Сообщить(\"один\");" in UTF-8, then a line with "два" in Windows-1251.
    const QString file = programFile(QByteArray("\xD0\xA1\xD0\xBE\xD0\xBE\xD0\xB1\xD1\x89\xD0\xB8\xD1\x82\xD1\x8C"
                                                "(\"\xD0\xBE\xD0\xB4\xD0\xB8\xD0\xBD\");\n"
                                                "\xD0\xA1\xD0\xBE\xD0\xBE\xD0\xB1\xD1\x89\xD0\xB8\xD1\x82\xD1\x8C"
                                                "(\"\xE4\xE2\xE0\");\n"));
    const Outcome run = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, file});
    EXPECT_EQ(run.exitCode, 1);
    // The first line is valid and would print a message, but nothing appears: the file is refused
    // as a whole before any of it runs.
    EXPECT_EQ(run.out, u"");
    EXPECT_EQ(run.err, QStringLiteral("Не удалось прочитать файл %1: строка 2 не в кодировке UTF-8, в которой записан "
                                      "остальной текст\n").arg(file));
}

TEST_F(HostForms, BatchErrorEndsTheRun)
{
    const QString file = programFile("Сообщить(\"до ошибки\");\nА = 1 / 0;\nСообщить(\"после\");\n");
    const Outcome run = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, file});
    EXPECT_EQ(run.exitCode, 1);
    // Messages printed before the error are kept, the statement after it does not run, and the
    // error goes to standard error with its line number and text.
    EXPECT_EQ(run.out, u"до ошибки\n");
    EXPECT_EQ(run.err, u"Строка 2: Деление на ноль\nА = 1 / 0;\n");
}

TEST_F(HostForms, BatchChoiceFollowsTheScriptAndIsCancelledWithoutADisplay)
{
    const QString file = programFile(
        "Спр = СоздатьОбъект(\"Справочник.ГородаСтранМира\");\n"
        "Если Спр.Выбрать(\"Выберите элемент справочника\", \"\") > 0 Тогда\n"
        "    Сообщить(\"Выбран: \" + Спр.ТекущийЭлемент().Наименование());\n"
        "Иначе\n"
        "    Сообщить(\"Не выбран\");\n"
        "КонецЕсли;\n");
    // The offscreen platform counts as a display without needing a screen, and the scripted choice
    // answers the selection window so that nobody has to.
    QProcessEnvironment scripted = sessionEnvironment();
    scripted.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    scripted.insert(QStringLiteral("OSTREL_HOST_CHOICES"), QStringLiteral("2"));
    QProcessEnvironment noDisplay = sessionEnvironment();
    // Every one of these has to go: with a display left over from the developer's session the
    // program could open its window and wait for an answer until the time limit.
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "OSTREL_HOST_CHOICES"})
        noDisplay.remove(QString::fromLatin1(variable));
    struct Case {
        const char *what;
        QProcessEnvironment environment;
        QString out;
    } cases[] = {
        {"a display and a script", scripted, "Выбран: Санкт-Петербург\n"},
        {"no display, no script: nobody to ask", noDisplay, "Не выбран\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, file}, c.environment);
        // A cancelled choice is not an error: the comparison with 0 is false, the program takes
        // its Иначе branch, and the exit code is still 0.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(HostForms, FailuresBeforeTheProgramRuns)
{
    const Outcome noFile = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, folder.filePath(QStringLiteral("нет.txt"))});
    EXPECT_EQ(noFile.exitCode, 1);
    EXPECT_TRUE(noFile.err.startsWith(u"Не удалось прочитать файл ")) << noFile.err.toStdString();

    // A device is refused before it is read: its bytes never end.
    const Outcome device = ostrel({QStringLiteral("--batch"), testing_host::kExampleCommandLine, QStringLiteral("/dev/zero")});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.err, QStringLiteral("Не удалось прочитать файл /dev/zero: это не обычный файл (устройство, канал или папка)\n"));

    const Outcome noBase = ostrel({QStringLiteral("--eval"), QStringLiteral("/DE:\\Нет_базы"), QStringLiteral("1")});
    EXPECT_EQ(noBase.exitCode, 1);
    // Only the beginning is compared; the rest of the message is left open.
    EXPECT_TRUE(noBase.err.startsWith(u"Папка базы не найдена: ")) << noBase.err.toStdString();

    const Outcome noWindowBase = ostrel({QStringLiteral("/DE:\\Нет_базы")});
    EXPECT_EQ(noWindowBase.exitCode, 1);

    // Too few arguments give 2, unlike the failures above, which had complete arguments and give
    // 1.
    EXPECT_EQ(ostrel({QStringLiteral("--eval"), testing_host::kExampleCommandLine}).exitCode, 2);
    EXPECT_EQ(ostrel({QStringLiteral("--batch")}).exitCode, 2);
}

} // namespace
