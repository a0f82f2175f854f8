# The hardening a Debian build gets from dpkg-buildflags, for every build of the program, its
# tools, tests and benchmarks: the stack protector, fortified C library functions, format
# checks and read-only relocations (RELRO). The compiler's default of position-independent
# executables stays. Immediate binding (-z now) is left out: it resolves every symbol at start-up.
option(TESSIVO_HARDENING "Build with the distribution's hardening flags" ON)
if(TESSIVO_HARDENING)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The fortified functions need optimisation, and AddressSanitizer intercepts the very functions
  # they replace; flags that already choose a level (dpkg-buildflags' CPPFLAGS) keep theirs.
  if(NOT TESSIVO_SANITIZE AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}"
                                  MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro)
endif()
