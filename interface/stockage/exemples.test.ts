import { describe, expect, it } from 'vitest';
import { evaluerIndicateurs } from '../modules/evaluation';
import { MODULES } from '../modules/registre';
import { base } from './base';
import { effacerExemples, genererExemples } from './exemples';
import { enregistrerFiche, supprimerFiches } from './fiches';
import { lireTombstones } from './tombstones';
import { baseNeuveParTest, figerHorloge, journalOrdonne } from './test-outils';

baseNeuveParTest();

const details = async (action: string) => (await journalOrdonne()).filter((e) => e.action === action).map((e) => [e.cible, e.details]);

describe('genererExemples', () => {
  it('15 sur une base vide, puis 0 ; chaque appel journalise', async () => {
    figerHorloge('2026-11-28T09:41:07.512Z');
    expect(await genererExemples('alice')).toBe(15);
    expect(await genererExemples('alice')).toBe(0);
    expect(await details('GENERATION_EXEMPLES')).toEqual([
      ['tous_modules', 'nb=15'],
      ['tous_modules', 'nb=0'],
    ]);
    const premier = await base.tableFiches('plans_retraite').get('ex-module1-1');
    expect(premier).toMatchObject({
      code_plan: 'VLR-2026-001',
      reste_a_payer: 63500000,
      op_uuid: 'op-ex-module1-1',
      version_enregistrement: 1,
      cree_le: '2026-11-28T09:41:07.512Z',
      modifie_le: '2026-11-28T09:41:07.512Z',
      est_exemple: true,
      est_formation: false,
    });
  });

  it('exemples stockés avec leurs champs calculés : indicateurs de la base = valeurs attendues', async () => {
    await genererExemples('u');
    const valeurs = [];
    for (const m of MODULES) {
      const fiches = await base.tableFiches(m.table).toArray();
      expect(fiches.map((f) => f.id).sort()).toEqual([1, 2, 3].map((n) => `ex-${m.id}-${n}`));
      valeurs.push(evaluerIndicateurs(m, fiches)[0]?.valeur);
    }
    expect(valeurs).toEqual([43500000, 6160000, 7700000, 30100000, 480000]);
  });

  it('ne réécrit pas un exemple présent et ne touche pas aux marques de suppression', async () => {
    await genererExemples('u');
    await enregistrerFiche('plans_retraite', { id: 'ex-module1-2', intitule_plan: 'Modifié', est_exemple: false }, 'u');
    await supprimerFiches('plans_retraite', ['ex-module1-1'], 'u');
    expect(await genererExemples('u')).toBe(1);
    expect((await base.tableFiches('plans_retraite').get('ex-module1-2'))?.intitule_plan).toBe('Modifié');
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['ex-module1-1']);
  });
});

describe('effacerExemples', () => {
  it('supprime seulement est_exemple === true, sans marque, et journalise le total', async () => {
    await genererExemples('u');
    await enregistrerFiche('plans_retraite', { id: 'ex-module1-3', est_exemple: false }, 'u');
    await enregistrerFiche('plans_retraite', { id: 'sans-drapeau' }, 'u');
    await enregistrerFiche('revenus_passifs', { id: 'texte', est_exemple: 'true' }, 'u');
    expect(await effacerExemples('bob')).toBe(14);
    const restantes = [];
    for (const m of MODULES) restantes.push(...(await base.tableFiches(m.table).toArray()).map((f) => f.id));
    expect(restantes.sort()).toEqual(['ex-module1-3', 'sans-drapeau', 'texte']);
    expect(await lireTombstones()).toEqual([]);
    expect(await details('EFFACEMENT_EXEMPLES')).toEqual([['tous_modules', 'nb=14']]);
    expect(await effacerExemples('bob')).toBe(0);
    expect((await details('EFFACEMENT_EXEMPLES')).at(-1)).toEqual(['tous_modules', 'nb=0']);
  });
});
