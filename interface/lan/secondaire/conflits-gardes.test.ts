// Conflits d'un téléphone gardés jusqu'à un choix, déconnexion voulue qui laisse des changements,
// refus du contenu (400) : jamais une saisie du collaborateur perdue sans que personne choisisse.
import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { base64EnOctets } from '../../hote/base64';
import { ClientSecondaire, type ConflitWifi } from './client-secondaire';
import { CLE_CONFLITS, lireConflitsGardes } from './conflits-gardes';
import { lireFile } from './file-hors-ligne';
import { lireNonEnvoyes } from './non-envoyes';
import { client, compte, op, serveur, T } from './serveur-simule';

const REVOQUEE = { statut: 401, corps: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } };
const EN_CONFLIT = { statut: 409, corps: { ok: false, conflict: true, current: { id: 'K', version_enregistrement: 3, intitule_plan: 'K par ges' } } };
const saisie = { id: 'K', op_uuid: 'op-k', version_enregistrement: 2, intitule_plan: 'K par ope, longue saisie' };
const modification = { type: 'upsert' as const, table: T, record: saisie as never, base_version: 1 };

/** Même navigateur plus tard (autre onglet, page rechargée) : même stockage local, nouveau client. */
function rouvrir(stockage: StockageMemoire, qui = 'awa') {
  const conflits: ConflitWifi[] = [];
  const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: null, signalerConflits: (x) => conflits.push(...x) });
  c.ouvrir('jeton-2', compte(qui), {}, {});
  return { c, conflits };
}

function enregistreur() {
  const textes: string[] = [];
  const f = async (nom: string, _type: string, base64: string) => {
    textes.push(new TextDecoder().decode(base64EnOctets(base64)));
    return { ok: true, message: `Fichier « ${nom} » téléchargé.` };
  };
  return Object.assign(f, { paquet: () => JSON.parse(textes.at(-1) ?? 'null') });
}

describe('conflit d’un téléphone gardé jusqu’à un choix', () => {
  // la saisie quitte le formulaire au 409 : seule la copie gardée la porte ensuite
  const fins: [string, (c: ClientSecondaire) => Promise<void>][] = [
    ['« Reporter » puis page rechargée', async () => undefined],
    ['appareil révoqué pendant que le dialogue est ouvert', (c) => c.rafraichir()],
    ['session fermée après 5 minutes d’inactivité', (c) => c.deconnecter("Session Wi-Fi expirée après 5 minutes d'inactivité.")],
  ];
  it.each(fins)('%s : la version du collaborateur reste, comptée, et revient à la connexion suivante', async (_n, fin) => {
    serveur([EN_CONFLIT], () => new Response(JSON.stringify(REVOQUEE.corps), { status: 401 }));
    const { c, stockage, conflits } = client([]);
    const r = await c.envoyerMutation(modification);
    expect(r).toMatchObject({ ok: false, conflit: true });
    expect(conflits).toMatchObject([{ id: 'K', local: saisie, op_uuid: 'op-k' }]);
    expect(c.etat().conflits).toBe(1);
    await fin(c);
    expect(lireConflitsGardes(stockage)).toMatchObject([{ compte: 'awa', op_uuid: 'op-k', base_version: 1, conflit: { local: saisie } }]);
    if (c.etat().compte === null) {
      // l'écran « Rejoindre » le compte avec les changements non envoyés
      expect(c.etat().sessionsFermees).toEqual([{ identifiant: 'awa', nom: 'awa', nombre: 1, conflits: 1 }]);
    }
    serveur([]);
    const retour = rouvrir(stockage);
    expect(retour.conflits).toMatchObject([{ id: 'K', local: saisie, distant: { version_enregistrement: 3 }, op_uuid: 'op-k' }]);
    expect(retour.c.etat()).toMatchObject({ conflits: 1, sessionsFermees: [] });
  });

  it('conflit levé au rejeu de la file : gardé avant que la file l’oublie', async () => {
    serveur([EN_CONFLIT]);
    const { c, stockage } = client([{ ...op(1), record: saisie, base_version: 1 }]);
    await c.rejouer();
    expect(lireFile(stockage).file).toEqual([]);
    expect(lireConflitsGardes(stockage)).toMatchObject([{ op_uuid: 'op-1', base_version: 1, conflit: { local: saisie } }]);
    expect(rouvrir(stockage).conflits).toHaveLength(1);
  });

  it('« Synchroniser » remontre les conflits reportés ; un choix les retire pour de bon', async () => {
    serveur([EN_CONFLIT]);
    const { c, stockage, conflits } = client([]);
    await c.envoyerMutation(modification);
    conflits.length = 0; // « Reporter » vide la liste affichée
    await c.synchroniser();
    expect(conflits.map((x) => x.op_uuid)).toEqual(['op-k']);
    await c.reglerConflit(conflits[0]!, 'distant');
    expect(lireConflitsGardes(stockage)).toEqual([]);
    conflits.length = 0;
    await c.synchroniser();
    expect(conflits).toEqual([]);
    expect(c.etat().conflits).toBe(0);
  });

  it('les conflits d’un compte ne sont montrés qu’à lui', async () => {
    serveur([EN_CONFLIT]);
    const { c, stockage } = client([]);
    await c.envoyerMutation(modification);
    await c.deconnecter("Vous avez été déconnecté de l'équipe.");
    const autre = rouvrir(stockage, 'kofi');
    expect(autre.conflits).toEqual([]);
    expect(autre.c.etat()).toMatchObject({ conflits: 0, sessionsFermees: [{ identifiant: 'awa', conflits: 1 }] });
  });

  it('export après la fin de session : la version locale part comme changement sur sa version de base, avant la file', async () => {
    serveur([EN_CONFLIT, 'reseau'], () => new Response(JSON.stringify(REVOQUEE.corps), { status: 401 }));
    const { c, stockage } = client([]);
    await c.envoyerMutation(modification);
    // la fiche modifiée de nouveau, hors ligne, depuis la version de l'appareil maître
    await c.envoyerMutation({ type: 'upsert', table: T, record: { ...saisie, op_uuid: 'op-k2', version_enregistrement: 4, intitule_plan: 'K repris' } as never, base_version: 3 });
    await c.rafraichir();
    const enregistrer = enregistreur();
    const r = await c.exporterNonEnvoyes('awa', false, enregistrer, 'Téléphone · awa');
    expect(r.message).toMatch(/^2 changement\(s\) exporté\(s\)/);
    const paquet = enregistrer.paquet();
    // dernier état de la fiche, sur la plus ancienne version vue : l'import la présentera en conflit
    expect(paquet.tables[T]).toMatchObject([{ id: 'K', intitule_plan: 'K repris' }]);
    expect(paquet).toMatchObject({ changements_non_envoyes: true, base_versions: { [T]: { K: 1 } } });
    // gardé jusqu'à la suppression voulue (un téléchargement annulé ne se voit pas d'ici)
    expect(lireConflitsGardes(stockage).map((g) => g.op_uuid)).toEqual(['op-k']);
    c.abandonnerNonEnvoyes('awa', false);
    expect(lireConflitsGardes(stockage)).toEqual([]);
    expect(c.etat().sessionsFermees).toEqual([]);
  });

  it('stockage plein : le conflit reste montré et compté le temps de la page, rangé dès que la place revient', async () => {
    serveur([EN_CONFLIT, { statut: 200 }]);
    const { c, stockage, conflits } = client([op(1)]);
    stockage.plein = true;
    await c.envoyerMutation(modification);
    expect(conflits).toHaveLength(1);
    expect(c.etat().conflits).toBe(1);
    expect(stockage.getItem(CLE_CONFLITS)).toBeNull();
    stockage.plein = false;
    await c.rejouer(); // la file se vide : la place revient
    expect(lireConflitsGardes(stockage).map((g) => g.op_uuid)).toEqual(['op-k']);
  });
});

describe('déconnexion voulue', () => {
  it('sans rien en attente : déconnecté aussitôt, rien n’est signalé', async () => {
    serveur([]);
    const { c } = client([]);
    await c.demanderDeconnexion();
    expect(c.etat()).toMatchObject({ compte: null, confirmationDeconnexion: false, message: "Vous avez été déconnecté de l'équipe.", sessionsFermees: [] });
  });

  it('avec changements en file et conflit : confirmation qui les compte ; puis l’écran « Rejoindre » les signale', async () => {
    serveur([EN_CONFLIT]);
    const { c, stockage } = client([op(1), op(2, 'kofi')]);
    await c.envoyerMutation(modification);
    await c.demanderDeconnexion();
    expect(c.etat()).toMatchObject({ compte: { identifiant: 'awa' }, confirmationDeconnexion: true });
    expect(c.restantsALaDeconnexion()).toEqual({ nombre: 2, conflits: 1 });
    c.annulerDeconnexion();
    expect(c.etat().confirmationDeconnexion).toBe(false);
    await c.demanderDeconnexion();
    await c.deconnecter("Vous avez été déconnecté de l'équipe.");
    expect(c.etat()).toMatchObject({ compte: null, confirmationDeconnexion: false, sessionsFermees: [{ identifiant: 'awa', nombre: 2, conflits: 1 }] });
    // à la prochaine connexion du compte dans ce navigateur, la file repart et le conflit revient
    const retour = rouvrir(stockage);
    expect(retour.c.etat()).toMatchObject({ enAttente: 1, conflits: 1, sessionsFermees: [] });
    expect(retour.conflits).toHaveLength(1);
  });

  it('export proposé par la confirmation : les changements restent sur le téléphone jusqu’à leur suppression voulue', async () => {
    serveur([]);
    const { c } = client([op(1)]);
    await c.demanderDeconnexion();
    const enregistrer = enregistreur();
    await c.exporterNonEnvoyes('awa', false, enregistrer, 'Téléphone · awa');
    expect(enregistrer.paquet().tables[T].map((f: { id: string }) => f.id)).toEqual(['F1']);
    expect(c.restantsALaDeconnexion().nombre).toBe(1);
    await c.deconnecter("Vous avez été déconnecté de l'équipe.");
    expect(c.etat().sessionsFermees[0]?.nombre).toBe(1);
  });
});

describe('session refusée au moment d’enregistrer', () => {
  it('la saisie est gardée en file avec son compte et comptée à l’écran « Rejoindre »', async () => {
    serveur([REVOQUEE]);
    const { c, file } = client([]);
    const r = await c.envoyerMutation(modification);
    expect(r).toEqual({ ok: false, message: 'Session révoquée par le Propriétaire.' });
    expect(file()).toEqual(['op-k']);
    expect(c.etat()).toMatchObject({ compte: null, sessionsFermees: [{ identifiant: 'awa', nombre: 1, conflits: 0 }] });
  });
});

describe('changement dont le contenu est refusé (400)', () => {
  const profond = { statut: 400, corps: { ok: false, erreur: 'Enregistrement trop imbriqué (profondeur 32 au plus).' } };

  it('au rejeu : mis dans les non envoyés avec le message de l’appareil maître, exportable', async () => {
    serveur([profond, { statut: 200 }]);
    const { c, stockage, file } = client([op(1), op(2)]);
    await c.rejouer();
    expect(file()).toEqual([]);
    expect(lireNonEnvoyes(stockage)).toMatchObject([{ op_uuid: 'op-1', refus: 'Enregistrement trop imbriqué (profondeur 32 au plus).' }]);
    expect(c.etat()).toMatchObject({ nonEnvoyes: 1, raisonsNonEnvoyes: ['Enregistrement trop imbriqué (profondeur 32 au plus).'] });
    const enregistrer = enregistreur();
    await c.exporterNonEnvoyes('awa', true, enregistrer, 'Téléphone · awa');
    expect(enregistrer.paquet().tables[T].map((f: { id: string }) => f.id)).toEqual(['F1']);
  });

  it('à l’enregistrement : le message est rendu au formulaire, rien n’est mis de côté', async () => {
    serveur([profond]);
    const { c, stockage, file } = client([]);
    const r = await c.envoyerMutation(modification);
    expect(r).toEqual({ ok: false, message: 'Enregistrement trop imbriqué (profondeur 32 au plus).' });
    expect(file()).toEqual([]);
    expect(lireNonEnvoyes(stockage)).toEqual([]);
  });
});
