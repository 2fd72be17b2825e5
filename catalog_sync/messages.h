// The texts catalog_sync shows, in one place: captions of its windows and
// the messages of its operations.
#pragma once

#include <QString>

namespace catalog_sync {

// The catalog the program keeps in step, as the configuration names it.
inline const QString kCatalogName = QStringLiteral("ФизЛица");
// The same catalog as CreateObject and the connect check spell it; the host
// matches catalog identifiers without regard to letter case.
inline const QString kCatalogObjectKind = QStringLiteral("Справочник.Физлица");
inline const QString kCatalogCheckName = QStringLiteral("Физлица");

inline const QString kReferenceCaption = QStringLiteral("Ostrel_example.DB - эталон");
inline const QString kTargetCaption = QStringLiteral("Ostrel_example.DB_synhro");

inline const QString kNoCatalogMessage = QStringLiteral("В этой конфигурации нет справочника <ФизЛица>");
inline const QString kNoSuchElementMessage = QStringLiteral("Такого элемента нет в другом справочнике");
inline const QString kNoSuchAttributeMessage = QStringLiteral("Такого реквизита нет в другом справочнике");
inline const QString kAttributesDifferMessage = QStringLiteral("Эти реквизиты разные в обоих справочниках");
inline const QString kDoneMessage = QStringLiteral("Готово");
inline const QString kFailedMessage = QStringLiteral("Неудачно ...");

// "Контроль": an attribute the target lacks, and one described differently.
QString AttributeMissingMessage(const QString &key);
QString AttributeDiffersMessage(const QString &key);

// The contents dialog: the selected element is a group, or is not found.
QString ElementIsGroupMessage(const QString &key);
QString ElementNotFoundMessage(const QString &key);

// The transfer: the reference element's parent is missing in the target.
QString ParentMissingMessage();

} // namespace catalog_sync
