import { describe, expect, it } from 'vitest';
import { droitsDuRole } from '../../securite/roles';
import type { CleEcran, PositionNavigation } from '../../ecrans/ecrans';
import { empilerPosition, MAX_HISTORIQUE } from './historique';
import {
  appliquerEtapeRetour,
  barreInferieureVisible,
  demanderNavigation,
  depilerHistorique,
  etapeRetour,
  etatNavigationInitial,
  quitterSansEnregistrer,
  continuerSaisie,
  type EtatNavigation,
  type Navigation,
} from './navigation';

const proprio = { droits: droitsDuRole('proprietaire'), estSecondaire: false };
const etat = (partiel: Partial<EtatNavigation> = {}): EtatNavigation => ({ ...etatNavigationInitial('module1'), ...partiel });
const versEcran = (cible: CleEcran, reinitialiser = false): Navigation => ({ type: 'ecran', cible, reinitialiser });

describe('historique', () => {
  it('module 2 depuis le module 1 empile le module 1 ; module 1 depuis le module 1 n’empile rien', () => {
    const depart = etat({ ecran: 'module', moduleId: 'module1' });
    const r = demanderNavigation(depart, { type: 'module', moduleId: 'module2' }, proprio);
    expect(r.etat.historique).toEqual([{ ecran: 'module', moduleId: 'module1' }]);
    expect(r.etat.moduleId).toBe('module2');
    expect(demanderNavigation(depart, { type: 'module', moduleId: 'module1' }, proprio).etat.historique).toEqual([]);
  });

  it('après 41 ajouts, seules les 40 dernières positions restent', () => {
    let h: PositionNavigation[] = [];
    for (let i = 1; i <= 41; i++) {
      h = empilerPosition(h, { ecran: 'module', moduleId: i % 2 ? 'module1' : 'module2' }, { ecran: 'parametres' });
    }
    expect(h).toHaveLength(MAX_HISTORIQUE);
    // la première (module1) est sortie : la liste commence par la 2e position
    expect(h[0]).toEqual({ ecran: 'module', moduleId: 'module2' });
    expect(h.at(-1)).toEqual({ ecran: 'module', moduleId: 'module1' });
  });

  it.each<[string, Partial<EtatNavigation>, Navigation, PositionNavigation[]]>([
    ['accueil vide l’historique', { ecran: 'parametres', historique: [{ ecran: 'accueil' }] }, versEcran('accueil'), []],
    ['réinitialisation demandée', { ecran: 'module', historique: [{ ecran: 'accueil' }] }, versEcran('parametres', true), []],
    ['position du module retenue', { ecran: 'module', moduleId: 'module3' }, versEcran('parametres'), [{ ecran: 'module', moduleId: 'module3' }]],
    ['hors module, sans module retenu', { ecran: 'accueil', moduleId: 'module3' }, { type: 'module', moduleId: 'module1' }, [{ ecran: 'accueil' }]],
    ['même écran : rien', { ecran: 'parametres' }, versEcran('parametres'), []],
  ])('%s', (_, depart, nav, attendu) => {
    expect(demanderNavigation(etat(depart), nav, proprio).etat.historique).toEqual(attendu);
  });
});

describe('ouverture d’écran', () => {
  it.each<[string, string, boolean, CleEcran, boolean]>([
    ['lecteur → paramètres', 'lecteur', false, 'parametres', false],
    ['gestionnaire → équipe', 'gestionnaire', false, 'equipe', false],
    ['gestionnaire → journal', 'gestionnaire', false, 'journal', true],
    ['propriétaire → paramètres', 'proprietaire', false, 'parametres', true],
    ['propriétaire secondaire → paramètres', 'proprietaire', true, 'parametres', false],
    ['propriétaire secondaire → journal', 'proprietaire', true, 'journal', false],
    ['lecteur secondaire → aide', 'lecteur', true, 'aide', true],
  ])('%s', (_, role, estSecondaire, cible, ouvert) => {
    const depart = etat({ menuPrincipalOuvert: true });
    const r = demanderNavigation(depart, versEcran(cible), { droits: droitsDuRole(role), estSecondaire });
    if (ouvert) {
      expect(r.etat).toMatchObject({ ecran: cible, menuPrincipalOuvert: false });
      expect(r.entree).toBe(cible);
    } else {
      expect(r.etat).toBe(depart); // refus silencieux : rien ne change, même les menus
      expect(r.entree).toBeNull();
    }
  });

  it('remet la sous-vue sur la liste, efface le drapeau, ferme les menus et remonte', () => {
    const r = demanderNavigation(etat({ ecran: 'accueil', sousVue: 'fiche', menuPlusOuvert: true }), { type: 'module', moduleId: 'module4' }, proprio);
    expect(r.etat).toMatchObject({ ecran: 'module', moduleId: 'module4', sousVue: 'liste', menuPlusOuvert: false, nonEnregistre: false });
    expect(r.defiler).toBe(true);
  });
});

describe('garde des modifications non enregistrées', () => {
  const formulaire = etat({ ecran: 'module', moduleId: 'module2', sousVue: 'formulaire', nonEnregistre: true, menuPrincipalOuvert: true, historique: [{ ecran: 'accueil' }] });

  it.each<[string, Navigation]>([
    ['entrée de menu « Paramètres »', versEcran('parametres')],
    ['tableau de bord', versEcran('accueil', true)],
    ['autre module', { type: 'module', moduleId: 'module5' }],
  ])('%s : la navigation attend, les menus se ferment, le formulaire reste', (_, nav) => {
    const r = demanderNavigation(formulaire, nav, proprio);
    expect(r.etat).toMatchObject({ ecran: 'module', moduleId: 'module2', sousVue: 'formulaire', nonEnregistre: true, navigationEnAttente: nav, menuPrincipalOuvert: false });
    expect(r.etat.historique).toEqual(formulaire.historique);
    expect(r.entree).toBeNull();
  });

  it('« Continuer la saisie » garde le formulaire tel quel', () => {
    const attente = demanderNavigation(formulaire, versEcran('parametres'), proprio).etat;
    expect(continuerSaisie(attente)).toMatchObject({ ecran: 'module', sousVue: 'formulaire', nonEnregistre: true, navigationEnAttente: null });
  });

  it('« Quitter sans enregistrer » exécute la navigation retenue', () => {
    const attente = demanderNavigation(formulaire, { type: 'module', moduleId: 'module5' }, proprio).etat;
    const r = quitterSansEnregistrer(attente);
    expect(r.etat).toMatchObject({ ecran: 'module', moduleId: 'module5', sousVue: 'liste', nonEnregistre: false, navigationEnAttente: null });
    expect(r.etat.historique).toEqual([{ ecran: 'accueil' }, { ecran: 'module', moduleId: 'module2' }]);
  });

  it('un écran refusé ne montre pas le dialogue', () => {
    const r = demanderNavigation(formulaire, versEcran('parametres'), { droits: droitsDuRole('lecteur'), estSecondaire: false });
    expect(r.etat.navigationEnAttente).toBeNull();
  });

  describe('identité des paramètres non enregistrée', () => {
    const parametres = etat({ ecran: 'parametres', nonEnregistre: true, menuPlusOuvert: true, historique: [{ ecran: 'accueil' }, { ecran: 'journal' }] });
    const sansAutre = { calendrierOuvert: false, dialogueSauvegardeOuvert: false, conflitsEnAttente: 0 };

    it.each<[string, Navigation]>([
      ['tableau de bord', versEcran('accueil', true)],
      ['journal', versEcran('journal')],
      ['module', { type: 'module', moduleId: 'module3' }],
    ])('%s : la navigation attend derrière le dialogue', (_, nav) => {
      const r = demanderNavigation(parametres, nav, proprio);
      expect(r.etat).toMatchObject({ ecran: 'parametres', nonEnregistre: true, navigationEnAttente: nav, menuPlusOuvert: false });
      expect(r.entree).toBeNull();
    });

    it('le pas de retour aussi, puis « Quitter sans enregistrer » dépile l’historique', () => {
      // un menu ouvert se ferme d'abord
      expect(etapeRetour(parametres, sansAutre)).toBe('menus');
      const menusFermes = appliquerEtapeRetour(parametres, 'menus');
      expect(etapeRetour(menusFermes, sansAutre)).toBe('garde');
      const attente = appliquerEtapeRetour(menusFermes, 'garde');
      expect(attente).toMatchObject({ ecran: 'parametres', navigationEnAttente: { type: 'retour' }, menuPlusOuvert: false });
      // le retour suivant ferme le dialogue sans quitter
      expect(etapeRetour(attente, sansAutre)).toBe('dialogue-non-enregistre');
      const r = quitterSansEnregistrer(attente);
      expect(r.etat).toMatchObject({ ecran: 'journal', historique: [{ ecran: 'accueil' }], nonEnregistre: false, navigationEnAttente: null });
      expect(r.entree).toBe('journal');
    });

    it('sans saisie en cours, le retour va droit à l’écran précédent', () => {
      expect(etapeRetour({ ...parametres, nonEnregistre: false, menuPlusOuvert: false }, sansAutre)).toBe('module');
      // dans un module, c'est l'espace de travail qui ferme son formulaire
      expect(etapeRetour(etat({ ecran: 'module', nonEnregistre: true }), sansAutre)).toBe('module');
    });
  });
});

describe('retour', () => {
  const tout = { calendrierOuvert: true, dialogueSauvegardeOuvert: true, conflitsEnAttente: 2 };
  const ouvert = etat({ navigationEnAttente: versEcran('aide'), menuPlusOuvert: true });
  it.each([
    ['calendrier d’abord', ouvert, tout, 'calendrier'],
    ['puis le dialogue non enregistré', ouvert, { ...tout, calendrierOuvert: false }, 'dialogue-non-enregistre'],
    ['puis le dialogue de sauvegarde', etat({ menuPlusOuvert: true }), { ...tout, calendrierOuvert: false }, 'dialogue-sauvegarde'],
    ['puis les conflits', etat({ menuPlusOuvert: true }), { calendrierOuvert: false, dialogueSauvegardeOuvert: false, conflitsEnAttente: 1 }, 'conflits'],
    ['puis les menus', etat({ menuPrincipalOuvert: true }), { calendrierOuvert: false, dialogueSauvegardeOuvert: false, conflitsEnAttente: 0 }, 'menus'],
    ['enfin le module', etat(), { calendrierOuvert: false, dialogueSauvegardeOuvert: false, conflitsEnAttente: 0 }, 'module'],
  ] as const)('%s', (_, e, autour, attendu) => {
    expect(etapeRetour(e, autour)).toBe(attendu);
  });

  it.each<[string, Partial<EtatNavigation>, Partial<EtatNavigation>, CleEcran | null]>([
    ['accueil sans historique : rien', { ecran: 'accueil' }, { ecran: 'accueil' }, null],
    ['paramètres sans historique : accueil', { ecran: 'parametres' }, { ecran: 'accueil', historique: [] }, 'accueil'],
    [
      'dernière position de module : module rétabli',
      { ecran: 'parametres', moduleId: 'module1', historique: [{ ecran: 'accueil' }, { ecran: 'module', moduleId: 'module3' }] },
      { ecran: 'module', moduleId: 'module3', historique: [{ ecran: 'accueil' }] },
      'module',
    ],
    [
      'sous-vue gardée',
      { ecran: 'module', sousVue: 'fiche', historique: [{ ecran: 'parametres' }] },
      { ecran: 'parametres', sousVue: 'fiche', historique: [] },
      'parametres',
    ],
  ])('%s', (_, depart, attendu, entree) => {
    const r = depilerHistorique(etat(depart));
    expect(r.etat).toMatchObject(attendu);
    expect(r.entree).toBe(entree);
    expect(r.defiler).toBe(false);
  });
});

describe('barre inférieure', () => {
  it.each([
    ['accueil', 'liste', true, true],
    ['module', 'liste', true, true],
    ['module', 'formulaire', true, false],
    ['module', 'fiche', true, false],
    ['parametres', 'liste', false, false],
  ] as const)('%s / %s', (ecran, sousVue, surEcran, visible) => {
    expect(barreInferieureVisible({ ecran, sousVue }, surEcran)).toBe(visible);
  });
});
