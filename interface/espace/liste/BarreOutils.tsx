// Outils de la liste : import et export CSV, orientation, alignement, documents.
// En ligne sur les écrans ordinaires, dans un tiroir « Outils » sur téléphone.
import { useRef } from 'preact/hooks';
import { libelleBoutonAlignement } from '../../documents/preferences-tableau';
import type { EspaceModuleEtat } from '../use-espace-module';
import { SelecteurOrientation } from '../../documents/SelecteurOrientation';
import { CLASSES_ORIENTATION } from './classes-orientation';

function Outils({ espace }: { espace: EspaceModuleEtat }) {
  const { entrees, liste, alignement, orientations } = espace;
  const fichier = useRef<HTMLInputElement>(null);
  const vide = liste.affichees.length === 0;
  const { actions: docs, occupe } = espace.documents;
  const fermer = () => espace.setTiroirOuvert(false);
  const premiereCible = () => {
    const f = liste.affichees[0];
    const cle = entrees.module.colonnes[0];
    return f && cle ? { ligne: String(f.id), cle, numero: 1 } : null;
  };
  return (
    <>
      {entrees.droits.ecrire && (
        <>
          <button type="button" class="nk-bouton" onClick={() => fichier.current?.click()}>
            Importer CSV
          </button>
          <input
            ref={fichier}
            type="file"
            accept=".csv,text/csv"
            class="nk-cache"
            aria-label="Fichier CSV à importer"
            data-testid="import-csv"
            onChange={(ev) => {
              const input = ev.currentTarget;
              const choisi = input.files?.[0];
              // Remis à zéro pour pouvoir choisir à nouveau le même fichier.
              input.value = '';
              if (choisi) void espace.importer(choisi);
            }}
          />
        </>
      )}
      <button type="button" class="nk-bouton" disabled={vide} onClick={() => void espace.exporter()}>
        CSV
      </button>
      <SelecteurOrientation
        classes={CLASSES_ORIENTATION}
        prefixe="orientation-liste"
        valeur={orientations.liste}
        surChoix={(o) => {
          orientations.choisir('liste', o);
          fermer();
        }}
      />
      <button
        type="button"
        class={`nk-bouton${alignement.actif ? ' nk-bouton-principal' : ''}`}
        aria-pressed={alignement.actif}
        title="Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau"
        onClick={() => {
          alignement.basculer(premiereCible());
          fermer();
        }}
      >
        {libelleBoutonAlignement(alignement.preferences)}
      </button>
      <button type="button" class="nk-bouton" disabled={vide} onClick={() => (fermer(), docs.apercuListe(liste.affichees))}>
        Aperçu
      </button>
      <button type="button" class="nk-bouton" disabled={occupe} onClick={() => (fermer(), docs.ficheVierge())}>
        Fiche vierge
      </button>
    </>
  );
}

export function BarreOutils({ espace }: { espace: EspaceModuleEtat }) {
  const bouton = useRef<HTMLButtonElement>(null);
  if (!espace.entrees.estTelephone) {
    return (
      <div class="nk-outils" role="toolbar" aria-label="Outils de la liste">
        <Outils espace={espace} />
      </div>
    );
  }
  const ouvert = espace.tiroirOuvert;
  // Échap dans le tiroir ou sur son bouton : fermé, focus rendu au bouton.
  const auClavier = (ev: KeyboardEvent) => {
    if (ev.key !== 'Escape' || !ouvert) return;
    ev.preventDefault();
    ev.stopPropagation();
    espace.setTiroirOuvert(false);
    bouton.current?.focus();
  };
  return (
    <div class="nk-outils-telephone" onKeyDown={auClavier}>
      <button
        ref={bouton}
        type="button"
        class="nk-bouton"
        aria-expanded={ouvert}
        aria-controls="nk-tiroir-outils"
        onClick={() => espace.setTiroirOuvert(!ouvert)}
      >
        Outils {ouvert ? '▴' : '▾'}
      </button>
      {ouvert && (
        <div id="nk-tiroir-outils" class="nk-tiroir" role="group" aria-label="Outils de la liste">
          <Outils espace={espace} />
        </div>
      )}
    </div>
  );
}
