# The programs ./run starts, with one line each; sourced after setup.sh.

OSTREL_PROGRAMS=(
  "structure_reader|reads a base's configuration structure, shows it as a tree, exports an INI description"
  "catalog_sync|keeps the catalog ФизЛица of a target base in step with a reference base"
  "periodic_editor|edits catalog elements with periodic attributes and their dated history"
  "catalog_editor|edits catalog attributes of open type"
  "person_editor|edits the fixed attributes of the person catalog"
  "document_editor|edits document headers, table lines, posting and new documents"
  "expr_runner|evaluates expressions of the host's language"
  "batch_runner|runs statement batches of the host's language"
  "md_storage_viewer|browses the compound file Brevant.MD and extracts its metadata stream"
  "doc_attr_checker|lists a document kind's attributes and tells where a name belongs"
  "ostrel|the substitute host: opens a base in its main window"
  "regsvr|registers, unregisters and lists component libraries"
)

ostrel_list_programs() {
  local entry name
  echo "Programs (./run PROGRAM [ARGS...]):"
  for entry in "${OSTREL_PROGRAMS[@]}"; do
    name="${entry%%|*}"
    if [ -x "$OSTREL_BUILD/bin/$name" ]; then
      printf '  %-18s %s\n' "$name" "${entry#*|}"
    else
      printf '  %-18s %s (not built yet)\n' "$name" "${entry#*|}"
    fi
  done
}

ostrel_program_known() {
  local entry
  for entry in "${OSTREL_PROGRAMS[@]}"; do
    [ "${entry%%|*}" = "$1" ] && return 0
  done
  return 1
}

# Registers the host and the components in the user's class registry and
# builds the example bases when they are missing.
ostrel_prepare_host() {
  local bin="$OSTREL_BUILD/bin" lib="$OSTREL_BUILD/lib" library
  [ -x "$bin/regsvr" ] || return 0
  for library in "$lib"/libostrel_automation.so "$lib"/option_component.so "$lib"/list_component.so; do
    [ -f "$library" ] && { "$bin/regsvr" "$library" >&2 || ostrel_say "could not register $library"; }
  done
  [ -x "$bin/ostrel" ] && "$bin/ostrel" --create-example >&2
  return 0
}
