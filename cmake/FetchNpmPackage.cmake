# Fetches one npm package's tarball with the ordinary npm client (its cache answers repeated
# builds), refuses it unless its SHA-512 is the pinned one, and unpacks it into DESTINATION
# (the tarball's "package/" folder becomes DESTINATION itself).
#   cmake -DPACKAGE=name -DVERSION=x.y.z -DSHA512=hex -DDESTINATION=dir -P FetchNpmPackage.cmake
foreach(_required PACKAGE VERSION SHA512 DESTINATION)
  if(NOT ${_required})
    message(FATAL_ERROR "FetchNpmPackage.cmake: ${_required} is not set")
  endif()
endforeach()

find_program(_npm npm)
if(NOT _npm)
  message(FATAL_ERROR "npm is needed to fetch ${PACKAGE}@${VERSION}: run scripts/setup.sh --deps")
endif()

set(_download "${DESTINATION}.download")
file(REMOVE_RECURSE "${_download}" "${DESTINATION}")
file(MAKE_DIRECTORY "${_download}")
execute_process(
  COMMAND "${_npm}" pack "${PACKAGE}@${VERSION}" --pack-destination "${_download}" --silent
  WORKING_DIRECTORY "${_download}"
  RESULT_VARIABLE _status OUTPUT_VARIABLE _tarball ERROR_VARIABLE _errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _status EQUAL 0 OR NOT EXISTS "${_download}/${_tarball}")
  message(FATAL_ERROR "npm could not fetch ${PACKAGE}@${VERSION}: ${_errors}")
endif()

file(SHA512 "${_download}/${_tarball}" _actual)
if(NOT _actual STREQUAL SHA512)
  file(REMOVE_RECURSE "${_download}")
  message(FATAL_ERROR "${PACKAGE}@${VERSION}: the tarball's SHA-512 is ${_actual}, not the pinned ${SHA512}")
endif()

file(ARCHIVE_EXTRACT INPUT "${_download}/${_tarball}" DESTINATION "${_download}/unpacked")
file(RENAME "${_download}/unpacked/package" "${DESTINATION}")
file(REMOVE_RECURSE "${_download}")
