# The component package's layout, shared by the build tree
# (cmake/Packaging.cmake, -DFC_PACKAGE_VENDOR=...) and the stand-alone
# packaging project (packaging/CMakeLists.txt, used by scripts/package.sh
# to package an already built tree). Everything lies at the top of the
# archive, as the update manager unpacks it into the package directory:
#   the executable under its shipped name, reference.xml, the vendor's kit
#   or tools, README.
set(FC_PACKAGE_VENDORS emulex qlogic brocade)
set(FC_PACKAGE_LAYOUT_DIR ${CMAKE_CURRENT_LIST_DIR})

# The shipped executable's name for a vendor.
function(fc_package_exe_name vendor out)
  if(vendor STREQUAL "emulex")
    set(${out} fcbootfw PARENT_SCOPE)
  else()
    set(${out} fcbootfw-${vendor} PARENT_SCOPE)
  endif()
endfunction()

# Fails unless the vendor is known, the catalogue exists and every kit
# exists under a name the vendor's component looks for in the package
# directory.
function(fc_package_check vendor catalogue kits)
  if(NOT vendor IN_LIST FC_PACKAGE_VENDORS)
    message(FATAL_ERROR "package: unknown vendor '${vendor}' (emulex, qlogic or brocade)")
  endif()
  if(NOT EXISTS "${catalogue}" OR IS_DIRECTORY "${catalogue}")
    message(FATAL_ERROR "package: catalogue '${catalogue}' not found")
  endif()
  foreach(kit IN LISTS kits)
    get_filename_component(name "${kit}" NAME)
    if(vendor STREQUAL "emulex")
      string(REGEX MATCH "^elxflashStandalone.*\\.zip$" ok "${name}")
      set(wanted "elxflashStandalone*.zip")
    elseif(vendor STREQUAL "qlogic")
      string(REGEX MATCH "^qlafwupdate$" ok "${name}")
      set(wanted "qlafwupdate")
    else()
      string(REGEX MATCH "^(bcu_bootupdate|bfa_boot_fw)$" ok "${name}")
      set(wanted "bcu_bootupdate or bfa_boot_fw")
    endif()
    if(NOT ok)
      message(FATAL_ERROR
        "package: the ${vendor} component would not find kit '${name}' (wanted: ${wanted})")
    endif()
    if(NOT EXISTS "${kit}" OR IS_DIRECTORY "${kit}")
      message(FATAL_ERROR "package: kit '${kit}' not found")
    endif()
  endforeach()
endfunction()

# install() rules and CPack settings of one vendor's package. exe: the
# executable (a path, generator expressions allowed); checker: the
# catalogue checker, run at install time so that cpack refuses a catalogue
# the component's reader refuses.
macro(fc_package vendor version exe checker catalogue kits)
  fc_package_check("${vendor}" "${catalogue}" "${kits}")
  fc_package_exe_name(${vendor} FC_PACKAGE_EXE_NAME)
  set(FC_PACKAGE_VERSION_TEXT ${version})
  configure_file(${FC_PACKAGE_LAYOUT_DIR}/README.in ${CMAKE_BINARY_DIR}/package-README @ONLY)

  install(CODE "
    execute_process(COMMAND \"${checker}\" \"${catalogue}\" RESULT_VARIABLE fc_result
                    OUTPUT_QUIET)
    if(NOT fc_result EQUAL 0)
      message(FATAL_ERROR \"package: the component's reader refuses ${catalogue}\")
    endif()")
  install(PROGRAMS "${exe}" DESTINATION . RENAME ${FC_PACKAGE_EXE_NAME})
  install(FILES "${catalogue}" DESTINATION . RENAME reference.xml)
  # Kits keep their mode 644: the component makes its tool executable.
  if(NOT "${kits}" STREQUAL "")
    install(FILES ${kits} DESTINATION .)
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/package-README DESTINATION . RENAME README)

  set(CPACK_PACKAGE_NAME fcbootfw-${vendor})
  set(CPACK_PACKAGE_VERSION ${version})
  set(CPACK_PACKAGE_FILE_NAME fcbootfw-${vendor}-${version})
  set(CPACK_PACKAGE_VENDOR "")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fibre Channel HBA boot-firmware update component")
  set(CPACK_GENERATOR TGZ ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_SOURCE_GENERATOR "")
  set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
  include(CPack)
endmacro()
