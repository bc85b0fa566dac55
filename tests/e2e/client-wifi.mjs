// Client HTTP d'un téléphone pour les tests et les bancs : empreintes PBKDF2 comme l'appareil les
// calcule, appels au serveur du partage par la boucle locale seulement, adhésion et premier accès.
import { pbkdf2Sync, randomBytes } from 'node:crypto';

export const empreinte = (secret, selHex) =>
  pbkdf2Sync(Buffer.from(secret, 'utf8'), Buffer.from(selHex, 'hex'), 600000, 32, 'sha256').toString('hex');

/** GET sans corps, POST avec ; rend le statut, le JSON (null pour une page) et le texte. */
export async function appelWifi(port, chemin, { corps, jeton } = {}) {
  const r = await fetch(`http://127.0.0.1:${port}${chemin}`, {
    method: corps === undefined ? 'GET' : 'POST',
    headers: { 'content-type': 'application/json', ...(jeton ? { authorization: `Bearer ${jeton}` } : {}) },
    body: corps === undefined ? undefined : JSON.stringify(corps),
    signal: AbortSignal.timeout(10000),
  });
  const texte = await r.text();
  let json = null;
  try {
    json = JSON.parse(texte);
  } catch {
    // page HTML
  }
  return { statut: r.status, json, texte };
}

/**
 * Adhésion par code puis connexion avec premier accès (PIN et mot de passe initiaux remplacés) ;
 * rend les deux réponses et le nouveau sel.
 */
export async function rejoindreEtConnecter(port, { code, identifiant, pin, motDePasse, nouveauPin, nouveauMotDePasse, appareil }) {
  const adhesion = await appelWifi(port, '/api/wifi/rejoindre', { corps: { code } });
  const sel = adhesion.json?.sel_hex ?? '';
  const nouveauSel = randomBytes(16).toString('hex');
  const connexion = await appelWifi(port, '/api/wifi/login', {
    corps: {
      identifiant,
      pin_hash_hex: empreinte(pin, sel),
      mot_de_passe_hash_hex: empreinte(motDePasse, sel),
      nouveau_sel_hex: nouveauSel,
      nouveau_pin_hash_hex: empreinte(nouveauPin, nouveauSel),
      nouveau_mdp_hash_hex: empreinte(nouveauMotDePasse, nouveauSel),
      code_invite: code,
      device_label: appareil,
    },
  });
  return { adhesion, connexion, nouveauSel };
}
