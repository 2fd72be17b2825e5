// Qt dialogs behind the interaction seam.
#include "common/ui/widget_interaction.h"

#include "common/ui/application_title.h"
#include "common/ui/file_dialog.h"
#include "platform/shell/caption_width.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace common::ui {
namespace {

int showBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, applicationTitle(), text, buttons, QApplication::activeWindow());
    platform::shell::widenToCaption(box);
    return box.exec();
}

// Makes an input box's field wide enough to show `text` whole, up to three
// quarters of the screen's width; Qt's own width cuts a longer present value.
// The box is also at least as wide as its caption; it takes its width from
// its layout, so the field is what widens it.
void fitFieldToText(QInputDialog &dialog, const QString &text)
{
    auto *field = dialog.findChild<QLineEdit *>();
    if (!field)
        return;
    const QScreen *screen = dialog.screen();
    const int limit = screen ? screen->availableGeometry().width() * 3 / 4 : 800;
    // The field keeps a few pixels of frame and margin on either side.
    const int wanted = field->fontMetrics().horizontalAdvance(text) + 24;
    const int margins = 2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    field->setMinimumWidth(std::max(std::min(wanted, limit), platform::shell::captionWidth(dialog) - margins));
}

} // namespace

void WidgetInteraction::message(const QString &text)
{
    showBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

bool WidgetInteraction::confirm(const QString &text)
{
    return showBox(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

std::optional<QString> WidgetInteraction::input(const QString &title, const QString &prompt,
                                                const QString &startText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(startText);
    fitFieldToText(dialog, startText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool WidgetInteraction::chooseFile(FileDialog &request)
{
    const bool save = request.kind == FileDialog::Kind::Save;
    QFileDialog dialog(request.owner ? request.owner : QApplication::activeWindow());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = request.nameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    while (dialog.exec() == QDialog::Accepted) {
        const QString chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty())
            continue;
        if (request.pathMustExist && !QFileInfo(chosen).absoluteDir().exists()) {
            // The platform dialog's own refusal, shown over the dialog.
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("Путь не существует: ")
                                     + QFileInfo(chosen).absolutePath());
            continue;
        }
        request.fileName = chosen;
        const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
        if (index >= 0)
            request.filterIndex = int(index) + 1;
        return true;
    }
    return false;
}

int WidgetInteraction::runModal(QDialog &dialog)
{
    return dialog.exec();
}

void WidgetInteraction::error(const QString &text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void WidgetInteraction::beep()
{
    QApplication::beep();
}

} // namespace common::ui
