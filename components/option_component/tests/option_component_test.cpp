// The option component as a user runs it: programs of the host's language in
// `ostrel --batch` on a base of the test fixture, with the real registered
// library.
#include "components/option_component/tests/component_fixture.h"
#include "host/addins/profile_store.h"
#include "platform/com/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// What one host process left behind. Text shown with Сообщить arrives in out; status line texts
// and error messages arrive in err, so the tests can check the two apart.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Each call of run starts a new host process, so neither a loaded component nor an object passes
// from one program to the next. What a later program still sees must have been stored on disk,
// which the restart test relies on.
class OptionComponent : public option_test::ComponentTest {
protected:
    // Runs the program text on `base` (a command line); the program's
    // folder is `workingFolder` when given.
    Outcome run(const QString &base, const QString &program, const QString &workingFolder = QString())
    {
        // The counter rises before use, so the programs of one test are program1.txt, program2.txt
        // and so on, and none overwrites another.
        const QString path = folder.filePath(QStringLiteral("program%1.txt").arg(++files));
        // QSaveFile writes to a temporary file and puts it under the final name in commit. The
        // commit must therefore come before the host starts, or there is no program at this path.
        QSaveFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(program.toUtf8());
        EXPECT_TRUE(file.commit());
        QProcess process;
        // A copy of this process's environment as it is now, so a variable a test sets with
        // qputenv before calling run reaches the host too.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display: the host runs without windows, as on a server.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        // The list form passes base as one argument without a shell, so spaces in it need no
        // quoting.
        process.start(QStringLiteral(OSTREL_PROGRAM), {QStringLiteral("--batch"), base, path});
        // Waits up to 60 seconds. EXPECT is used because the ASSERT macros return without a value
        // and do not compile in a function that returns an Outcome.
        EXPECT_TRUE(process.waitForFinished(60000));
        // Read only after the wait, when QProcess has collected both streams; both are decoded as
        // UTF-8, like the program text written above.
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Common opening of the programs: loads the library by file name and leaves a new object in К.
    // It ends with a line break, so further statements can be appended directly.
    static QString load() { return QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"option_component.so\");\n"
                                                  "К = СоздатьОбъект(\"AddIn.Corvane\");\n"); }

    // Removed with everything in it when the test object is destroyed, after the last host process
    // has been waited for.
    QTemporaryDir folder;
    int files = 0;
};

// Writing the property posts no event, while each call of Enable, Выключить and Включить posts
// one. The two writes (7, then 0) leave no event line, and the three calls give 1, 0, 1. The
// events are queued, so their lines follow the program's last message.
TEST_F(OptionComponent, MembersAnswerToBothNamesAndEventsReachTheGlobalModuleInOrder)
{
    // The local variable run hides the method of that name from its own initializer on, hence
    // this->run.
    const Outcome run = this->run(testing_host::freshBase(), load() + QStringLiteral(
        "Сообщить(\"флаг \" + К.Включен + \" \" + К.IsEnabled);\n"
        "К.Включен = 7;\n"
        "Сообщить(\"после записи \" + К.IsEnabled);\n"
        "К.IsEnabled = 0;\n"
        "К.Enable();\n"
        "Сообщить(\"включен \" + К.Включен);\n"
        "К.Выключить();\n"
        "К.Включить();\n"
        "К.ВывестиВСтрокуСтатуса(\"Готово\", 0);\n"
        "К.OutputToStatusLine(\"Ждать не нужно\", -3);\n"
        "К.Сообщить(\"Текст с \"\"кавычкой\"\"  \");\n"
        "К.ОчиститьОкноСообщений();\n"
        "Сообщить(\"конец программы\");\n"));
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The flag keeps the number written: 7 reads back as 7, not as 1. The component's Сообщить
    // drops the two spaces at the end of its text, and clearing the messages does not take back
    // lines already printed.
    EXPECT_EQ(run.out, QStringLiteral("флаг 0 0\n"
                                      "после записи 7\n"
                                      "включен 1\n"
                                      "Текст с \"кавычкой\"\n"
                                      "конец программы\n"
                                      "Внешнее событие ВК01: Включен = 1\n"
                                      "Внешнее событие ВК01: Включен = 0\n"
                                      "Внешнее событие ВК01: Включен = 1\n"));
    // Without windows, status texts go to the error stream, one per line. The second argument, 0
    // or -3, does not show in the output. The exact comparison also proves that nothing else was
    // reported.
    EXPECT_EQ(run.err, QStringLiteral("Готово\nЖдать не нужно\n"));
}

// Covers masks with a path, an empty mask, a missing folder and drive letters, then filling a list
// the program made itself. Each result keeps the prefix as the mask wrote it: q:c.* gives q:c.dat,
// and the empty mask gives bare names.
TEST_F(OptionComponent, ListsFilesByMaskIntoValueLists)
{
    // Hides the fixture's counter of the same name inside this test; run still uses the counter.
    QTemporaryDir files;
    // Opening for writing is enough to create an empty file. The name without a dot shows that the
    // empty mask also lists files that have no extension.
    for (const char *name : {"a.txt", "b.txt", "c.dat", "без_точки"}) {
        QFile f(files.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits *.txt: it must appear neither under that mask nor under the empty
    // one.
    ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("folder.txt")));
    // The closing slash lets the program append a mask directly and lets the expected lines append
    // a file name.
    const QString dir = files.path() + u'/';
    // The call of arg binds to the last literal only, and every %1 stands there. The spaces around
    // the first mask are deliberate: the listing must work as if they were absent.
    const QString program = QStringLiteral(
        "Процедура Показать(Сп, Заголовок)\n"
        "    Для Н = 1 По Сп.РазмерСписка() Цикл\n"
        "        Сообщить(Заголовок + \" \" + Сп.ПолучитьЗначение(Н));\n"
        "    КонецЦикла;\n"
        "КонецПроцедуры\n") + load() + QStringLiteral(
        "Показать(К.СоздатьСписокФайлов(\" %1*.txt \"), \"маска\");\n"
        "Показать(К.CreateListFiles(\"\"), \"пустая\");\n"
        "Показать(К.СоздатьСписокФайлов(\"%1нет/*.*\"), \"нет папки\");\n"
        "Показать(К.СоздатьСписокФайлов(\"Q:\\*.dat\"), \"диск\");\n"
        "Показать(К.СоздатьСписокФайлов(\"q:c.*\"), \"диск без черты\");\n"
        "Сп = СоздатьОбъект(\"СписокЗначений\");\n"
        "Сп.ДобавитьЗначение(\"старое\");\n"
        "Сообщить(\"добавлено \" + К.ПолучитьСписокФайлов(Сп, \"%1*.dat\"));\n"
        "Показать(Сп, \"в списке\");\n"
        "Число = 5;\n"
        "Сообщить(\"у числа \" + К.GetListFiles(Число, \"*.*\") + \" \" + Число);\n").arg(dir);
    // A DOS-style mask lists the folder its drive is mapped to.
    const QByteArray drives = qgetenv("OSTREL_DRIVES");
    // Set in this process because run hands its environment on to the host; the mapping is added
    // after the existing ones.
    qputenv("OSTREL_DRIVES", drives + ";Q=" + files.path().toUtf8());
    // The working folder is what the empty mask lists, so it has to be the folder with the test
    // files.
    const Outcome run = this->run(testing_host::kExampleCommandLine, program, files.path());
    // Put back once the host has finished, so that later tests do not see drive Q.
    qputenv("OSTREL_DRIVES", drives);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Skipping empty parts drops the empty piece after the last line break.
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The file system decides the order of each listing.
    std::sort(lines.begin(), lines.end());
    // Sorted by character code, so Latin Q comes before Cyrillic б in the two drive lines. There
    // is no line for the missing folder, and none for "старое": filling a list replaces its
    // contents and returns the number of files, here 1. Given a number instead of a list, the call
    // returns 0 and leaves the 5 alone.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("в списке ") + dir + QStringLiteral("c.dat"),
                                  QStringLiteral("диск Q:\\c.dat"),
                                  QStringLiteral("диск без черты q:c.dat"),
                                  QStringLiteral("добавлено 1"),
                                  QStringLiteral("маска ") + dir + QStringLiteral("a.txt"),
                                  QStringLiteral("маска ") + dir + QStringLiteral("b.txt"),
                                  QStringLiteral("пустая a.txt"),
                                  QStringLiteral("пустая b.txt"),
                                  QStringLiteral("пустая c.dat"),
                                  QStringLiteral("пустая без_точки"),
                                  QStringLiteral("у числа 0 5")}));
}

TEST_F(OptionComponent, TheEnabledFlagSurvivesARestartOfTheHost)
{
    // One base for all the runs but the last, since the flag is stored per base.
    const QString base = testing_host::freshBase();
    const QString show = load() + QStringLiteral("Сообщить(\"флаг \" + К.Включен);\n");
    EXPECT_EQ(run(base, show).out, QStringLiteral("флаг 0\n"));
    // The program only switches the flag on and ends; the next process must find it stored without
    // any explicit save.
    EXPECT_EQ(run(base, load() + QStringLiteral("К.Включить();\n")).exitCode, 0);
    EXPECT_EQ(run(base, show).out, QStringLiteral("флаг 1\n"));
    // The stored value is the number itself: 5 comes back as 5, not as 1.
    EXPECT_EQ(run(base, load() + QStringLiteral("К.IsEnabled = 5;\n")).exitCode, 0);
    EXPECT_EQ(run(base, show).out, QStringLiteral("флаг 5\n"));
    // Another base keeps a profile of its own.
    EXPECT_EQ(run(testing_host::freshBase(), show).out, QStringLiteral("флаг 0\n"));
}

// Each program must end the host with exit code 1 and an error text that names the member, library
// or file concerned. Включено and включить both fail as unknown members, the second only because
// of its small first letter: names are matched exactly.
TEST_F(OptionComponent, FailuresAreLanguageErrorsThatNameWhatIsWrong)
{
    // The error message is expected to show this resolved path, so the same string is registered
    // and compared.
    const QString noExports = QFileInfo(QStringLiteral(NO_EXPORTS_LIBRARY)).canonicalFilePath();
    // Registered before any program runs, because the host processes look the class up by its name
    // AddIn.NoExports.
    ASSERT_TRUE(platform::com::registerClass(
        {platform::com::guid("{0C0A0B0D-0000-4000-8000-0000000016AA}"), QStringLiteral("AddIn.NoExports"), noExports,
         QString(), QString(), {}},
        nullptr));
    // A base whose stored settings are damaged.
    const QString damaged = testing_host::freshBase();
    // The store is given the base's command line without its first two characters, and yields the
    // path the host is expected to name in its error.
    const QString profile = host::addins::ProfileStore(damaged.mid(2)).path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).absolutePath()));
    {
        // The enclosing block closes the file, and so writes it out, before a host process reads
        // it.
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // JSON that breaks off after a key, so it cannot be parsed.
        file.write("{\"areas\": ");
    }
    struct Case {
        QString program;
        QString error;
        // Used by each case that names no base; only the last one does, to meet the damaged
        // profile.
        QString base = testing_host::kExampleCommandLine;
    } cases[] = {
        {QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"nothing.so\");"),
         QStringLiteral("Внешняя компонента nothing.so не зарегистрирована (реестр классов %1)")
             .arg(platform::com::classRegistryPath())},
        {QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"AddIn.NoExports\");"),
         QStringLiteral("В библиотеке внешней компоненты %1 нет функции DllGetClassObject").arg(noExports)},
        {QStringLiteral("К = СоздатьОбъект(\"AddIn.Corvane\");"),
         QStringLiteral("Внешняя компонента Corvane не загружена")},
        {load() + QStringLiteral("К.Сообщить();"), QStringLiteral("Недостаточно фактических параметров (Сообщить)")},
        {load() + QStringLiteral("К.Включить(1);"), QStringLiteral("Слишком много фактических параметров (Включить)")},
        {load() + QStringLiteral("К.Включено();"), QStringLiteral("Метод объекта не найден (Включено)")},
        {load() + QStringLiteral("К.включить();"), QStringLiteral("Метод объекта не найден (включить)")},
        {load() + QStringLiteral("К.ВывестиВСтрокуСтатуса(\"\", 1000000000);"),
         QStringLiteral("Ошибка при вызове метода ВывестиВСтрокуСтатуса внешней компоненты Corvane")},
        {load(), QStringLiteral("Внешняя компонента AddIn.option_component не подключилась (Файл настроек %1 поврежден")
                     .arg(profile), damaged},
    };
    // A failed expectation does not end the loop, so the remaining programs still run; the trace
    // names the program that failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.program));
        const Outcome outcome = run(c.base, c.program);
        EXPECT_EQ(outcome.exitCode, 1);
        // Only a part of the output is compared: the last case, for example, stops before the end
        // of the bracketed reason.
        EXPECT_TRUE(outcome.err.contains(c.error)) << qPrintable(outcome.err);
    }
}

} // namespace
