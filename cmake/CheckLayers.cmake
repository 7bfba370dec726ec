# Fails when a source file includes a header of a layer above its own.
#   core/rows/            the sorted-text engine: short texts, the pool, sorting, threads, memory
#   core/files/           whole-file reads, the safe multi-file write, line files, the INI file
#   core/catalog/         layouts, the document, history, recovery copy, statistics, filter, export
#   core/commands/        entries, groups, search, add folder and the folder scan, drops
#   core/desktop/         settings, command line, window place, colour contrast
#   widgets/, dialogs/    widgets that know no main window (library fylo_widgets)
#   app/                  the window program (library fylo_app)
#   cli/                  the command-line program, beside app/ on the core
# core/commands and core/desktop stand side by side on core/catalog. The whole of core/ is
# standard C++: a Qt header there is a fault too.
# Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.24)
set(allowed_core/rows core/rows)
set(allowed_core/files core/rows core/files)
set(allowed_core/catalog core/rows core/files core/catalog)
set(allowed_core/commands core/rows core/files core/catalog core/commands)
set(allowed_core/desktop core/rows core/files core/catalog core/desktop)
set(core_layers core/rows core/files core/catalog core/commands core/desktop)
set(allowed_widgets ${core_layers} widgets dialogs)
set(allowed_dialogs ${core_layers} widgets dialogs)
set(allowed_app ${core_layers} widgets dialogs app)
set(allowed_cli ${core_layers} cli)
set(layers ${core_layers} widgets dialogs app cli)

set(faults "")
# Every file of core/ belongs to one of its layers.
file(GLOB stray "${ROOT}/core/*.h" "${ROOT}/core/*.cpp")
foreach(file IN LISTS stray)
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  list(APPEND faults "${shown}: a core file outside the core's layers (${core_layers})")
endforeach()

foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"(core/[A-Za-z0-9_]+|[A-Za-z0-9_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(target IN_LIST layers AND NOT target IN_LIST allowed_${layer})
          file(RELATIVE_PATH shown "${ROOT}" "${file}")
          list(APPEND faults "${shown}: ${line}")
        elseif(target STREQUAL "core")
          file(RELATIVE_PATH shown "${ROOT}" "${file}")
          list(APPEND faults "${shown}: ${line} (no such layer)")
        endif()
      elseif(layer MATCHES "^core/" AND line MATCHES "#[ \t]*include[ \t]*<Q")
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        list(APPEND faults "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "An include reaches a layer above its own (core: rows <- files <- catalog <- commands, desktop; core <- widgets <- app, cli on core):\n  ${shown}")
endif()
