# Writes OUTPUT: a C++ source whose embeddedMigrations() lists every INPUTS file, in order.
# Each file is named NNNN_what_it_does.sql; NNNN is its version.
set(body "")
foreach(file ${INPUTS})
  get_filename_component(name ${file} NAME_WE)
  string(REGEX MATCH "^([0-9]+)_" _ ${name})
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "Migration ${file} is not named NNNN_name.sql")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  file(READ ${file} sql)
  string(APPEND body "    {${version}, \"${name}\", R\"brisklane_sql(${sql})brisklane_sql\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from server/db/migrations by embed_migrations.cmake.
#include \"db/migrations.h\"

namespace brisklane::server::db {

std::span<const Migration> embeddedMigrations() {
    static const Migration all[] = {
${body}    };
    return all;
}

} // namespace brisklane::server::db
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
