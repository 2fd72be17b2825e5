// person_editor's command-line form.
#include "person_editor/command_line.h"

#include "person_editor/attribute_boxes.h"

#include "dialogs/show_form.h"

namespace person_editor {

// Gives the shared show form this program's name, catalog kind and box reader; the reader ignores
// its other two arguments, since the catalog object is all AttributeBoxes needs.
int RunShowForm(const QStringList &arguments)
{
    return dialogs::RunShowForm(arguments, {
        .program = QStringLiteral("person_editor"),
        .catalogKind = kCatalogKind,
        .attributeBoxes = [](const common::HostValue &, const common::HostValue &catalog, const QString &) {
            return AttributeBoxes(catalog);
        },
    });
}

} // namespace person_editor
