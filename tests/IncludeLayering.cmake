# The allowed include graph of the source folders, and a check of every quoted include of core/,
# cli/ and plugin/ against it. An include names the folder it reaches into ("engine/X.h"); one
# without a folder is a header beside the including file.
#
# Usage: cmake -DSOURCE_DIR=<root> -P IncludeLayering.cmake
# Prints every edge that the graph does not allow and fails when there is one.
cmake_minimum_required(VERSION 3.25)

# Folders each folder may include besides itself. config is the bottom; the loaders and the
# re-indenter stand on it; the engine drives all of them; the formats build on the engine; the
# front ends reach the formats through createGenerator only, so generators/ is included by
# generators/ alone.
set(layer_config "")
set(layer_language config)
set(layer_theme config)
set(layer_reformat config)
set(layer_engine config language theme reformat)
set(layer_generators config language theme engine)
set(layer_cli config language theme engine)
set(layer_plugin config language theme engine)
# core/chromasyn.h, the one header for the library's callers, reaches what they may use.
set(layer_umbrella config language theme engine)
set(folders config language theme reformat engine generators cli plugin umbrella)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "IncludeLayering.cmake: SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp"
  "${SOURCE_DIR}/cli/*.h" "${SOURCE_DIR}/cli/*.cpp"
  "${SOURCE_DIR}/plugin/*.h" "${SOURCE_DIR}/plugin/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "IncludeLayering.cmake: no sources below ${SOURCE_DIR}")
endif()

set(violations "")
foreach(source IN LISTS sources)
  # core/engine/X.cpp belongs to engine, cli/X.cpp to cli, plugin/win32/X.cpp to plugin.
  string(REGEX REPLACE "^core/" "" path "${source}")
  string(REGEX MATCH "^[^/]+" folder "${path}")
  if(source MATCHES "^core/[^/]+$")
    set(folder umbrella)
  endif()
  if(NOT folder IN_LIST folders)
    list(APPEND violations "${source}: folder ${folder} has no place in the graph")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(target STREQUAL folder OR target IN_LIST layer_${folder})
      continue()
    endif()
    if(target IN_LIST folders)
      list(APPEND violations "${source} includes ${header}: ${folder}/ may not include ${target}/")
    else()
      list(APPEND violations "${source} includes ${header}: ${target} is no folder of the graph")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "include edges against the layering:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "include layering: ${count} sources, every edge allowed")
