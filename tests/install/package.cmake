# Makes the Debian package of the build in BUILD (cpack -G DEB) in the folder OUT and checks what
# it holds and what it depends on, that lintian finds no error and no warning in it, and that its
# program is built hardened; the folder is removed afterwards.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is not installed (scripts/install-deps.sh installs it)")
endif()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${CPACK} -G DEB -B "${OUT}" --config "${BUILD}/CPackConfig.cmake"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages "${OUT}/tessivo_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb -f ${packages} Package Depends Recommends Section OUTPUT_VARIABLE fields)
# The libraries the program and its modules link, found by dpkg-shlibdeps, and libcurl, which it
# loads.
foreach(needed libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6 libsqlite3-0 libcurl4)
  if(NOT fields MATCHES "Depends:[^\n]*[ ,]${needed} ")
    message(FATAL_ERROR "the package does not depend on ${needed}:\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${packages} OUTPUT_VARIABLE contents)
foreach(file usr/bin/tessivo usr/share/tessivo/blank.mdb usr/share/tessivo/Library.mdb
             usr/share/tessivo/TipOfTheDay.txt usr/share/tessivo/bhelp.hlp
             usr/share/applications/tessivo.desktop usr/share/mime/packages/tessivo.xml
             usr/share/icons/hicolor/48x48/apps/tessivo.png usr/share/icons/hicolor/256x256/apps/tessivo.png
             usr/share/man/man1/tessivo.1.gz usr/share/doc/tessivo/copyright usr/share/doc/tessivo/changelog.gz)
  if(NOT contents MATCHES "root/root[^\n]* \\./${file}\n")
    message(FATAL_ERROR "the package lacks ${file} (or it is not root's):\n${contents}")
  endif()
endforeach()
# Nothing of the build or the tests goes into it.
if(contents MATCHES "test_|bench|/tools/|\\.a\n")
  message(FATAL_ERROR "the package holds more than the program:\n${contents}")
endif()

# lintian: no error, no warning. Of its informational tags, those of the hardening stay quiet too,
# but for the immediate binding (-z now) left out on purpose (cmake/Hardening.cmake).
execute_process(COMMAND ${LINTIAN} --display-info --no-tag-display-limit --fail-on error,warning ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${tags}")
string(REGEX MATCHALL "(^|\n)I: [^:\n]*: hardening-[^\n]*" hardening "${tags}")
list(FILTER hardening EXCLUDE REGEX "hardening-no-bindnow")
if(NOT result EQUAL 0 OR faults OR hardening)
  message(FATAL_ERROR "lintian (exit status ${result}):\n${tags}${errors}")
endif()

# The stack protector, which lintian does not look for: the program calls its check.
set(unpacked "${OUT}/unpacked")
execute_process(COMMAND dpkg-deb -x ${packages} "${unpacked}" RESULT_VARIABLE result)
execute_process(COMMAND readelf -W --dyn-syms "${unpacked}/usr/bin/tessivo" OUTPUT_VARIABLE symbols)
if(NOT result EQUAL 0 OR NOT symbols MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "usr/bin/tessivo is not built with the stack protector")
endif()

file(SIZE ${packages} size)
message(STATUS "${packages}: ${size} bytes\n${fields}\nlintian:\n${tags}")
file(REMOVE_RECURSE "${OUT}")
