# Warnings and sanitizers shared by every target of the project.
add_library(titan_options INTERFACE)
target_compile_options(titan_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(TITAN_FUZZ)
  # Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main. Clang 14
  # cannot emit a coroutine with both coverage tables and the indirect-call check ("Cannot represent a
  # difference across sections"), so that one check of UBSan is left out.
  target_compile_options(titan_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(titan_options INTERFACE -fsanitize=address,undefined)
elseif(TITAN_SANITIZE)
  target_compile_options(titan_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(titan_options INTERFACE -fsanitize=address,undefined)
endif()
