// Questions d'évaluation d'un module, bâties depuis sa définition : la bonne réponse se déduit
// de la définition, jamais d'une liste tenue à la main.
import type { DefinitionModule } from '../modules/types';

export type IdQuestion = 'q1' | 'q2' | 'q3' | 'q4' | 'q5';

export interface Question {
  id: IdQuestion;
  enonce: string;
  /** Trois choix, dans l'ordre d'affichage. */
  choix: readonly [string, string, string];
  /** Position du bon choix (0 à 2) ; jamais montrée à l'écran. */
  bonne: 0 | 1 | 2;
}

/** Libellé du premier champ obligatoire, sinon du premier champ, sinon « Référence ». */
export function champRepere(m: DefinitionModule): string {
  return (m.champs.find((c) => c.obligatoire) ?? m.champs[0])?.libelle ?? 'Référence';
}

/** Nom du premier document, sinon « Document {nom} A4 ». */
export function documentRepere(m: DefinitionModule): string {
  return m.documents[0]?.nom ?? `Document ${m.nom} A4`;
}

export function questionsModule(m: DefinitionModule): Question[] {
  return [
    {
      id: 'q1',
      enonce: `Quel objet métier principal gère le module « ${m.nom} » ?`,
      choix: [m.objetCentral, 'Un compte cloud distant', "Un réglage d'imprimante système"],
      bonne: 0,
    },
    {
      id: 'q2',
      enonce: `Lequel de ces champs appartient au formulaire du module « ${m.nom} » ?`,
      choix: ['Clé API distante', champRepere(m), 'Mot de passe serveur'],
      bonne: 1,
    },
    {
      id: 'q3',
      enonce: "Quel document officiel ce module permet-il d'éditer ?",
      choix: ['Aucun document', documentRepere(m), 'Une page web externe'],
      bonne: 1,
    },
    {
      id: 'q4',
      enonce: 'Où sont enregistrées vos données saisies en mode formation ?',
      choix: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        'Sur un serveur externe sur Internet',
      ],
      bonne: 0,
    },
    {
      id: 'q5',
      enonce: "Comment utiliser l'application sur le terrain en cas de coupure ou de saisie papier ?",
      choix: [
        'Attendre une connexion Internet obligatoire',
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        'Supprimer la base locale avant chaque saisie',
      ],
      bonne: 1,
    },
  ];
}
