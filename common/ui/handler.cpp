// The handler boundary: the error box for an error that ends a handler.
#include "common/ui/handler.h"

#include "common/error.h"
#include "common/ui/interaction.h"

namespace common::ui {

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const common::Error *>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

bool runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        showError(errorText(error));
        return false;
    }
}

} // namespace common::ui
