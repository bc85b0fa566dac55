// @vitest-environment happy-dom
// Espace d'un module ouvert pendant que des fiches changent ailleurs (téléphone, paquet, conflit
// réglé) : liste relue sans perdre défilement ni sélection, page fiche suivie, formulaire prévenu.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { STRUCTURE } from '../documents/essais';
import { module1 } from '../modules/module1';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { signalerTablesModifiees } from '../stockage/changements';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import { EspaceModule } from './EspaceModule';
import type { EntreesEspace } from './entrees-espace';
import { viderMemoiresListe } from './liste/memoire-liste';

baseNeuveParTest();

const T = module1.table;
const racine = () => document.body.querySelector<HTMLElement>('#racine')!;
const texte = () => racine().textContent ?? '';
const ligne = (id: string) => racine().querySelector<HTMLTableRowElement>(`tr[data-ligne="${id}"]`);
const bouton = (libelle: string) =>
  [...racine().querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent?.trim() === libelle || b.title === libelle);

/** Laisse passer lectures IndexedDB et rendus jusqu'à ce que la condition tienne. */
async function attendre(condition: () => boolean, quoi: string): Promise<void> {
  for (let i = 0; i < 200; i++) {
    if (condition()) return;
    await act(async () => {
      await new Promise((r) => setTimeout(r, 5));
    });
  }
  throw new Error(`attendu : ${quoi} ; page : ${texte().slice(0, 400)}`);
}

/** Changement fait par un téléphone, rangé par le cycle de l'appareil maître qui le signale. */
async function ailleurs(f: () => Promise<unknown>): Promise<void> {
  await f();
  await act(async () => signalerTablesModifiees([T]));
}

async function monter(n: number): Promise<Fiche[]> {
  const fiches: Fiche[] = [];
  for (let i = 0; i < n; i++) {
    fiches.push(await enregistrerFiche(T, { ...module1.exemples[0], code_plan: `P-${i}`, intitule_plan: `Plan ${i}` }, 'proprio'));
  }
  document.body.innerHTML = '<div id="racine"></div><div style="height:6000px"></div>';
  const entrees: EntreesEspace = {
    module: module1,
    utilisateur: 'proprio',
    droits: { ecrire: true, supprimer: true },
    devise: 'FCFA',
    nomOrganisme: STRUCTURE.nomOrganisme,
    structure: STRUCTURE,
    modeFormation: false,
    estTelephone: false,
    tablesPrincipal: null,
    envoyerMutation: null,
    donneesModifiees: vi.fn(),
    definirNonEnregistre: vi.fn(),
    signalerVue: vi.fn(),
  };
  await act(async () => render(<EspaceModule {...entrees} />, racine()));
  const compte = `${n} élément${n > 1 ? 's' : ''}`;
  await attendre(() => texte().includes(compte), compte);
  return fiches;
}

afterEach(() => {
  render(null, racine());
  viderMemoiresListe();
});

describe('liste ouverte', () => {
  it('changements d’un téléphone montrés sans quitter : défilement et sélection gardés', async () => {
    const fiches = await monter(12);
    const choisie = String(fiches[3]!.id);
    await act(async () => ligne(choisie)!.querySelector<HTMLInputElement>('input[type=checkbox]')!.click());
    window.scrollTo(0, 700);
    const tableau = racine().querySelector('table');

    await ailleurs(async () => {
      await enregistrerFiche(T, { ...module1.exemples[0], code_plan: 'TEL-1', intitule_plan: 'Du téléphone' }, 'tel');
      await enregistrerFiche(T, { id: fiches[5]!.id, intitule_plan: 'Modifié au téléphone' }, 'tel');
    });
    await attendre(() => texte().includes('13 éléments'), 'fiche du téléphone ajoutée');
    expect(texte()).toContain('Du téléphone');
    expect(texte()).toContain('Modifié au téléphone');
    expect(window.scrollY).toBe(700);
    expect(racine().querySelector('table')).toBe(tableau);
    expect(ligne(choisie)!.querySelector<HTMLInputElement>('input[type=checkbox]')!.checked).toBe(true);
    expect(bouton('Supprimer (1)')).toBeDefined();

    // la fiche choisie supprimée ailleurs quitte aussi la sélection
    await ailleurs(() => supprimerFiches(T, [choisie], 'tel'));
    await attendre(() => texte().includes('12 éléments'), 'fiche supprimée retirée');
    expect(bouton('Supprimer (1)')).toBeUndefined();
    expect(window.scrollY).toBe(700);
  });

  it('une autre table signalée ne relit pas la liste', async () => {
    await monter(2);
    const lire = vi.spyOn(base, 'transaction');
    await act(async () => signalerTablesModifiees(['carriere_cnss']));
    await act(async () => new Promise((r) => setTimeout(r, 20)));
    expect(lire).not.toHaveBeenCalled();
  });
});

describe('page fiche ouverte', () => {
  it('suit la version enregistrée ailleurs, revient à la liste quand la fiche est supprimée', async () => {
    const [f] = await monter(1);
    await act(async () => bouton('Ouvrir')!.click());
    await attendre(() => texte().includes('Version 1'), 'page fiche');
    await ailleurs(() => enregistrerFiche(T, { id: f!.id, intitule_plan: 'Renommé au téléphone' }, 'tel'));
    await attendre(() => texte().includes('Version 2'), 'version 2 montrée');
    expect(texte()).toContain('Renommé au téléphone');
    await ailleurs(() => supprimerFiches(T, [String(f!.id)], 'tel'));
    await attendre(() => texte().includes('Cette fiche a été supprimée par ailleurs'), 'retour à la liste');
    expect(racine().querySelector('.nk-page-fiche')).toBeNull();
  });
});

describe('formulaire ouvert sur une fiche changée ailleurs', () => {
  const champ = (cle: string) => racine().querySelector<HTMLInputElement>(`#champ-module1-${cle}`)!;
  const saisir = async (cle: string, valeur: string) =>
    act(async () => {
      const el = champ(cle);
      el.value = valeur;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    });
  const mettreAJour = async () => act(async () => bouton('Mettre à jour')!.click());
  const stockee = async (id: unknown) => (await base.tableFiches(T).get(String(id)))!;

  async function ouvrirFormulaire() {
    const [f] = await monter(1);
    await act(async () => bouton('Modifier')!.click());
    await attendre(() => !!racine().querySelector('form.nk-champs'), 'formulaire');
    await saisir('intitule_plan', 'Ma saisie');
    return f!;
  }

  it('signalé : l’annonce précède l’enregistrement, qui remplace ensuite la version annoncée', async () => {
    const f = await ouvrirFormulaire();
    await ailleurs(() => enregistrerFiche(T, { id: f.id, intitule_plan: 'Téléphone' }, 'tel'));
    await attendre(() => texte().includes('Cette fiche a été modifiée par ailleurs pendant votre saisie (version 2). « Mettre à jour » remplacera cette version.'), 'annonce');
    expect(champ('intitule_plan').value).toBe('Ma saisie');
    await mettreAJour();
    await attendre(() => texte().includes('Modifications enregistrées.'), 'enregistré');
    expect(await stockee(f.id)).toMatchObject({ intitule_plan: 'Ma saisie', version_enregistrement: 3 });
  });

  it('arrivé sans signal juste avant « Mettre à jour » : rien n’est écrit au premier clic', async () => {
    const f = await ouvrirFormulaire();
    await enregistrerFiche(T, { id: f.id, intitule_plan: 'Téléphone' }, 'tel');
    await mettreAJour();
    await attendre(() => texte().includes('(version 2)'), 'annonce au premier clic');
    expect(await stockee(f.id)).toMatchObject({ intitule_plan: 'Téléphone', version_enregistrement: 2 });
  });

  it('« Recharger la fiche » reprend la version enregistrée et retire l’annonce', async () => {
    const f = await ouvrirFormulaire();
    await ailleurs(() => enregistrerFiche(T, { id: f.id, intitule_plan: 'Téléphone' }, 'tel'));
    await attendre(() => !!bouton('Recharger la fiche'), 'bouton de rechargement');
    await act(async () => bouton('Recharger la fiche')!.click());
    expect(champ('intitule_plan').value).toBe('Téléphone');
    expect(racine().querySelector('[data-testid="changement-exterieur"]')).toBeNull();
  });

  it('supprimée ailleurs : annoncée, l’enregistrement la recrée au-dessus de la version supprimée', async () => {
    const f = await ouvrirFormulaire();
    await ailleurs(() => supprimerFiches(T, [String(f.id)], 'tel'));
    await attendre(() => texte().includes('Cette fiche a été supprimée par ailleurs pendant votre saisie. « Mettre à jour » la recréera.'), 'annonce');
    await mettreAJour();
    await attendre(() => texte().includes('Modifications enregistrées.'), 'recréée');
    expect(await stockee(f.id)).toMatchObject({ intitule_plan: 'Ma saisie', version_enregistrement: 2 });
  });
});
