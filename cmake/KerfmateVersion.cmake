# The project's version as a header both programs include (kerfmate_version.h),
# made at configure time, so that only the files that show it are rebuilt when
# the version changes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/kerfmate_version.h.in
               ${PROJECT_BINARY_DIR}/generated/kerfmate_version.h @ONLY)
add_library(kerfmate_version INTERFACE)
target_include_directories(kerfmate_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
