# The plug-in's identity, fixed at build time and shared by both plug-in formats.
set(ZELTO_PRODUCT_NAME "Zelto")
set(ZELTO_COMPANY_NAME "Quintrel")
set(ZELTO_VERSION "${PROJECT_VERSION}")
set(ZELTO_MANUFACTURER_CODE "QNTL")
set(ZELTO_PLUGIN_CODE "ZLT1")
set(ZELTO_CLAP_ID "com.quintrel.zelto")

configure_file(${CMAKE_CURRENT_LIST_DIR}/PluginIdentity.h.in
               ${CMAKE_BINARY_DIR}/generated/engine/PluginIdentity.h @ONLY)
