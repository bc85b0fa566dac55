// Création du compte Propriétaire et de l'identité à la mise en route de l'appareil.
import { genererSelHex, uuidV4 } from '../../securite/aleatoire';
import type { Compte } from '../../securite/compte';
import { deriverEmpreinte } from '../../securite/empreinte';
import { base } from '../../stockage/base';
import { maintenantIso } from '../../stockage/horloge';
import { journaliser } from '../../stockage/journal';
import { erreurIdentite, LIBELLES_ASSISTANT } from '../../identite/limites-identite';
import { CLE_STRUCTURE, type Structure } from '../../identite/structure';

export const MESSAGE_PROPRIETAIRE_EXISTANT =
  'Un compte existe déjà sur cet appareil : connectez-vous avec son code PIN.';

export class ErreurCreation extends Error {}

/**
 * Compte, identité et entrée « INITIALISATION » sont écrits dans une seule transaction,
 * après la dérivation du PIN ; rien n'est écrit si un compte existe déjà (deux
 * soumissions ne peuvent pas créer deux propriétaires).
 */
export async function creerProprietaire(identifiant: string, pin: string, structure: Structure): Promise<Compte> {
  // texte trop long : refusé avant la dérivation du PIN
  const trop = erreurIdentite(structure, LIBELLES_ASSISTANT);
  if (trop) throw new ErreurCreation(trop);
  const id = identifiant.trim();
  const sel_hex = genererSelHex();
  const pin_hash_hex = await deriverEmpreinte(pin, sel_hex);
  const compte: Compte = {
    id: uuidV4(),
    identifiant: id,
    nom_affiche: id,
    nom_complet: structure.signataireNom.trim() || id,
    role: 'proprietaire',
    sel_hex,
    pin_hash_hex,
    actif: true,
    cree_le: maintenantIso(),
  };
  await base.transaction('rw', [base.comptes, base.parametres, base.journal], async () => {
    if ((await base.comptes.count()) > 0) throw new ErreurCreation(MESSAGE_PROPRIETAIRE_EXISTANT);
    await base.comptes.add({ ...compte });
    await base.parametres.put({ cle: CLE_STRUCTURE, valeur: { ...structure } });
    await journaliser(id, 'INITIALISATION', 'appareil_maitre', structure.nomOrganisme);
  });
  return compte;
}
