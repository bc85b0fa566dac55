# Adresse du site du fabricant lue dans l'identité de l'interface (interface/hote/fabricant.ts) :
# l'interface et le préfixe de lien permis par l'hôte viennent de la même ligne.
# En script : cmake -DFICHIER=<fabricant.ts> -P cmake/site-fabricant.cmake écrit l'adresse lue.

function(nakori_lire_site_fabricant fichier sortie)
  file(STRINGS "${fichier}" lignes REGEX "^export const SITE_FABRICANT = ")
  list(LENGTH lignes nombre)
  if(NOT nombre EQUAL 1)
    message(FATAL_ERROR "${fichier} : une seule ligne « export const SITE_FABRICANT = '…'; » attendue (${nombre} trouvée(s))")
  endif()
  # le « ; » final est échappé par la liste : il reste hors du motif
  if(NOT lignes MATCHES "^export const SITE_FABRICANT = '(https://[A-Za-z0-9.-]+/)'")
    message(FATAL_ERROR "${fichier} : SITE_FABRICANT doit être de la forme 'https://hôte/' : ${lignes}")
  endif()
  set(${sortie} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FICHIER)
  nakori_lire_site_fabricant("${FICHIER}" site)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${site}")
endif()
