# The manual page tessivo(1), the licence and the history of releases, installed where a Debian
# system keeps them: share/man/man1/tessivo.1.gz, share/doc/tessivo/copyright (machine-readable,
# naming the licence of LICENSE) and share/doc/tessivo/changelog.gz.
set(_doc_dir ${CMAKE_BINARY_DIR}/doc)
set(_docs ${PROJECT_SOURCE_DIR}/docs)

# The newest entry of the changelog is the version being built, so a new version needs its line.
file(STRINGS ${_docs}/changelog _newest LIMIT_COUNT 1)
string(REPLACE "." "\\." _version_pattern "${PROJECT_VERSION}")
if(NOT _newest MATCHES "^tessivo \\(${_version_pattern}\\) ")
  message(FATAL_ERROR "docs/changelog: the newest entry (${_newest}) is not of version ${PROJECT_VERSION}")
endif()

configure_file(${_docs}/tessivo.1.in ${_doc_dir}/tessivo.1 @ONLY)
configure_file(${_docs}/changelog ${_doc_dir}/changelog COPYONLY)

# gzip -9n: the best compression, and no name or time in the header, so the same text always
# gives the same bytes.
find_program(TESSIVO_GZIP gzip REQUIRED)
foreach(_doc tessivo.1 changelog)
  add_custom_command(OUTPUT ${_doc_dir}/${_doc}.gz
                     COMMAND ${TESSIVO_GZIP} -9nkf ${_doc_dir}/${_doc}
                     DEPENDS ${_doc_dir}/${_doc}
                     COMMENT "Compressing ${_doc}" VERBATIM)
endforeach()
add_custom_target(tessivo_docs ALL DEPENDS ${_doc_dir}/tessivo.1.gz ${_doc_dir}/changelog.gz)

install(FILES ${_doc_dir}/tessivo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_docs}/copyright ${_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessivo)
