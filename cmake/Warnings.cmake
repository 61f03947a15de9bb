# Project-wide warnings; applied to our own targets only, never to system headers.
function(brisklane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BRISKLANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
