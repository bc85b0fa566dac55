# Installateur Windows (NSIS), inclus par CMakeLists.txt quand WIN32 : icône tirée du logo, ressources
# du programme, puis NAKORI-Velorane-<version>-installation.exe à côté du programme.
enable_language(RC)
find_program(NAKORI_MAKENSIS makensis)
find_program(NAKORI_RSVG_CONVERT rsvg-convert)
find_program(NAKORI_NODE node)
if(NOT NAKORI_MAKENSIS OR NOT NAKORI_RSVG_CONVERT OR NOT NAKORI_NODE)
  message(FATAL_ERROR "makensis, rsvg-convert ou node introuvable : installez nsis, librsvg2-bin et nodejs (make deps).")
endif()

set(NAKORI_LOGO ${CMAKE_SOURCE_DIR}/content/medias/logos/icone-application.svg)
set(NAKORI_ICONE ${CMAKE_BINARY_DIR}/nakori-velorane.ico)
set(NAKORI_IMAGES_ICONE)
set(NAKORI_COMMANDES_ICONE)
foreach(taille 16 24 32 48 64 256)
  set(image ${CMAKE_BINARY_DIR}/icone-${taille}.png)
  list(APPEND NAKORI_COMMANDES_ICONE COMMAND ${NAKORI_RSVG_CONVERT} -w ${taille} -h ${taille} ${NAKORI_LOGO} -o ${image})
  list(APPEND NAKORI_IMAGES_ICONE ${taille}:${image})
endforeach()
add_custom_command(
  OUTPUT ${NAKORI_ICONE}
  ${NAKORI_COMMANDES_ICONE}
  COMMAND ${NAKORI_NODE} ${CMAKE_SOURCE_DIR}/installateur/icone.mjs ${NAKORI_ICONE} ${NAKORI_IMAGES_ICONE}
  DEPENDS ${NAKORI_LOGO} ${CMAKE_SOURCE_DIR}/installateur/icone.mjs
  COMMENT "Icône du programme tirée du logo")

# Image des pages d'accueil et de fin de l'installateur (BMP 24 bits, 164 × 314).
set(NAKORI_ACCUEIL ${CMAKE_BINARY_DIR}/installateur-accueil.bmp)
add_custom_command(
  OUTPUT ${NAKORI_ACCUEIL}
  COMMAND ${NAKORI_RSVG_CONVERT} -w 164 -h 314 ${CMAKE_SOURCE_DIR}/installateur/accueil.svg -o ${CMAKE_BINARY_DIR}/installateur-accueil.png
  COMMAND ${NAKORI_NODE} ${CMAKE_SOURCE_DIR}/installateur/bmp.mjs ${CMAKE_BINARY_DIR}/installateur-accueil.png ${NAKORI_ACCUEIL}
  DEPENDS ${CMAKE_SOURCE_DIR}/installateur/accueil.svg ${CMAKE_SOURCE_DIR}/installateur/bmp.mjs
  COMMENT "Image des pages d'accueil et de fin de l'installateur")

set(NAKORI_RESSOURCES_WINDOWS ${CMAKE_BINARY_DIR}/ressources.rc)
configure_file(${CMAKE_SOURCE_DIR}/installateur/ressources.rc.in ${NAKORI_RESSOURCES_WINDOWS} @ONLY)
set_source_files_properties(${NAKORI_RESSOURCES_WINDOWS} PROPERTIES OBJECT_DEPENDS ${NAKORI_ICONE})

set(NAKORI_INSTALLATEUR ${CMAKE_BINARY_DIR}/NAKORI-Velorane-${PROJECT_VERSION}-installation.exe)
add_custom_command(
  OUTPUT ${NAKORI_INSTALLATEUR}
  COMMAND ${NAKORI_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DPROGRAMME=$<TARGET_FILE:nakori-velorane>
    -DICONE=${NAKORI_ICONE} -DACCUEIL=${NAKORI_ACCUEIL} -DSORTIE=${NAKORI_INSTALLATEUR}
    ${CMAKE_SOURCE_DIR}/installateur/installateur.nsi
  DEPENDS nakori-velorane ${NAKORI_ICONE} ${NAKORI_ACCUEIL} ${CMAKE_SOURCE_DIR}/installateur/installateur.nsi
  COMMENT "Installateur NSIS")
add_custom_target(installateur ALL DEPENDS ${NAKORI_INSTALLATEUR})
