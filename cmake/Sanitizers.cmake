# AddressSanitizer + UndefinedBehaviorSanitizer for every target when asked for. Line tables
# (-g1) are all their reports need, and build much faster than full debug information.
if(BRISKLANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzing build: every library instrumented for libFuzzer's coverage and checked by both
# sanitizers; only the fuzz targets link libFuzzer's driver (fuzz/CMakeLists.txt). The usual
# FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION macro makes password hashing cheap there.
if(BRISKLANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRISKLANE_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -g1)
  add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  add_link_options(-fsanitize=address,undefined)
endif()
