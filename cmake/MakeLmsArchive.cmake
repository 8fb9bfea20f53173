# Builds one LMS runtime archive: the files of every folder of SOURCES ("|" between folders;
# later folders win on a name), plus NOTICE_FILE (the schemas' licence) as "schemas-LICENSE.txt" under NOTICE_TEXT, zipped
# into OUTPUT with sorted entries dated 1980-01-01, so that the same sources give the same bytes.
#   cmake -DOUTPUT=lms12.zip "-DSOURCES=dir1|dir2" -DNOTICE_FILE=LICENSE "-DNOTICE_TEXT=..." -P MakeLmsArchive.cmake
foreach(_required OUTPUT SOURCES NOTICE_FILE NOTICE_TEXT)
  if(NOT ${_required})
    message(FATAL_ERROR "MakeLmsArchive.cmake: ${_required} is not set")
  endif()
endforeach()

string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(_stage "${OUTPUT}.stage")
file(REMOVE_RECURSE "${_stage}")
file(MAKE_DIRECTORY "${_stage}")
foreach(_source IN LISTS SOURCES)
  if(NOT IS_DIRECTORY "${_source}")
    message(FATAL_ERROR "MakeLmsArchive.cmake: ${_source} is not a folder")
  endif()
  file(GLOB_RECURSE _files RELATIVE "${_source}" "${_source}/*")
  foreach(_file IN LISTS _files)
    get_filename_component(_folder "${_stage}/${_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${_folder}")
    file(COPY_FILE "${_source}/${_file}" "${_stage}/${_file}" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()

file(READ "${NOTICE_FILE}" _licence)
file(WRITE "${_stage}/schemas-LICENSE.txt" "${NOTICE_TEXT}\n\n${_licence}")

file(GLOB_RECURSE _entries RELATIVE "${_stage}" "${_stage}/*")
list(SORT _entries)
file(REMOVE "${OUTPUT}")
# The archive stores the paths as given, so they are named from inside the stage folder.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}" --format=zip --mtime=1980-01-01 -- ${_entries}
  WORKING_DIRECTORY "${_stage}" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "MakeLmsArchive.cmake: could not write ${OUTPUT}")
endif()
file(REMOVE_RECURSE "${_stage}")
