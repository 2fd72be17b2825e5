// Test helper: opens a base (creates it with --create) and writes COUNT
// elements of "Люди" with codes PREFIX1, PREFIX2, ..., each with an ordinary
// and a periodic attribute, one write at a time; prints a line after each
// committed write.
//   host_engine_store_writer [--create] FOLDER PREFIX COUNT
#include "host/engine/base.h"
#include "host/engine/catalog_object.h"
#include "host/engine/refusal.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool create = args.removeAll(QStringLiteral("--create")) > 0;
    if (args.size() != 4)
        return 2;
    QString reason;
    auto base = create ? host::engine::Base::create(args[1], &reason) : host::engine::Base::open(args[1], &reason);
    if (!base) {
        std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
        return 1;
    }
    const int count = args[3].toInt();
    auto people = base->createCatalogObject(QStringLiteral("Люди"));
    try {
        for (int i = 1; i <= count; ++i) {
            const QString code = args[2] + QString::number(i);
            people->createElement();
            people->setCode(code);
            people->setName(code);
            people->setAttribute(QStringLiteral("Адрес"), host::engine::Value::string(code));
            people->setAttribute(QStringLiteral("Рост"), host::engine::Value::number(i % 100));
            people->setAttribute(QStringLiteral("Должность"), host::engine::Value::string(code));
            people->write();
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    } catch (const host::engine::Refusal &r) {
        std::fprintf(stderr, "%s\n", r.text().toUtf8().constData());
        return 1;
    }
    return 0;
}
