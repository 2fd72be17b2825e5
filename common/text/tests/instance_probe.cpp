// A helper process for the single-instance test: runs CheckSingleInstance
// with messages, prints each message and then "true" or "false", and when it
// is the running copy waits until its standard input closes or it is killed.
#include "common/text/instance.h"
#include "common/ui/file_dialog.h"
#include "common/ui/interaction.h"

#include <QCoreApplication>
#include <QDialog>
#include <cstdio>
#include <unistd.h>

namespace {

// Messages go to standard output; this program asks nothing.
class PrintingInteraction final : public common::ui::Interaction {
public:
    void message(const QString &text) override { print("message", text); }
    bool confirm(const QString &text) override { return print("confirmation", text), false; }
    std::optional<QString> input(const QString &, const QString &prompt, const QString &) override
    {
        print("input", prompt);
        return std::nullopt;
    }
    bool chooseFile(common::ui::FileDialog &dialog) override { return print("file", dialog.fileName), false; }
    int runModal(QDialog &dialog) override { return print("dialog", dialog.objectName()), 0; }
    void error(const QString &text) override { print("error", text); }
    void beep() override {}

private:
    static void print(const char *kind, const QString &text)
    {
        std::printf("%s: %s\n", kind, text.toUtf8().constData());
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    PrintingInteraction printing;
    common::ui::installInteraction(&printing);
    const bool alone = common::CheckSingleInstance(true);
    std::printf("%s\n", alone ? "true" : "false");
    std::fflush(stdout);
    if (!alone)
        return 1;
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
