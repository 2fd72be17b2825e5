// The example bases and how they are built from the sources in this folder:
// configuration text, global module and seed data, compiled into the program.
#pragma once

#include <QString>
#include <memory>

namespace host::engine {
class Base;
}

namespace host::examples {

enum class ExampleBase {
    Reference,           // "Ostrel_example.DB": the example base
    Target,              // "Ostrel_example.DB_synhro": the copy to be synchronised
    EmptyConfiguration,  // a configuration with nothing but its general information
    WithoutPersons,      // the example configuration, no persons, no documents
};

// The folder name the base gets in the bases folder.
QString exampleBaseName(ExampleBase which);

// Builds the base into `folder`. The base is made in a folder beside it and
// put in place only when complete, so `folder` holds either the old base or
// the whole new one. Throws host::engine::Refusal.
void buildExampleBase(ExampleBase which, const QString &folder);

// Writes "Brevant.MD" with these texts into a new folder and opens the base.
// Throws host::engine::Refusal (also for a configuration text with faults).
std::shared_ptr<host::engine::Base> createBase(const QString &folder, const QString &configurationText,
                                               const QString &globalModuleText);

// The global module of the example bases, which defines the "гл9_"
// functions the tools call.
QString exampleGlobalModule();

// Whether `folder` holds a base ("Brevant.MD").
bool holdsBase(const QString &folder);

// Throws host::engine::Refusal when `folder` is there and holds something
// other than a base (a file, or a folder that is not empty): a new base
// never takes its place, whatever was asked.
void requireReplaceable(const QString &folder);

// `folder` followed by `suffix`, or by `suffix` and "-1", "-2" ..., the
// first that names nothing yet.
QString freeSibling(const QString &folder, const QString &suffix);

// Makes `build` (a complete base made beside it) the base at `folder`;
// requireReplaceable first.
void replaceFolder(const QString &build, const QString &folder);

} // namespace host::examples
