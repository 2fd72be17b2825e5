// Errors of the compound-file service: a file that cannot be read or written,
// and the one error for a damaged file, which names the place of the damage.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform::storage {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString &text);

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

// Where in the file a defect was found: the header, a sector, a sector of the
// mini stream, or a directory entry, with its number.
enum class DamagedPart { Header, Sector, MiniSector, Entry };

class DamagedFileError : public StorageError {
public:
    DamagedFileError(const QString &fileName, DamagedPart part, quint64 number, const QString &defect);

    DamagedPart part() const noexcept { return m_part; }
    quint64 number() const noexcept { return m_number; }
    const QString &defect() const noexcept { return m_defect; }

private:
    DamagedPart m_part;
    quint64 m_number;
    QString m_defect;
};

} // namespace platform::storage
