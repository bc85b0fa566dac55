// Cible libFuzzer : des octets quelconques livrés à la lecture d'une requête.
#include "lan/fuzz/exercer_requete.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (!nakori::lan::exercerRequete(donnees, taille)) __builtin_trap();
  return 0;
}
