// Texts of the compound-file errors.
#include "platform/storage/error.h"

namespace platform::storage {
namespace {

// The number is left out for the header, which has only one place: Sector with 7 gives "сектор 7".
QString placeText(DamagedPart part, quint64 number)
{
    switch (part) {
    case DamagedPart::Header:
        return QStringLiteral("заголовок");
    case DamagedPart::Sector:
        return QStringLiteral("сектор %1").arg(number);
    case DamagedPart::MiniSector:
        return QStringLiteral("мини-сектор %1").arg(number);
    case DamagedPart::Entry:
        return QStringLiteral("элемент каталога %1").arg(number);
    }
    return {};
}

} // namespace

// what() carries the text as UTF-8, while text() keeps the QString for display.
StorageError::StorageError(const QString &text)
    : std::runtime_error(text.toStdString()), m_text(text)
{
}

// The three-argument arg() substitutes in one pass, so a file name that itself contains "%2" is
// kept literally.
DamagedFileError::DamagedFileError(const QString &fileName, DamagedPart part, quint64 number,
                                   const QString &defect)
    : StorageError(QStringLiteral("Составной файл \"%1\" повреждён: %2: %3")
                       .arg(fileName, placeText(part, number), defect)),
      m_part(part), m_number(number), m_defect(defect)
{
}

} // namespace platform::storage
