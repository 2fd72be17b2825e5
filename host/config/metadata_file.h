// The configuration file "Brevant.MD" of a base: a compound file whose
// storage "Metadata" holds the stream "Main MetaData Stream" (the
// configuration description) and the stream "Global Module" (the text of the
// global module), both in Windows-1251.
#pragma once

#include <QString>

namespace host::config {

inline constexpr char16_t kMetadataFileName[] = u"Brevant.MD";
inline constexpr char16_t kMetadataStorage[] = u"Metadata";
inline constexpr char16_t kMainStream[] = u"Main MetaData Stream";
inline constexpr char16_t kGlobalModuleStream[] = u"Global Module";

struct MetadataTexts {
    QString configuration;
    QString globalModule;
};

// Replaces the file as a whole; throws platform::storage::StorageError.
void saveMetadataFile(const QString &path, const MetadataTexts &texts);

// Throws platform::storage::StorageError for a missing, unreadable or damaged
// file, or one without the configuration stream.
MetadataTexts loadMetadataFile(const QString &path);

} // namespace host::config
