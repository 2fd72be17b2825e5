// Scripted answers to the host's selection windows, for tests and scripts.
//
// While the environment variable OSTREL_HOST_CHOICES is set, every `Выбрать`
// takes the first of its entries, separated by ";", and leaves the rest in
// the variable: an entry is the code of the element to choose (a catalog) or
// the number of the document (a document kind), compared as the host's
// searches compare them; an empty entry, an exhausted list, or a code that
// names nothing the window would offer cancels the choice. A warning of the
// language (`Предупреждение`) then goes to the message window instead of a
// box that waits. When the variable is not set, the windows ask the user.
//
//   OSTREL_HOST_CHOICES="2;;5"   choose code 2, then cancel, then choose 5
#pragma once

#include <QString>
#include <optional>

namespace host::ui {

inline constexpr char kChoicesVariable[] = "OSTREL_HOST_CHOICES";

bool scriptInForce();

// nullopt when no script is in force; otherwise the entry taken (possibly
// empty), which is removed from the variable.
std::optional<QString> takeScriptedChoice();

} // namespace host::ui
