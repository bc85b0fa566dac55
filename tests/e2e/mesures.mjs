// Mesures faites dans la page : contraste du texte sur son fond, débordements, alignements.

/**
 * Éléments visibles portant du texte dont le contraste est sous le seuil (4,5:1 ; 3:1 pour le
 * grand texte), et saisies dont le bord fait moins de 3:1 avec le fond. `racine` : sélecteur.
 */
export function contrastesInsuffisants(page, racine = 'body') {
  return page.evaluate((racine) => {
    const canal = (c) => {
      c /= 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    const lire = (texte) => {
      const m = texte.match(/rgba?\(([^)]+)\)/);
      if (!m) return null;
      const p = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
      return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
    };
    const poser = (dessus, dessous) => ({
      r: dessus.r * dessus.a + dessous.r * (1 - dessus.a),
      g: dessus.g * dessus.a + dessous.g * (1 - dessus.a),
      b: dessus.b * dessus.a + dessous.b * (1 - dessus.a),
      a: 1,
    });
    const luminance = (c) => 0.2126 * canal(c.r) + 0.7152 * canal(c.g) + 0.0722 * canal(c.b);
    const rapport = (a, b) => {
      const [x, y] = [luminance(a), luminance(b)].sort((u, v) => v - u);
      return (x + 0.05) / (y + 0.05);
    };
    // fond réel : les fonds des ancêtres composés jusqu'au premier opaque
    const fondDe = (el) => {
      const couches = [];
      for (let n = el; n; n = n.parentElement) {
        const c = lire(getComputedStyle(n).backgroundColor);
        if (c && c.a > 0) {
          couches.push(c);
          if (c.a >= 1) break;
        }
      }
      let fond = { r: 255, g: 255, b: 255, a: 1 };
      for (const c of couches.reverse()) fond = poser(c, fond);
      return fond;
    };
    const visible = (el) => {
      const r = el.getBoundingClientRect();
      if (r.width < 1 || r.height < 1) return false;
      for (let n = el; n; n = n.parentElement) {
        const s = getComputedStyle(n);
        if (s.visibility === 'hidden' || s.display === 'none' || Number(s.opacity) < 0.99) return false;
      }
      return true;
    };
    const hex = (c) => `rgb(${Math.round(c.r)},${Math.round(c.g)},${Math.round(c.b)})`;
    const fautes = [];
    for (const el of document.querySelectorAll(`${racine} *`)) {
      if (el.closest('[disabled], [aria-disabled="true"], .apercu-document, svg')) continue;
      const aDuTexte = [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim() !== '');
      const saisie = el.matches('input:not([type=checkbox]):not([type=radio]):not([type=range]):not([type=hidden]), select, textarea');
      if (!aDuTexte && !saisie) continue;
      if (!visible(el)) continue;
      const s = getComputedStyle(el);
      const fond = fondDe(el);
      if (aDuTexte || (saisie && (el.value ?? '') !== '')) {
        const couleur = lire(s.color);
        const taille = parseFloat(s.fontSize);
        const grand = taille >= 24 || (taille >= 18.66 && Number(s.fontWeight) >= 700);
        const seuil = grand ? 3 : 4.5;
        const r = rapport(poser(couleur, fond), fond);
        if (r < seuil - 0.01) {
          const texte = (el.value || el.textContent || '').trim().slice(0, 40);
          fautes.push(`« ${texte} » ${hex(poser(couleur, fond))} sur ${hex(fond)} : ${r.toFixed(2)} < ${seuil}`);
        }
      }
      if (saisie && s.borderStyle !== 'none' && parseFloat(s.borderTopWidth) > 0) {
        const dehors = fondDe(el.parentElement);
        const bord = poser(lire(s.borderTopColor), dehors);
        const r = rapport(bord, dehors);
        if (r < 2.99) fautes.push(`bord de la saisie « ${el.id || el.name || el.type} » ${hex(bord)} sur ${hex(dehors)} : ${r.toFixed(2)} < 3`);
      }
    }
    return fautes;
  }, racine);
}

/** Largeur de la page au-delà de l'écran demandé (défilement horizontal), en px. */
export function debordementHorizontal(page) {
  const largeur = page.viewportSize()?.width;
  return page.evaluate((largeur) => document.scrollingElement.scrollWidth - (largeur ?? window.innerWidth), largeur);
}

/**
 * Éléments (sélecteur) qui sortent de la fenêtre à gauche ou à droite. La largeur est celle de
 * l'écran demandé : un navigateur mobile élargit sa fenêtre quand la page déborde.
 */
export function horsFenetre(page, selecteur) {
  const largeur = page.viewportSize()?.width;
  return page.evaluate(([selecteur, largeur]) => {
    const fautes = [];
    const innerWidth = largeur ?? window.innerWidth;
    for (const el of document.querySelectorAll(selecteur)) {
      const r = el.getBoundingClientRect();
      if (r.width === 0) continue;
      if (r.left < -0.5 || r.right > window.innerWidth + 0.5) fautes.push(`${selecteur} de ${Math.round(r.left)} à ${Math.round(r.right)} px (fenêtre ${window.innerWidth})`);
    }
    return fautes;
  }, [selecteur, largeur]);
}

/** Cellules (sélecteur) dont le texte, s'il suit le motif, occupe plus d'une ligne. */
export function cellulesCoupees(page, selecteur, motif = '') {
  return page.evaluate(([selecteur, motif]) => {
    const fautes = [];
    const re = new RegExp(motif);
    for (const el of document.querySelectorAll(selecteur)) {
      // texte de la cellule hors badges
      const marcheur = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
      const noeuds = [];
      for (let n = marcheur.nextNode(); n; n = marcheur.nextNode()) if (!n.parentElement.closest('.nk-badge')) noeuds.push(n);
      const texte = noeuds.map((n) => n.textContent).join('').trim();
      if (!re.test(texte)) continue;
      const hauts = new Set();
      for (const n of noeuds) {
        const plage = document.createRange();
        plage.selectNodeContents(n);
        for (const r of plage.getClientRects()) if (r.width > 0) hauts.add(Math.round(r.top));
      }
      if (hauts.size > 1) fautes.push(`« ${texte} » sur ${hauts.size} lignes`);
    }
    return fautes;
  }, [selecteur, motif]);
}
