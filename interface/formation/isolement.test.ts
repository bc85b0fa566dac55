// Une fiche saisie en mode formation ne quitte jamais l'appareil : ni instantané du réseau local,
// ni paquet de synchronisation.
import { describe, expect, it } from 'vitest';
import { ecrireFiche } from '../espace/ecriture-fiche';
import { construireInstantane } from '../lan/principal/instantane';
import { MODULES } from '../modules/registre';
import { construirePaquet } from '../paquets/paquet';
import { baseNeuveParTest } from '../stockage/test-outils';

baseNeuveParTest();

const sources = { structureStockee: async () => null, structureEnMemoire: () => ({}), invitationsEnMemoire: () => [] };

describe('isolement des fiches de formation', () => {
  it("fiche d'entraînement absente de l'instantané et du paquet, fiche réelle présente", async () => {
    const table = MODULES[0]!.table;
    const essai = await ecrireFiche({ table, utilisateur: 'awa', modeFormation: true }, { code_plan: 'PLA-ESSAI', intitule_plan: 'Plan fictif' });
    const reelle = await ecrireFiche({ table, utilisateur: 'awa', modeFormation: false }, { code_plan: 'PLA-REEL', intitule_plan: 'Plan réel' });
    if (!essai.accepte || !reelle.accepte) throw new Error('écriture refusée');
    expect(essai.fiche.est_formation).toBe(true);

    const instantane = await construireInstantane(sources);
    expect(JSON.parse(instantane).tables[table].map((f: { id: string }) => f.id)).toEqual([reelle.fiche.id]);
    expect(instantane).not.toContain('PLA-ESSAI');

    const paquet = await construirePaquet(new Date(2026, 2, 2));
    expect(paquet.tables[table]!.map((f) => f.id)).toEqual([reelle.fiche.id]);
    expect(JSON.stringify(paquet)).not.toContain('PLA-ESSAI');
  });
});
