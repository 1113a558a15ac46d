# slowfs, a FUSE pass-through that answers each request late as a network
# share does, from the brief material beside the repository; the target
# exists only where FUSE 3 and that source are at hand.
if(NOT TARGET slowfs)
  find_package(PkgConfig)
  if(PkgConfig_FOUND)
    pkg_check_modules(FUSE3 IMPORTED_TARGET fuse3)
  endif()
  set(SLOWFS_SOURCE ${CMAKE_SOURCE_DIR}/../shared/slowfs/slowfs.c)
  if(FUSE3_FOUND AND EXISTS ${SLOWFS_SOURCE})
    enable_language(C)
    add_executable(slowfs ${SLOWFS_SOURCE})
    set_target_properties(slowfs PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(slowfs PRIVATE PkgConfig::FUSE3)
  else()
    message(STATUS "slowfs left out: no FUSE 3 or no ${SLOWFS_SOURCE}")
  endif()
endif()
