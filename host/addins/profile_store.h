// The host's profile storage for extension components: named values in
// named areas, kept per user and per base in one file of the user's, so that
// a component's settings survive a restart of the host.
//
// The file is "<folder>/<key>.json", where the folder is named by the
// variable OSTREL_PROFILE_FOLDER when it is set and not empty (tests point it
// at a temporary folder), otherwise "ostrel/profiles" in the user's
// configuration folder, and the key is derived from the base folder's
// canonical path. A value keeps its variant type: empty, 16- and 32-bit
// integers, doubles, booleans, dates and texts (an exact decimal is kept as
// a double). Each write replaces the file whole.
#pragma once

#include "platform/com/variant.h"

#include <QString>

namespace host::addins {

class ProfileStore {
public:
    explicit ProfileStore(const QString &baseFolder);

    // The file of this base.
    const QString &path() const { return m_path; }

    // The value stored under `name` in `area`, converted to the type of
    // *value when that is not VT_EMPTY; *value is left as it is when nothing
    // is stored. False, with `failure` set, when the file cannot be read or
    // the stored value does not convert.
    bool read(const QString &area, const QString &name, platform::com::Variant *value, QString *failure) const;
    // Stores the value; false, with `failure` set, for a type that cannot be
    // kept or a file that cannot be written.
    bool write(const QString &area, const QString &name, const platform::com::Variant &value, QString *failure);

private:
    QString m_baseFolder;
    QString m_path;
};

} // namespace host::addins
