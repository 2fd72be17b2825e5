// The interaction the programs run with: Qt's message boxes, input dialog and
// file dialogs, each captioned with the application title and owned by the
// active window.
#pragma once

#include "common/ui/interaction.h"

namespace common::ui {

class WidgetInteraction final : public Interaction {
public:
    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &startText) override;
    bool chooseFile(FileDialog &dialog) override;
    int runModal(QDialog &dialog) override;
    void error(const QString &text) override;
    void beep() override;
};

} // namespace common::ui
