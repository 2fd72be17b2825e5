// The compound-file writer: lays out a StorageContent as a compound file
// (small streams in the mini stream, a DIFAT once the FAT outgrows the header)
// and writes it through a ByteSink.
#pragma once

#include "platform/storage/byte_sink.h"
#include "platform/storage/storage_content.h"

#include <QByteArray>
#include <QString>

namespace platform::storage {

// Version 3 has 512-byte sectors, version 4 4096-byte sectors.
enum class FormatVersion { V3 = 3, V4 = 4 };

// Throws StorageError when the sink refuses a write or a stream is too large
// for the version (version 3 holds streams up to 2 GiB).
void writeCompoundFile(const StorageContent &root, ByteSink &sink,
                       FormatVersion version = FormatVersion::V3);

// Replaces the file at `path` as a whole: on any failure the old file stays.
void saveCompoundFile(const StorageContent &root, const QString &path,
                      FormatVersion version = FormatVersion::V3);

QByteArray compoundFileBytes(const StorageContent &root, FormatVersion version = FormatVersion::V3);

} // namespace platform::storage
