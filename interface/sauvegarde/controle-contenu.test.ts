// Restauration : un contenu d'une autre application, des tables qui ne sont pas des listes, des
// ids doublés ou des valeurs hors règle sont refusés avant toute écriture ; l'identité d'une
// ancienne sauvegarde est gardée, ses défauts dits.
import { describe, expect, it } from 'vitest';
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { enregistrerFiche } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import { chiffrerSauvegarde } from './chiffrement';
import { enveloppeEnOctets } from './enveloppe';
import { restaurerSauvegarde } from './operations-sauvegarde';
import { restaurerDonnees } from './restauration';

baseNeuveParTest();

const APP = 'com.nakori.velorane';
const fiche = (id: string, extra: object = {}) => ({ id, op_uuid: `op-${id}`, version_enregistrement: 1, est_formation: false, code_plan: id, ...extra });
const PLANS = MODULES.find((m) => m.table === 'plans_retraite')!.nom;

async function etatBase() {
  const tables: Record<string, unknown> = {};
  for (const t of [...MODULES.map((m) => m.table), 'parametres', 'journal']) tables[t] = await base.table(t).toArray();
  return tables;
}

describe('contenu refusé avant toute écriture', () => {
  it.each([
    ['autre application', { application: 'com.autre.appli', plans_retraite: [] }, 'autre application (« com.autre.appli »)'],
    ['sans marque', { plans_retraite: [fiche('a')] }, 'ne porte pas la marque'],
    ['contenu vide', { application: APP }, 'aucune table de fiches'],
    ['objet vide', {}, 'ne porte pas la marque'],
    ['table en objet', { application: APP, plans_retraite: { a: fiche('a') } }, `La table « ${PLANS} » n'est pas une liste`],
    ['ids doublés', { application: APP, plans_retraite: [fiche('a'), fiche('a', { code_plan: 'B' })] }, `Deux fiches de « ${PLANS} » portent le même identifiant « a »`],
    ['montant 1e30', { application: APP, plans_retraite: [fiche('a', { montant_attendu: 1e30 })] }, 'Capital cible'],
    ['montant négatif', { application: APP, plans_retraite: [fiche('a', { montant_verse: -5 })] }, 'ne peut pas être négatif'],
    ['montant décimal', { application: APP, plans_retraite: [fiche('a', { montant_attendu: 12.5 })] }, 'nombre entier'],
    ['montant en lettres', { application: APP, plans_retraite: [fiche('a', { montant_attendu: 'abc' })] }, 'nombre entier'],
    ['titre de 5 000 caractères', { application: APP, plans_retraite: [fiche('a', { intitule_plan: 'x'.repeat(5000) })] }, 'limité à 160 caractères'],
    ['titre en objet', { application: APP, plans_retraite: [fiche('a', { intitule_plan: { a: 1 } })] }, '« Intitulé du plan » attend un texte'],
  ])('%s', async (_, contenu, attendu) => {
    await enregistrerFiche('plans_retraite', { code_plan: 'garde', intitule_plan: 'Plan gardé' }, 'p');
    const avant = await etatBase();
    await expect(restaurerDonnees(contenu, 'p')).rejects.toThrow(attendu);
    expect(await etatBase()).toEqual(avant);
  });

  it('fiche hors règle : le message nomme la fiche et le module', async () => {
    await expect(
      restaurerDonnees({ application: APP, plans_retraite: [fiche('a'), fiche('PLA-9', { montant_attendu: 1e30 })] }, 'p'),
    ).rejects.toThrow(`Fiche « PLA-9 » de « ${PLANS} »`);
  });

  it('montant écrit en texte (« 1 000 000 ») : rangé comme le nombre, jamais montré à 0', async () => {
    await restaurerDonnees({ application: APP, plans_retraite: [fiche('a', { montant_attendu: '1 000 000', montant_verse: '' })] }, 'p');
    const [rangee] = await base.tableFiches('plans_retraite').toArray();
    expect([rangee?.montant_attendu, rangee?.montant_verse]).toEqual([1_000_000, '']);
  });

  it('le compte dit ce qui est écrit', async () => {
    const r = await restaurerDonnees({ application: APP, plans_retraite: [fiche('a'), fiche('b')], revenus_passifs: [] }, 'p');
    expect([r.tablesRestaurees, r.lignesRestaurees]).toEqual([2, 2]);
    expect(await base.tableFiches('plans_retraite').count()).toBe(2);
  });
});

describe('ancienne sauvegarde : identité gardée, défauts dits', () => {
  it('nom trop long gardé, pays et devise inconnus remplacés ; refus d’une table montré tel quel', async () => {
    const nom = 'N'.repeat(5000);
    const contenu = {
      application: APP,
      exporte_le: '2026-01-01T00:00:00.000Z',
      structure: { nomOrganisme: nom, paysCode: 'ZZ', devise: '' },
      plans_retraite: [fiche('a')],
    };
    const texte = new TextDecoder().decode(enveloppeEnOctets(await chiffrerSauvegarde(contenu, 'phrase longue')));
    const issue = await restaurerSauvegarde({ texteFichier: texte, phrase: 'phrase longue', utilisateur: 'p', remplacementConfirme: true });
    expect(issue).toMatchObject({ fermer: true, structure: { nomOrganisme: nom, paysCode: 'CG', devise: 'FCFA' } });
    const message = (issue as { message: string }).message;
    expect(message).toContain('Sauvegarde restaurée : 1 module(s), 1 fiche(s).');
    expect(message).toContain('« Entreprise » dépasse 80 caractères (5 000) : gardé tel quel');
    expect(message).toContain('Pays « ZZ » inconnu : République du Congo retenu');
    expect(message).toContain('Devise «  » inconnue pour ce pays : FCFA retenue');
    const stockee = await base.parametres.get('structure');
    expect(stockee?.valeur).toMatchObject({ nomOrganisme: nom, paysCode: 'CG', devise: 'FCFA' });

    const autre = new TextDecoder().decode(
      enveloppeEnOctets(await chiffrerSauvegarde({ ...contenu, structure: { devise: 'F'.repeat(500) }, plans_retraite: {} }, 'phrase longue')),
    );
    const refus = await restaurerSauvegarde({ texteFichier: autre, phrase: 'phrase longue', utilisateur: 'p', remplacementConfirme: true });
    expect(refus).toEqual({ fermer: false, erreur: expect.stringMatching(/^Sauvegarde refusée, rien n'a été restauré\. La table/) });
  }, 30000);
});
