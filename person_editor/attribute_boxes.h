// What person_editor shows of a person of "ФизЛица": its fixed attributes,
// each read through the catalog object's member of the same name. The window
// and the command-line form fill their boxes from here.
#pragma once

#include "dialogs/element_search.h"

namespace person_editor {

inline const QString kCatalogKind = QStringLiteral("ФизЛица");
inline const QString kBirthDate = QStringLiteral("ДатаРождения");
inline const QString kUnionMember = QStringLiteral("СостоитВПрофсоюзе");
inline const QString kHomeAddress = QStringLiteral("ДомашнийАдрес");
inline const QString kMaritalStatus = QStringLiteral("СемейноеПоложение");
inline const QString kCity = QStringLiteral("ГородПроживания");
inline const QString kAdditionalInformation = QStringLiteral("ДополнительнаяИнформация");
// The enumeration of the marital status and the catalog of the city.
inline const QString kMaritalStatusKind = QStringLiteral("СемейноеПоложение");
inline const QString kCityCatalogKind = QStringLiteral("ГородаСтранМира");

// The text of each value, as its row shows it.
QString MaritalStatusText(const common::HostValue &status);  // `Идентификатор`()
QString CityText(const common::HostValue &city);             // `Наименование`()

// Edit_DR, Edit_Prof, Edit_Addr, Edit_Fam, Edit_Gorod and Memo1 for the
// person the catalog object stands on.
QList<dialogs::BoxText> AttributeBoxes(const common::HostValue &catalog);

} // namespace person_editor
