// Publications et cycles entremêlés, pas à pas, contre un hôte simulé et la vraie base.
import { afterEach, describe, expect, it } from 'vitest';
import { base } from '../../stockage/base';
import { baseNeuveParTest } from '../../stockage/test-outils';
import { construireDepuisBase, debrancherHote, hoteSimule, partage, T, upsert } from './test-partage';

baseNeuveParTest();
afterEach(debrancherHote);

/** Construction d'instantané qu'un test peut arrêter après la lecture de la base. */
function constructionRetenue() {
  let porte: { atteinte: () => void; ouverte: Promise<void> } | null = null;
  const construire = async () => {
    const texte = await construireDepuisBase();
    if (porte) {
      const p = porte;
      porte = null;
      p.atteinte();
      await p.ouverte;
    }
    return texte;
  };
  /** La prochaine construction lit la base puis attend `ouvrir()`. */
  const retenir = () => {
    let ouvrir!: () => void;
    let atteinte!: () => void;
    const lue = new Promise<void>((ok) => (atteinte = ok));
    porte = { atteinte, ouverte: new Promise<void>((ok) => (ouvrir = ok)) };
    return { lue, ouvrir };
  };
  return { construire, retenir };
}

const idsPublies = (h: ReturnType<typeof hoteSimule>) => h.dernier().tables[T]!.map((f) => f.id).sort();

describe('une seule file pour les cycles et les publications', () => {
  it('un instantané bâti avant qu’un cycle range un changement n’est jamais publié après lui', async () => {
    const h = hoteSimule();
    const c = constructionRetenue();
    const { p } = partage({ t: 0 }, c.construire);
    await p.basculer('proprietaire');

    // création d'un collaborateur : instantané lu dans la base, pas encore envoyé
    const porte = c.retenir();
    const publication = p.publier();
    await porte.lue;
    // pendant ce temps le minuteur lance un cycle qui tire le changement d'un téléphone
    h.enAttente = [upsert('op-1', 'X', {}, 0)];
    const cycle = p.cycle();
    await new Promise((ok) => setTimeout(ok, 20));
    porte.ouvrir();
    await Promise.all([publication, cycle]);

    expect(await base.tableFiches(T).get('X')).toBeDefined();
    expect(h.enAttente).toEqual([]);
    expect(idsPublies(h)).toEqual(['X']);
    // et le cycle suivant, sans rien de neuf, ne laisse pas le serveur sur un instantané ancien
    await p.cycle();
    expect(idsPublies(h)).toEqual(['X']);
  });

  it('un changement du propriétaire signalé pendant une publication est publié ensuite', async () => {
    const h = hoteSimule();
    const c = constructionRetenue();
    const { p } = partage({ t: 0 }, c.construire);
    await p.basculer('proprietaire');

    const porte = c.retenir();
    const publication = p.publier();
    await porte.lue;
    await base.tableFiches(T).put({ id: 'L', op_uuid: 'o', version_enregistrement: 1, cree_le: '', modifie_le: '', est_formation: false });
    p.signalerChangement();
    porte.ouvrir();
    await publication;
    await p.cycle();
    expect(idsPublies(h)).toEqual(['L']);
  });
});
