// Profil de largeur d'un champ de formulaire, déduit de sa clé, son libellé et son type.

import type { DefinitionChamp } from '../../modules/types';

export type ProfilChamp = 'pleine_largeur' | 'etendu' | 'genereux' | 'modere' | 'compact';

export const POIDS_PROFIL: Readonly<Record<ProfilChamp, number>> = {
  pleine_largeur: 100,
  etendu: 40,
  genereux: 30,
  modere: 20,
  compact: 10,
};

const CLES_PLEINE_LARGEUR = [
  'observation', 'commentaire', 'remarque', 'note_long', 'notes_long', 'notelong', 'noteslong',
  'description_long', 'descriptionlong', 'protocole', 'programme_detail', 'programmedetail',
  'consignes', 'bibliographie',
];

const CLES_COMPACTES = new Set([
  'age', 'coefficient', 'coef', 'credit', 'credits', 'credit_ects', 'credits_ects', 'credit_valides',
  'credits_valides', 'seuil', 'seuil_alerte', 'seuil_mini', 'quantite', 'quantite_stock', 'qte',
  'effectif', 'effectif_presents', 'nouveaux_visiteurs', 'taille_foyer', 'duree', 'duree_jours',
  'duree_minutes', 'heures', 'heures_prevues', 'temps_compose', 'note', 'note_obtenue', 'note_visee',
  'taux', 'pourcent', 'pourcentage', 'rang', 'etage', 'places', 'chambres', 'pax', 'score',
  'code_postal', 'cp',
]);
const CLE_NOMBRE = /^(nb_|nombre_)[a-z0-9_]+$/;

// Mots d'un entier qui n'est pas une petite quantité.
const ENTIERS_LARGES = [
  'kilometr', 'compteur', 'annee', 'surface', 'superficie', 'montant', 'prix', 'cout', 'valeur',
  'budget', 'solde', 'reste', 'verse', 'attendu', 'salaire', 'loyer', 'taxe',
];

const CLE_CODE = /^(code|ref|reference|numero|num|matricule)(_|$)/;

const CLES_ETENDUES = [
  'nom_complet', 'nom_prenom', 'client_nom', 'patient_nom', 'conducteur_nom', 'nom_patient',
  'nom_client', 'nom_fidele', 'nom_organisme', 'nom_structure', 'signataire_nom', 'chauffeur',
  'beneficiaire', 'employe', 'salarie', 'fidele', 'responsable', 'prescripteur', 'enseignant',
  'designation', 'intitule', 'libelle', 'motif', 'sujet', 'theme', 'objet', 'formation', 'matiere',
  'medicament', 'article', 'prestation', 'evenement', 'email', 'courriel',
];

const CLES_GENEREUSES = [
  'adresse', 'rue', 'avenue', 'boulevard', 'voie', 'lieu', 'emplacement', 'etablissement',
  'universite', 'centre', 'organisme', 'prestataire', 'fournisseur', 'grossiste', 'bailleur',
  'compagnie', 'hotel', 'destination', 'consulat', 'departement', 'ministere',
  'classe_therapeutique', 'categorie', 'rubrique', 'poste', 'volet', 'bloc', 'service', 'guichet',
  'chapitre', 'procedure', 'itineraire', 'trajet', 'bien', 'logement', 'immeuble', 'fonction',
  'signataire_fonction', 'mutuelle', 'entite',
];

const CLES_MODEREES = [
  'ville', 'commune', 'localite', 'quartier', 'cellule', 'pays', 'zone', 'telephone', 'tel',
  'whatsapp', 'date', 'statut', 'etat', 'mode_', 'sens', 'type_', 'session', 'serie', 'niveau',
  'salle', 'amphi', 'rayon', 'creneau', 'plaque', 'immatriculation', 'lot', 'code', 'ref',
  'reference', 'numero', 'num', 'matricule', 'civilite', 'sexe', 'genre', 'pin', 'identifiant',
  'kilometr', 'surface', 'superficie',
];
const MOTS_LIBELLE_MODERES = ['ville', 'commune', 'localité', 'localite', 'téléphone', 'telephone'];

const LONGUEUR_OPTION_GENEREUSE = 24;

const contientUn = (texte: string, mots: readonly string[]) => mots.some((m) => texte.includes(m));

/** Mots d'un libellé, en minuscules (lettres accentuées comprises). */
function motsDuLibelle(libelle: string): string[] {
  return libelle.toLowerCase().split(/[^\p{L}\p{N}]+/u).filter((m) => m !== '');
}

const longueur = (texte: string) => [...texte].length;

/** Profil d'un champ : la première règle qui s'applique l'emporte. */
export function profilChamp(champ: DefinitionChamp): ProfilChamp {
  const cle = champ.cle.toLowerCase();
  const libelle = champ.libelle.toLowerCase();
  const mots = motsDuLibelle(champ.libelle);
  const type = champ.type;

  if (type === 'textarea' || contientUn(cle, CLES_PLEINE_LARGEUR)) return 'pleine_largeur';
  if (CLES_COMPACTES.has(cle) || CLE_NOMBRE.test(cle) || mots.includes('age') || mots.includes('âge')) {
    return 'compact';
  }
  if (type === 'entier' && !contientUn(cle, ENTIERS_LARGES)) return 'compact';
  if (type === 'date' || type === 'montant' || type === 'calcule' || type === 'statut') return 'modere';
  if (CLE_CODE.test(cle) || type === 'reference') return 'modere';
  if (type === 'select') {
    const plusLongue = Math.max(0, ...(champ.options ?? []).map(longueur));
    const genereux = plusLongue > LONGUEUR_OPTION_GENEREUSE || contientUn(cle, CLES_GENEREUSES);
    return genereux ? 'genereux' : 'modere';
  }
  if (contientUn(cle, CLES_ETENDUES) || libelle.includes('nom complet')) return 'etendu';
  if (contientUn(cle, CLES_GENEREUSES) || mots.includes('adresse')) return 'genereux';
  if (contientUn(cle, CLES_MODEREES) || MOTS_LIBELLE_MODERES.some((m) => mots.includes(m))) {
    return 'modere';
  }
  if (champ.court) return 'modere';
  return 'genereux';
}
