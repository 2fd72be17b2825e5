// Test helper: opens a base and adds 1 to the attribute "Рост" of the element
// of "Люди" with code CODE, COUNT times, each time reading the element, adding
// and writing it back. A write refused because another writer came first is
// read and tried again; the number of such retries is printed at the end.
//   host_engine_counter FOLDER CODE COUNT
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/refusal.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace host::engine;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    QString reason;
    auto base = Base::open(args[1], &reason);
    if (!base) {
        std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
        return 1;
    }
    const QString height = QStringLiteral("Рост");
    auto people = base->createCatalogObject(QStringLiteral("Люди"));
    int retries = 0;
    try {
        for (int i = 0; i < args[3].toInt(); ++i) {
            for (;;) {
                if (!people->findByCode(Value::string(args[2]))) {
                    std::fprintf(stderr, "no element\n");
                    return 1;
                }
                const Decimal next = *Decimal::add(people->attribute(height)->value.number(), 1);
                people->setAttribute(height, Value::number(next));
                try {
                    people->write();
                    break;
                } catch (const Refusal &r) {
                    if (!r.text().contains(QStringLiteral("записан другим пользователем")))
                        throw;
                    ++retries;
                }
            }
        }
    } catch (const Refusal &r) {
        std::fprintf(stderr, "%s\n", r.text().toUtf8().constData());
        return 1;
    }
    std::printf("%d\n", retries);
    return 0;
}
