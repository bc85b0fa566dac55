// Patrimoine, terrains et actifs.
import { compteStatut, compteTotal, produitPositif, sommeHorsAnnulees } from './formules';
import { enNombre } from './nombres';
import type { DefinitionModule } from './types';
import { codeParDefaut, dateDuJour } from './valeurs-auto';

export const module4: DefinitionModule = {
  id: 'module4',
  nom: 'Patrimoine, terrains et actifs',
  nomCourt: 'Patrimoine',
  icone: 'inventaire',
  table: 'patrimoine_actifs',
  objetCentral: 'Actif patrimonial',
  champs: [
    { cle: 'reference_actif', libelle: 'Réf. actif', type: 'texte', obligatoire: true, court: true, auto: () => codeParDefaut('PAT') },
    { cle: 'date_acquisition', libelle: 'Date achat', type: 'date', obligatoire: true, court: true, auto: () => dateDuJour() },
    { cle: 'code_plan', libelle: 'Code plan', type: 'reference', obligatoire: true, court: true, reference: 'plans_retraite' },
    {
      cle: 'categorie_actif',
      libelle: 'Catégorie actif',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Terrain titré',
        'Immeuble locatif',
        'Plantation / Agricole',
        'Actions / Obligations',
        'Parts PME',
        'Réserve or / Devises',
      ],
    },
    { cle: 'designation', libelle: 'Désignation actif', type: 'texte', obligatoire: true },
    { cle: 'localisation', libelle: 'Ville / Quartier', type: 'texte', obligatoire: true, court: true },
    { cle: 'quantite_stock', libelle: 'Parts / Lots', type: 'entier', obligatoire: true, court: true },
    { cle: 'prix_unitaire', libelle: 'Valeur unitaire', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'valeur_stock',
      libelle: 'Valeur estimée',
      type: 'calcule',
      court: true,
      calcule: (v) => produitPositif(v, 'quantite_stock', 'prix_unitaire'),
    },
    {
      cle: 'statut',
      libelle: 'Statut titre',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Titre foncier', 'Actif productif', 'En construction', 'En acquisition'],
    },
    { cle: 'observations', libelle: 'Actes et rendement', type: 'textarea' },
  ],
  colonnes: ['reference_actif', 'date_acquisition', 'code_plan', 'categorie_actif', 'designation', 'valeur_stock'],
  triDefaut: { colonne: 'date_acquisition', sens: 'desc' },
  indicateurs: [
    sommeHorsAnnulees('Valeur totale du stock', 'valeur_stock'),
    {
      libelle: 'Articles en alerte stock',
      // Aucun champ ne définit `seuil_alerte` : le seuil vaut 0 pour les fiches saisies ici.
      formule: (fiches) =>
        fiches.filter((f) => f.statut === 'Stock bas' || enNombre(f.quantite_stock) <= enNombre(f.seuil_alerte)).length,
    },
    compteStatut('Patrimoine (Titre foncier)', 'Titre foncier'),
    compteTotal('Total patrimoine'),
  ],
  documents: [
    { id: 'inventaire-patrimoine-a4', nom: 'Inventaire patrimonial et titres de propriété A4', format: 'A4', signable: true },
  ],
  exemples: [
    {
      reference_actif: 'PAT-VLR-301',
      date_acquisition: '14/05/2023',
      code_plan: 'VLR-2026-001',
      categorie_actif: 'Terrain titré',
      designation: 'Parcelle bornée 500 m² avec titre foncier',
      localisation: 'Kintélé / Brazzaville',
      quantite_stock: 1,
      prix_unitaire: 11500000,
      statut: 'Titre foncier',
      observations: "Permis d'occuper converti en titre foncier définitif ; projet 4 studios locatifs dès 2028.",
    },
    {
      reference_actif: 'PAT-VLR-302',
      date_acquisition: '10/02/2025',
      code_plan: 'VLR-2026-003',
      categorie_actif: 'Immeuble locatif',
      designation: 'Ensemble 2 studios modernes équipés en location',
      localisation: 'Pointe-Noire / Tchimbamba',
      quantite_stock: 2,
      prix_unitaire: 7800000,
      statut: 'Actif productif',
      observations: 'Loués à 120 000 FCFA/studio/mois ; baux enregistrés et taxe foncière réglée.',
    },
    {
      reference_actif: 'PAT-VLR-303',
      date_acquisition: '03/09/2026',
      code_plan: 'VLR-2026-001',
      categorie_actif: 'Actions / Obligations',
      designation: "Obligations d'État CEMAC / UEMOA 6,25 %",
      localisation: 'Compte titres SGI',
      quantite_stock: 300,
      prix_unitaire: 10000,
      statut: 'Actif productif',
      observations: "Coupons semestriels réinvestis automatiquement dans l'épargne retraite.",
    },
  ],
};
