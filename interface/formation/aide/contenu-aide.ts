// Contenu de l'aide calculé depuis les définitions des modules (rien n'est stocké).
import type { DefinitionModule } from '../../modules/types';

export const ONGLET_PRISE_EN_MAIN = 'prise-en-main';

export interface OngletAide {
  cle: string;
  libelle: string;
  icone?: string;
}

export const ongletsAide = (modules: readonly DefinitionModule[]): OngletAide[] => [
  { cle: ONGLET_PRISE_EN_MAIN, libelle: 'Prise en main' },
  ...modules.map((m) => ({ cle: m.id, libelle: m.nomCourt || m.nom, icone: m.icone })),
];

/** Libellés des champs obligatoires dans l'ordre, sinon des quatre premiers champs. */
export function champsAGuider(m: DefinitionModule): string {
  const obligatoires = m.champs.filter((c) => c.obligatoire);
  return (obligatoires.length > 0 ? obligatoires : m.champs.slice(0, 4)).map((c) => c.libelle).join(', ');
}

export const documentAide = (m: DefinitionModule) => m.documents[0]?.nom ?? 'Document A4';
