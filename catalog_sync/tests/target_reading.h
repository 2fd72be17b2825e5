// Reading a base's persons back through a connection of its own, for the
// tests of transfers, and what "Контроль" says of the two example bases.
#pragma once

#include "common/host/host_value.h"

#include <QStringList>

namespace catalog_sync_testing {

// The messages of "Контроль" on the example base and the base to be
// synchronised, in order.
inline const QStringList kControlMessages = {
    "К сведению. Реквизиты <Гражданство> отличаются !",
    "К сведению. Реквизиты <Телефон> отличаются !",
    "К сведению. Реквизиты <НомерПаспорта> отличаются !",
    "Реквизит <ИНН> в синхронизируемом справочнике отсутствует. Удаляем из списка.",
};

// A catalog object of ФизЛица standing on the element with this code; a
// test failure when there is none.
common::HostValue findElement(const common::HostValue &host, const QString &code);

// "name|parent's code|city's name" of the element with this code.
QString elementState(const common::HostValue &host, const QString &code);

// The texts of the element's attributes.
QStringList attributeTexts(const common::HostValue &host, const QString &code, const QStringList &attributes);

// "date value" of each value of the element's periodic attribute, an
// enumeration value by its identifier, an element by its code, and
// "(документ)" after one a document set.
QStringList history(const common::HostValue &host, const QString &code, const QString &attribute);

} // namespace catalog_sync_testing
