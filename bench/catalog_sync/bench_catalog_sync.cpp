// Times catalog_sync's two long jobs and prints them as ratios:
//   list load / language   the element list of a 100,000-element catalog read
//                          by the window's code (late-bound calls, a list
//                          widget, events let run after each line), against a
//                          program of the host's language reading the same
//                          elements into lines in the host's own process;
//   transfer / direct      1,000 persons with their periodic histories
//                          transferred into an empty target base, against
//                          writing the same persons through the host's own
//                          data objects (as the seed loader does).
//
//   bench_catalog_sync [ELEMENTS [PERSONS]]   sizes (default 100000 1000)
#include "catalog_sync/attribute_structure.h"
#include "catalog_sync/base_side.h"
#include "catalog_sync/transfer.h"

#include "bench/common/measure.h"
#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "host/engine/base.h"
#include "host/examples/example_bases.h"
#include "host/examples/large_base.h"
#include "host/examples/seed_loader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

using common::CallMember;

// Opens a connection to the base in `folder`. ConnectHost reports failure by an empty value, not
// by throwing, so the check here turns that into an exception, which ends in main's catch block
// with exit code 1.
common::HostConnection Connect(const QString &folder)
{
    common::HostConnection connection = common::ConnectHost(common::kHostServerName, QStringLiteral("/D") + folder);
    if (common::IsEmptyValue(connection))
        throw std::runtime_error("the host refused a generated base");
    return connection;
}

// The window's pause: events run after each line.
class WindowPause final : public catalog_sync::SyncFeedback {
public:
    // Message texts are dropped, so showing them costs nothing in either measurement.
    void message(const QString &) override {}
    // Handling the pending events is part of the measured work: both jobs hand this object to
    // catalog_sync, and the time spent here counts as ours.
    void pause() override { QCoreApplication::processEvents(); }
};

// The same lines made by the host's language, in the host's process.
const QString kLanguageList = QStringLiteral(
    "Спр = СоздатьОбъект(\"Справочник.БольшойСправочник\");\n"
    "Спр.ПорядокКодов();\n"
    "Строки = СоздатьОбъект(\"СписокЗначений\");\n"
    "Если Спр.ВыбратьЭлементы(0) = 1 Тогда\n"
    "    Пока Спр.ПолучитьЭлемент(0) = 1 Цикл\n"
    "        Стр = СокрЛП(Спр.Код) + \"=\" + СокрЛП(Спр.Наименование);\n"
    "        Если Спр.ЭтоГруппа() = 1 Тогда\n"
    "            Стр = \"*\" + Стр;\n"
    "        КонецЕсли;\n"
    "        Строки.ДобавитьЗначение(Стр);\n"
    "    КонецЦикла;\n"
    "КонецЕсли;\n");

// Builds the base and connects before any timing starts, so the ratio compares the two ways of
// listing and not the set-up. Both jobs go through the same connection.
void MeasureListLoad(const QString &folder, int elements)
{
    host::examples::LargeBaseSize size;
    // No further catalogs or documents are asked for, which leaves the size of the element list as
    // the thing that varies.
    size.catalogs = 0;
    size.documents = 0;
    size.attributes = 2;
    size.elements = elements;
    const QString base = QDir(folder).filePath(QStringLiteral("large"));
    host::examples::buildLargeBase(base, size);

    catalog_sync::BaseSide side;
    side.connection = Connect(base);
    side.catalog = CallMember(side.connection, QStringLiteral("CreateObject"), QStringLiteral("Справочник.БольшойСправочник"));
    QListWidget list;
    WindowPause pause;
    // Emptying the widget belongs to the timed job. Without it the lines of earlier runs would
    // pile up, and list.count() below would give a multiple of the catalog's size.
    const double ours = bench::MedianSeconds([&] {
        list.clear();
        catalog_sync::LoadElementList(side, [&list](const QString &line) { list.addItem(line); }, pause);
    });
    const double language = bench::MedianSeconds([&] {
        // A negative result is taken as a batch that failed. Throwing stops the benchmark, since
        // the time of a program that broke off early would make a meaningless ratio.
        if (common::ValueInt(CallMember(side.connection, QStringLiteral("ExecuteBatch"), kLanguageList)) >= 0)
            throw std::runtime_error("the language's list did not run");
    });
    // The size column shows the lines left in the widget by the last run, so a short load is
    // visible in the table. The last argument is the largest ratio that still meets the target.
    bench::PrintRow(QStringLiteral("list load / language"), QString::number(list.count()), ours, language, 3);
}

// Persons with ordinary attributes of every copied kind and three periodic
// histories, in the seed text the example bases are built from.
QString PersonsSeed(int persons)
{
    // Chained arg() calls fill %1, %2 and %3 in that order, and a repeated %1 is replaced
    // everywhere at once. The codes run from 1 to `persons`, and MeasureTransfer asks for them by
    // the same numbers.
    QString seed = QStringLiteral("Справочник \"ФизЛица\" {\n");
    for (int i = 1; i <= persons; ++i) {
        seed += QStringLiteral("    Элемент \"%1\" {\n"
                               "        Наименование = \"Сотрудник %1\"\n"
                               "        ДатаРождения = \"%2.03.1980\"\n"
                               "        ДомашнийАдрес = \"ул. Лесная, д. %1\"\n"
                               "        ТабельныйНомер = \"%1\"\n"
                               "        ГородПроживания = \"%3\"\n"
                               "        СпособПолученияЗарплаты = \"НаКарту\"\n"
                               "        Период \"01.01.2015\" { СемейноеПоложение = \"Холост\"; Должность = \"Инженер\"; Оклад = \"40000,50\" }\n"
                               "        Период \"01.06.2020\" { СемейноеПоложение = \"Женат\"; Должность = \"Ведущий инженер\"; Оклад = \"55000\" }\n"
                               "    }\n")
                    .arg(i)
                    .arg(1 + i % 28)
                    .arg(1 + i % 5);
    }
    return seed + QStringLiteral("}\n");
}

// Each run works on fresh bases, because a second transfer into the same target would find the
// persons already there and measure another job. The source base is built once and shared by the
// runs.
void MeasureTransfer(const QString &folder, int persons)
{
    const QString reference = QDir(folder).filePath(QStringLiteral("reference"));
    host::examples::buildExampleBase(host::examples::ExampleBase::WithoutPersons, reference);
    const QString seed = PersonsSeed(persons);
    {
        // The inner scope ends the direct use of the base before ConnectSide opens the same folder
        // through the automation server.
        QString reason;
        auto base = host::engine::Base::open(reference, &reason);
        host::examples::applySeed(*base, seed);
    }
    const QString emptyTarget = QDir(folder).filePath(QStringLiteral("target-template"));
    host::examples::buildExampleBase(host::examples::ExampleBase::WithoutPersons, emptyTarget);

    catalog_sync::BaseSide source;
    // The source must come back as Connected, because the transfers below read the persons from
    // it.
    if (catalog_sync::ConnectSide(source, QStringLiteral("/D") + reference) != catalog_sync::ConnectOutcome::Connected)
        throw std::runtime_error("the reference base has no persons");
    catalog_sync::PlainAttributeList referenceAttributes;
    // The attribute names are read once, ahead of the timed loops, and the same list is passed to
    // every transfer.
    catalog_sync::ReadAttributeLines(source.connection, [&](const QString &line) { referenceAttributes.append(line); });
    const QStringList attributes = referenceAttributes.lines();
    WindowPause pause;

    std::vector<double> ours;
    std::vector<double> direct;
    for (int run = 0; run < bench::Runs(); ++run) {
        const QString target = QDir(folder).filePath(QStringLiteral("target-%1").arg(run));
        host::examples::buildExampleBase(host::examples::ExampleBase::WithoutPersons, target);
        catalog_sync::BaseSide destination;
        catalog_sync::ConnectSide(destination, QStringLiteral("/D") + target);
        // The clock starts after the target is built and connected, so neither step counts as
        // transfer time.
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; i <= persons; ++i) {
            // One failed person ends the benchmark, since a run that moved fewer persons could not
            // be compared with the direct writing.
            if (!catalog_sync::TransferElement(source, destination, QString::number(i), attributes, pause))
                throw std::runtime_error("a transfer failed");
        }
        ours.push_back(double(timer.nsecsElapsed()) / 1e9);
        // The side is released after the time has been taken, so closing the connection is not
        // counted.
        destination.clear();

        const QString written = QDir(folder).filePath(QStringLiteral("direct-%1").arg(run));
        host::examples::buildExampleBase(host::examples::ExampleBase::WithoutPersons, written);
        QString reason;
        auto base = host::engine::Base::open(written, &reason);
        // Restarting here leaves out building and opening the base. Reading the seed text is still
        // inside the timed call, so the direct figure covers parsing as well as writing.
        timer.restart();
        host::examples::applySeed(*base, seed);
        direct.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    // The medians are taken over whole runs of `persons` persons, not over single transfers. A
    // ratio up to 10 meets the target.
    bench::PrintRow(QStringLiteral("transfer / direct"), QString::number(persons), bench::Median(ours),
                    bench::Median(direct), 10);
}

} // namespace


int main(int argc, char **argv)
{
    // The platform has to be chosen before QApplication is constructed, which reads the variable.
    // A value set by the caller is kept, so the window code can also be run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication removes the options it knows itself, so the sizes are taken from what it
    // leaves, without the program name. Text that is not a number becomes 0 through toInt().
    const QStringList arguments = application.arguments().mid(1);
    const int elements = arguments.size() > 0 ? arguments[0].toInt() : 100000;
    const int persons = arguments.size() > 1 ? arguments[1].toInt() : 1000;

    QTemporaryDir folder;
    // Set before RegisterHost, so that the programs started from here on inherit it. The bases and
    // the registry file lie in the temporary folder and disappear with it.
    qputenv("OSTREL_DRIVES", (QStringLiteral("*=") + folder.path()).toUtf8());
    if (!bench::RegisterHost(QDir(folder.path()).filePath(QStringLiteral("registry.json")), QStringLiteral(REGSVR_PROGRAM),
                             QStringLiteral(AUTOMATION_LIBRARY))) {
        std::fprintf(stderr, "cannot register the host's automation server\n");
        return 1;
    }
    std::printf("medians of %d runs\n", bench::Runs());
    bench::PrintHeader("peer, s");
    // Failures inside the measurements arrive here as exceptions. Rows printed before one stay in
    // the output, but the exit code becomes 1.
    try {
        MeasureListLoad(folder.path(), elements);
        MeasureTransfer(folder.path(), persons);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
