// Comptes et invitations que le serveur local renvoie à l'appareil maître : fusion champ par champ.
import type { Compte } from '../../securite/compte';
import { CLE_INVITATIONS, fusionnerInvitationsRecues, listeInvitations } from '../../securite/equipe/invitations';
import { base } from '../../stockage/base';

/** Champs qu'une première connexion change au serveur : les seuls repris de ses comptes. */
export const CHAMPS_PREMIER_ACCES = ['sel_hex', 'pin_hash_hex', 'mot_de_passe_hash_hex', 'premier_acces'] as const;

/**
 * Comptes renvoyés par le serveur local (première connexion) : pour un compte connu ici, seuls
 * les champs de la première connexion sont repris ; `actif`, le rôle et le reste restent ceux
 * que le propriétaire a donnés (une copie ancienne ne défait pas une révocation). Un compte
 * inconnu ici n'est pas créé.
 */
export async function rangerComptesRecus(comptes: readonly unknown[]): Promise<void> {
  const valides = comptes.filter(
    (c): c is Compte => typeof c === 'object' && c !== null && typeof (c as Compte).id === 'string' && (c as Compte).id !== '',
  );
  if (valides.length === 0) return;
  await base.transaction('rw', base.comptes, async () => {
    for (const recu of valides) {
      const local = (await base.comptes.get(recu.id)) as unknown as Compte | undefined;
      if (!local) continue;
      const repris: Partial<Compte> = {};
      for (const champ of CHAMPS_PREMIER_ACCES) {
        if (Object.hasOwn(recu, champ) && recu[champ] !== local[champ]) Object.assign(repris, { [champ]: recu[champ] });
      }
      if (Object.keys(repris).length > 0) await base.comptes.put({ ...local, ...repris } as never);
    }
  });
}

export async function rangerInvitationsRecues(invitations: readonly unknown[]): Promise<void> {
  await base.transaction('rw', base.meta, async () => {
    const locales = listeInvitations((await base.meta.get(CLE_INVITATIONS))?.valeur);
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: fusionnerInvitationsRecues(locales, listeInvitations(invitations)) });
  });
}
