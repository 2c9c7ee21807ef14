# Installs the public headers under <prefix>/include/chromasyn: chromasyn.h and every project
# header it includes, directly or through others, and nothing else. Run by `cmake --install`
# (install(SCRIPT)), so a header that a public one starts to include is installed without a list
# to keep. The sources include each other as "config/SharedTypes.h" relative to core/; installed,
# those lines read <chromasyn/config/SharedTypes.h>, so that only -I<prefix>/include is needed and
# a header of the user's own with the same relative name cannot take the place of ours.
#
# Set before: CHROMASYN_HEADER_ROOT (the source's core/), CHROMASYN_HEADER_STAGE (a folder of the
# build tree for the rewritten headers), CHROMASYN_HEADER_DESTINATION (the installed include/).

cmake_policy(VERSION 3.25)

# A stage of its own per destination, so that installs into several prefixes at once (the tests
# do) never mix their files.
string(MD5 id "$ENV{DESTDIR}${CHROMASYN_HEADER_DESTINATION}")
set(stage "${CHROMASYN_HEADER_STAGE}/${id}/chromasyn")
file(REMOVE_RECURSE "${stage}")
set(pending chromasyn.h)
set(done "")
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST done)
    continue()
  endif()
  list(APPEND done "${header}")
  if(NOT EXISTS "${CHROMASYN_HEADER_ROOT}/${header}")
    message(FATAL_ERROR "a public header includes \"${header}\", which is not in core/")
  endif()
  file(READ "${CHROMASYN_HEADER_ROOT}/${header}" text)
  string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" included "${line}")
    list(APPEND pending "${included}")
  endforeach()
  string(REGEX REPLACE "#include \"([^\"]+)\"" "#include <chromasyn/\\1>" text "${text}")
  file(WRITE "${stage}/${header}" "${text}")
endwhile()
file(INSTALL "${stage}" DESTINATION "${CHROMASYN_HEADER_DESTINATION}")
file(REMOVE_RECURSE "${CHROMASYN_HEADER_STAGE}/${id}")
