# lld links the many test programs several times faster than the default linker; without it
# the default one is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BRISKLANE_HAVE_LLD)
if(BRISKLANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
