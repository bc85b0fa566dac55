// Disposition des cinq modules : lignes du formulaire, paires téléphone, colonnes de liste.
import { describe, expect, it } from 'vitest';
import { MODULES, moduleParId } from '../../modules';
import type { IdModule } from '../../modules/types';
import { dispositionFormulaire } from './disposition-formulaire';
import { apparierChampsTelephone } from './appariement-telephone';
import { colonnesTelephone } from './colonnes-telephone';
import { profilChamp } from './profils-champ';

interface Attendu {
  lignes: string[];
  paires: [string, string][];
  colonnes: string[];
}

// Lignes écrites « cle pourcentage » séparées par des virgules.
const ATTENDUS: Record<IdModule, Attendu> = {
  module1: {
    lignes: [
      'code_plan 20, intitule_plan 40, profil_activite 20, horizon_retraite 20',
      'date_cible 25, rente_mensuelle 25, montant_attendu 25, montant_verse 25',
      'reste_a_payer 50, statut 50',
      'observations 100',
    ],
    paires: [['horizon_retraite', 'date_cible']],
    colonnes: ['code_plan "Code plan" left', 'intitule_plan "Intitulé" left', 'montant_attendu "Capital cible" right montant'],
  },
  module2: {
    lignes: [
      'reference_releve 20, code_plan 20, caisse_regime 20, employeur_periode 40',
      'date_verification 29, quantite 14, prix_unitaire 29, montant_total 28',
      'montant_verse 34, reste_a_payer 33, statut 33',
      'observations 100',
    ],
    paires: [['date_verification', 'quantite']],
    colonnes: ['reference_releve "Réf. relevé" left', 'montant_total "Total cotisé" right montant', 'statut "Statut" center'],
  },
  module3: {
    lignes: [
      'reference_epargne 22, date_versement 22, code_plan 22, support_epargne 34',
      'etablissement 38, quantite 12, prix_unitaire 25, montant_total 25',
      'montant_verse 34, reste_a_payer 33, statut 33',
      'observations 100',
    ],
    paires: [['reference_epargne', 'date_versement']],
    colonnes: ['reference_epargne "Réf. épargne" left', 'date_versement "Date" center', 'montant_total "Cible période" right montant'],
  },
  module4: {
    lignes: [
      'reference_actif 22, date_acquisition 22, code_plan 22, categorie_actif 34',
      'designation 45, localisation 22, quantite_stock 11, prix_unitaire 22',
      'valeur_stock 50, statut 50',
      'observations 100',
    ],
    paires: [
      ['reference_actif', 'date_acquisition'],
      ['localisation', 'quantite_stock'],
      ['valeur_stock', 'statut'],
    ],
    colonnes: ['reference_actif "Réf. actif" left', 'date_acquisition "Date" center', 'code_plan "Code plan" left'],
  },
  module5: {
    lignes: [
      'reference_flux 25, date_flux 25, code_plan 25, type_flux 25',
      'poste_flux 33, designation 45, frequence 22',
      'montant_flux 50, statut 50',
      'observations 100',
    ],
    paires: [
      ['reference_flux', 'date_flux'],
      ['frequence', 'montant_flux'],
    ],
    colonnes: ['reference_flux "Réf. flux" left', 'date_flux "Date" center', 'code_plan "Code plan" left'],
  },
};

describe.each(MODULES.map((m) => [m.id, m] as const))('%s', (id, module) => {
  const attendu = ATTENDUS[id];

  it('lignes du formulaire sur grand écran', () => {
    const disposition = dispositionFormulaire(module.champs);
    const lignes: string[][] = [];
    for (const d of disposition) (lignes[d.ligneIndex] ??= []).push(`${d.cle} ${d.pourcentage}`);
    expect(lignes.map((l) => l.join(', '))).toEqual(attendu.lignes);
    expect(disposition.map((d) => d.cle)).toEqual(module.champs.map((c) => c.cle));
  });

  it('paires de champs sur téléphone (FCFA)', () => {
    const colonnes = apparierChampsTelephone(module.champs, 'FCFA');
    const moities = module.champs.filter((_, i) => colonnes[i] === 'half').map((c) => c.cle);
    expect(moities).toEqual(attendu.paires.flat());
    // chaque paire est faite de deux champs voisins
    for (const [a, b] of attendu.paires) {
      const i = module.champs.findIndex((c) => c.cle === a);
      expect(module.champs[i + 1]?.cle).toBe(b);
    }
  });

  it('colonnes de la liste téléphone', () => {
    const colonnes = colonnesTelephone(module).map(
      (c) => `${c.cle} "${c.libelleCourt}" ${c.align}${c.estMontant ? ' montant' : ''}`,
    );
    expect(colonnes).toEqual(attendu.colonnes);
  });
});

describe('profils des champs des cinq modules', () => {
  const profilDe = (id: IdModule, cle: string) => {
    const champ = moduleParId(id).champs.find((c) => c.cle === cle);
    if (!champ) throw new Error(`${id}.${cle} absent`);
    return profilChamp(champ);
  };
  it.each([
    ['module1', 'observations', 'pleine_largeur'],
    ['module2', 'quantite', 'compact'],
    ['module4', 'quantite_stock', 'compact'],
    ['module1', 'date_cible', 'modere'],
    ['module1', 'rente_mensuelle', 'modere'],
    ['module4', 'valeur_stock', 'modere'],
    ['module2', 'statut', 'modere'],
    ['module2', 'reference_releve', 'modere'],
    ['module2', 'code_plan', 'modere'],
    ['module1', 'code_plan', 'modere'],
    ['module3', 'support_epargne', 'genereux'],
    ['module4', 'categorie_actif', 'genereux'],
    ['module5', 'poste_flux', 'genereux'],
    ['module2', 'caisse_regime', 'modere'],
    ['module5', 'frequence', 'modere'],
    ['module1', 'intitule_plan', 'etendu'],
    ['module2', 'employeur_periode', 'etendu'],
    ['module4', 'designation', 'etendu'],
    ['module5', 'designation', 'etendu'],
    ['module3', 'etablissement', 'genereux'],
    ['module4', 'localisation', 'modere'],
  ] as const)('%s.%s → %s', (id, cle, profil) => {
    expect(profilDe(id, cle)).toBe(profil);
  });
});
