// `ostrel --create-base FOLDER CONFIGURATION [SEED...]`, run as the program:
// a base built from texts of the documented format, an existing base kept
// without --force, and the file and line of a text that cannot be read.
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks `--create-base` from the outside: the tests write texts into a temporary directory, run
// the real program on them as a child process, and then judge it by exit code, output, and what is
// left on disk. Where a base should exist, it is opened with the engine in this process and its
// elements are counted. The expected codes are 0 for a built base, 1 for a target folder that may
// not be replaced, and 2 for an unreadable text or wrong arguments. The three texts below depend
// on one another through codes, so a change to one can break the counts expected of the others.
const char *const kConfiguration = R"txt(# The examples of BASE_TEXTS.md in one configuration.
Конфигурация "Склад" {
    ПолныйИдентификатор = "Sklad_1_0"
    Синоним = "Складской учёт"
    Язык = "Русский"
}
ОбщийРеквизитДокумента "Комментарий" { Тип = "Строка"; Длина = 100 }
Константа "НазваниеОрганизации" { Тип = "Строка"; Длина = 60 }
Константа "СтавкаНалога" { Тип = "Число"; Длина = 5; Точность = 2; Периодический = 1 }
Перечисление "СемейноеПоложение" {
    Значение "Холост" { Представление = "Холост (не замужем)"; СистемныйИдентификатор = "СП_0001" }
    Значение "Женат" { Представление = "Женат (замужем)"; СистемныйИдентификатор = "СП_0002" }
}
Справочник "Страны" { ТипКода = "Числовой"; ДлинаКода = 3 }
Справочник "Города" {
    Владелец = "Страны"
    ТипКода = "Числовой"; ДлинаКода = 5; ДлинаНаименования = 40
}
Справочник "Сотрудники" {
    ТипКода = "Текстовый"; ДлинаКода = 5; КоличествоУровней = 2; СерииКодов = "ВесьСправочник"
    Реквизит "ДатаРождения" { Тип = "Дата" }
    Реквизит "Город" { Тип = "Справочник"; Вид = "Города" }
    Реквизит "СемейноеПоложение" { Тип = "Перечисление"; Вид = "СемейноеПоложение"; Периодический = 1 }
    Реквизит "Должность" { Тип = "Строка"; Длина = 40; Периодический = 1; ИзменяетсяДокументами = 1 }
}
Документ "Заявление" { ДлинаНомера = 8; ТипНомера = "Числовой" }
Документ "Приказ" {
    ДлинаНомера = 8; ТипНомера = "Числовой"
    РеквизитШапки "Основание" { Тип = "Строка"; Длина = 60 }
    РеквизитТабличнойЧасти "Сотрудник" { Тип = "Справочник"; Вид = "Сотрудники" }
    РеквизитТабличнойЧасти "Должность" { Тип = "Строка"; Длина = 40 }
    ВводимыйНаОсновании "Заявление" { Представление = "Приказ по заявлению" }
    Проведение "Сотрудник" {
        Движение "Должность" { Источник = "Должность" }
    }
}
Регистр "Остатки" {
    ТипРегистра = "Остатки"
    Измерение "Сотрудник" { Тип = "Справочник"; Вид = "Сотрудники" }
    Ресурс "Сумма" { Тип = "Число"; Длина = 15; Точность = 2 }
    Реквизит "Комментарий" { Тип = "Строка"; Длина = 50 }
}
)txt";

// The city's owner "1" is the country's code, and the city's own code "2" is what the person in
// kPeople refers to, so this text is passed before that one.
const char *const kPlaces = R"txt(Справочник "Страны" { Элемент "1" { Наименование = "Беларусь" } }
Справочник "Города" { Элемент "2" { Владелец = "1"; Наименование = "Минск" } }
)txt";

// Gives Должность of person "1" three dated values: "Стажёр" on 01.01.2020 from the period,
// "Инженер" on 10.01.2021 from posting order 1 through the movement declared in kConfiguration,
// and "Ведущий инженер" on 01.02.2021. The last one names Приказ.1 as its document, which is why
// the catalog is opened a second time after the order.
const char *const kPeople = R"txt(Справочник "Сотрудники" {
    Группа "100" { Наименование = "Отдел продаж" }
    Элемент "1" {
        Родитель = "100"
        Наименование = "Иванов Иван"
        ДатаРождения = "12.03.1975"
        Город = "2"
        Период "01.01.2020" { СемейноеПоложение = "Холост"; Должность = "Стажёр" }
    }
}
Документ "Приказ" {
    Номер "1" {
        Дата = "10.01.2021"
        Основание = "Приказ № 1"
        Провести = "1"
        Строка { Сотрудник = "1"; Должность = "Инженер" }
    }
}
Справочник "Сотрудники" {
    Элемент "1" { Период "01.02.2021" { Документ = "Приказ.1"; Должность = "Ведущий инженер" } }
}
Константа "НазваниеОрганизации" { Значение = "ООО ""Склад""" }
Константа "СтавкаНалога" { Значение = "13"; Период "01.01.2024" { Значение = "15" } }
)txt";

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own empty
// directory, while several runs inside one test share what the earlier ones left there.
class CreateBase : public testing::Test {
protected:
    // Returns the full path, so a call can stand directly in an argument list. The file is flushed
    // and closed when the local QFile goes out of scope, which is before the program starts.
    QString write(const char *name, const char *text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Puts `--create-base` in front, so callers begin with the folder. Standard output and
    // standard error are kept apart because the tests compare them separately.
    ProgramRun ostrel(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(OSTREL_PROGRAM), QStringList{QStringLiteral("--create-base")} + arguments);
        // This has to be EXPECT: ASSERT returns without a value and would not compile in a
        // function that returns a result. After a timeout the test is marked failed but goes on,
        // and the QProcess destructor kills the child.
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Only composes the path. Nothing exists there until the program or a test creates it, and the
    // tests for missing bases rely on that.
    QString folder() const { return dir.filePath(QStringLiteral("Склад.DB")); }

    QTemporaryDir dir;
};

TEST_F(CreateBase, BuildsABaseFromItsConfigurationAndSeedTexts)
{
    const ProgramRun run = ostrel({folder(), write("sklad.config.txt", kConfiguration), write("places.seed.txt", kPlaces),
                                   write("people.seed.txt", kPeople)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The whole output is compared, so anything printed besides the folder's path would fail here.
    EXPECT_EQ(run.out, folder() + QLatin1Char('\n'));
    QString reason;
    const auto base = host::engine::Base::open(folder(), &reason);
    ASSERT_TRUE(base) << reason.toStdString();
    EXPECT_EQ(base->configuration().catalogs.size(), 3);
    // The group "100" counts as an element next to the person "1", which makes two.
    EXPECT_EQ(base->store().elements(QStringLiteral("Сотрудники")).size(), 2u);
    EXPECT_EQ(base->store().elements(QStringLiteral("Города")).size(), 1u);
    const auto person = base->createCatalogObject(QStringLiteral("Сотрудники"));
    // The search also positions the object on the element it finds; currentElement() below depends
    // on that.
    ASSERT_TRUE(person->findByCode(host::engine::Value::string(QStringLiteral("1"))));
    const auto history = base->store().periodicValues(person->currentElement().referenceId(), QStringLiteral("Должность"));
    ASSERT_EQ(history.size(), 3u) << "the seed's value, the posting's and the one set by the document";
    // The value from 01.01.2020 names no document, so a non-zero one here shows that the history
    // does not end with it.
    EXPECT_NE(history.back().document, 0);
}

// The examples in the text blocks of a section of the format's description.
QString documentedExamples(const QString &description, const QString &section, const QString &nextSection)
{
    // Takes the text from one heading up to the next, or to the end when no next heading is given.
    // A heading that is not found yields -1 and fails the check below.
    const qsizetype from = description.indexOf(section);
    const qsizetype to = nextSection.isEmpty() ? description.size() : description.indexOf(nextSection);
    EXPECT_TRUE(from >= 0 && to > from) << section.toStdString();
    QStringList blocks;
    const QStringList pieces = description.mid(from, to - from).split(QStringLiteral("```"));
    // Splitting at the fences leaves prose in the even pieces and block contents in the odd ones:
    // "a```x```b```y```c" gives five pieces, of which 1 and 3 are kept and joined as "x" and "y".
    // Anything written on the line of an opening fence would stay in its block.
    for (qsizetype i = 1; i < pieces.size(); i += 2)
        blocks.append(pieces[i]);
    return blocks.join(u'\n');
}

TEST_F(CreateBase, TheDescribedExamplesBuildABase)
{
    // The examples are read from the description itself at run time, so editing them there changes
    // what this test builds.
    QFile file(QStringLiteral(BASE_TEXTS_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString description = QString::fromUtf8(file.readAll());
    // Stops at "### The keys", so blocks under that heading do not get into the configuration.
    const QByteArray configuration =
        documentedExamples(description, QStringLiteral("## The configuration text"), QStringLiteral("### The keys")).toUtf8();
    const QByteArray seed = documentedExamples(description, QStringLiteral("## The seed texts"), QString()).toUtf8();
    const ProgramRun run = ostrel({folder(), write("described.config.txt", configuration.constData()),
                                   write("described.seed.txt", seed.constData())});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QString reason;
    const auto base = host::engine::Base::open(folder(), &reason);
    ASSERT_TRUE(base) << reason.toStdString();
    // The described examples have to keep producing these counts; adding an employee or a city to
    // them means changing the numbers here.
    EXPECT_EQ(base->store().elements(QStringLiteral("Сотрудники")).size(), 2u);
    EXPECT_EQ(base->store().elements(QStringLiteral("Города")).size(), 1u);
}

TEST_F(CreateBase, AnExistingBaseIsReplacedOnlyWithForce)
{
    const QString configuration = write("sklad.config.txt", kConfiguration);
    ASSERT_EQ(ostrel({folder(), configuration}).exitCode, 0);
    // An empty file put into the finished base by the test. Whether it survives tells a folder
    // left alone from one that was replaced.
    const QString marker = QDir(folder()).filePath(QStringLiteral("marker"));
    QFile(marker).open(QIODevice::WriteOnly);

    const ProgramRun kept = ostrel({folder(), configuration});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(kept.errors.contains(QStringLiteral("в папке уже есть база; --force заменяет её"))) << kept.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(marker));

    // The marker disappears, so --force replaces the folder as a whole and does not merely
    // overwrite the base's files inside it.
    EXPECT_EQ(ostrel({folder(), configuration, QStringLiteral("--force")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(CreateBase, AFolderHoldingSomethingElseIsNeverReplacedAndFoldersBesideItAreKept)
{
    const QString configuration = write("sklad.config.txt", kConfiguration);
    // The user's own folders that the build's working names would take.
    for (const char *suffix : {".building", ".old"}) {
        ASSERT_TRUE(QDir().mkpath(folder() + QString::fromLatin1(suffix)));
        QFile(folder() + QString::fromLatin1(suffix) + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString document = QDir(folder()).filePath(QStringLiteral("document.txt"));
    QFile(document).open(QIODevice::WriteOnly);
    // The refusal must be the same with and without --force: the option covers an existing base,
    // not a folder with other content.
    for (const QStringList &arguments : {QStringList{folder(), configuration},
                                         QStringList{folder(), configuration, QStringLiteral("--force")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun run = ostrel(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("здесь уже есть файлы, и это не база; база не создана")))
            << run.errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(document));
    }

    // An empty folder takes the base; the folders beside it stay as they were.
    ASSERT_TRUE(QFile::remove(document));
    const ProgramRun run = ostrel({folder(), configuration});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("Brevant.MD"))));
    for (const char *suffix : {".building", ".old"})
        EXPECT_TRUE(QFileInfo::exists(folder() + QString::fromLatin1(suffix) + QStringLiteral("/keep.txt"))) << suffix;
    // Exactly the base and its two neighbours, .building and .old, remain; a working folder left
    // behind under another name would make it four.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
}

TEST_F(CreateBase, ATextThatCannotBeReadIsNamedWithItsLineAndNoBaseIsLeft)
{
    const QString configuration = write("sklad.config.txt", kConfiguration);
    // The third line opens a catalog without a name and no brace is closed. The expected text
    // below stops at "строка ", so the reported number itself is not fixed.
    const QString brokenConfiguration = write("broken.config.txt", "Конфигурация \"Склад\" {\n    Язык = \"Русский\"\n    Справочник {\n");
    const QString brokenSeed = write("broken.seed.txt", "# one\nСправочник \"Сотрудники\" {\n    Элемент \"1\" { Город = \"99\" }\n}\n");
    struct Case {
        QStringList arguments;
        QString reasonStart;
    };
    // In turn: a bad configuration, a good configuration with a bad seed, and a file that does not
    // exist. For the last one only the path and a colon are expected, since there is no line to
    // name.
    const Case cases[] = {
        {{folder(), brokenConfiguration}, brokenConfiguration + QStringLiteral(": строка ")},
        {{folder(), configuration, brokenSeed}, brokenSeed + QStringLiteral(": строка 3")},
        {{folder(), dir.filePath(QStringLiteral("missing.txt"))}, dir.filePath(QStringLiteral("missing.txt")) + QStringLiteral(": ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun run = ostrel(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("ostrel: ") + c.reasonStart)) << run.errors.toStdString();
        // The cases share one target folder, so this check also guarantees that the next case
        // starts without remains of the previous one.
        EXPECT_FALSE(QFileInfo::exists(folder()));
        EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral(".building")));
    }
    // Without a configuration the exit code is 2 as well, but the usage is shown instead of a
    // file's name.
    const ProgramRun usage = ostrel({folder()});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.errors.contains(QStringLiteral("usage: ostrel"))) << usage.errors.toStdString();
}

} // namespace
