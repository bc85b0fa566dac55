// Mesures du stockage : enregistrement de 5 000 fiches, vérification d'un journal de 100 000 entrées.
import { it } from 'vitest';
import { base } from '../../interface/stockage/base';
import { GENESE, texteChaine, verifierChaine } from '../../interface/stockage/chaine-journal';
import { enregistrerFiche } from '../../interface/stockage/fiches';
import { derniereEntree, journaliser, verifierJournal } from '../../interface/stockage/journal';
import { empreinteSha256, empreinteSha256Sync } from '../../interface/stockage/sha256';
import type { EntreeJournal } from '../../interface/stockage/types';

const NB_FICHES = 5_000;
const NB_ENTREES = 100_000;

const lignes: string[] = [];
const afficher = (ligne: string) => lignes.push(ligne);

async function chrono<T>(libelle: string, n: number, f: () => Promise<T>): Promise<T> {
  const debut = performance.now();
  const r = await f();
  const ms = performance.now() - debut;
  afficher(`${libelle.padEnd(58)} ${ms.toFixed(0).padStart(7)} ms  (${((ms * 1000) / n).toFixed(1)} µs/op, n=${n})`);
  return r;
}

const valeurs = (i: number) => ({
  code_plan: `PLA-2026-${String(i).padStart(4, '0')}`,
  intitule_plan: `Plan ${i}`,
  profil_activite: 'Salarié privé',
  horizon_retraite: 'Dans 20 ans',
  date_cible: '31/12/2046',
  rente_mensuelle: 650000,
  montant_attendu: 85000000,
  montant_verse: 21500000 + i,
  reste_a_payer: 63500000 - i,
  statut: 'En cours',
  observations: 'Mesure',
  est_exemple: false,
});

/** Journal de n entrées valides, construit en mémoire, horodatages espacés d'1 ms. */
function chaineEnMemoire(n: number): EntreeJournal[] {
  const t0 = Date.parse('2026-01-01T00:00:00.000Z');
  const entrees: EntreeJournal[] = [];
  let precedent = GENESE;
  for (let i = 0; i < n; i++) {
    const champs = {
      horodatage: new Date(t0 + i).toISOString(),
      utilisateur: 'proprietaire',
      action: 'MODIFICATION',
      cible: `plans_retraite:${i}`,
      details: `version=${i}`,
    };
    const hash_courant = empreinteSha256Sync(texteChaine(precedent, champs));
    entrees.push({ id: `e${String(i).padStart(6, '0')}`, ...champs, hash_precedent: precedent, hash_courant });
    precedent = hash_courant;
  }
  return entrees;
}

it('moteur de stockage', async () => {
  try {
    await mesurer();
  } finally {
    console.log(lignes.join('\n'));
  }
});

async function mesurer(): Promise<void> {
  await base.delete({ disableAutoOpen: false });
  afficher(`— Stockage (Node ${process.version}, IndexedDB simulé par fake-indexeddb)`);

  await chrono(`enregistrerFiche × ${NB_FICHES} (créations, une à une)`, NB_FICHES, async () => {
    for (let i = 0; i < NB_FICHES; i++) await enregistrerFiche('plans_retraite', valeurs(i), 'proprietaire');
  });
  const ids = (await base.tableFiches('plans_retraite').toCollection().primaryKeys()).slice(0, NB_FICHES);
  await chrono(`enregistrerFiche × ${NB_FICHES} (modifications, lancées ensemble)`, NB_FICHES, () =>
    Promise.all(ids.map((id, i) => enregistrerFiche('plans_retraite', { id, montant_verse: i }, 'proprietaire'))),
  );
  const court = await verifierJournal();
  afficher(`  journal après enregistrements : ${court.total} entrées, intact=${court.intact}`);

  await base.delete({ disableAutoOpen: false });
  const entrees = chaineEnMemoire(NB_ENTREES);
  await chrono(`écriture en bloc d'un journal de ${NB_ENTREES} entrées (préparation)`, NB_ENTREES, async () => {
    for (let i = 0; i < entrees.length; i += 10_000) await base.journal.bulkAdd(entrees.slice(i, i + 10_000));
  });

  const lues = await chrono('lecture du journal dans l’ordre (index horodatage)', NB_ENTREES, () =>
    base.journal.orderBy('horodatage').toArray(),
  );
  await chrono('vérification de la chaîne en mémoire (SHA-256 bibliothèque)', NB_ENTREES, async () =>
    verifierChaine(lues),
  );
  await chrono('vérification de la chaîne en mémoire (SHA-256 Web Crypto)', NB_ENTREES, async () => {
    let attendu = GENESE;
    for (const e of lues) {
      if (e.hash_precedent !== attendu || (await empreinteSha256(texteChaine(e.hash_precedent, e))) !== e.hash_courant) {
        throw new Error('chaîne rompue');
      }
      attendu = e.hash_courant;
    }
  });
  const resultat = await chrono(`verifierJournal() sur ${NB_ENTREES} entrées (lecture + hachage)`, NB_ENTREES, () =>
    verifierJournal(),
  );
  afficher(`  résultat : intact=${resultat.intact}, total=${resultat.total}`);
  if (!resultat.intact || resultat.total !== NB_ENTREES) throw new Error('vérification inattendue');

  await chrono(`dernière entrée avec ${NB_ENTREES} entrées (×100)`, 100, async () => {
    for (let i = 0; i < 100; i++) await derniereEntree();
  });
  await chrono(`journaliser avec ${NB_ENTREES} entrées déjà présentes (×1000)`, 1000, async () => {
    for (let i = 0; i < 1000; i++) await journaliser('proprietaire', 'TEST', 'mesure', `i=${i}`);
  });
  const final = await verifierJournal();
  afficher(`  après ajouts : intact=${final.intact}, total=${final.total}`);
}
