# Release side of the build: the shipped executables' linking, the
# catalogue checker, and the component package.
#
# The shipped executables carry the C++ runtime and libgcc inside, so at
# run time they need only the C library, libm and libxml2 (tests/release
# checks this). The sanitizer build keeps the shared runtimes its
# sanitizers need.
set(FC_SHIPPED_EXECUTABLES fcbootfw fcbootfw-qlogic fcbootfw-brocade)
if(NOT FC_SANITIZE)
  foreach(exe ${FC_SHIPPED_EXECUTABLES})
    target_link_options(${exe} PRIVATE -static-libstdc++ -static-libgcc)
  endforeach()
endif()

# fccatalogue-check FILE: the component's own catalogue reader, used by
# packaging to refuse a catalogue the executable would refuse.
add_executable(fccatalogue-check packaging/catalogue_check.cc)
target_link_libraries(fccatalogue-check PRIVATE fcframework)

# What packaging/CMakeLists.txt needs to package this tree's executables.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fc-package-info.cmake CONTENT
"set(FC_PACKAGE_PROJECT_VERSION ${PROJECT_VERSION})
set(FC_PACKAGE_CHECKER \"$<TARGET_FILE:fccatalogue-check>\")
set(FC_PACKAGE_EXE_emulex \"$<TARGET_FILE:fcbootfw>\")
set(FC_PACKAGE_EXE_qlogic \"$<TARGET_FILE:fcbootfw-qlogic>\")
set(FC_PACKAGE_EXE_brocade \"$<TARGET_FILE:fcbootfw-brocade>\")
")

# One vendor's package from this tree: install() rules and CPack, so that
# `cpack` writes fcbootfw-VENDOR-VERSION.tar.gz and .zip.
#   -DFC_PACKAGE_VENDOR=emulex|qlogic|brocade
#   -DFC_PACKAGE_CATALOGUE=FILE      installed as reference.xml
#   -DFC_PACKAGE_KITS="FILE;FILE"    the vendor's kit or tools
set(FC_PACKAGE_VENDOR "" CACHE STRING "Vendor whose component package cpack writes")
set(FC_PACKAGE_CATALOGUE "" CACHE FILEPATH "Catalogue installed as reference.xml")
set(FC_PACKAGE_KITS "" CACHE STRING "The vendor's kit or tools (a list)")
if(FC_PACKAGE_VENDOR)
  include(${CMAKE_SOURCE_DIR}/packaging/PackageLayout.cmake)
  fc_package_exe_name(${FC_PACKAGE_VENDOR} fc_exe)
  if(NOT TARGET ${fc_exe})
    message(FATAL_ERROR "package: unknown vendor '${FC_PACKAGE_VENDOR}' (emulex, qlogic or brocade)")
  endif()
  fc_package(${FC_PACKAGE_VENDOR} ${PROJECT_VERSION} "$<TARGET_FILE:${fc_exe}>"
             "$<TARGET_FILE:fccatalogue-check>" "${FC_PACKAGE_CATALOGUE}" "${FC_PACKAGE_KITS}")
endif()
