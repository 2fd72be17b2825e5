// File dialog declarations: the filter in Qt's form, and execute(), which
// hands the dialog to the installed interaction.
#include "common/ui/file_dialog.h"

#include "common/ui/interaction.h"

namespace common::ui {

bool FileDialog::execute()
{
    return interaction().chooseFile(*this);
}

QStringList FileDialog::nameFilters() const
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // A description left without a mask at the end is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &mask : masks)
            mask = mask.trimmed();
        result << parts[i] + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

} // namespace common::ui
