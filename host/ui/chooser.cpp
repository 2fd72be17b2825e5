// The host's chooser: a scripted answer, the selection windows, or nothing.
#include "host/ui/chooser.h"

#include "host/engine/base.h"
#include "host/ui/catalog_selection_window.h"
#include "host/ui/document_selection_window.h"
#include "host/ui/scripted_choice.h"

#include <QApplication>
#include <cstdio>

namespace host::ui {
namespace {

// Answers a request for an element or a document in a fixed order: a scripted entry first, then a
// modal window if windows are allowed, else nothing. An entry is looked up in the store by code or
// number, and one that matches nothing is reported on standard error and counts as no choice. Both
// request methods follow the same path, and callers receive the chooser only through the Chooser
// interface.
void reportUnmatched(const QString &what, const QString &entry)
{
    std::fprintf(stderr, "%s\n",
                 qPrintable(QStringLiteral("%1: в сценарии выбора нет подходящего значения \"%2\"").arg(what, entry)));
}

class HostChooser : public Chooser {
public:
    HostChooser(std::function<QWidget *()> parent, bool windows) : m_parent(std::move(parent)), m_windows(windows) {}

    std::optional<engine::ElementRecord> chooseElement(engine::Base &base, const config::CatalogDef &catalog,
                                                       qint64 owner, const QString &title) override
    {
        // Having an entry at all settles the request: an empty one means a cancelled choice, and
        // no branch below goes on to open a window.
        if (const std::optional<QString> entry = takeScriptedChoice()) {
            if (entry->isEmpty())
                return std::nullopt;
            // Several records may share a code, so the first that is not a group and fits the
            // owner wins. With owner 7, a match owned by 3 is passed over; with owner 0 the owner
            // is not compared.
            for (const engine::ElementRecord &r :
                 base.store().elementsByCode(catalog.identifier, *entry, catalog.numericCodes))
                if (!r.isGroup && (owner == 0 || r.owner == owner))
                    return r;
            reportUnmatched(QStringLiteral("Справочник.") + catalog.identifier, *entry);
            return std::nullopt;
        }
        if (!m_windows)
            return std::nullopt;
        CatalogSelectionWindow window(base, catalog, owner, title, windowOwner());
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        // The result is returned by value, so it is copied out before the local window is
        // destroyed.
        return window.chosen();
    }

    std::optional<engine::DocumentRecord> chooseDocument(engine::Base &base, const config::DocumentDef &kind,
                                                         const QString &title) override
    {
        if (const std::optional<QString> entry = takeScriptedChoice()) {
            if (entry->isEmpty())
                return std::nullopt;
            const std::vector<engine::DocumentRecord> found =
                base.store().documentsByNumber(kind.identifier, *entry, kind.numericNumbers);
            // Documents have neither groups nor owners to filter by, so the first match is taken
            // as it is.
            if (!found.empty())
                return found.front();
            reportUnmatched(QStringLiteral("Документ.") + kind.identifier, *entry);
            return std::nullopt;
        }
        if (!m_windows)
            return std::nullopt;
        DocumentSelectionWindow window(base, kind, title, windowOwner());
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        return window.chosen();
    }

private:
    // The selection window stands over the window the user works in (a
    // program's window, when the host serves it in its process), else over
    // the host's main window.
    QWidget *windowOwner() const
    {
        if (QWidget *active = QApplication::activeWindow())
            return active;
        // An empty std::function would throw when called, so it is tested first; a null result
        // leaves the selection window without a parent.
        return m_parent ? m_parent() : nullptr;
    }

    std::function<QWidget *()> m_parent;
    bool m_windows;
};

} // namespace

std::shared_ptr<Chooser> makeHostChooser(std::function<QWidget *()> parent, bool windows)
{
    return std::make_shared<HostChooser>(std::move(parent), windows);
}

} // namespace host::ui
