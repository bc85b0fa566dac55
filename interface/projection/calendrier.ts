// Dates de la projection : lecture stricte JJ/MM/AAAA (règle des formulaires), mois entiers entre
// deux dates (règle du moteur, src/projection/projection.cc), décalage d'une date de n mois. Pur.
import { verifierDateStricte } from '../espace/saisies/dates';
import type { DateCivile } from './noyau';

/** Date lue seulement si elle existe dans le calendrier (31/02/2030 refusée). */
export function lireDate(texte: unknown): DateCivile | null {
  if (typeof texte !== 'string' || !verifierDateStricte(texte).valide) return null;
  const [jour, mois, annee] = texte.trim().split('/').map(Number) as [number, number, number];
  return { jour, mois, annee };
}

const rang = (d: DateCivile) => (d.annee * 12 + d.mois) * 32 + d.jour;

/** Mois entiers de `ref` à `cible` ; cible passée : au moins −1 ; 0 : moins d'un mois à venir. */
export function moisEntre(ref: DateCivile, cible: DateCivile): number {
  let n = (cible.annee - ref.annee) * 12 + (cible.mois - ref.mois);
  if (n > 0 && cible.jour < ref.jour) n -= 1;
  if (n < 0 && cible.jour > ref.jour) n += 1;
  if (n === 0 && rang(cible) < rang(ref)) n = -1;
  return n;
}

/** Jours de `ref` à `cible` (négatif si passée). */
export function joursEntre(ref: DateCivile, cible: DateCivile): number {
  const t = (d: DateCivile) => Date.UTC(d.annee, d.mois - 1, d.jour);
  return Math.round((t(cible) - t(ref)) / 86_400_000);
}

/** Mois et année de `d` + `mois` mois. */
export function moisPlus(d: DateCivile, mois: number): { mois: number; annee: number } {
  const r = d.annee * 12 + d.mois - 1 + mois;
  return { mois: (r % 12) + 1, annee: Math.floor(r / 12) };
}

export const texteMois = (m: { mois: number; annee: number }) => `${String(m.mois).padStart(2, '0')}/${m.annee}`;

export const texteDate = (d: DateCivile) => `${String(d.jour).padStart(2, '0')}/${String(d.mois).padStart(2, '0')}/${d.annee}`;

/** « 16 ans et 2 mois », « 5 mois », « moins d'un mois ». */
export function duree(mois: number): string {
  const ans = Math.floor(mois / 12);
  const reste = mois % 12;
  const a = ans > 0 ? `${ans} an${ans > 1 ? 's' : ''}` : '';
  const m = reste > 0 ? `${reste} mois` : '';
  return [a, m].filter(Boolean).join(' et ') || "moins d'un mois";
}
