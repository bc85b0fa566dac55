// Objectifs et plans retraite.
import { compteStatut, compteTotal, ecartPositif, sommeHorsAnnulees } from './formules';
import type { DefinitionModule } from './types';
import { codeParDefaut, dateDuJour } from './valeurs-auto';

export const module1: DefinitionModule = {
  id: 'module1',
  nom: 'Objectifs et plans retraite',
  nomCourt: 'Objectifs',
  icone: 'dashboard',
  table: 'plans_retraite',
  objetCentral: 'Objectif retraite',
  champs: [
    { cle: 'code_plan', libelle: 'Code plan', type: 'texte', obligatoire: true, court: true, auto: () => codeParDefaut('PLA') },
    { cle: 'intitule_plan', libelle: 'Intitulé du plan', type: 'texte', obligatoire: true },
    {
      cle: 'profil_activite',
      libelle: 'Statut pro',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['Salarié privé', 'Fonctionnaire', 'Indépendant / Artisan', 'Commerçant', 'Profession libérale', 'Dirigeant PME'],
    },
    {
      cle: 'horizon_retraite',
      libelle: 'Horizon visé',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['Dans 10 ans', 'Dans 15 ans', 'Dans 20 ans', 'Dans 25 ans', 'En transition'],
    },
    { cle: 'date_cible', libelle: 'Date cible', type: 'date', obligatoire: true, court: true, auto: () => dateDuJour() },
    { cle: 'rente_mensuelle', libelle: 'Rente visée', type: 'montant', obligatoire: true, court: true },
    { cle: 'montant_attendu', libelle: 'Capital cible', type: 'montant', obligatoire: true, court: true },
    { cle: 'montant_verse', libelle: 'Déjà constitué', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'reste_a_payer',
      libelle: 'Écart à combler',
      type: 'calcule',
      court: true,
      calcule: (v) => ecartPositif(v, 'montant_attendu', 'montant_verse'),
    },
    {
      cle: 'statut',
      libelle: 'Statut plan',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['En cours', 'Prioritaire', 'Avancé', 'Atteint'],
    },
    { cle: 'observations', libelle: 'Stratégie et jalons', type: 'textarea' },
  ],
  colonnes: ['code_plan', 'intitule_plan', 'horizon_retraite', 'date_cible', 'montant_attendu', 'reste_a_payer'],
  triDefaut: { colonne: 'date_cible', sens: 'asc' },
  indicateurs: [
    sommeHorsAnnulees('Total encaissé', 'montant_verse'),
    sommeHorsAnnulees('Reste à recouvrer', 'reste_a_payer'),
    compteStatut('Objectifs (En cours)', 'En cours'),
    compteTotal('Total objectifs'),
  ],
  documents: [
    { id: 'feuille-route-retraite', nom: 'Feuille de route patrimoniale retraite A4', format: 'A4', signable: true },
    { id: 'synthese-objectifs-retraite', nom: 'Synthèse des objectifs retraite A4', format: 'A4', signable: true },
  ],
  exemples: [
    {
      code_plan: 'VLR-2026-001',
      intitule_plan: 'Autonomie financière complète à 60 ans',
      profil_activite: 'Salarié privé',
      horizon_retraite: 'Dans 20 ans',
      date_cible: '31/12/2046',
      rente_mensuelle: 650000,
      montant_attendu: 85000000,
      montant_verse: 21500000,
      statut: 'Prioritaire',
      observations:
        'Combiner 40 % immobilier locatif, 35 % épargne capitalisée et 25 % pension CNSS + réserves liquides.',
    },
    {
      code_plan: 'VLR-2026-002',
      intitule_plan: 'Fonds santé et sécurité senior',
      profil_activite: 'Indépendant / Artisan',
      horizon_retraite: 'Dans 15 ans',
      date_cible: '30/06/2041',
      rente_mensuelle: 250000,
      montant_attendu: 18000000,
      montant_verse: 5200000,
      statut: 'En cours',
      observations:
        'Réserve dédiée aux soins médicaux, mutuelle senior et urgences familiales sans toucher au capital principal.',
    },
    {
      code_plan: 'VLR-2026-003',
      intitule_plan: 'Complément revenu indépendant 55 ans',
      profil_activite: 'Profession libérale',
      horizon_retraite: 'Dans 15 ans',
      date_cible: '01/01/2042',
      rente_mensuelle: 450000,
      montant_attendu: 50000000,
      montant_verse: 16800000,
      statut: 'Avancé',
      observations:
        'Transition progressive vers une activité conseil allégée adossée à 3 studios locatifs sans dette.',
    },
  ],
};
