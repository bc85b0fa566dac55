# Dépendances de la construction Windows (mingw-w64), incluses par CMakeLists.txt quand WIN32.
#  - Boost : en-têtes de Debian seuls (Asio, JSON en en-têtes, System), par un dossier qui ne contient
#    qu'un lien « boost » : -isystem /usr/include amènerait les en-têtes de la glibc devant ceux de mingw.
#  - GoogleTest : compilé depuis les sources Debian (paquet googletest).
#  - libsodium et zstd manquent à mingw ici : coutures cryptographie_windows.cc et compression_brute.cc.
set(NAKORI_ENTETES_BOOST ${CMAKE_BINARY_DIR}/entetes-boost)
if(NOT EXISTS /usr/include/boost/version.hpp)
  message(FATAL_ERROR "En-têtes Boost absents : installez libboost1.81-dev (make deps).")
endif()
file(MAKE_DIRECTORY ${NAKORI_ENTETES_BOOST})
file(CREATE_LINK /usr/include/boost ${NAKORI_ENTETES_BOOST}/boost SYMBOLIC)
add_library(nakori_boost INTERFACE)
target_include_directories(nakori_boost SYSTEM INTERFACE ${NAKORI_ENTETES_BOOST})
# Windows 10 au moins ; Boost.JSON en en-têtes seuls ; Asio sans bibliothèque Boost.System compilée.
target_compile_definitions(nakori_boost INTERFACE _WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX
  BOOST_JSON_NO_LIB BOOST_ALL_NO_LIB)

set(NAKORI_SOURCES_GTEST /usr/src/googletest CACHE PATH "Sources de GoogleTest (paquet Debian googletest)")
if(NOT EXISTS ${NAKORI_SOURCES_GTEST}/CMakeLists.txt)
  message(FATAL_ERROR "Sources de GoogleTest absentes (${NAKORI_SOURCES_GTEST}) : installez le paquet googletest.")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${NAKORI_SOURCES_GTEST} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
