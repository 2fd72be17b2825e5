// Times the history dialog's listing of a periodic attribute with 10,000
// dated values (the lines the dialog shows, read through "Marlo.Application"
// by late-bound calls) against a program of the host's language that lists
// the same values with the same periodic object, run by `ostrel --batch`.
// The peer's time is its run less the run of a program that does nothing,
// so that starting the process and opening the base are not counted.
#include "periodic_editor/attribute_type.h"
#include "periodic_editor/history_lines.h"

#include "bench/common/measure.h"
#include "common/host/connection.h"
#include "host/engine/base.h"
#include "host/engine/store.h"
#include "host/examples/example_bases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kValues = 10000;
const QString kCatalog = QStringLiteral("СправПериодРекв");
const QString kAttribute = QStringLiteral("Тип_Строка");
// "Элемент без значений" of the example base.
const QString kCode = QStringLiteral("4");

// The example base with kValues dated values of the attribute of element 4,
// one a day, written in one transaction.
void buildBase(const QString &folder)
{
    host::examples::buildExampleBase(host::examples::ExampleBase::Reference, folder);
    QString reason;
    const std::shared_ptr<host::engine::Base> base = host::engine::Base::open(folder, &reason);
    if (!base)
        throw std::runtime_error(reason.toStdString());
    host::engine::Store &store = base->store();
    const qint64 element = store.elementsByCode(kCatalog, kCode, true).front().id;
    auto transaction = store.transaction();
    const QDate first(1990, 1, 1);
    for (int i = 0; i < kValues; ++i)
        store.putPeriodicValue(element, kAttribute, first.addDays(i),
                               host::engine::Value::string(QStringLiteral("Значение %1").arg(i)), 0);
    transaction.commit();
}

const char16_t kListing[] =
    u"Спр = СоздатьОбъект(\"Справочник.СправПериодРекв\");\n"
    u"Спр.НайтиПоКоду(4, 0);\n"
    u"П = СоздатьОбъект(\"Периодический\");\n"
    u"П.ИспользоватьОбъект(\"Тип_Строка\", Спр.ТекущийЭлемент());\n"
    u"П.ВыбратьЗначения();\n"
    u"Пока П.ПолучитьЗначение() > 0 Цикл\n"
    u"    Стр = СокрЛП(П.ДатаЗнач()) + \" | \" + СокрЛП(П.Значение());\n"
    u"    Док = П.ТекущийДокумент();\n"
    u"    Если СокрЛП(Док.Вид()) <> \"\" Тогда\n"
    u"        Стр = Стр + \" <- \" + СокрЛП(Док.Вид());\n"
    u"    КонецЕсли;\n"
    u"    Сообщить(Стр);\n"
    u"КонецЦикла;\n";

QString writeProgram(const QString &folder, const QString &name, const QString &text)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

// The median seconds of `ostrel --batch` on the program; negative when it
// fails or prints fewer lines than `lines`.
double timeBatch(const QString &commandLine, const QString &program, int lines)
{
    bool failed = false;
    const double seconds = bench::MedianSeconds([&] {
        const std::optional<QByteArray> out =
            bench::RunPeer(QStringLiteral(OSTREL_PROGRAM), {QStringLiteral("--batch"), commandLine, program});
        failed = failed || !out || out->count('\n') < lines;
    });
    return failed ? -1 : seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()
        || !bench::RegisterHost(folder.filePath(QStringLiteral("com-classes.json")), QStringLiteral(REGSVR_PROGRAM),
                                QStringLiteral(AUTOMATION_LIBRARY))) {
        std::fprintf(stderr, "cannot prepare the host\n");
        return 1;
    }
    const QString baseFolder = folder.filePath(QStringLiteral("base"));
    try {
        buildBase(baseFolder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cannot build the base: %s\n", error.what());
        return 1;
    }
    const QString commandLine = QStringLiteral("/D") + baseFolder;

    const common::HostConnection connection = common::ConnectHost(common::kHostServerName, commandLine);
    if (common::IsEmptyValue(connection)) {
        std::fprintf(stderr, "the host refused the base\n");
        return 1;
    }
    qsizetype listed = 0;
    const double ours = bench::MedianSeconds([&] {
        const std::optional<periodic_editor::FoundElement> found =
            periodic_editor::FindElement(connection, kCatalog, kCode);
        const int code = periodic_editor::AttributeTypeCode(connection, kCatalog, kAttribute);
        listed = periodic_editor::ReadHistoryLines({connection, found->catalog, found->element}, kAttribute, code)
                     .entries.size();
    });
    if (listed != kValues) {
        std::fprintf(stderr, "the dialog's code listed %lld values, not %d\n", static_cast<long long>(listed), kValues);
        return 1;
    }

    const double listing = timeBatch(commandLine, writeProgram(folder.path(), "listing.txt", QString::fromUtf16(kListing)),
                                     kValues);
    const double idle = timeBatch(commandLine, writeProgram(folder.path(), "idle.txt", QStringLiteral("А = 1;\n")), 0);
    const std::optional<double> peer =
        listing < 0 || idle < 0 ? std::nullopt : std::optional<double>(std::max(listing - idle, 1e-6));

    bench::PrintHeader("language");
    bench::PrintRow(QStringLiteral("history listing through the dialog's code"), QString::number(kValues), ours, peer,
                    3.0);
    return 0;
}
