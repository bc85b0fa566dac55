// Titre officiel (certificat d'un module ou diplôme) et ses textes à l'écran et en PDF.
import { MARQUE_FABRICANT } from '../hote/fabricant';
import { MODULES } from '../modules/registre';
import type { DefinitionModule } from '../modules/types';
import { dateDuJour } from '../modules/valeurs-auto';
import { NOM_APPLICATION, SEUIL_REUSSITE, VERSION_PUBLIQUE } from './constantes';
import { estReussi, type ProgressionModule } from './progression';
import { racineCertificat, referenceDiplome, type SorteTitre } from './references';

export interface TitreOfficiel {
  sorte: SorteTitre;
  apprenant: string;
  /** Certificat seulement. */
  nomModule?: string;
  note?: number;
  dateReussite: string;
  dateDelivrance: string;
  reference: string;
}

/**
 * Certificat d'un module réussi ; `null` tant que la note stockée n'atteint pas le seuil
 * (aucun certificat ne s'ouvre sur une note supposée).
 */
export function titreCertificat(m: DefinitionModule, p: ProgressionModule | undefined, apprenant: string, maintenant: Date): TitreOfficiel | null {
  if (!p || !estReussi(p)) return null;
  const aujourdhui = dateDuJour(maintenant);
  return {
    sorte: 'certificat',
    apprenant,
    nomModule: m.nom,
    note: p.note!,
    dateReussite: p.dateReussite ?? aujourdhui,
    dateDelivrance: p.dateDelivrance ?? aujourdhui,
    reference: p.reference ?? racineCertificat(m.id),
  };
}

export function titreDiplome(apprenant: string, maintenant: Date): TitreOfficiel {
  const aujourdhui = dateDuJour(maintenant);
  return { sorte: 'diplome', apprenant, dateReussite: aujourdhui, dateDelivrance: aujourdhui, reference: referenceDiplome(maintenant) };
}

export const entetesDialogue: Record<SorteTitre, string> = {
  certificat: `Certificat de réussite ${MARQUE_FABRICANT}`,
  diplome: `Diplôme officiel ${MARQUE_FABRICANT}`,
};

export const intituleTitre = (t: TitreOfficiel) =>
  t.sorte === 'certificat' ? 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE' : `DIPLÔME OFFICIEL ${MARQUE_FABRICANT} DE FIN DE FORMATION`;

export function texteEcran(t: TitreOfficiel): string {
  return t.sorte === 'certificat'
    ? `${MARQUE_FABRICANT} certifie que ${t.apprenant} a réussi le module « ${t.nomModule} » de ${NOM_APPLICATION} avec la note vérifiée de ${t.note}/20.`
    : `${MARQUE_FABRICANT} certifie que ${t.apprenant} a réussi l'intégralité des ${MODULES.length} modules de formation à l'utilisation de ${NOM_APPLICATION}.`;
}

export function textePdf(t: TitreOfficiel): string {
  return t.sorte === 'certificat'
    ? `${MARQUE_FABRICANT} certifie que ${t.apprenant} a réussi avec succès le module « ${t.nomModule} » de la formation officielle à l'utilisation de ${NOM_APPLICATION}, avec la note vérifiée de ${t.note}/20 (seuil requis : ${SEUIL_REUSSITE}/20).`
    : `${MARQUE_FABRICANT} certifie que ${t.apprenant} a complété et réussi avec succès l'ensemble des ${MODULES.length} modules de la formation officielle à l'utilisation de l'application métier ${NOM_APPLICATION} (v${VERSION_PUBLIQUE}).`;
}

/** Lignes du tableau récapitulatif du PDF. */
export function lignesRecapitulatif(t: TitreOfficiel): [string, string][] {
  return [
    ['Application métier', `${NOM_APPLICATION} (v${VERSION_PUBLIQUE})`],
    t.sorte === 'certificat' ? ['Module validé', `${t.nomModule} — Note ${t.note}/20`] : ['Parcours validé', `Intégralité des ${MODULES.length} modules métier`],
    ['Date de réussite / Date de délivrance', `${t.dateReussite} / ${t.dateDelivrance}`],
  ];
}

export const lieuEtDate = (t: TitreOfficiel) => `Fait à Brazzaville, le ${t.dateDelivrance}`;
