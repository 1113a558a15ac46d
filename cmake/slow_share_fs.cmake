# slow_share_fs, our FUSE pass-through that answers each request late as a
# network share does (and can fold the letter case of paths), for the share
# tests and benchmarks. It needs FUSE 3, which the scripts install.
if(NOT TARGET slow_share_fs)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FUSE3 REQUIRED IMPORTED_TARGET fuse3)
  add_executable(slow_share_fs ${CMAKE_SOURCE_DIR}/tests/support/slow_share_fs.cpp)
  set_target_properties(slow_share_fs PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(slow_share_fs PRIVATE PkgConfig::FUSE3)
endif()
