// "Brevant.MD": the texts go into a compound file in Windows-1251 and come
// back; a file that is not one is refused.
#include "host/config/metadata_file.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/error.h"
#include "platform/storage/writer.h"

#include <QFile>
#include <QTemporaryDir>
#include "host/config/tests/qt_printers.h"

#include <gtest/gtest.h>

namespace host::config {
namespace {

// Saves and loads, then reads the stored bytes directly: a round trip alone would also pass with a
// wrong encoding used both ways.
TEST(MetadataFile, KeepsBothTextsInTheirStreams)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brevant.MD"));
    // "Ё" lies outside the unbroken run of Cyrillic letters in Windows-1251, and the two texts end
    // their lines differently; all of it has to come back unchanged.
    const MetadataTexts texts{QStringLiteral("Конфигурация \"Ё\" { }\r\n"), QStringLiteral("Функция гл9_А()\nКонецФункции")};
    saveMetadataFile(path, texts);

    const MetadataTexts back = loadMetadataFile(path);
    EXPECT_EQ(back.configuration, texts.configuration);
    EXPECT_EQ(back.globalModule, texts.globalModule);

    const auto file = platform::storage::CompoundFile::open(path);
    const auto stream = file.root().storage(QStringLiteral("Metadata"))->stream(QStringLiteral("Main MetaData Stream"));
    ASSERT_TRUE(stream.has_value());
    // One byte per letter: "К" is CA and "Ё" is A8, and the line end stays CR LF.
    EXPECT_EQ(stream->readAll(), QByteArray("\xca\xee\xed\xf4\xe8\xe3\xf3\xf0\xe0\xf6\xe8\xff \"\xa8\" { }\r\n"));
}

TEST(MetadataFile, RefusesAFileThatIsNoCompoundFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brevant.MD"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a compound file");
    // Closing writes out the buffered bytes before the file is loaded.
    file.close();
    EXPECT_THROW(loadMetadataFile(path), platform::storage::StorageError);
}

TEST(MetadataFile, RefusesACompoundFileWithoutTheConfigurationStream)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brevant.MD"));
    platform::storage::StorageContent root;
    // The storage exists but holds another stream, so the failure comes from the missing stream
    // and not from a missing storage.
    root.addStorage(QStringLiteral("Metadata")).addStream(QStringLiteral("Other"), "x");
    platform::storage::saveCompoundFile(root, path);
    try {
        loadMetadataFile(path);
        FAIL() << "no error";
    } catch (const platform::storage::StorageError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("нет потока \"Main MetaData Stream\""));
    }
}

} // namespace
} // namespace host::config
