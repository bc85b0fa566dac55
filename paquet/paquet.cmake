# Paquet .deb (CPack) : programme dans /usr/bin, page de manuel, entrée de menu, icônes hicolor (SVG et PNG tirés du
# logo par rsvg-convert), métadonnées AppStream ; dépendances calculées par dpkg-shlibdeps.
set(NAKORI_ID com.nakori.velorane)
set(NAKORI_PAQUET_DIR ${CMAKE_BINARY_DIR}/paquet)
set(NAKORI_ICONE_SVG ${CMAKE_SOURCE_DIR}/content/medias/logos/icone-application.svg)
set(NAKORI_TAILLES_ICONE 16 24 32 48 64 128 256 512)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(NAKORI_PNG_ICONES)
foreach(taille IN LISTS NAKORI_TAILLES_ICONE)
  set(png ${NAKORI_PAQUET_DIR}/icones/${taille}/${NAKORI_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NAKORI_PAQUET_DIR}/icones/${taille}
    COMMAND ${RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${NAKORI_ICONE_SVG}
    DEPENDS ${NAKORI_ICONE_SVG}
    COMMENT "Icône ${taille}×${taille}")
  list(APPEND NAKORI_PNG_ICONES ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${taille}x${taille}/apps)
endforeach()

# Date de la version (SOURCE_DATE_EPOCH respecté) pour AppStream et le journal Debian.
string(TIMESTAMP NAKORI_DATE_VERSION "%Y-%m-%d" UTC)
string(TIMESTAMP NAKORI_DATE_DEBIAN "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${NAKORI_ID}.metainfo.xml ${NAKORI_PAQUET_DIR}/${NAKORI_ID}.metainfo.xml @ONLY)
# Journal Debian et page de manuel, compressés sans horodatage.
foreach(fichier changelog nakori-velorane.1)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${fichier} ${NAKORI_PAQUET_DIR}/${fichier} @ONLY)
  add_custom_command(
    OUTPUT ${NAKORI_PAQUET_DIR}/${fichier}.gz
    COMMAND gzip -9nc ${NAKORI_PAQUET_DIR}/${fichier} > ${NAKORI_PAQUET_DIR}/${fichier}.gz
    DEPENDS ${NAKORI_PAQUET_DIR}/${fichier}
    VERBATIM)
endforeach()
set(NAKORI_CHANGELOG_GZ ${NAKORI_PAQUET_DIR}/changelog.gz)
add_custom_target(nakori_fichiers_paquet ALL
  DEPENDS ${NAKORI_PNG_ICONES} ${NAKORI_CHANGELOG_GZ} ${NAKORI_PAQUET_DIR}/nakori-velorane.1.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS nakori-velorane RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${NAKORI_ID}.desktop DESTINATION share/applications)
install(FILES ${NAKORI_ICONE_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME ${NAKORI_ID}.svg)
install(FILES ${NAKORI_PAQUET_DIR}/${NAKORI_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${NAKORI_CHANGELOG_GZ} DESTINATION share/doc/nakori-velorane)
install(FILES ${NAKORI_PAQUET_DIR}/nakori-velorane.1.gz DESTINATION share/man/man1)

string(REGEX REPLACE "^https://([^/]+)/$" "\\1" NAKORI_HOTE_FABRICANT "${NAKORI_SITE_FABRICANT}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nakori-velorane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR NAKORI)
set(CPACK_PACKAGE_CONTACT "NAKORI <contact@${NAKORI_HOTE_FABRICANT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "préparation de la retraite, hors ligne")
set(CPACK_PACKAGE_DESCRIPTION "Application de bureau pour préparer sa retraite sans connexion Internet :
objectifs et plans, carrière et relevés de caisse, épargne, patrimoine,
revenus passifs et budget futur. Fiches listées, totalisées et imprimées
en PDF A4, export CSV, sauvegardes chiffrées, partage sur le Wi-Fi local.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/paquets)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NAKORI_SITE_FABRICANT})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
