// Sauvegarde chiffrée : fichier produit, déchiffrement indépendant par node:crypto,
// restauration tout ou rien, altérations refusées sans toucher la base.
import { createDecipheriv, pbkdf2Sync } from 'node:crypto';
import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { lireTombstones } from '../stockage/tombstones';
import { baseNeuveParTest, journalOrdonne } from '../stockage/test-outils';
import { ITERATIONS_PBKDF2 } from '../securite/empreinte';
import { chiffrerAvecCle, deriverCleAes } from './chiffrement';
import { enveloppeEnOctets, ITERATIONS_MAX } from './enveloppe';
import {
  MESSAGE_CONFIRMER_REMPLACEMENT,
  MESSAGE_PAS_UNE_SAUVEGARDE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_PHRASES_DIFFERENTES,
  MESSAGE_RESTAURATION_IMPOSSIBLE,
  messageChiffrementInconnu,
  messageFormatInconnu,
  messageIterationsExcessives,
  messageIterationsFaibles,
  messageLongueurOctets,
} from './messages';
import { exporterSauvegarde, refusFichier, restaurerSauvegarde, type Enregistreur } from './operations-sauvegarde';
import { restaurerDonnees } from './restauration';

baseNeuveParTest();

const PHRASE = 'phrase très secrète';
const STRUCTURE = { nomOrganisme: 'Famille Okemba', paysCode: 'CG' };

/** Exporte et renvoie le fichier tel que l'hôte l'aurait reçu. */
async function exporter(phrase = PHRASE, confirmation = phrase) {
  const fichiers: { nom: string; type: string; texte: string }[] = [];
  const enregistrer: Enregistreur = async (nom, type, base64) => {
    fichiers.push({ nom, type, texte: Buffer.from(base64, 'base64').toString('utf8') });
    return { ok: true, message: `Fichier enregistré dans : /tmp/${nom}` };
  };
  const issue = await exporterSauvegarde({ phrase, confirmation, structure: STRUCTURE, enregistrer });
  return { issue, fichier: fichiers[0] };
}

async function remplir() {
  await enregistrerFiche('plans_retraite', { code_plan: 'PLA-1', intitule_plan: 'Plan réel' }, 'proprio');
  await enregistrerFiche('epargne_retraite', { reference_epargne: 'EP-1', est_exemple: true }, 'proprio');
  await enregistrerFiche('revenus_passifs', { reference_flux: 'RF-1' }, 'proprio', true);
}

/** Tout ce qu'une restauration pourrait changer, pour comparer avant et après. */
async function etatBase() {
  const tables: Record<string, unknown> = {};
  for (const t of [...MODULES.map((m) => m.table), 'parametres', 'journal', 'meta', 'comptes']) tables[t] = await base.table(t).toArray();
  return tables;
}

/** Déchiffrement indépendant de l'interface : PBKDF2 et AES-256-GCM de Node. */
function dechiffrerAvecNode(texte: string, phrase: string): string {
  const e = JSON.parse(texte) as { iterations: number; sel: number[]; iv: number[]; donnees: number[] };
  const cle = pbkdf2Sync(Buffer.from(phrase, 'utf8'), Buffer.from(e.sel), e.iterations, 32, 'sha256');
  const donnees = Buffer.from(e.donnees);
  const d = createDecipheriv('aes-256-gcm', cle, Buffer.from(e.iv));
  d.setAuthTag(donnees.subarray(donnees.length - 16));
  return Buffer.concat([d.update(donnees.subarray(0, donnees.length - 16)), d.final()]).toString('utf8');
}

describe('export', () => {
  it('fichier au format fixé, déchiffrable par une autre implémentation, clés dans l’ordre', async () => {
    await remplir();
    const { issue, fichier } = await exporter();
    expect(issue).toEqual({ fermer: true, message: expect.stringMatching(/^Sauvegarde chiffrée AES-256-GCM créée\. Fichier enregistré dans : /) });
    expect(fichier!.nom).toMatch(/^vlr-sauvegarde-\d{13}\.nakori\.json$/);
    expect(fichier!.type).toBe('application/json');

    const enveloppe = JSON.parse(fichier!.texte);
    expect(Object.keys(enveloppe)).toEqual(['version', 'algorithme', 'kdf', 'iterations', 'sel', 'iv', 'donnees']);
    expect([enveloppe.version, enveloppe.algorithme, enveloppe.kdf, enveloppe.iterations]).toEqual([1, 'AES-256-GCM', 'PBKDF2-SHA-256', 600000]);
    expect([enveloppe.sel.length, enveloppe.iv.length]).toEqual([16, 12]);
    expect(fichier!.texte).toBe(JSON.stringify(enveloppe, null, 2));

    const clair = dechiffrerAvecNode(fichier!.texte, PHRASE);
    const contenu = JSON.parse(clair);
    expect(Object.keys(contenu)).toEqual(['application', 'exporte_le', 'structure', ...MODULES.map((m) => m.table)]);
    expect(contenu.application).toBe('com.nakori.velorane');
    expect(contenu.structure).toEqual(STRUCTURE);
    // fiches réelles, d'exemple et de formation voyagent avec leurs drapeaux
    expect(contenu.epargne_retraite[0].est_exemple).toBe(true);
    expect(contenu.revenus_passifs[0].est_formation).toBe(true);
    expect(clair).toBe(JSON.stringify(contenu));
  });

  it('phrase de moins de 6 caractères : refusée sans rien enregistrer', async () => {
    const { issue, fichier } = await exporter('abcde');
    expect(issue).toEqual({ fermer: false, erreur: MESSAGE_PHRASE_COURTE });
    expect(fichier).toBeUndefined();
  });

  it.each([
    ['une faute de frappe', PHRASE, 'phrase très secrete', MESSAGE_PHRASES_DIFFERENTES],
    ['une confirmation vide', PHRASE, '', MESSAGE_PHRASES_DIFFERENTES],
    ['une phrase trop courte (signalée d’abord)', 'abcde', 'abcdf', MESSAGE_PHRASE_COURTE],
  ])('phrase tapée deux fois avec %s : refusée sans rien enregistrer', async (_, phrase, confirmation, message) => {
    const { issue, fichier } = await exporter(phrase, confirmation);
    expect(issue).toEqual({ fermer: false, erreur: message });
    expect(fichier).toBeUndefined();
  });

  it('phrase normalisée : « é » décomposé à l’export, précomposé à la restauration', async () => {
    await remplir();
    const decomposee = 'Ma tante E\u0301lise a\u0300 Pointe-Noire';
    const precomposee = decomposee.normalize('NFC');
    // les deux saisies ne diffèrent que par la forme : acceptées comme identiques
    const { issue, fichier } = await exporter(decomposee, precomposee);
    expect(issue).toMatchObject({ fermer: true });
    expect(JSON.parse(dechiffrerAvecNode(fichier!.texte, precomposee)).application).toBe('com.nakori.velorane');
    const r = await restaurerSauvegarde({ texteFichier: fichier!.texte, phrase: precomposee, utilisateur: 'p', remplacementConfirme: true });
    expect(r).toMatchObject({ fermer: true, message: "Sauvegarde restaurée : 5 module(s), 3 fiche(s). Identité de l'entreprise reprise de la sauvegarde." });
  }, 30000);

  it('enregistrement refusé par l’hôte : son message', async () => {
    const issue = await exporterSauvegarde({
      phrase: PHRASE,
      confirmation: PHRASE,
      structure: STRUCTURE,
      enregistrer: async () => ({ ok: false, message: 'Échec d’enregistrement Windows : disque plein' }),
    });
    expect(issue).toEqual({ fermer: true, message: 'Échec d’enregistrement Windows : disque plein' });
  });
});

describe('restauration', () => {
  it('après suppression et changements, toutes les fiches reviennent ; journal et marques gardés', async () => {
    await remplir();
    const avant = await etatBase();
    const { fichier } = await exporter();
    const [plan] = await base.tableFiches('plans_retraite').toArray();
    await supprimerFiches('plans_retraite', [plan!.id], 'proprio');
    await enregistrerFiche('carriere_cnss', { reference_releve: 'après la sauvegarde' }, 'proprio');
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Autre' } });

    const issue = await restaurerSauvegarde({ texteFichier: fichier!.texte, phrase: PHRASE, utilisateur: 'proprio', remplacementConfirme: true });
    expect(issue).toEqual({ fermer: true, message: "Sauvegarde restaurée : 5 module(s), 3 fiche(s). Identité de l'entreprise reprise de la sauvegarde.", structure: STRUCTURE });
    for (const m of MODULES) expect(await base.tableFiches(m.table).toArray()).toEqual((avant[m.table] as unknown[]));
    expect((await base.parametres.get('structure'))?.valeur).toEqual(STRUCTURE);
    expect((await lireTombstones()).map((t) => t.id)).toEqual([plan!.id]);
    const dernier = (await journalOrdonne()).at(-1)!;
    expect([dernier.action, dernier.cible, dernier.details]).toEqual(['RESTAURATION_SAUVEGARDE', 'base_locale', 'tables=5;lignes=3']);
  });

  it('une seule altération, une mauvaise phrase : un seul message et la base intacte', async () => {
    await remplir();
    const { fichier } = await exporter();
    const e = JSON.parse(fichier!.texte);
    const altere = (cle: 'donnees' | 'iv' | 'sel', i: number) => {
      const copie = structuredClone(e);
      copie[cle][i] = (copie[cle][i] + 1) % 256;
      return JSON.stringify(copie, null, 2);
    };
    await enregistrerFiche('plans_retraite', { code_plan: 'PLA-2' }, 'proprio');
    const avant = await etatBase();
    const essais = [
      { texte: altere('donnees', 3), phrase: PHRASE },
      { texte: altere('iv', 0), phrase: PHRASE },
      { texte: altere('sel', 15), phrase: PHRASE },
      { texte: fichier!.texte, phrase: 'autre phrase' },
    ];
    for (const essai of essais) {
      const issue = await restaurerSauvegarde({ texteFichier: essai.texte, phrase: essai.phrase, utilisateur: 'proprio', remplacementConfirme: true });
      expect(issue).toEqual({ fermer: false, erreur: MESSAGE_RESTAURATION_IMPOSSIBLE });
    }
    expect(await etatBase()).toEqual(avant);
  }, 30000);
});

describe('restauration : chaque cause a son message', () => {
  const enveloppe = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(16).fill(9) };

  it.each([
    ['du texte', 'bonjour', MESSAGE_PAS_UNE_SAUVEGARDE],
    ['un paquet de synchronisation', JSON.stringify({ application: 'com.nakori.velorane', tables: {} }), MESSAGE_PAS_UNE_SAUVEGARDE],
    ['une enveloppe au format 99', JSON.stringify({ ...enveloppe, version: 99 }), messageFormatInconnu(99)],
    ['une enveloppe ChaCha20', JSON.stringify({ ...enveloppe, algorithme: 'ChaCha20' }), messageChiffrementInconnu('ChaCha20')],
    ['une dérivation à 1 000 itérations', JSON.stringify({ ...enveloppe, iterations: 1000 }), messageIterationsFaibles(1000)],
    ['une dérivation à 1e12 itérations', JSON.stringify({ ...enveloppe, iterations: 1e12 }), messageIterationsExcessives(1e12, ITERATIONS_MAX)],
    ['un sel d’un octet', JSON.stringify({ ...enveloppe, sel: [1] }), messageLongueurOctets('sel', 1, 16)],
  ])('%s : refusé dès le choix du fichier, avant toute phrase secrète', async (_, texte, message) => {
    expect(refusFichier(texte)).toBe(message);
    // phrase vide : le fichier est jugé avant elle
    const issue = await restaurerSauvegarde({ texteFichier: texte, phrase: '', utilisateur: 'p', remplacementConfirme: true });
    expect(issue).toEqual({ fermer: false, erreur: message });
  });

  it('une vraie sauvegarde passe le contrôle du fichier', async () => {
    const { fichier } = await exporter();
    expect(refusFichier(fichier!.texte)).toBeNull();
  });

  it('remplacement non confirmé : rien n’est déchiffré ni écrit', async () => {
    await remplir();
    const { fichier } = await exporter();
    await enregistrerFiche('plans_retraite', { code_plan: 'après' }, 'proprio');
    const avant = await etatBase();
    const issue = await restaurerSauvegarde({ texteFichier: fichier!.texte, phrase: PHRASE, utilisateur: 'p', remplacementConfirme: false });
    expect(issue).toEqual({ fermer: false, erreur: MESSAGE_CONFIRMER_REMPLACEMENT });
    expect(await etatBase()).toEqual(avant);
  });

  /** Enveloppe chiffrée comme avant la normalisation : clé tirée du texte tel que tapé. */
  async function chiffrerTelQuel(contenu: unknown, phrase: string) {
    const sel = Uint8Array.from({ length: 16 }, (_, i) => i);
    const iv = Uint8Array.from({ length: 12 }, (_, i) => 40 + i);
    const cle = await deriverCleAes(phrase, sel, ITERATIONS_PBKDF2, 'encrypt');
    const clair = typeof contenu === 'string' ? contenu : JSON.stringify(contenu);
    const donnees = await chiffrerAvecCle(cle, iv, new TextEncoder().encode(clair));
    const e = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: ITERATIONS_PBKDF2, sel, iv, donnees };
    return new TextDecoder().decode(enveloppeEnOctets(e));
  }

  it('sauvegarde faite avant la normalisation, phrase décomposée : s’ouvre encore', async () => {
    const decomposee = 'cle\u0301 de famille';
    const texte = await chiffrerTelQuel({ application: 'com.nakori.velorane', plans_retraite: [{ id: 'a', code_plan: 'ancien' }] }, decomposee);
    const issue = await restaurerSauvegarde({ texteFichier: texte, phrase: decomposee, utilisateur: 'p', remplacementConfirme: true });
    expect(issue).toMatchObject({ fermer: true, message: 'Sauvegarde restaurée : 1 module(s), 1 fiche(s).' });
  }, 30000);

  it('clair authentifié qui n’est pas un objet JSON : pas une sauvegarde', async () => {
    const texte = await chiffrerTelQuel('[1, 2, 3]', PHRASE);
    const issue = await restaurerSauvegarde({ texteFichier: texte, phrase: PHRASE, utilisateur: 'p', remplacementConfirme: true });
    expect(issue).toEqual({ fermer: false, erreur: MESSAGE_PAS_UNE_SAUVEGARDE });
  }, 30000);

  it('écriture refusée par la base : sa cause, et les fiches intactes', async () => {
    await remplir();
    const { fichier } = await exporter();
    const avant = await etatBase();
    vi.spyOn(base.tableFiches('epargne_retraite'), 'bulkPut').mockImplementation(() => Promise.reject(new Error('QuotaExceededError simulée')) as never);
    const issue = await restaurerSauvegarde({ texteFichier: fichier!.texte, phrase: PHRASE, utilisateur: 'p', remplacementConfirme: true });
    expect(issue).toEqual({
      fermer: false,
      erreur: "Restauration impossible : QuotaExceededError simulée. Aucune fiche n'a été modifiée ; réessayez ou choisissez une autre sauvegarde.",
    });
    expect(await etatBase()).toEqual(avant);
  }, 30000);
});

describe('restaurerDonnees', () => {
  const fiche = (id: string, extra: object = {}) => ({ id, op_uuid: `op-${id}`, version_enregistrement: 4, est_exemple: false, est_formation: false, ...extra });

  it('seule une table présente est remplacée ; une liste vide vide sa table et compte', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'A' }, 'p');
    await enregistrerFiche('carriere_cnss', { reference_releve: 'B' }, 'p');
    await enregistrerFiche('epargne_retraite', { reference_epargne: 'C' }, 'p');
    const r = await restaurerDonnees({ application: 'com.nakori.velorane', plans_retraite: [fiche('x')], carriere_cnss: [] }, 'p');
    expect(r).toEqual({ tablesRestaurees: 2, lignesRestaurees: 1, structure: null, avis: [] });
    expect(await base.tableFiches('plans_retraite').toArray()).toEqual([fiche('x')]);
    expect(await base.tableFiches('carriere_cnss').count()).toBe(0);
    expect(await base.tableFiches('epargne_retraite').count()).toBe(1);
  });

  it.each([
    ['une fiche sans id', [fiche('a'), { code_plan: 'sans id' }]],
    ['un id numérique', [{ ...fiche('a'), id: 12 }]],
    ['un id vide', [fiche('')]],
    ['une valeur qui n’est pas un objet', [fiche('a'), 'texte']],
  ])('%s dans la dernière table : rien n’est écrit', async (_, liste) => {
    await enregistrerFiche('plans_retraite', { code_plan: 'garde' }, 'p');
    const avant = await etatBase();
    await expect(
      restaurerDonnees({ application: 'com.nakori.velorane', plans_retraite: [fiche('n')], structure: { nomOrganisme: 'X' }, revenus_passifs: liste }, 'p'),
    ).rejects.toThrow();
    expect(await etatBase()).toEqual(avant);
  });

  it('une écriture qui échoue au milieu laisse la base exactement comme avant', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'garde' }, 'p');
    await enregistrerFiche('patrimoine_actifs', { reference_actif: 'garde' }, 'p');
    const avant = await etatBase();
    const table = base.tableFiches('epargne_retraite');
    vi.spyOn(table, 'bulkPut').mockImplementation(() => Promise.reject(new Error('QuotaExceededError simulée')) as never);
    const contenu = Object.fromEntries(MODULES.map((m) => [m.table, [fiche(`n-${m.table}`)]]));
    await expect(restaurerDonnees({ application: 'com.nakori.velorane', ...contenu, structure: { nomOrganisme: 'Y' } }, 'p')).rejects.toThrow('Quota');
    expect(await etatBase()).toEqual(avant);
  });
});
