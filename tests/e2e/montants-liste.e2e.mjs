// Montants de la liste au téléphone (390 px) et dans la fenêtre par défaut (1200 px), dans les
// deux thèmes : chaque montant se lit entier, rien ne se pose dessus (colonne d'actions
// comprise), que le tableau tienne dans la largeur ou qu'il défile ; indicateurs entiers aussi.
import { egal, test, verifier } from './outils.mjs';
import { chargerExemples, lireTable, mettreEnRoute } from './parcours.mjs';

const MAX = 9007199254740991;
const NOMS = {
  module1: ['Objectifs et plans retraite', 'Objectifs'],
  module2: ['Carrière, CNSS et trimestres', 'Carrière CNSS'],
  module3: ['Épargne retraite et versements', 'Épargne'],
  module4: ['Patrimoine, terrains et actifs', 'Patrimoine'],
  module5: ['Revenus passifs et budget futur', 'Revenus & Budget'],
};

async function ouvrir(page, id, telephone) {
  const [nom, court] = NOMS[id];
  if (telephone) await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: court }).click();
  // barre latérale : nom entier en grand écran, nom court sur tablette
  else await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: new RegExp(`^(${nom}|${court})$`) }).click();
  await page.locator(`.nk-espace[data-module="${id}"] table.nk-tableau tbody tr[data-ligne]`).first().waitFor();
}

/**
 * Montants du tableau (« 85 000 000 FCFA ») mal montrés. Défilement du cadre au début puis à la
 * fin : la partie visible de chaque montant n'est couverte par rien (colonne collée comprise).
 * Puis chaque montant amené à l'écran : entier dans son cadre, sur une ligne, sans recouvrement.
 */
function montantsMalMontres(page) {
  return page.evaluate(async () => {
    const MONTANT = /^-?\d{1,3}( \d{3})* [A-Z]{2,4}$/;
    const cadre = document.querySelector('.nk-espace .nk-tableau-cadre');
    const image = () => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
    const texteDe = (el) => {
      const plage = document.createRange();
      plage.selectNodeContents(el);
      return plage;
    };
    const cellules = [...cadre.querySelectorAll('tbody td, tfoot td')].filter((td) => MONTANT.test(td.textContent.trim()));
    const fautes = [];
    // points de la partie visible du texte : chacun doit tomber sur la cellule elle-même
    const couverture = (td, bornes) => {
      const r = texteDe(td).getBoundingClientRect();
      const gauche = Math.max(r.left, bornes.left) + 1;
      const droite = Math.min(r.right, bornes.right) - 1;
      const y = r.top + r.height / 2;
      for (let x = gauche; x <= droite; x += 3) {
        const dessus = document.elementFromPoint(x, y);
        if (dessus && !td.contains(dessus)) return `couvert à x=${Math.round(x)} par ${dessus.tagName.toLowerCase()}.${[...dessus.classList].join('.')}`;
      }
      return null;
    };
    const verticalement = (td) => {
      const r = td.getBoundingClientRect();
      window.scrollBy(0, r.top + r.height / 2 - innerHeight / 2);
    };
    // une cellule collée (position sticky) ne se pose sur aucun texte de sa rangée
    const collees = [...cadre.querySelectorAll('th, td')].filter((el) => getComputedStyle(el).position === 'sticky');
    for (const position of [0, cadre.scrollWidth]) {
      cadre.scrollLeft = position;
      await image();
      for (const col of collees) {
        const a = col.getBoundingClientRect();
        for (const autre of col.parentElement.children) {
          if (autre === col || autre.textContent.trim() === '') continue;
          const r = texteDe(autre).getBoundingClientRect();
          if (Math.min(a.right, r.right) - Math.max(a.left, r.left) > 0.5) {
            fautes.push(`colonne collée posée sur « ${autre.textContent.trim()} » (défilement ${cadre.scrollLeft} px)`);
          }
        }
      }
      for (const td of cellules) {
        verticalement(td);
        await image();
        const c = cadre.getBoundingClientRect();
        const faute = couverture(td, { left: c.left, right: c.right });
        if (faute) fautes.push(`« ${td.textContent.trim()} » (défilement ${cadre.scrollLeft} px) : ${faute}`);
      }
    }
    for (const td of cellules) {
      td.scrollIntoView({ block: 'center', inline: 'nearest' });
      await image();
      const c = cadre.getBoundingClientRect();
      const t = texteDe(td);
      const r = t.getBoundingClientRect();
      const lignes = new Set([...t.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.top)));
      const nom = `« ${td.textContent.trim()} »`;
      if (r.left < c.left - 0.5 || r.right > c.right + 0.5) fautes.push(`${nom} hors du cadre même amené à l'écran (${Math.round(r.left)}–${Math.round(r.right)}, cadre ${Math.round(c.left)}–${Math.round(c.right)})`);
      const cel = td.getBoundingClientRect();
      if (r.left < cel.left - 0.5 || r.right > cel.right + 0.5) fautes.push(`${nom} déborde de sa cellule`);
      if (lignes.size > 1) fautes.push(`${nom} coupé sur ${lignes.size} lignes`);
      const faute = couverture(td, { left: c.left, right: c.right });
      if (faute) fautes.push(`${nom} amené à l'écran : ${faute}`);
    }
    cadre.scrollLeft = 0;
    return { fautes, nombre: cellules.length, defile: cadre.scrollWidth - cadre.clientWidth };
  });
}

/** Indicateurs dont les chiffres d'un montant passent à la ligne ou sortent de leur carte. */
function indicateursCoupes(page) {
  return page.evaluate(() => {
    const fautes = [];
    for (const el of document.querySelectorAll('.nk-espace .nk-indicateur-valeur')) {
      const texte = el.textContent.trim();
      const m = /^(-?\d{1,3}(?: \d{3})*) [A-Z]{2,4}$/.exec(texte);
      if (!m) continue;
      // plage des seuls chiffres : la devise peut passer à la ligne, pas eux
      const chiffres = document.createRange();
      const marcheur = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
      let reste = m[1].length;
      for (let n = marcheur.nextNode(), premier = true; n && reste > 0; n = marcheur.nextNode()) {
        const debut = premier ? n.textContent.length - n.textContent.trimStart().length : 0;
        if (premier) chiffres.setStart(n, debut);
        premier = false;
        const pris = Math.min(reste, n.textContent.length - debut);
        reste -= pris;
        if (reste === 0) chiffres.setEnd(n, debut + pris);
      }
      const lignes = new Set([...chiffres.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      if (lignes.size > 1) fautes.push(`« ${texte} » : chiffres sur ${lignes.size} lignes`);
      const tout = document.createRange();
      tout.selectNodeContents(el);
      const r = tout.getBoundingClientRect();
      const carte = el.closest('.nk-carte-indicateur').getBoundingClientRect();
      if (r.left < carte.left - 0.5 || r.right > carte.right + 0.5) fautes.push(`« ${texte} » sort de sa carte`);
    }
    return fautes;
  });
}

/** Plan au plus grand montant admis : le tableau ne tient plus, il doit défiler sans rien cacher. */
const planMaximal = () => {
  const maintenant = new Date().toISOString();
  return {
    id: 'plan-maximal',
    op_uuid: 'op-plan-maximal',
    version_enregistrement: 1,
    cree_le: maintenant,
    modifie_le: maintenant,
    est_exemple: false,
    est_formation: false,
    code_plan: 'PLA-2026-9999',
    intitule_plan: 'Capital maximal',
    profil_activite: 'Salarié privé',
    horizon_retraite: 'Dans 20 ans',
    date_cible: '31/12/2046',
    rente_mensuelle: MAX,
    montant_attendu: MAX,
    montant_verse: 0,
    reste_a_payer: MAX,
    statut: 'En cours',
    observations: '',
  };
};

// NAKORI_TAILLES=820x1180,1920x1080 : mêmes mesures à d'autres tailles (essais à la main)
const TAILLES = (process.env.NAKORI_TAILLES ?? '390x844,1200x800').split(',').filter(Boolean).map((taille) => {
  const [largeur, hauteur] = taille.split('x').map(Number);
  return { largeur, hauteur, tactile: largeur < 1024 };
});

for (const theme of ['clair', 'sombre']) {
  for (const t of TAILLES) {
    const telephone = t.largeur < 640;
    // tablette : six colonnes ne tiennent pas toujours, le tableau peut défiler
    const doitTenir = telephone || t.largeur >= 1024;
    test(`montants de la liste en thème ${theme} à ${t.largeur} px : entiers, jamais sous la colonne d’actions`, async (ctx) => {
      const page = await ctx.nouvellePage({ ...t, ouvrir: false });
      await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
      await page.goto(`${ctx.url}/index.html`);
      await mettreEnRoute(page);
      await chargerExemples(page);
      egal(await page.evaluate(() => document.documentElement.dataset.theme), theme, 'thème appliqué');

      // exemples : le tableau tient dans la largeur, chaque montant se lit
      const modules = telephone ? ['module1', 'module2', 'module3'] : Object.keys(NOMS);
      for (const id of modules) {
        await ouvrir(page, id, telephone);
        const r = await montantsMalMontres(page);
        // le module 5 n'a pas de colonne de montant : seul compte qu'il tienne
        verifier(r.nombre > 0 || id === 'module5', `${id} : aucun montant mesuré`);
        verifier(r.fautes.length === 0, `${id} : ${r.fautes.join(' ; ')}`);
        if (doitTenir) verifier(r.defile <= 1, `${id} : le tableau des exemples défile de ${r.defile} px au lieu de tenir`);
        egal(await indicateursCoupes(page), [], `${id} : indicateurs entiers`);
        await ctx.capture(page, `montants-${theme}-${t.largeur}-${id}`);
      }

      // montant maximal : le tableau défile, chaque montant reste atteignable et entier
      await lireTable(page, 'plans_retraite', [planMaximal()]);
      await page.reload();
      await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor({ timeout: 30000 });
      await ouvrir(page, 'module1', telephone);
      await page.getByText('9 007 199 254 740 991 FCFA').first().waitFor();
      const r = await montantsMalMontres(page);
      verifier(r.fautes.length === 0, `montant maximal : ${r.fautes.join(' ; ')}`);
      verifier(r.nombre >= (telephone ? 4 : 8), `montants mesurés : ${r.nombre}`);
      egal(await indicateursCoupes(page), [], 'indicateurs du montant maximal entiers');
      if (telephone) {
        // total au-delà du maximum : dit en clair, sans élargir la colonne au point de défiler
        await page.locator('.nk-ligne-totaux', { hasText: 'Total hors limites (plus de 9 007 199 254 740 991)' }).waitFor();
      }
      await ctx.capture(page, `montants-${theme}-${t.largeur}-maximal`);
    }, { delaiMs: 150000 });
  }
}
