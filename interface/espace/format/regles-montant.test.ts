import { describe, expect, it } from 'vitest';
import { estMontant, estMontantTelephone, libellePorteDevise } from './regles-montant';
import { libelleCourt } from './libelles';
import type { TypeChamp } from '../../modules/types';
import { MODULES } from '../../modules';
import { couleurStatut } from './couleurs-statut';

describe('règles de montant', () => {
  // [cle, libelle, type, règle générale, règle téléphone, règle libellé]
  it.each<[string, string, TypeChamp, boolean, boolean, boolean]>([
    ['reste_a_payer', 'Écart à combler', 'calcule', true, false, true],
    ['montant_total', 'Total cotisé', 'calcule', true, true, true],
    ['valeur_stock', 'Valeur estimée', 'calcule', true, false, false],
    ['prix_unitaire', 'Cotisation mois', 'montant', true, true, true],
    ['quantite', 'Mois validés', 'entier', false, false, false],
    ['montant_flux', 'Montant', 'texte', false, false, false],
    ['moyenne_montant', 'Moyenne', 'calcule', true, false, false],
    ['pct_total', 'Part', 'calcule', true, false, false],
    ['pourcent_total', 'Total %', 'calcule', true, true, false],
    ['indice', 'Indice en FCFA', 'calcule', false, false, true],
    ['SOLDE_FINAL', 'Solde', 'calcule', false, true, true],
    ['part_employeur', 'Part', 'calcule', false, true, true],
  ])('%s (%s, %s)', (cle, libelle, type, general, telephone, porteDevise) => {
    expect(estMontant(cle, type)).toBe(general);
    expect(estMontantTelephone(cle, type)).toBe(telephone);
    expect(libellePorteDevise({ cle, libelle, type })).toBe(porteDevise);
  });
});

describe('libelleCourt', () => {
  it.each<[string, string, TypeChamp, string, string]>([
    ['rente_mensuelle', ' Rente visée ', 'montant', 'FCFA', 'Rente visée (FCFA)'],
    ['reste_a_payer', 'Écart à combler', 'calcule', 'CDF', 'Écart à combler (CDF)'],
    ['valeur_stock', 'Valeur estimée', 'calcule', 'FCFA', 'Valeur estimée'],
    ['rente_mensuelle', 'Rente visée', 'montant', '', 'Rente visée'],
    ['rente_mensuelle', 'Rente visée', 'montant', '  ', 'Rente visée'],
    ['code_plan', ' Code plan', 'texte', 'FCFA', 'Code plan'],
  ])('%s %j (%s), devise %j → %j', (cle, libelle, type, devise, attendu) => {
    expect(libelleCourt({ cle, libelle, type }, devise)).toBe(attendu);
  });
});

describe('libellés et statuts des cinq modules', () => {
  const champs = MODULES.flatMap((m) => m.champs);

  it('seuls les montants portent la devise, « Valeur estimée » non', () => {
    const avecDevise = champs.filter((c) => libelleCourt(c, 'FCFA').endsWith(' (FCFA)')).map((c) => c.libelle);
    expect(avecDevise).toEqual([
      'Rente visée', 'Capital cible', 'Déjà constitué', 'Écart à combler',
      'Cotisation mois', 'Total cotisé', 'Part justifiée', 'Écart à régul.',
      'Effort mensuel', 'Cible période', 'Déjà épargné', 'Reste période',
      'Valeur unitaire',
      'Montant',
    ]);
    expect(libelleCourt(champs.find((c) => c.cle === 'montant_flux')!, 'CDF')).toBe('Montant (CDF)');
  });

  it('couleurs des statuts proposés', () => {
    const options = MODULES.flatMap((m) => m.champs.filter((c) => c.type === 'statut').flatMap((c) => c.options ?? []));
    const colores = options.filter((o) => couleurStatut(o) !== 'bleu').map((o) => `${o} ${couleurStatut(o)}`);
    expect(colores).toEqual(['En cours orange', 'Validé vert', 'En retard rouge', 'Actif productif vert', 'Actif vert']);
    expect(options).toHaveLength(20);
  });
});
