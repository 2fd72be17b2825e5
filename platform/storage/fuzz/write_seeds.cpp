// Writes the seed files of the reader's fuzz target into a folder: the
// sample contents of the tests (the large ones left out) and every damaged
// fixture.
#include "../tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool writeSeed(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString seedName(const char *prefix, const char *name)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(name).replace(u' ', u'_') + QStringLiteral(".cfb");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool written = true;
    for (const storage_test::ContentCase &sample : storage_test::sampleContents()) {
        platform::storage::StorageContent root;
        sample.build(root);
        const QByteArray bytes = platform::storage::compoundFileBytes(root, sample.version);
        if (bytes.size() <= 200000)
            written = writeSeed(dir, seedName("good_", sample.name), bytes) && written;
    }
    for (const storage_test::DamagedFixture &fixture : storage_test::damagedFixtures())
        written = writeSeed(dir, seedName("damaged_", fixture.name), fixture.bytes) && written;
    return written ? 0 : 1;
}
