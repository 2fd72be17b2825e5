// A message box is wide enough to show its caption whole, however short its
// text; a long text widens it further.
#include "platform/shell/caption_width.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <gtest/gtest.h>

TEST(CaptionWidth, AMessageBoxIsAsWideAsItsCaptionAndItsText)
{
    const QString caption = QStringLiteral("Velmora - /home/user/.local/share/ostrel/bases/Ostrel_example.DB");
    const QString longText = QString(120, u'Ж');
    for (const QString &text : {QStringLiteral("Внимание"), longText}) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok);
        platform::shell::widenToCaption(box);
        box.show();
        QCoreApplication::processEvents();
        const QFontMetrics metrics(box.font());
        EXPECT_GE(box.width(), platform::shell::captionWidth(box));
        EXPECT_GT(platform::shell::captionWidth(box), metrics.horizontalAdvance(caption) + 100);
        if (text == longText) {
            EXPECT_GT(box.width(), platform::shell::captionWidth(box));
        }
    }
}
