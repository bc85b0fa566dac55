// La vraie fenêtre vue par un test : éléments trouvés comme un utilisateur les lit (texte d'un
// bouton, étiquette d'un champ), clics et frappes réels par WebDriver, attentes bornées.
import { attendre, egal, EchecVerification, verifier } from '../e2e/outils.mjs';

// mêmes vérifications et attentes que les tests du navigateur
export { attendre, egal, EchecVerification, verifier };

// Exécuté dans la page : premier élément visible de la sorte demandée, ou null.
const TROUVER = `
const [sorte, texte, dans, visibleSeul] = arguments;
const racine = dans ? document.querySelector(dans) : document;
if (!racine) return null;
const net = (s) => (s ?? '').replace(/\\s+/g, ' ').trim();
let liste = [];
if (sorte === 'bouton') liste = [...racine.querySelectorAll('button')].filter((b) => net(b.textContent) === texte || b.getAttribute('aria-label') === texte);
else if (sorte === 'champ') liste = [...racine.querySelectorAll('label')].filter((l) => net(l.textContent) === texte).map((l) => l.control).filter(Boolean);
else if (sorte === 'titre') liste = [...racine.querySelectorAll('h1, h2, h3')].filter((h) => net(h.textContent) === texte);
else if (sorte === 'css') liste = [...racine.querySelectorAll(texte)];
else if (sorte === 'ligne') liste = [...racine.querySelectorAll('tbody tr')].filter((tr) => tr.textContent.includes(texte));
return liste.find((e) => !visibleSeul || e.getClientRects().length > 0) ?? null;
`;

export class Fenetre {
  constructor(session) {
    this.session = session;
  }

  executer(script, ...args) {
    return this.session.executer(script, ...args);
  }

  /** Référence de l'élément, attendu jusqu'à `delaiMs`. */
  element(sorte, texte, { dans = null, visible = true, delaiMs = 15000 } = {}) {
    return attendre(() => this.executer(TROUVER, sorte, texte, dans, visible), `${sorte} « ${texte} » attendu`, delaiMs);
  }

  async present(sorte, texte, { dans = null } = {}) {
    return (await this.executer(TROUVER, sorte, texte, dans, true)) !== null;
  }

  async cliquer(sorte, texte, options) {
    await this.session.cliquer(await this.element(sorte, texte, options));
  }

  async bouton(texte, options) {
    await this.cliquer('bouton', texte, options);
  }

  /** Saisie au clavier dans le champ de cette étiquette. */
  async saisir(etiquette, valeur, options) {
    await this.session.taper(await this.element('champ', etiquette, options), valeur);
  }

  valeur(etiquette) {
    return this.executer(
      `return [...document.querySelectorAll('label')].find((l) => l.textContent.replace(/\\s+/g, ' ').trim() === arguments[0])?.control?.value ?? null;`,
      etiquette,
    );
  }

  /** Texte visible de l'élément `css` (premier), ou null. */
  texte(css) {
    return this.executer('const e = document.querySelector(arguments[0]); return e ? e.innerText.trim() : null;', css);
  }

  /** Attend un texte exact, ou qui vérifie l'expression, dans l'élément `css`. */
  attendreTexte(css, attendu, delaiMs) {
    const ok = (t) => t !== null && (attendu instanceof RegExp ? attendu.test(t) : t === attendu);
    return attendre(async () => {
      const t = await this.texte(css);
      return ok(t) ? t : null;
    }, `« ${attendu} » attendu dans ${css}`, delaiMs);
  }

  /** Attend que la page contienne ce texte. */
  attendreDansPage(texte, delaiMs) {
    return attendre(
      () => this.executer('return document.body.innerText.includes(arguments[0]);', texte),
      `« ${texte} » attendu à l'écran`,
      delaiMs,
    );
  }

  /** Corps de fonction asynchrone exécuté dans la page (pont, IndexedDB). */
  async async(corps, ...args) {
    return this.session.executerAsync(
      `const fin = arguments[arguments.length - 1];
       (async (...a) => { ${corps} })(...[...arguments].slice(0, -1)).then(fin, (e) => fin({ erreur: String(e) }));`,
      ...args,
    );
  }
}
