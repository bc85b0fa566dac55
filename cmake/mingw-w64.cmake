# Construction croisée pour Windows 64 bits par mingw-w64 (fils POSIX : paquet Debian
# g++-mingw-w64-x86-64-posix). Usage : cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NAKORI_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${NAKORI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NAKORI_MINGW}-g++-posix)
set(CMAKE_ASM_COMPILER ${NAKORI_MINGW}-gcc-posix)
set(CMAKE_RC_COMPILER ${NAKORI_MINGW}-windres)

# Bibliothèques et en-têtes de mingw seulement ; les programmes (outils de construction) sont ceux de l'hôte.
set(CMAKE_FIND_ROOT_PATH /usr/${NAKORI_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Exécutables autonomes : libstdc++, libgcc et winpthreads liés statiquement, aucune DLL de mingw à livrer.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
