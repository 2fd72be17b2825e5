// The program's single-instance guard and its messages.
#include "common/text/instance.h"

#include "common/text/files.h"
#include "common/ui/interaction.h"
#include "platform/shell/single_instance.h"

#include <QFileInfo>
#include <memory>

namespace common {

bool CheckSingleInstance(bool showMessages)
{
    using platform::shell::SingleInstance;
    const QFileInfo program(ProgramFilePath());
    // Only the last extension is cut from the name: "a.b.run" is guarded as "a.b".
    auto guard = std::make_unique<SingleInstance>(program.completeBaseName());
    switch (guard->state()) {
    case SingleInstance::State::Owned: {
        // Held until the process ends, which releases it.
        static std::unique_ptr<SingleInstance> held;
        // The local pointer would destroy the guard on return; the static one outlives the call,
        // so later checks in this process are refused too.
        held = std::move(guard);
        return true;
    }
    case SingleInstance::State::OtherRunning:
        if (showMessages)
            ui::showMessage(QStringLiteral("Одна копия приложения : \"") + program.fileName()
                            + QStringLiteral("\" - уже работает"));
        return false;
    // A guard that could not be made also gives false, so a caller that passes no messages cannot
    // tell it from a running copy.
    case SingleInstance::State::Failed:
        break;
    }
    if (showMessages)
        ui::showMessage(QStringLiteral("Ошибка выделения памяти"));
    return false;
}

} // namespace common
