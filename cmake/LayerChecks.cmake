# The layer rules, checked by the test command.
#
# Compile probes: each is a file compiled with exactly the include path of MODULE that includes
# one header of a layer above it. The test passes only when the compiler stops at that header
# (a probe that failed for another reason, or built, fails the test).
set(brawlix_layer_probes
    "engine_core|fighters/Unit.h"
    "engine_ui|foundation/Singleton.h"
    "engine_audio|menus/UIScreen.h"
    "foundation|fighters/StickmanControl.h"
    "foundation|match/LevelController.h"
    "game|content/Tuning.h"
    "content|app/Driver.h")
foreach(probe ${brawlix_layer_probes})
  string(REPLACE "|" ";" parts ${probe})
  list(GET parts 0 module)
  list(GET parts 1 header)
  string(MAKE_C_IDENTIFIER "${module}_sees_${header}" id)
  set(src ${CMAKE_BINARY_DIR}/layer-probes/${id}.cpp)
  # An allowed header first: the probe must get past it, so a broken include path cannot pass.
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"engine/core/Object.h\"\n#include \"${header}\"\n")
  add_library(probe_${id} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(probe_${id} PRIVATE ${module})
  add_test(NAME layers.${module}_cannot_include_${header}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${id})
  string(REPLACE "." "\\." header_re ${header})
  # GCC and Clang word the missing file differently.
  set_tests_properties(layers.${module}_cannot_include_${header} PROPERTIES
    PASS_REGULAR_EXPRESSION "${header_re}: No such file|'${header_re}' file not found"
    RESOURCE_LOCK brawlix_build_tree)
endforeach()

# The folders' READMEs say what each folder may include; the script compares them with the code.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layers.includes_match_readmes
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-includes.py ${CMAKE_SOURCE_DIR})
