// File hors ligne et rejeu contre un serveur simulé (réponses HTTP programmées).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { base64EnOctets } from '../../hote/base64';
import { CLE_COMPTE_SESSION, ClientSecondaire } from './client-secondaire';
import { CLE_JETON, definirRecuperer } from './client-wifi';
import { CLE_FILE, CLE_FILE_ILLISIBLE, lireFile, type MutationEnFile } from './file-hors-ligne';
import { lireNonEnvoyes, lireSessionsCloses, mettreDeCote } from './non-envoyes';
import { client, compte, op, serveur, T, type Reponse } from './serveur-simule';

afterEach(() => vi.useRealTimers());

describe('rejeu de la file hors ligne', () => {
  it('une coupure au deuxième envoi garde le deuxième et le troisième, dans l’ordre', async () => {
    const envoyes = serveur([{ statut: 200 }, 'reseau']);
    const { c, file } = client([op(1), op(2), op(3)]);
    await c.rejouer();
    expect(envoyes).toEqual(['op-1', 'op-2']);
    expect(file()).toEqual(['op-2', 'op-3']);
    expect(c.etat()).toMatchObject({ enLigne: false, enAttente: 2 });
  });

  it('403 quitte la file sans bruit ; 409 devient un conflit ; le reste part', async () => {
    serveur([{ statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur' } }, { statut: 409, corps: { ok: false, current: { id: 'F2', version_enregistrement: 4 } } }, { statut: 200 }]);
    const { c, file, conflits } = client([op(1), op(2), op(3)]);
    await c.rejouer();
    expect(file()).toEqual([]);
    expect(conflits).toEqual([
      { id: 'F2', table: T, local: op(2).record, distant: { id: 'F2', version_enregistrement: 4 }, source: 'wifi', auteurLocal: 'awa', op_uuid: 'op-2' },
    ]);
    expect(c.etat().message).toBe('');
  });

  it('un changement mis en file pendant le rejeu n’est pas écrasé par la file restante', async () => {
    let liberer: () => void = () => undefined;
    const bloque = () => new Promise<{ statut: number }>((ok) => (liberer = () => ok({ statut: 200 })));
    serveur([bloque, 'reseau']);
    const { c, file } = client([op(1)]);
    const rejeu = c.rejouer();
    await new Promise((ok) => setTimeout(ok, 0));
    // pendant l'envoi de op-1, l'espace de travail enregistre hors ligne
    const r = await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'N', op_uuid: 'op-neuf' } as never });
    expect(r.horsLigne).toBe(true);
    liberer();
    await rejeu;
    expect(file()).toEqual(['op-neuf']);
  });

  it('seuls les changements du compte connecté partent ; ceux d’un autre compte attendent', async () => {
    const envoyes = serveur([]);
    const { c, file } = client([op(1, 'kofi'), op(2, 'awa'), op(3, 'kofi')], 'awa');
    expect(c.etat()).toMatchObject({ enAttente: 1, enAttenteAutres: 2 });
    await c.rejouer();
    expect(envoyes).toEqual(['op-2']);
    expect(file()).toEqual(['op-1', 'op-3']);
    expect(c.etat()).toMatchObject({ enAttente: 0, enAttenteAutres: 2 });
  });

  it('révocation pendant le rejeu : file intacte, retour à « Rejoindre » avec le message du serveur', async () => {
    serveur([{ statut: 401, corps: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } }]);
    const { c, file } = client([op(1), op(2)]);
    await c.rejouer();
    expect(file()).toEqual(['op-1', 'op-2']);
    expect(c.etat()).toMatchObject({ compte: null, message: 'Session révoquée par le Propriétaire.' });
  });

  it('une file illisible est mise de côté, signalée, jamais effacée', () => {
    serveur([]);
    const { c, stockage } = client('[{"op_uuid": tronqué');
    expect(stockage.getItem(CLE_FILE_ILLISIBLE)).toBe('[{"op_uuid": tronqué');
    expect(c.etat()).toMatchObject({ fileIllisible: true, enAttente: 0 });
  });

  it('hors ligne : le changement s’affiche tout de suite dans les tables et se compte', async () => {
    serveur(['reseau']);
    const { c } = client([]);
    await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'H', op_uuid: 'op-h', code_plan: 'Hors ligne' } as never });
    expect(c.etat().tables[T]?.map((f) => f.id)).toEqual(['H']);
    expect(c.etat()).toMatchObject({ enLigne: false, enAttente: 1 });
  });
});

const SUPPRIMEE = {
  ok: false,
  conflict: true,
  supprimee: true,
  erreur: 'Cette fiche a été supprimée par Patron pendant votre modification.',
  tombstone: { table: T, id: 'F1', deleted_at: '2026-12-14T10:00:00.000Z', deleted_by: 'Patron', version: 5 },
};

describe('règles de la file : sort d’un changement rejoué selon la réponse', () => {
  // reste : gardé pour un nouvel essai ; part : quitte la file ; de côté : liste « non envoyés »
  it.each([
    ['200 accepté', 'part', { statut: 200, corps: { ok: true, record: {} } }, ''],
    ['200 déjà appliqué', 'part', { statut: 200, corps: { ok: true, idempotent: true } }, ''],
    ['400 refus du contenu', 'de côté', { statut: 400, corps: { ok: false, erreur: 'Enregistrement manquant.' } }, ''],
    ['403 refus du rôle', 'part', { statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur' } }, ''],
    ['409 version', 'part', { statut: 409, corps: { ok: false, conflict: true, current: { id: 'F1', version_enregistrement: 4 } } }, 'version'],
    ['409 fiche supprimée', 'part', { statut: 409, corps: SUPPRIMEE }, 'suppression'],
    ['413 trop volumineux', 'de côté', { statut: 413, corps: { ok: false, erreur: 'Requête trop volumineuse.' } }, ''],
    ['500', 'reste', { statut: 500, corps: { ok: false, erreur: 'Erreur interne.' } }, ''],
    ['503 non rendu durable', 'reste', { statut: 503, corps: { ok: false, erreur: "Changement non enregistré sur l'appareil maître." } }, ''],
    ['502 page HTML', 'reste', { statut: 502, texte: '<html>Bad gateway</html>' }, ''],
    ['200 illisible', 'reste', { statut: 200, texte: '<html>portail captif</html>' }, ''],
    ['200 sans accord', 'reste', { statut: 200, corps: {} }, ''],
    ['404 route inconnue', 'reste', { statut: 404, corps: { ok: false, erreur: 'Route inconnue.' } }, ''],
    ['409 sans fiche ni marque', 'reste', { statut: 409, corps: { ok: false } }, ''],
    ['coupure réseau', 'reste', 'reseau', ''],
    ['401 session révoquée', 'reste', { statut: 401, corps: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } }, ''],
  ] as const)('%s → %s', async (_nom, sort, reponse, conflit) => {
    serveur([reponse as Reponse]);
    const { c, file, stockage, conflits } = client([op(1)]);
    await c.rejouer();
    expect(file()).toEqual(sort === 'reste' ? ['op-1'] : []);
    expect(lireNonEnvoyes(stockage).map((m) => m.op_uuid)).toEqual(sort === 'de côté' ? ['op-1'] : []);
    expect(conflits.map((x) => (x.suppression ? 'suppression' : 'version'))).toEqual(conflit ? [conflit] : []);
    expect(c.etat().message).toBe(reponse !== 'reseau' && reponse.statut === 401 ? 'Session révoquée par le Propriétaire.' : '');
  });

  it('fiche supprimée pendant la modification : conflit sans version distante, avec qui et quand', async () => {
    serveur([{ statut: 409, corps: SUPPRIMEE }]);
    const { c, conflits } = client([op(1)]);
    await c.rejouer();
    expect(conflits).toEqual([
      {
        id: 'F1',
        table: T,
        local: op(1).record,
        distant: null,
        source: 'wifi',
        auteurLocal: 'awa',
        auteurDistant: 'Patron',
        suppression: { cote: 'distant', par: 'Patron', le: '2026-12-14T10:00:00.000Z' },
        op_uuid: 'op-1',
      },
    ]);
  });

  it('après une erreur de l’appareil maître, la file attend 4 s, puis 8, puis 16 s avant chaque nouvel essai', async () => {
    vi.useFakeTimers();
    const envois: number[] = [];
    const debut = Date.now();
    const envoyes = serveur(Array.from({ length: 6 }, () => () => {
      envois.push(Date.now() - debut);
      return Promise.resolve({ statut: 503, corps: { ok: false, erreur: 'Écriture impossible.' } });
    }));
    const { c, file } = client([op(1), op(2)]);
    await vi.advanceTimersByTimeAsync(40000);
    expect(envois).toEqual([4000, 8000, 16000, 32000]);
    expect(new Set(envoyes)).toEqual(new Set(['op-1']));
    expect(file()).toEqual(['op-1', 'op-2']);
    expect(c.etat().envoiDiffere).toBe('HTTP 503 : Écriture impossible.');
    // « Synchroniser » n'attend pas
    await c.synchroniser();
    expect(envois).toHaveLength(5);
  });

  it('coupure réseau : dès que l’appareil maître répond de nouveau, la file repart sans attendre le délai', async () => {
    vi.useFakeTimers();
    let joignable = false;
    const envoyes = serveur(['reseau', 'reseau', 'reseau'], () => {
      if (!joignable) throw new TypeError('Failed to fetch');
      return new Response(JSON.stringify({ ok: true, tables: {} }), { status: 200 });
    });
    const { file } = client([op(1)]);
    await vi.advanceTimersByTimeAsync(16000); // essais à 4, 8 et 16 s ; le suivant attendrait 32 s
    expect(envoyes).toHaveLength(3);
    joignable = true;
    await vi.advanceTimersByTimeAsync(8000); // 20 s : relecture réussie ; 24 s : rejeu accepté
    expect(envoyes).toHaveLength(4);
    expect(file()).toEqual([]);
  });
});

describe('envoi direct depuis l’espace de travail', () => {
  const upsert = { type: 'upsert' as const, table: T, record: { id: 'N', op_uuid: 'op-n', code_plan: 'Nouveau' } as never, base_version: 2 };

  it.each([
    ['503', { statut: 503, corps: { ok: false, erreur: 'Écriture impossible.' } }, /^L'appareil maître n'a pas pu enregistrer ce changement \(HTTP 503 : Écriture impossible\.\)\. Il est gardé/],
    ['200 illisible', { statut: 200, texte: 'ok' }, /HTTP 200 : réponse illisible.*renvoyé automatiquement/],
    ['coupure', 'reseau', /^Hors ligne : opération mise en brouillon local/],
  ] as const)('%s : le changement part en file, affiché, avec un message qui le dit', async (_n, reponse, message) => {
    serveur([reponse as Reponse]);
    const { c, file } = client([]);
    const r = await c.envoyerMutation(upsert);
    expect(r).toMatchObject({ ok: true, horsLigne: true });
    expect(r.message).toMatch(message);
    expect(file()).toEqual(['op-n']);
    expect(c.etat().tables[T]?.map((f) => f.id)).toEqual(['N']);
  });

  it('413 : refusé, mis de côté dans les non envoyés du compte, jamais en file', async () => {
    serveur([{ statut: 413, corps: { ok: false, erreur: 'Requête trop volumineuse (4 Mio au plus).' } }]);
    const { c, file, stockage } = client([]);
    const r = await c.envoyerMutation(upsert);
    expect(r.ok).toBe(false);
    expect(r.message).toMatch(/^Requête trop volumineuse \(4 Mio au plus\) \(HTTP 413\)\. Le changement n'a pas été envoyé/);
    expect(file()).toEqual([]);
    expect(lireNonEnvoyes(stockage)).toMatchObject([{ op_uuid: 'op-n', compte: 'awa', refus: 'Requête trop volumineuse (4 Mio au plus).' }]);
    expect(c.etat().nonEnvoyes).toBe(1);
  });

  it('suppression : la version affichée part comme version de base, gardée en file hors ligne', async () => {
    const corps: Record<string, unknown>[] = [];
    definirRecuperer(async (url, init) => {
      if (url.startsWith('/api/wifi/snapshot')) return new Response('{}', { status: 200 });
      corps.push(JSON.parse(String(init?.body)));
      throw new TypeError('Failed to fetch');
    });
    const stockage = new StockageMemoire();
    const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: null, signalerConflits: () => undefined });
    c.ouvrir('jeton', compte('awa'), {}, { [T]: [{ id: 'F', version_enregistrement: 3 }] });
    await c.envoyerMutation({ type: 'delete', table: T, id: 'F' });
    expect(corps).toMatchObject([{ type: 'delete', id: 'F', base_version: 3 }]);
    expect(lireFile(stockage).file).toMatchObject([{ type: 'delete', id: 'F', base_version: 3 }]);
  });

  it('fiche supprimée entre-temps : conflit montré à l’auteur avec le message de l’appareil maître', async () => {
    serveur([{ statut: 409, corps: SUPPRIMEE }]);
    const { c, conflits } = client([]);
    const r = await c.envoyerMutation(upsert);
    expect(r).toEqual({ ok: false, conflit: true, message: 'Cette fiche a été supprimée par Patron pendant votre modification.' });
    expect(conflits).toMatchObject([{ id: 'N', local: { code_plan: 'Nouveau' }, distant: null, suppression: { cote: 'distant', par: 'Patron' } }]);
  });
});

describe('règlement d’un conflit Wi-Fi', () => {
  const conflit = { id: 'F1', table: T, local: op(1).record!, distant: null, source: 'wifi' as const, suppression: { cote: 'distant' as const, par: 'Patron', le: '' } };

  it('« Recréer la fiche » sans réseau : l’écriture forcée reste en file et repart forcée ; les anciens envois de la fiche sont retirés', async () => {
    const envoyes = serveur(['reseau', { statut: 200, corps: { ok: true } }]);
    const { c, file, stockage } = client([op(1), op(2)]);
    await c.reglerConflit(conflit, 'local');
    const [gardee] = lireFile(stockage).file.filter((m) => m.record?.id === 'F1');
    expect(gardee).toMatchObject({ force: true, compte: 'awa', record: op(1).record });
    expect(file()).toEqual(['op-2', gardee!.op_uuid]);
    await c.synchroniser();
    expect(envoyes.forces).toEqual([true, false, true]);
    expect(file()).toEqual([]);
  });

  it('« Abandonner ma modification » : rien n’est envoyé, la fiche quitte la file', async () => {
    const envoyes = serveur([]);
    const { c, file } = client([op(1), op(2)]);
    await c.reglerConflit(conflit, 'distant');
    expect(envoyes).toEqual([]);
    expect(file()).toEqual(['op-2']);
  });

  it('écriture forcée refusée : le conflit reste en attente (erreur), la file est intacte', async () => {
    serveur([{ statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' } }]);
    const { c, file } = client([op(1)]);
    await expect(c.reglerConflit(conflit, 'local')).rejects.toThrow('Rôle Lecteur');
    expect(file()).toEqual(['op-1']);
  });
});

describe('changements laissés par une session révoquée ou expirée', () => {
  const enregistreur = (ok = true) => {
    const fichiers: { nom: string; type: string; texte: string }[] = [];
    const f = async (nom: string, type: string, base64: string) => {
      fichiers.push({ nom, type, texte: new TextDecoder().decode(base64EnOctets(base64)) });
      return ok ? { ok: true, message: `Fichier « ${nom} » téléchargé.` } : { ok: false, message: 'Échec du téléchargement : disque plein.' };
    };
    return Object.assign(f, { fichiers });
  };

  async function revoquee() {
    serveur([{ statut: 401, corps: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } }]);
    const s = client([op(1), op(2, 'kofi'), { ...op(3), type: 'delete', record: undefined, id: 'F9' }]);
    mettreDeCote(s.stockage, { ...op(4), compte: 'awa' }, 'Requête trop volumineuse.');
    await s.c.rejouer();
    return s;
  }

  it('l’écran « Rejoindre » compte les changements du compte révoqué, et eux seuls', async () => {
    const { c } = await revoquee();
    expect(c.etat()).toMatchObject({ compte: null, sessionsFermees: [{ identifiant: 'awa', nom: 'awa', nombre: 3 }] });
    // un autre compte connecté ensuite ne les voit pas comme siens
    c.ouvrir('jeton-kofi', compte('kofi'), {}, {});
    expect(c.etat()).toMatchObject({ enAttente: 1, nonEnvoyes: 0 });
  });

  it('export : paquet de synchronisation (fiches par table, suppressions en marques) ; gardés jusqu’à leur suppression voulue', async () => {
    const { c, stockage, file } = await revoquee();
    const enregistrer = enregistreur();
    const r = await c.exporterNonEnvoyes('awa', false, enregistrer, 'Téléphone · awa');
    expect(r.ok).toBe(true);
    expect(r.message).toMatch(/^3 changement\(s\) exporté\(s\)\. Fichier « sync-vlr-\d+\.json » téléchargé\. Remettez/);
    const [f] = enregistrer.fichiers;
    expect(f!.type).toBe('application/json');
    const paquet = JSON.parse(f!.texte);
    expect(paquet).toMatchObject({ version_format: 1, appareil_emetteur: 'Téléphone · awa', tombstones: [{ table: T, id: 'F9', deleted_by: 'awa' }] });
    expect(Object.keys(paquet.tables)).toEqual(['plans_retraite', 'carriere_cnss', 'epargne_retraite', 'patrimoine_actifs', 'revenus_passifs']);
    expect(paquet.tables[T].map((x: { id: string }) => x.id)).toEqual(['F1', 'F4']);
    // un téléchargement annulé ne se voit pas d'ici : rien ne part avant la suppression voulue
    expect(r.message).toMatch(/Ils restent sur ce téléphone jusqu'à ce que vous les supprimiez/);
    expect(c.etat().sessionsFermees[0]?.nombre).toBe(3);
    expect(c.abandonnerNonEnvoyes('awa', false)).toBe(3);
    expect(file()).toEqual(['op-2']);
    expect(lireNonEnvoyes(stockage)).toEqual([]);
    expect(c.etat().sessionsFermees).toEqual([]);
  });

  it('export refusé par l’enregistrement : tout reste ; suppression confirmée : tout part', async () => {
    const { c, file } = await revoquee();
    const r = await c.exporterNonEnvoyes('awa', false, enregistreur(false), 'x');
    expect(r).toEqual({ ok: false, message: 'Échec du téléchargement : disque plein. Les changements restent sur cet appareil.' });
    expect(c.etat().sessionsFermees[0]?.nombre).toBe(3);
    expect(c.abandonnerNonEnvoyes('awa', false)).toBe(3);
    expect(file()).toEqual(['op-2']);
    expect(c.etat().sessionsFermees).toEqual([]);
  });

  it('jeton refusé au retour dans l’onglet : les changements du compte de l’onglet sont signalés', async () => {
    serveur([]);
    definirRecuperer(async () => new Response(JSON.stringify({ ok: false, erreur: 'Session expirée (durée maximale de 24 heures atteinte).' }), { status: 401 }));
    const stockage = new StockageMemoire();
    stockage.setItem(CLE_FILE, JSON.stringify([op(1)]));
    const session = new StockageMemoire() as unknown as Storage;
    session.setItem(CLE_JETON, 'ancien');
    session.setItem(CLE_COMPTE_SESSION, JSON.stringify({ identifiant: 'awa', nom: 'Awa Traoré' }));
    const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: session, signalerConflits: () => undefined });
    expect(await c.retablir()).toEqual({ ok: false, message: 'Session expirée (durée maximale de 24 heures atteinte).' });
    expect(c.etat().sessionsFermees).toEqual([{ identifiant: 'awa', nom: 'Awa Traoré', nombre: 1, conflits: 0 }]);
    expect(session.getItem(CLE_JETON)).toBeNull();
  });

  it('onglet rouvert plus tard, sans jeton : la session close reste signalée ; le retour du compte la fait repartir', async () => {
    const { stockage } = await revoquee();
    const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: null, signalerConflits: () => undefined });
    expect(await c.retablir()).toEqual({ ok: false });
    expect(c.etat().sessionsFermees).toMatchObject([{ identifiant: 'awa', nombre: 3 }]);
    c.ouvrir('jeton', compte('awa'), {}, {});
    expect(c.etat()).toMatchObject({ enAttente: 2, nonEnvoyes: 1 });
    expect(lireSessionsCloses(stockage)).toEqual([]);
  });
});

describe('session fermée par une connexion du compte sur un autre appareil', () => {
  const autreAppareil = { ok: false, erreur: "Session fermée : ce compte s'est connecté sur un autre appareil.", motif: 'autre_appareil' };
  const revoquee = { ok: false, erreur: 'Session révoquée par le Propriétaire.' };
  const lecture = (corps: unknown) => () => new Response(JSON.stringify(corps), { status: 401 });

  it.each([
    ['relecture', 'autre appareil', autreAppareil, 'awa'],
    ['relecture', 'révocation', revoquee, ''],
    ['envoi', 'autre appareil', autreAppareil, 'awa'],
    ['rejeu', 'autre appareil', autreAppareil, 'awa'],
    ['rejeu', 'révocation', revoquee, ''],
  ] as const)('%s refusée (%s) : message du serveur ; reconnexion proposée seulement sans révocation', async (moment, _cas, corps, reconnexion) => {
    serveur([{ statut: 401, corps }], lecture(corps));
    const { c, file } = client([op(1)]);
    if (moment === 'relecture') await c.rafraichir();
    else if (moment === 'envoi') await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'G', op_uuid: 'op-g' } as never });
    else await c.rejouer();
    expect(c.etat()).toMatchObject({ compte: null, message: corps.erreur, reconnexion });
    // les changements attendent le retour du compte, celui qu'on enregistrait compris
    expect(file()).toEqual(moment === 'envoi' ? ['op-1', 'op-g'] : ['op-1']);
  });

  it('au retour dans l’onglet : le compte de l’onglet est proposé ; une nouvelle connexion l’efface', async () => {
    definirRecuperer(async () => lecture(autreAppareil)());
    const session = new StockageMemoire() as unknown as Storage;
    session.setItem(CLE_JETON, 'ancien');
    session.setItem(CLE_COMPTE_SESSION, JSON.stringify({ identifiant: 'awa', nom: 'Awa Traoré' }));
    const c = new ClientSecondaire({ stockageLocal: new StockageMemoire(), stockageSession: session, signalerConflits: () => undefined });
    expect(await c.retablir()).toEqual({ ok: false, message: autreAppareil.erreur });
    expect(c.etat().reconnexion).toBe('awa');
    c.ouvrir('jeton', compte('awa'), {}, {});
    expect(c.etat().reconnexion).toBe('');
  });
});

describe('stockage plein', () => {
  it('413 sans place dans le stockage : gardé en mémoire, compté, exportable ; rangé dès que la place revient', async () => {
    serveur([{ statut: 413, corps: { ok: false, erreur: 'Requête trop volumineuse (4 Mio au plus).' } }, { statut: 200, corps: { ok: true } }]);
    const { c, stockage } = client([op(1)]);
    stockage.plein = true;
    const r = await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'G', op_uuid: 'op-g' } as never });
    expect(r.message).toMatch(/n'a pas la place de le garder .* exportez-le dès maintenant depuis le bandeau/);
    expect(c.etat()).toMatchObject({ nonEnvoyes: 1, nonEnvoyesEnMemoire: 1 });
    stockage.plein = false;
    await c.rejouer(); // la file se vide : la place revient
    expect(lireNonEnvoyes(stockage).map((m) => m.op_uuid)).toEqual(['op-g']);
    expect(c.etat()).toMatchObject({ nonEnvoyes: 1, nonEnvoyesEnMemoire: 0 });
  });

  it('réponse inattendue sans place pour la file : refus qui le dit, la saisie reste au formulaire', async () => {
    serveur([{ statut: 503, corps: { ok: false, erreur: 'Écriture impossible.' } }]);
    const { c, stockage } = client([]);
    stockage.plein = true;
    const r = await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'G', op_uuid: 'op-g' } as never });
    expect(r).toEqual({ ok: false, message: expect.stringMatching(/^Le stockage de ce navigateur est plein/) });
  });
});
