import { beforeEach, describe, expect, it } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import type { Compte } from '../../securite/compte';
import { MODULES } from '../../modules/registre';
import { base } from '../../stockage/base';
import { genererExemples } from '../../stockage/exemples';
import { SANS_SECONDAIRE } from './branche-secondaire';
import { CLE_SESSION, RAISON_DEMARRAGE } from '../../session/session';
import { lancerLectureAnticipee } from '../../stockage/lecture-anticipee';
import { DEMANDE_DEMARRAGE } from './demande-demarrage';
import { demarrerInterface } from './demarrage';
import { structureParDefaut } from '../../identite/structure';

const compte = (id: string, actif = true): Compte => ({
  id,
  identifiant: id,
  nom_affiche: id,
  nom_complet: id,
  role: 'proprietaire',
  sel_hex: '00'.repeat(16),
  pin_hash_hex: '00'.repeat(32),
  actif,
  cree_le: '2025-01-01T00:00:00.000Z',
});

const demarrer = (marqueur?: string) => {
  const s = new StockageMemoire();
  if (marqueur) s.setItem(CLE_SESSION, marqueur);
  return demarrerInterface({ secondaire: SANS_SECONDAIRE, stockageSession: s });
};

beforeEach(async () => {
  await base.delete({ disableAutoOpen: false });
});

describe('démarrage', () => {
  it('base vide : aucun compte, ni verrou ni session ; identité par défaut ; comptes à zéro', async () => {
    const e = await demarrer('quelconque');
    expect(e).toMatchObject({ estSecondaire: false, comptes: [], compte: null, verrouille: false, invitations: [] });
    expect(e.structure).toEqual(structureParDefaut());
    expect(e.nombres).toEqual({});
  });

  it.each<[string, string | undefined, string | null]>([
    ['marqueur d’un compte actif : session rouverte', 'a', 'a'],
    ['sans marqueur : verrouillé', undefined, null],
    ['marqueur d’un compte révoqué : verrouillé', 'r', null],
    ['marqueur inconnu : verrouillé', 'zz', null],
  ])('%s', async (_, marqueur, ouvert) => {
    await base.comptes.bulkAdd([{ ...compte('a') }, { ...compte('r', false) }]);
    const e = await demarrer(marqueur);
    expect(e.compte?.id ?? null).toBe(ouvert);
    expect(e.verrouille).toBe(ouvert === null);
    expect(e.raisonVerrou).toBe(ouvert === null ? RAISON_DEMARRAGE : '');
  });

  it('identité stockée, invitations ; aucune fiche lue avant le premier écran', async () => {
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Okemba' } });
    await base.meta.put({ cle: 'invitations_equipe', valeur: [{ code: '123456' }] });
    await genererExemples('test');
    const tables = new Set(MODULES.map((m) => m.table));
    const lus: string[] = [];
    const espion = (proto: object, nom: string) => {
      const cible = proto as Record<string, (...a: unknown[]) => unknown>;
      const original = cible[nom]!;
      cible[nom] = function (this: IDBObjectStore | IDBIndex, ...a: unknown[]) {
        const magasin = 'objectStore' in this ? this.objectStore.name : this.name;
        if (tables.has(magasin)) lus.push(`${magasin}.${nom}`);
        return original.apply(this, a);
      };
      retablir.push(() => (cible[nom] = original));
    };
    const retablir: (() => void)[] = [];
    for (const nom of ['openCursor', 'openKeyCursor', 'getAll', 'get', 'count'] as const) {
      espion(IDBObjectStore.prototype, nom);
      espion(IDBIndex.prototype, nom);
    }
    const e = await demarrer().finally(() => retablir.forEach((f) => f()));
    expect(lus).toEqual([]);
    expect(e.structure.nomOrganisme).toBe('Famille Okemba');
    expect(e.structure.villeSignature).toBe('Brazzaville');
    expect(e.invitations).toEqual([{ code: '123456' }]);
  });

  it('lecture anticipée par la page : même état que par Dexie, sans ouvrir Dexie ; prise une seule fois', async () => {
    await base.comptes.bulkAdd([{ ...compte('a') }, { ...compte('r', false) }]);
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Okemba' } });
    await base.meta.put({ cle: 'invitations_equipe', valeur: [{ code: '123456' }] });
    const parDexie = await demarrer('a');
    base.close();

    lancerLectureAnticipee(indexedDB, DEMANDE_DEMARRAGE);
    const anticipe = await demarrer('a');
    expect(base.isOpen()).toBe(false);
    const sansPromesse = ({ statutWifi: _s, ...e }: typeof parDexie) => e;
    expect(sansPromesse(anticipe)).toEqual(sansPromesse(parDexie));
    // un second démarrage (« Réessayer ») relit la base
    await base.open();
    await base.comptes.delete('a');
    expect((await demarrer('a')).compte).toBeNull();
  });

  it('lecture anticipée d’une base absente : mise en route, base toujours absente', async () => {
    await base.delete();
    lancerLectureAnticipee(indexedDB, DEMANDE_DEMARRAGE);
    const e = await demarrer();
    expect(e).toMatchObject({ comptes: [], compte: null, verrouille: false, invitations: [] });
    expect(e.structure).toEqual(structureParDefaut());
    expect((await indexedDB.databases()).map((d) => d.name)).not.toContain(base.name);
    await base.open();
  });

  it('appareil secondaire : s’arrête après la détection', async () => {
    const e = await demarrerInterface({
      secondaire: { ...SANS_SECONDAIRE, demarrer: async () => ({ estSecondaire: true, session: null, message: 'Session expirée.' }) },
      stockageSession: null,
    });
    expect(e).toMatchObject({ estSecondaire: true, compte: null, messageSecondaire: 'Session expirée.', nombres: {} });
  });
});
