# Project-wide warnings and sanitizers. Applied through skidlark_options so
# that Debian's headers are not held to our rules.
add_library(skidlark_options INTERFACE)
target_compile_options(skidlark_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(SKIDLARK_WERROR)
  target_compile_options(skidlark_options INTERFACE -Werror)
endif()
if(SKIDLARK_SANITIZE)
  target_compile_options(skidlark_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(skidlark_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(skidlark_options INTERFACE "${PROJECT_SOURCE_DIR}")

# skidlark_target(name) gives a target the project's options.
function(skidlark_target name)
  target_link_libraries(${name} PRIVATE skidlark_options)
endfunction()
