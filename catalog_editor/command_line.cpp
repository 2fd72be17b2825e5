// catalog_editor's command-line form.
#include "catalog_editor/command_line.h"

#include "catalog_editor/attribute_boxes.h"

#include "dialogs/show_form.h"

namespace catalog_editor {

// Hands the shared form the program's name, the catalog kind and a callback that fills the boxes.
// The callback ignores its second host value, since AttributeBoxes reads by code text alone.
int RunShowForm(const QStringList &arguments)
{
    return dialogs::RunShowForm(arguments, {
        .program = QStringLiteral("catalog_editor"),
        .catalogKind = kCatalogKind,
        .attributeBoxes = [](const common::HostValue &connection, const common::HostValue &, const QString &codeText) {
            return AttributeBoxes(connection, kCatalogKind, codeText);
        },
    });
}

} // namespace catalog_editor
