# Warnings and sanitizers shared by every target of the project.
add_library(titan_options INTERFACE)
target_compile_options(titan_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(TITAN_SANITIZE)
  target_compile_options(titan_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(titan_options INTERFACE -fsanitize=address,undefined)
endif()
