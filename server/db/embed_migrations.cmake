# Writes OUTPUT: a C++ source whose embeddedMigrations() lists every migration in INPUTS, in
# version order. A migration is NNNN_what_it_does.sql, run on both engines, and optionally
# NNNN_what_it_does.sqlite.sql and NNNN_what_it_does.postgresql.sql, run after it on that engine
# only; NNNN is its version.
set(versions "")
foreach(file ${INPUTS})
  get_filename_component(filename ${file} NAME)
  if(NOT filename MATCHES "^(([0-9]+)_[a-z0-9_]+)(\\.(sqlite|postgresql))?\\.sql$")
    message(FATAL_ERROR "Migration ${file} is not named NNNN_name[.sqlite|.postgresql].sql")
  endif()
  set(name ${CMAKE_MATCH_1})
  math(EXPR version "${CMAKE_MATCH_2}")
  set(part shared)
  if(CMAKE_MATCH_4)
    set(part ${CMAKE_MATCH_4})
  endif()
  if(DEFINED name_${version} AND NOT name_${version} STREQUAL name)
    message(FATAL_ERROR "Migrations ${name_${version}} and ${name} share version ${version}")
  endif()
  set(name_${version} ${name})
  file(READ ${file} sql_${version}_${part})
  list(APPEND versions ${version})
endforeach()
list(REMOVE_DUPLICATES versions)
list(SORT versions COMPARE NATURAL)

set(body "")
foreach(version ${versions})
  string(APPEND body "    {${version}, \"${name_${version}}\",\n")
  foreach(part shared sqlite postgresql)
    string(APPEND body "     R\"brisklane_sql(${sql_${version}_${part}})brisklane_sql\",\n")
  endforeach()
  string(APPEND body "    },\n")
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
