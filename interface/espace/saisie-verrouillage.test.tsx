// @vitest-environment happy-dom
// Fiche en cours de modification quand la session se verrouille : la saisie est gardée pour ce
// compte et rendue quand il rouvre le module ; un changement fait ailleurs pendant le verrouillage
// est annoncé, jamais écrasé sans le dire.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STRUCTURE } from '../documents/essais';
import { module1 } from '../modules/module1';
import type { Fiche } from '../modules/types';
import { CLE_SESSION } from '../session/session';
import { base } from '../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import { EspaceModule } from './EspaceModule';
import type { EntreesEspace } from './entrees-espace';
import { MESSAGES_ESPACE } from './droits-espace';
import { reprendreSaisie } from './formulaire/saisies-gardees';
import { viderMemoiresListe } from './liste/memoire-liste';

baseNeuveParTest();

const T = module1.table;
const racine = () => document.body.querySelector<HTMLElement>('#racine')!;
const texte = () => racine().textContent ?? '';
const bouton = (libelle: string) =>
  [...racine().querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent?.trim() === libelle || b.title === libelle);
const champ = (cle: string) => racine().querySelector<HTMLInputElement>(`#champ-module1-${cle}`);
const formulaireOuvert = () => !!racine().querySelector('form.nk-champs');
const annonce = () => racine().querySelector('[data-testid="changement-exterieur"]')?.textContent ?? null;

async function attendre(condition: () => boolean, quoi: string): Promise<void> {
  for (let i = 0; i < 200; i++) {
    if (condition()) return;
    await act(async () => {
      await new Promise((r) => setTimeout(r, 5));
    });
  }
  throw new Error(`attendu : ${quoi} ; page : ${texte().slice(0, 400)}`);
}

const entrees = (autres: Partial<EntreesEspace> = {}): EntreesEspace => ({
  module: module1,
  utilisateur: 'proprio',
  compteId: 'compte-a',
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
  ...autres,
});

/** Ouvre l'espace pour un compte connecté (marqueur de session posé), liste chargée. */
async function ouvrir(e: EntreesEspace): Promise<void> {
  sessionStorage.setItem(CLE_SESSION, e.compteId ?? '');
  await act(async () => render(<EspaceModule {...e} />, racine()));
  await attendre(() => !texte().includes('Chargement des données locales'), 'liste chargée');
}

/** Ferme l'espace : par un verrouillage (marqueur effacé d'abord) ou par une navigation. */
async function fermer(verrouillage: boolean): Promise<void> {
  if (verrouillage) sessionStorage.removeItem(CLE_SESSION);
  await act(async () => render(null, racine()));
}

async function saisir(cle: string, valeur: string) {
  await act(async () => {
    const el = champ(cle)!;
    el.value = valeur;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/** Une fiche enregistrée, ouverte en modification, intitulé changé sans enregistrer. */
async function modifierSansEnregistrer(e: EntreesEspace): Promise<Fiche> {
  const f = await enregistrerFiche(T, { ...module1.exemples[0], code_plan: 'P-1', intitule_plan: 'Enregistré' }, 'proprio', e.modeFormation);
  // appareil secondaire : la fiche vient des tables reçues de l'appareil maître
  await ouvrir(e.tablesPrincipal ? { ...e, tablesPrincipal: { [T]: [f] } } : e);
  await attendre(() => !!bouton('Modifier'), 'bouton Modifier');
  await act(async () => bouton('Modifier')!.click());
  await attendre(formulaireOuvert, 'formulaire');
  await saisir('intitule_plan', 'Ma saisie');
  return f;
}

const stockee = async (id: unknown) => base.tableFiches(T).get(String(id));

beforeEach(() => {
  document.body.innerHTML = '<div id="racine"></div>';
});
afterEach(async () => {
  await fermer(false);
  viderMemoiresListe();
  // rien ne passe d'un test à l'autre
  for (const c of ['compte-a', 'compte-b']) for (const m of [false, true]) reprendreSaisie(c, module1.id, m);
});

describe('modification en cours au verrouillage', () => {
  it('rendue au même compte, non enregistrée, puis enregistrée par « Mettre à jour »', async () => {
    const e = entrees();
    const f = await modifierSansEnregistrer(e);
    await fermer(true);
    expect((await stockee(f.id))?.intitule_plan).toBe('Enregistré');

    const retour = entrees();
    await ouvrir(retour);
    expect(formulaireOuvert()).toBe(true);
    expect(champ('intitule_plan')!.value).toBe('Ma saisie');
    expect(texte()).toContain(MESSAGES_ESPACE.saisieReprise);
    expect(bouton('Mettre à jour')).toBeDefined();
    expect(annonce()).toBeNull();
    // toujours non enregistrée : la racine garde la navigation, « Annuler » ouvre le dialogue
    expect(retour.definirNonEnregistre).toHaveBeenLastCalledWith(true);
    await act(async () => bouton('Annuler')!.click());
    expect(texte()).toContain('Modifications non enregistrées');
    await act(async () => bouton('Continuer la saisie')!.click());

    await act(async () => bouton('Mettre à jour')!.click());
    await attendre(() => texte().includes('Modifications enregistrées.'), 'enregistré');
    expect(await stockee(f.id)).toMatchObject({ intitule_plan: 'Ma saisie', version_enregistrement: 2 });
    // rendue une seule fois
    await fermer(false);
    await ouvrir(entrees());
    expect(formulaireOuvert()).toBe(false);
  });

  it('abandonnée par « Annuler » puis « Abandonner » : la fiche reste telle qu’enregistrée et ne revient plus', async () => {
    const f = await modifierSansEnregistrer(entrees());
    await fermer(true);
    await ouvrir(entrees());
    await act(async () => bouton('Annuler')!.click());
    await act(async () => bouton('Abandonner')!.click());
    expect(formulaireOuvert()).toBe(false);
    await fermer(true);
    await ouvrir(entrees());
    expect(formulaireOuvert()).toBe(false);
    expect((await stockee(f.id))?.intitule_plan).toBe('Enregistré');
  });

  it.each([
    ['un autre compte', { compteId: 'compte-b' }],
    ['le même compte en mode formation', { modeFormation: true }],
  ] as const)('jamais montrée à %s ; rendue ensuite au compte et au mode d’origine', async (_cas, autre) => {
    await modifierSansEnregistrer(entrees());
    await fermer(true);
    await ouvrir(entrees(autre));
    expect(formulaireOuvert()).toBe(false);
    expect(texte()).not.toContain('Ma saisie');
    await fermer(true);
    await ouvrir(entrees());
    expect(champ('intitule_plan')!.value).toBe('Ma saisie');
  });

  it.each([
    ['quittée sans verrouillage (navigation confirmée)', {}, false],
    ['sur un appareil secondaire', { tablesPrincipal: { [T]: [] }, envoyerMutation: vi.fn() }, true],
  ] as const)('pas gardée : %s', async (_cas, autres, verrouillage) => {
    await modifierSansEnregistrer(entrees(autres as Partial<EntreesEspace>));
    await fermer(verrouillage);
    await ouvrir(entrees());
    expect(formulaireOuvert()).toBe(false);
  });
});

describe('fiche changée pendant le verrouillage', () => {
  it('modifiée ailleurs : annoncée d’après la copie d’avant le verrouillage, la saisie reste', async () => {
    const f = await modifierSansEnregistrer(entrees());
    await fermer(true);
    await enregistrerFiche(T, { id: f.id, intitule_plan: 'Téléphone' }, 'tel');
    await ouvrir(entrees());
    await attendre(() => annonce() !== null, 'annonce');
    expect(annonce()).toContain('Cette fiche a été modifiée par ailleurs pendant votre saisie (version 2).');
    expect(champ('intitule_plan')!.value).toBe('Ma saisie');
    expect((await stockee(f.id))?.intitule_plan).toBe('Téléphone');
  });

  it('supprimée ailleurs : dite avant tout enregistrement, « Mettre à jour » la recrée ensuite', async () => {
    const f = await modifierSansEnregistrer(entrees());
    await fermer(true);
    await supprimerFiches(T, [String(f.id)], 'tel');
    await ouvrir(entrees());
    await attendre(() => annonce() !== null, 'annonce');
    expect(annonce()).toContain('Cette fiche a été supprimée par ailleurs pendant votre saisie.');
    expect(await stockee(f.id)).toBeUndefined();
    await act(async () => bouton('Mettre à jour')!.click());
    await attendre(() => texte().includes('Modifications enregistrées.'), 'recréée');
    expect(await stockee(f.id)).toMatchObject({ intitule_plan: 'Ma saisie' });
  });
});
