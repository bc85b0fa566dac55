// État de liste : colonnes du module, alignements résolus par cellule, ligne de totaux.

import { enNombre } from '../../modules/nombres';
import type { DefinitionModule, ValeursFiche } from '../../modules/types';
import type { DocumentA4 } from '../document-a4';
import { LIGNE_ENTETE, resoudreCellule, type PreferencesTableau } from '../preferences-tableau';
import { colonnesListe } from './colonnes-liste';
import type { OptionsDocument } from './document-fiche';
import { referenceFiche, texteValeur } from './formats';

export interface OptionsListe extends OptionsDocument {
  preferences: PreferencesTableau;
}

export function construireDocumentListe(
  module: DefinitionModule,
  fiches: readonly ValeursFiche[],
  options: OptionsListe,
): DocumentA4 {
  const { formats, preferences, structure } = options;
  const colonnes = colonnesListe(module, options.orientation).map((cle) => {
    const champ = module.champs.find((c) => c.cle === cle);
    const type = champ?.type ?? '';
    return { cle, type, titre: champ?.libelle ?? cle, montant: formats.estMontant(cle, type) };
  });
  const alignementsEntetes = colonnes.map((c) => resoudreCellule(preferences, LIGNE_ENTETE, c.cle, c.type));
  const idDe = (f: ValeursFiche) => texteValeur(f.id);

  const lignes = fiches.map((f) =>
    colonnes.map((c) => (c.montant ? formats.formaterMontant(f[c.cle] ?? 0, structure.devise) : texteValeur(f[c.cle]))),
  );
  const alignementsCellules = fiches.map((f) => colonnes.map((c) => resoudreCellule(preferences, idDe(f), c.cle, c.type)));

  let ligneTotaux: string[] | undefined;
  if (fiches.length >= 2 && colonnes.some((c) => c.montant)) {
    ligneTotaux = colonnes.map((c, k) => {
      if (k === 0) return `TOTAL (${fiches.length})`;
      if (!c.montant) return '';
      const somme = fiches.reduce((s, f) => s + enNombre(f[c.cle]), 0);
      return formats.formaterMontant(somme, structure.devise);
    });
  }
  const reference = fiches.length === 1 ? referenceFiche(fiches[0]!, colonnes[0]?.cle) : '';

  return {
    titre: options.titre,
    ...(reference !== '' ? { reference } : {}),
    dateDocument: options.dateDocument,
    structure,
    entetes: colonnes.map((c) => c.titre),
    lignes,
    ...(ligneTotaux ? { ligneTotaux } : {}),
    alignements: alignementsEntetes.map((a) => a.h),
    alignementsEntetes,
    alignementsCellules,
    densiteTableau: preferences.densiteGlobale,
    signable: options.signable ?? true,
    orientation: options.orientation,
    sorte: 'liste',
  };
}
