// The installed interaction and the shorthands that reach it.
#include "common/ui/interaction.h"

#include "common/ui/widget_interaction.h"

namespace common::ui {
namespace {

// Holds the one replaceable target for all user prompts. The shorthands look it up through
// interaction() on each call, so an installed replacement takes effect at once.
Interaction *g_installed = nullptr;

} // namespace

Interaction &interaction()
{
    static WidgetInteraction qtDialogs;
    return g_installed ? *g_installed : qtDialogs;
}

// Only the pointer is kept: the caller still owns the replacement and must put the previous one
// back before destroying it.
Interaction *installInteraction(Interaction *replacement)
{
    // Null when the Qt dialogs were in use; passing that back restores them.
    Interaction *previous = g_installed;
    g_installed = replacement;
    return previous;
}

void showMessage(const QString &text) { interaction().message(text); }
bool confirm(const QString &text) { return interaction().confirm(text); }

std::optional<QString> inputText(const QString &title, const QString &prompt,
                                 const QString &startText)
{
    return interaction().input(title, prompt, startText);
}

int runModal(QDialog &dialog) { return interaction().runModal(dialog); }
void showError(const QString &text) { interaction().error(text); }
void beep() { interaction().beep(); }

} // namespace common::ui
