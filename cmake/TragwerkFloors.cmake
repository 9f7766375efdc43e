# The floors of src/, lowest first: a folder may include its own floor and the floors below it.
# tests/architecture/include_graph_test.cpp checks the include graph against the same floors.
set(TRAGWERK_FLOORS model format units elements input solver results sparse export driver
    in_process)

# tragwerk_floor_includes(TARGET FLOOR): TARGET sees, as include folders, FLOOR and the floors
# below it, and nothing above: a folder of links under the build tree stands in for src/.
function(tragwerk_floor_includes target floor)
  list(FIND TRAGWERK_FLOORS ${floor} top)
  if(top LESS 0)
    message(FATAL_ERROR "tragwerk_floor_includes: ${floor} is no floor of src/")
  endif()
  set(view ${PROJECT_BINARY_DIR}/floors/${floor})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(index RANGE ${top})
    list(GET TRAGWERK_FLOORS ${index} below)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${below} ${view}/${below} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()

# tragwerk_floor(FOLDER [BELOW]): the library tragwerk_FOLDER of src/FOLDER/*.cpp, on the library
# of the floor below it.
function(tragwerk_floor folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(tragwerk_${folder} STATIC ${sources})
  tragwerk_floor_includes(tragwerk_${folder} ${folder})
  if(ARGC GREATER 1)
    target_link_libraries(tragwerk_${folder} PUBLIC tragwerk_${ARGV1})
  endif()
  # A local that hides another, and a conversion that may lose a value, are mistakes in the core.
  target_compile_options(tragwerk_${folder} PRIVATE -Wshadow -Wconversion)
endfunction()
