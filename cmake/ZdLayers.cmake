# The layers of the game: for each folder of src/, the folders it may include from besides
# itself. src/CMakeLists.txt builds one library per folder, linked to exactly the libraries of
# these folders, and zd_check_layers() refuses at configure time any quoted include of a folder
# that is not listed. README.md ("Layers") draws the same table. Each list is what the folder
# includes today and nothing more: a new include of another folder is a decision for this table.
#
# platform/sdl and platform/headless are rows of their own (the SDL backend is its own library;
# the headless backend, for the tests, is built into the runtime's): "platform" names the rest of
# platform/, which uses neither.
#
# As a script it checks one tree alone:  cmake -DZD_SRC_DIR=path/to/src -P cmake/ZdLayers.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

set(ZD_FOLDERS platform platform/headless platform/sdl grid persistence levels shell board screens input
               modes bot content rating app)

set(ZD_USES_platform "")
set(ZD_USES_platform/headless platform)
set(ZD_USES_platform/sdl platform)
set(ZD_USES_grid "")
set(ZD_USES_persistence platform)
set(ZD_USES_levels platform grid persistence)
set(ZD_USES_shell platform persistence levels)
set(ZD_USES_board platform grid persistence levels shell)
set(ZD_USES_screens platform persistence levels shell board)
set(ZD_USES_input platform grid board)
set(ZD_USES_modes platform grid persistence levels shell board screens)
set(ZD_USES_bot platform grid levels board input)
set(ZD_USES_content platform grid persistence levels shell board screens input modes)
set(ZD_USES_rating platform grid levels board bot content)
set(ZD_USES_app platform platform/sdl levels shell board screens bot content rating)

# Single headers a folder may include from a folder it may not otherwise use, as
# set(ZD_ALSO_<folder> <header>...): none today.

function(zd_check_layers src_dir)
  get_filename_component(src_dir "${src_dir}" ABSOLUTE)
  set(problems "")
  foreach(folder IN LISTS ZD_FOLDERS)
    if(NOT IS_DIRECTORY "${src_dir}/${folder}")
      continue()
    endif()
    set(allowed ${folder} ${ZD_USES_${folder}})
    if(ZD_USES_${folder})
      string(REPLACE ";" ", " may "${ZD_USES_${folder}}")
    else()
      set(may "nothing but itself")
    endif()
    file(GLOB_RECURSE files "${src_dir}/${folder}/*.h" "${src_dir}/${folder}/*.cpp")
    # A subfolder with a row of its own is checked as that row.
    foreach(inner IN LISTS ZD_FOLDERS)
      string(FIND "${inner}" "${folder}/" at)
      if(at EQUAL 0)
        file(GLOB_RECURSE inner_files "${src_dir}/${inner}/*.h" "${src_dir}/${inner}/*.cpp")
        if(inner_files)
          list(REMOVE_ITEM files ${inner_files})
        endif()
      endif()
    endforeach()
    list(SORT files)
    foreach(file IN LISTS files)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
        # The folder it comes from: its first two parts when they name a row, else its first.
        string(REGEX REPLACE "^([^/]+/[^/]+)/.*$" "\\1" used "${header}")
        if(NOT used IN_LIST ZD_FOLDERS)
          string(REGEX REPLACE "/.*$" "" used "${header}")
        endif()
        if(NOT used IN_LIST ZD_FOLDERS OR used IN_LIST allowed OR header IN_LIST ZD_ALSO_${folder})
          continue()
        endif()
        file(RELATIVE_PATH where "${src_dir}" "${file}")
        string(APPEND problems "\n  src/${where} includes \"${header}\": ${folder}/ may use ${may}")
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Includes that break the layers (cmake/ZdLayers.cmake, README \"Layers\"):"
                        "${problems}\n")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ZD_SRC_DIR)
  zd_check_layers("${ZD_SRC_DIR}")
endif()
