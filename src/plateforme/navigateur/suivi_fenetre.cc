#include "plateforme/navigateur/suivi_fenetre.h"

namespace nakori::navigateur {

bool SuiviFenetre::accepterPremierPlan() {
  std::lock_guard garde(verrou_);
  if (finissante_) return false;
  demande_ = true;
  return true;
}

void SuiviFenetre::fenetreRamenee() {
  std::lock_guard garde(verrou_);
  demande_ = false;
}

void SuiviFenetre::finir() {
  std::lock_guard garde(verrou_);
  finissante_ = true;
}

ActionInstance SuiviFenetre::tour(const RelevePresence& p, const EtatNavigateur& n) {
  std::lock_guard garde(verrou_);
  if (finissante_) return ActionInstance::Finir;
  if (demande_) {
    // Fenêtre en cours d'ouverture (page pas encore vue) ou page présente : la promesse est tenue.
    if ((!p.pageVue && (n.vivant || !n.surveille)) || p.enAttente > 0) {
      demande_ = false;
    } else {
      // Navigateur parti, ou page absente trop longtemps pour un rechargement : fenêtre fermée.
      if ((n.surveille && !n.vivant) || p.silence >= suivi_.rechargement) {
        demande_ = false;
        return ActionInstance::Rouvrir;
      }
      return ActionInstance::Continuer;  // rechargement probable : la page revient, sinon on rouvrira
    }
  }
  if (doitFinir(p, n, presence_)) {
    finissante_ = true;
    return ActionInstance::Finir;
  }
  return ActionInstance::Continuer;
}

}  // namespace nakori::navigateur
