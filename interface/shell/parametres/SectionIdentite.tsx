import { PAYS } from '../../espace/format/pays';
import { compteurCaracteres } from '../../ui/compteur-caracteres';
import { CompteurCaracteres } from '../../ui/CompteurCaracteres';
import { LIMITES_IDENTITE } from '../../identite/limites-identite';
import type { Structure } from '../../identite/structure';
import { choisirPays } from '../../identite/structure';

type Texte = 'nomOrganisme' | 'villeSignature' | 'signataireFonction' | 'signataireNom' | 'mentionsDroite';

// Identité de l'entreprise : chaque frappe change l'identité de travail ; le bouton l'enregistre.
export function SectionIdentite({
  structure,
  surChangement,
  surEnregistrer,
  enCours,
}: {
  structure: Structure;
  surChangement: (s: Structure) => void;
  surEnregistrer: () => void;
  enCours: boolean;
}) {
  const texte = (cle: Texte) => (e: Event) =>
    surChangement({ ...structure, [cle]: (e.currentTarget as HTMLInputElement | HTMLTextAreaElement).value });
  // compteur près de la limite, lu avec le champ ; l'enregistrement refuse un texte trop long
  const compteur = (cle: Texte) => {
    const c = compteurCaracteres(structure[cle], LIMITES_IDENTITE[cle]);
    const id = `param-${cle}-compteur`;
    return { c, id, decrit: c ? id : undefined, invalide: c?.depasse === true ? true : undefined };
  };
  const champ = (cle: Exclude<Texte, 'mentionsDroite'>, libelle: string) => {
    const k = compteur(cle);
    return (
      <div class="champ">
        <label for={`param-${cle}`}>{libelle}</label>
        <input id={`param-${cle}`} type="text" value={structure[cle]} onInput={texte(cle)} aria-describedby={k.decrit} aria-invalid={k.invalide} />
        <CompteurCaracteres id={k.id} compteur={k.c} />
      </div>
    );
  };
  const mentions = compteur('mentionsDroite');
  return (
    <form
      id="section-identite"
      class="section-parametres"
      aria-labelledby="titre-identite"
      onSubmit={(e) => {
        e.preventDefault();
        surEnregistrer();
      }}
    >
      <h2 id="titre-identite">Identité de votre entreprise et documents A4</h2>
      <div class="grille-champs">
        {champ('nomOrganisme', 'Entreprise *')}
        <div class="champ">
          <label for="param-pays">Pays & devise</label>
          <select id="param-pays" value={structure.paysCode} onChange={(e) => surChangement(choisirPays(structure, e.currentTarget.value))}>
            {PAYS.map((p) => (
              <option key={p.code} value={p.code}>
                {p.nom} ({p.deviseAffichee})
              </option>
            ))}
          </select>
        </div>
        {champ('villeSignature', 'Ville signature')}
        {champ('signataireFonction', 'Fonction')}
        {champ('signataireNom', 'Signataire')}
        <div class="champ champ-large">
          <label for="param-mentions">Mentions en-tête A4</label>
          <textarea
            id="param-mentions"
            rows={3}
            value={structure.mentionsDroite}
            onInput={texte('mentionsDroite')}
            aria-describedby={mentions.decrit}
            aria-invalid={mentions.invalide}
          />
          <CompteurCaracteres id={mentions.id} compteur={mentions.c} />
        </div>
      </div>
      <div class="rangee-boutons">
        <button type="submit" class="bouton bouton-primaire" disabled={enCours}>
          Enregistrer l'identité
        </button>
      </div>
    </form>
  );
}
