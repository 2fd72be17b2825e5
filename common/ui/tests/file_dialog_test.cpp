// File dialog filters written as the forms write them, turned into Qt's form.
#include "common/ui/file_dialog.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

// Feeds filter strings of description|mask pairs to a FileDialog and compares the result with the
// name filters Qt expects.
TEST(FileDialog, FiltersBecomeQtNameFilters)
{
    struct Case {
        const char *filter;
        QStringList expected;
    };
    // Masks joined by a semicolon end up in one pair of brackets: *.txt; *.ini gives (*.txt
    // *.ini). A description with no mask after it gives no filter, whether it stands alone or
    // follows complete pairs.
    const Case cases[] = {
        {"Тектовые файлы|*.txt|INI-файлы|*.ini|Все файлы|*.*",
         {"Тектовые файлы (*.txt)", "INI-файлы (*.ini)", "Все файлы (*.*)"}},
        {"Файлы Brevant.MD|Brevant.MD|Все файлы|*.*", {"Файлы Brevant.MD (Brevant.MD)", "Все файлы (*.*)"}},
        {"Текст и INI|*.txt; *.ini", {"Текст и INI (*.txt *.ini)"}},
        {"", {}},
        {"Описание без маски", {}},
        {"Текстовые файлы|*.txt|Лишнее описание", {"Текстовые файлы (*.txt)"}},
    };
    for (const Case &c : cases) {
        const common::ui::FileDialog dialog{.filter = QString::fromUtf8(c.filter)};
        EXPECT_EQ(dialog.nameFilters(), c.expected) << c.filter;
    }
}
