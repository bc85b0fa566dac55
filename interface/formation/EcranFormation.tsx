// Écran « Formation » : progression, évaluation du module choisi, cartes des modules, diplôme, titre.
import { useEffect } from 'preact/hooks';
import type { ProprietesEcran } from '../ecrans/ecrans';
import { ZoneMessage } from '../ui/ZoneMessage';
import { CarteModuleFormation } from './CarteModuleFormation';
import { NOM_APPLICATION, SEUIL_REUSSITE } from './constantes';
import { DialogueTitre } from './DialogueTitre';
import { diplomeAcquis, modulesReussis } from './progression';
import { QuizFormation } from './QuizFormation';
import { useFormation } from './use-formation';
import './formation.css';

/** Apprenant : nom complet du compte connecté (son identifiant s'il n'en a pas). */
export const apprenantDuCompte = (c: { nom_complet?: string; identifiant: string }) => c.nom_complet?.trim() || c.identifiant;

export function EcranFormation({ racine }: ProprietesEcran) {
  const apprenant = apprenantDuCompte(racine.compte);
  const f = useFormation(apprenant);
  // note rendue : le résultat vient à l'écran et reçoit le focus
  useEffect(() => {
    if (f.resultats === 0) return;
    const boite = document.getElementById('message-formation');
    boite?.scrollIntoView?.({ block: 'center' });
    boite?.focus({ preventScroll: true });
  }, [f.resultats]);
  return (
    <section class="carte ecran-formation" data-testid="ecran-formation" aria-labelledby="titre-formation">
      <h2 id="titre-formation">Formation officielle — {NOM_APPLICATION}</h2>
      <p class="formation-ligne">
        Apprenant : {apprenant} · Progression : {modulesReussis(f.modules, f.progression)} module(s) réussi(s) sur {f.modules.length} (seuil de
        réussite : {SEUIL_REUSSITE}/20).
      </p>
      <ZoneMessage id="message-formation" texte={f.message} surFermer={f.fermerMessage} />
      {f.quiz && <QuizFormation key={f.quiz.module.id} quiz={f.quiz} incomplets={f.incomplets} surChoix={f.choisir} surAnnuler={f.annulerEvaluation} surSoumettre={() => void f.soumettre()} />}
      <div class="formation-cartes">
        {f.modules.map((m) => (
          <CarteModuleFormation
            key={m.id}
            module={m}
            progression={f.progression[m.id]}
            fichesEntrainement={f.entrainement[m.id] ?? 0}
            surPratique={racine.droits.peutEcrire ? () => racine.demarrerFormation(m.id) : null}
            surEvaluation={() => f.ouvrirEvaluation(m.id)}
            surCertificat={() => f.ouvrirCertificat(m)}
          />
        ))}
      </div>
      {diplomeAcquis(f.modules, f.progression) && (
        <div class="formation-diplome">
          <strong>Diplôme officiel NAKORI de fin de formation acquis</strong>
          <p>
            Tous les {f.modules.length} modules ont atteint le seuil de {SEUIL_REUSSITE}/20.
          </p>
          <button type="button" class="bouton bouton-primaire" onClick={f.ouvrirDiplome}>
            Ouvrir le diplôme officiel NAKORI
          </button>
        </div>
      )}
      {f.titre && <DialogueTitre titre={f.titre} message={f.message} enCours={f.telechargement} surFermer={f.fermerTitre} surTelecharger={() => void f.telecharger()} />}
    </section>
  );
}
