// Relevé des changements d'un après-midi d'équipe et rapprochement avec la base et le journal de
// l'appareil maître ; délais mesurés entre un enregistrement sur téléphone et le maître.
import { attendre } from './outils.mjs';

/** Texte qui désigne une fiche dans le relevé : intitulé d'un plan, banque d'un versement. */
export const texteDe = (record) => record?.intitule_plan ?? record?.etablissement;

const rang = (valeurs, p) => valeurs[Math.min(valeurs.length - 1, Math.ceil((p / 100) * valeurs.length) - 1)];

/**
 * Relevé de chaque changement : envois des téléphones (réponse de « /api/wifi/mutate » lue sur la
 * page) et fiches enregistrées par le propriétaire ; conflits montrés à une personne.
 */
export function creerReleve(proprietaire) {
  const changements = [];
  const conflits = [];
  const lectures = [];
  return {
    changements,
    conflits,
    /** Suit les envois d'une page de téléphone. */
    suivre(page, appareil, utilisateur) {
      const departs = new Map();
      page.on('request', (r) => {
        if (r.method() === 'POST' && r.url().endsWith('/api/wifi/mutate')) departs.set(r, Date.now());
      });
      const noter = (r, statut, json, erreur, recu = Date.now()) => {
        const corps = r.postDataJSON() ?? {};
        changements.push({
          appareil,
          utilisateur,
          op_uuid: corps.op_uuid,
          type: corps.type,
          table: corps.table,
          id: corps.type === 'delete' ? corps.id : corps.record?.id,
          texte: texteDe(corps.record),
          force: corps.force === true,
          statut,
          idempotent: json?.idempotent === true,
          version: json?.record?.version_enregistrement,
          erreur: json?.erreur ?? erreur,
          envoi: departs.get(r),
          reponse: recu,
        });
      };
      page.on('requestfailed', (r) => {
        if (departs.has(r)) noter(r, 0, null, r.failure()?.errorText);
      });
      page.on('response', (rep) => {
        const r = rep.request();
        if (!departs.has(r)) return;
        const recu = Date.now();
        lectures.push(
          rep
            .json()
            .catch(() => null)
            .then((json) => noter(r, rep.status(), json, undefined, recu)),
        );
      });
    },
    noterProprietaire(fiche, table) {
      changements.push({
        appareil: 'maître', utilisateur: proprietaire, op_uuid: fiche.op_uuid, type: 'upsert', table, id: fiche.id,
        texte: texteDe(fiche), statut: 'local', version: fiche.version_enregistrement, envoi: Date.now(), reponse: Date.now(),
      });
    },
    /** Réponse du serveur à l'envoi d'une fiche donnée (par son texte), attendue. */
    reponseA(texte, { statut, delaiMs = 20000 } = {}) {
      return attendre(
        () => changements.findLast((c) => c.texte === texte && c.statut !== 'local' && (statut === undefined || c.statut === statut)),
        `réponse du serveur à l'envoi de « ${texte} »`,
        delaiMs,
      );
    },
    async fin() {
      await Promise.all(lectures);
    },
  };
}

const versionDuDetail = (d) => Number(/^version=(\d+)$/.exec(d ?? '')?.[1]);
/** Éléments rangés par clé, dans leur ordre. */
function grouper(liste, cleDe) {
  const groupes = new Map();
  for (const x of liste) groupes.set(cleDe(x), [...(groupes.get(cleDe(x)) ?? []), x]);
  return groupes;
}
const ordreDeChaine = (a, b) => (a.horodatage < b.horodatage ? -1 : a.horodatage > b.horodatage ? 1 : a.id < b.id ? -1 : 1);

/** Ce que la base porte pour une fiche : le dernier changement acquitté, ou la version gardée à un conflit réglé après lui. */
function ecartsDEffet(cle, liste, stockee, conflits, tombstones, defaut) {
  const [table, id] = cle.split(/:(.*)/s);
  const dernier = liste.reduce((a, b) => (b.reponse >= a.reponse ? b : a));
  const regle = conflits.filter((x) => x.table === table && x.id === id && x.regle >= dernier.reponse).at(-1);
  const porte = texteDe(stockee);
  if (regle) {
    if (porte !== regle.texteGarde) defaut(`${cle} : la version gardée au conflit (« ${regle.texteGarde} ») n'est pas dans la base (« ${porte} »)`);
  } else if (dernier.type === 'delete') {
    if (stockee) defaut(`${cle} : supprimée par ${dernier.utilisateur} mais encore dans la base`);
    if (!tombstones.some((t) => t.table === table && t.id === id)) defaut(`${cle} : pas de marque de suppression`);
  } else if (!stockee) {
    defaut(`${cle} : « ${dernier.texte} » (${dernier.utilisateur}, acquitté) absente de la base`);
  } else if (porte !== dernier.texte) {
    defaut(`${cle} : la base porte « ${porte} », le dernier changement acquitté « ${dernier.texte} » (${dernier.utilisateur})`);
  }
}

/** Une entrée CREATION/MODIFICATION par changement acquitté, au nom de son auteur ; versions croissantes. */
function ecartsDeJournal(cle, liste, stockee, entrees, arbitresMaitre, defaut) {
  const upserts = liste.filter((c) => c.type === 'upsert');
  for (const u of new Set(upserts.map((c) => c.utilisateur))) {
    const attendus = upserts.filter((c) => c.utilisateur === u).length;
    const trouves = entrees.filter((e) => (e.action === 'CREATION' || e.action === 'MODIFICATION') && e.utilisateur === u).length;
    // un changement tiré puis écarté par le propriétaire au conflit n'a pas d'entrée à son nom
    const ecartes = arbitresMaitre.filter((a) => a.cle === cle && a.utilisateur === u).length;
    if (trouves > attendus || trouves < attendus - ecartes) {
      defaut(`${cle} : ${trouves} entrée(s) CREATION/MODIFICATION de ${u} au journal pour ${attendus} changement(s) acquitté(s)`);
    }
  }
  const versionnees = entrees.filter((e) => /^(CREATION|MODIFICATION|CONFLIT_RESOLU_)/.test(e.action));
  const versions = versionnees.map((e) => versionDuDetail(e.details));
  if (versions.some((v, i) => i > 0 && !(v > versions[i - 1]))) {
    const suite = versionnees.map((e) => `${e.action} ${e.utilisateur} ${e.details}`).join(' ; ');
    defaut(`${cle} : versions du journal non croissantes (${suite})`);
  }
  if (stockee && versions.length > 0 && stockee.version_enregistrement !== versions.at(-1)) {
    defaut(`${cle} : version ${stockee.version_enregistrement} en base, ${versions.at(-1)} à la dernière entrée du journal`);
  }
}

/**
 * Écarts entre le relevé et l'état final du maître (fiches, journal, marques de suppression) :
 * une liste de phrases, vide quand tout concorde. `refuses` : envois refusés ou jamais partis
 * ({texte, id?, pourquoi}) ; `arbitresMaitre` : changements tirés puis écartés par le
 * propriétaire au règlement d'un conflit ({cle « table:id », utilisateur}).
 */
export function rapprocher({ changements, conflits }, { tables, journal, tombstones }, { refuses, arbitresMaitre }) {
  const defauts = [];
  const defaut = (m) => defauts.push(m);
  const ordreJournal = [...journal].sort(ordreDeChaine);
  const acquittes = changements.filter((c) => c.statut === 'local' || (c.statut === 200 && !c.idempotent));
  const toutes = Object.values(tables).flat();

  // une opération acquittée ne l'est qu'une fois
  const ops = new Set();
  for (const c of acquittes.filter((x) => x.statut === 200)) {
    if (ops.has(c.op_uuid)) defaut(`opération ${c.op_uuid} acquittée deux fois`);
    ops.add(c.op_uuid);
  }
  const parFiche = grouper(acquittes, (c) => `${c.table}:${c.id}`);
  for (const [cle, liste] of parFiche) {
    const stockee = (tables[liste[0].table] ?? []).find((f) => f.id === liste[0].id);
    ecartsDEffet(cle, liste, stockee, conflits, tombstones, defaut);
    ecartsDeJournal(cle, liste, stockee, ordreJournal.filter((e) => e.cible === cle), arbitresMaitre, defaut);
  }
  // suppressions : une entrée SUPPRESSION_GROUPEE par suppression acquittée, au nom de son auteur
  const suppressions = grouper(acquittes.filter((c) => c.type === 'delete'), (c) => `${c.utilisateur}|${c.table}`);
  for (const [cle, liste] of suppressions) {
    const [u, table] = cle.split('|');
    const trouvees = journal.filter((e) => e.action === 'SUPPRESSION_GROUPEE' && e.utilisateur === u && e.cible === table).length;
    if (trouvees !== liste.length) {
      defaut(`${table} : ${trouvees} SUPPRESSION_GROUPEE de ${u} pour ${liste.length} suppression(s) acquittée(s)`);
    }
  }
  // une création ne donne qu'une fiche (pas de double sous un autre id)
  for (const c of acquittes.filter((x) => x.type === 'upsert' && x.texte)) {
    const n = (tables[c.table] ?? []).filter((f) => texteDe(f) === c.texte).length;
    if (n > 1) defaut(`« ${c.texte} » présente ${n} fois dans ${c.table}`);
  }
  // rien de ce qui a été refusé (ou jamais acquitté) n'est arrivé
  const textesAcquittes = new Set(acquittes.map((c) => c.texte));
  const jamaisAcquittes = changements
    .filter((c) => c.type === 'upsert' && c.texte && !textesAcquittes.has(c.texte))
    .map((c) => ({ texte: c.texte, pourquoi: `HTTP ${c.statut}` }));
  for (const r of [...refuses, ...jamaisAcquittes]) {
    const present = toutes.some((f) => texteDe(f) === r.texte || (r.id && f.id === r.id));
    if (present) defaut(`refusé (${r.pourquoi}) mais présent dans la base : « ${r.texte ?? r.id} »`);
  }
  // chaque conflit a été montré à une personne ; ceux du maître ont leur entrée
  for (const c of changements.filter((x) => x.statut === 409)) {
    if (!conflits.some((x) => x.ou === c.appareil && x.id === c.id)) defaut(`409 reçu par ${c.appareil} sur ${c.id} sans dialogue de conflit montré`);
  }
  for (const x of conflits.filter((y) => y.ou === 'maître')) {
    const cible = `${x.table}:${x.id}`;
    if (!journal.some((e) => e.action.startsWith('CONFLIT_RESOLU_') && e.cible === cible)) {
      defaut(`conflit réglé sur le maître pour ${cible} sans entrée CONFLIT_RESOLU_ au journal`);
    }
  }
  return defauts;
}

/** Imprime médiane et p95 des délais envoi → base et envoi → liste du maître (relevés, pas des seuils). */
export function tableauMesures(mesures, changements) {
  const ecarts = { base: [], liste: [] };
  for (const m of mesures) {
    const envoi = changements.find((c) => c.texte === m.texte && c.statut === 200)?.envoi;
    if (envoi === undefined) continue;
    if (m.base !== undefined) ecarts.base.push(m.base - envoi);
    if (m.liste !== undefined) ecarts.liste.push(m.liste - envoi);
  }
  const ligne = (nom, v) => {
    const tri = [...v].sort((a, b) => a - b);
    return `  ${nom.padEnd(38)} ${String(tri.length).padStart(3)}  ${String(rang(tri, 50) ?? '—').padStart(8)}  ${String(rang(tri, 95) ?? '—').padStart(8)}`;
  };
  console.log(`  ${'enregistrement téléphone → maître'.padEnd(38)} ${'n'.padStart(3)}  ${'médiane'.padStart(8)}  ${'p95 (ms)'.padStart(8)}`);
  console.log(ligne('… fiche dans la base', ecarts.base));
  console.log(ligne('… texte dans la liste ouverte', ecarts.liste));
}
