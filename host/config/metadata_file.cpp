// Writing and reading "Brevant.MD" through the compound-file service.
#include "host/config/metadata_file.h"

#include "platform/codepage/codepage.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/writer.h"

namespace host::config {

// Packs the two configuration texts into one compound file and takes them back out, as
// Windows-1251 streams under a single storage. Saving builds the tree in memory before one call
// writes it; loading opens the file and finds the storage and streams by the same name constants,
// so both directions must change together.
void saveMetadataFile(const QString &path, const MetadataTexts &texts)
{
    platform::storage::StorageContent root;
    auto &metadata = root.addStorage(QString::fromUtf16(kMetadataStorage));
    metadata.addStream(QString::fromUtf16(kMainStream), platform::codepage::toCp1251(texts.configuration));
    metadata.addStream(QString::fromUtf16(kGlobalModuleStream), platform::codepage::toCp1251(texts.globalModule));
    platform::storage::saveCompoundFile(root, path);
}

MetadataTexts loadMetadataFile(const QString &path)
{
    using platform::storage::StorageError;
    const platform::storage::CompoundFile file = platform::storage::CompoundFile::open(path);
    const auto metadata = file.root().storage(QString::fromUtf16(kMetadataStorage));
    if (!metadata)
        throw StorageError(QStringLiteral("нет хранилища \"%1\"").arg(QString::fromUtf16(kMetadataStorage)));
    const auto main = metadata->stream(QString::fromUtf16(kMainStream));
    if (!main)
        throw StorageError(QStringLiteral("нет потока \"%1\"").arg(QString::fromUtf16(kMainStream)));
    MetadataTexts texts;
    texts.configuration = platform::codepage::fromCp1251(main->readAll());
    // The module stream is optional: without it globalModule stays a null string and the load
    // still succeeds, unlike the configuration stream above.
    if (const auto module = metadata->stream(QString::fromUtf16(kGlobalModuleStream)))
        texts.globalModule = platform::codepage::fromCp1251(module->readAll());
    return texts;
}

} // namespace host::config
