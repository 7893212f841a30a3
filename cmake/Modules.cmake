# A module compiles against the folders it is allowed to see and nothing else: each module's own
# folders are linked into a staging folder of its own in the build tree, and only that folder is
# on its include path. What a module sees is therefore its own folders plus those of the modules
# it links (include directories travel along PUBLIC links), so an engine file that includes a
# game header fails to compile instead of quietly building.
set(BRAWLIX_STAGING_DIR ${CMAKE_BINARY_DIR}/layers)

# brawlix_stage(NAME DIRS): the staging folder of module NAME, holding a link to each of DIRS.
function(brawlix_stage name dirs out)
  set(stage ${BRAWLIX_STAGING_DIR}/${name})
  foreach(dir ${dirs})
    get_filename_component(parent ${stage}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${stage}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${stage}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${stage} PARENT_SCOPE)
endfunction()

# brawlix_module(NAME DIRS LIBS ...): a static library of every .cpp in the ;-separated DIRS.
function(brawlix_module name dirs)
  cmake_parse_arguments(M "" "" "LIBS" ${ARGN})
  set(srcs)
  foreach(dir ${dirs})
    file(GLOB dsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${dsrcs})
  endforeach()
  brawlix_stage(${name} "${dirs}" stage)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${stage})
    target_link_libraries(${name} INTERFACE ${M_LIBS})
  endif()
endfunction()

# brawlix_tests(NAME DIR LIBS ...): one gtest executable of every .cpp in DIR, run by ctest.
# Tests stand above every layer: they see the whole tree (their fixtures, app/).
function(brawlix_tests name dirs)
  cmake_parse_arguments(T "" "" "LIBS;ENV" ${ARGN})
  set(srcs)
  foreach(dir ${dirs})
    file(GLOB dsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${dsrcs})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE BRAWLIX_BUILD_DIR="${CMAKE_BINARY_DIR}" BRAWLIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Every run in a new order; the seed is printed first and GTEST_RANDOM_SEED=N repeats it.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_shuffle)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${T_ENV}")
endfunction()
