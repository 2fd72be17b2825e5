// The search by code that the catalog editors run to show an element: the
// catalog object positioned by `НайтиПоКоду`, a group told apart from an
// element, and the texts the window's boxes then hold. The windows and their
// command-line forms run this same search, so both show the same texts.
//
//   const ElementShown shown = ShowElementByCode(Catalog, SE_Code->value(),
//       [&] { return QList<BoxText>{{"Edit_DR", ValueText(...)}}; });
//   // shown.found: NotOpen, NotFound, Group (name only) or Element
#pragma once

#include "common/host/host_value.h"

#include <QList>
#include <QString>
#include <functional>

namespace dialogs {

// What the catalog editors say when the catalog object is missing, when it
// could not be created, and when no element has the code.
inline const QString kCatalogNotOpenMessage = QStringLiteral("Справочник не открыт");
inline const QString kCatalogOpenFailedMessage = QStringLiteral("Неудачное открытие справочника");
QString ElementNotFoundMessage(const QString &codeText);

// One box of an editor's window (its control name) and the text it shows.
struct BoxText {
    QString box;
    QString text;
    bool operator==(const BoxText &) const = default;
};

enum class ElementFound { NotOpen, NotFound, Group, Element };

struct ElementShown {
    ElementFound found = ElementFound::NotOpen;
    // Edit_Name with `Наименование`() for a group and an element, followed
    // for an element by the boxes of its attributes; nothing otherwise.
    QList<BoxText> boxes{};
};

// "Справочник." + kind created on the connection; empty when the host gives
// no object.
common::HostValue OpenCatalog(const common::HostValue &connection, const QString &catalogKind);

// `НайтиПоКоду`(code, 0) on the catalog object; for a group (`ЭтоГруппа`
// answering yes) its name only, for an element its name and then what
// `attributeBoxes` reads from the object standing on it. NotOpen, without a
// host call, while the catalog object is empty. A failed host call throws
// common::Error.
ElementShown ShowElementByCode(const common::HostValue &catalog, int code,
                               const std::function<QList<BoxText>()> &attributeBoxes);

} // namespace dialogs
