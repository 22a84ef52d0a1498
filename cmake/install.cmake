# SPDX-License-Identifier: MIT
# Installs the program and its manual page (component "program"), and the
# library as a CMake and a pkg-config package (component "development");
# CPack turns each component into a Debian package of its own.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ConsoleIOUtility)
set(program_package monthly-payment)
set(library_package libconsole-io-utility-dev)

install(TARGETS monthly_payment RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS monthly_payment_exact LIBRARY DESTINATION ${exact_module_dir} COMPONENT program)
install(TARGETS Console_IO_Utility EXPORT ConsoleIOUtilityTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT ConsoleIOUtilityTargets NAMESPACE ConsoleIOUtility::
        DESTINATION ${package_dir} COMPONENT development)

configure_package_config_file(cmake/ConsoleIOUtilityConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ConsoleIOUtilityConfig.cmake
  INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ConsoleIOUtilityConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ConsoleIOUtilityConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ConsoleIOUtilityConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT development)

# Relative to the .pc file, so the package works wherever it is unpacked,
# unless a directory was given as an absolute path.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
  set(pc_libdir "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(pc_includedir "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(pc_prefix "\${pcfiledir}/${pc_to_prefix}")
  set(pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(pc_includedir "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/console-io-utility.pc.in ${CMAKE_CURRENT_BINARY_DIR}/console-io-utility.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/console-io-utility.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# Manual page and change log compressed as Debian wants them: gzip -9n keeps
# no name or time, so the same sources give the same bytes.
# The manual page carries the project's version and the module's place.
set(MANUAL_EXACT_MODULE ${CMAKE_INSTALL_FULL_LIBDIR}/monthly-payment/monthly_payment_exact.so)
configure_file(man/monthly_payment.1.in ${CMAKE_CURRENT_BINARY_DIR}/monthly_payment.1 @ONLY)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/monthly_payment.1.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${manual}
  COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/monthly_payment.1 > ${manual}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/monthly_payment.1 VERBATIM)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG > ${changelog}
  DEPENDS CHANGELOG VERBATIM)
add_custom_target(compressed_documents ALL DEPENDS ${manual} ${changelog})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
foreach(component_package IN ITEMS "program;${program_package}" "development;${library_package}")
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES cmake/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_VENDOR "The monthly_payment authors")
set(CPACK_PACKAGE_CONTACT
    "The monthly_payment authors <maintainers@users.noreply.c-seed-433c0238.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${program_package})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${program_package})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
"monthly payment of a fixed-rate instalment loan
monthly_payment asks for the purchase price, the down payment, the annual
interest rate and the term in years, and reports the principal, the equal
monthly payment by the annuity formula, the total interest and the total
cost of the loan, each exact to the cent. With --schedule it also writes the
month-by-month payment schedule a lender would bill, in whole cents, by the
year with --yearly, as CSV with --csv, and with extra payments.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"console I/O library: justified writers and prompting readers
Console_IO_Utility writes characters, texts and numbers to standard output,
placed in a field of a given width (left, right or centred), and reads
numbers, characters and lines from standard input after a prompt. It is a
static C++ library with a CMake package (ConsoleIOUtility) and a pkg-config
file (console-io-utility).")
include(CPack)
