# AddressSanitizer + UndefinedBehaviorSanitizer for every target when asked for. Line tables
# (-g1) are all their reports need, and build much faster than full debug information.
if(BRISKLANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
