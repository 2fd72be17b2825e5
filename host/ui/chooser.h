// The choice behind `Выбрать`: which catalog element or document the user
// picks in the host's selection windows. Tests and scripts replace the
// windows with a scripted choice (scripted_choice.h), so that nothing waits
// for a person.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace host::engine {
class Base;
}

namespace host::ui {

class Chooser {
public:
    virtual ~Chooser() = default;

    // An element (never a group) of `catalog`, limited to the elements of
    // the owner element `owner` unless it is 0; nullopt when the user cancels.
    virtual std::optional<engine::ElementRecord> chooseElement(engine::Base &base, const config::CatalogDef &catalog,
                                                               qint64 owner, const QString &title) = 0;
    // A document of `kind`; nullopt when the user cancels.
    virtual std::optional<engine::DocumentRecord> chooseDocument(engine::Base &base, const config::DocumentDef &kind,
                                                                 const QString &title) = 0;
};

// The host's chooser: the scripted answer when a script is in force (read at
// each choice), otherwise the modal selection windows over `parent` when the
// process has windows, otherwise a cancelled choice (the command-line forms).
// `parent` gives the window at each choice (null when there is none), so
// that a window made only when first needed is made then.
std::shared_ptr<Chooser> makeHostChooser(std::function<QWidget *()> parent, bool windows);

} // namespace host::ui
