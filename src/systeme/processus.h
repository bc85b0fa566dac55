#pragma once
// Réglages du processus posés une fois au démarrage, avant tout fil.

namespace nakori {

// POSIX : un fichier qui dépasse la taille permise (ulimit -f) fait échouer l'écriture (EFBIG)
// au lieu de tuer le processus ; l'écrivain répond alors « impossible » comme pour un disque plein.
void preparerProcessus();

}  // namespace nakori
