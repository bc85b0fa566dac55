// Champ date JJ/MM/AAAA : masque et contrôle progressif à la frappe, contrôle strict en sortie,
// sélection du jour, du mois ou de l'année au double clic, calendrier et sélecteur système.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useRacineFacultative } from '../../ecrans/contexte-racine';
import { isoDeValeur, moisInitial, type MoisAffiche } from './calendrier';
import { CalendrierDate } from './CalendrierDate';
import {
  aujourdhui,
  isoVersDate,
  masquerDate,
  MESSAGE_OBLIGATOIRE,
  segmentDuCurseur,
  verifierDateProgressive,
  verifierDateStricte,
} from './dates';
import { IconeCalendrier } from '../IconesEspace';
import type { ProprietesSaisie } from './proprietes-saisie';
import { valeurEnTexte } from '../liste/recherche';

export const EVENEMENT_RETOUR_CALENDRIER = 'nakori-back-cal';
const DOUBLE_TOUCHER_MS = 320;

export function ChampDate(p: ProprietesSaisie) {
  const racine = useRacineFacultative();
  const valeur = valeurEnTexte(p.valeur);
  const obligatoire = p.champ.obligatoire === true;
  const [ouvert, setOuvert] = useState(false);
  const [affiche, setAffiche] = useState<MoisAffiche>(() => moisInitial(valeur));
  const saisie = useRef<HTMLInputElement>(null);
  const systeme = useRef<HTMLInputElement>(null);
  const cadre = useRef<HTMLDivElement>(null);
  const ligne = useRef<HTMLDivElement>(null);
  const dernierToucher = useRef(0);

  const fermer = (rendreFocus = false) => {
    setOuvert(false);
    if (rendreFocus) saisie.current?.focus();
  };

  // La racine sait qu'un calendrier est ouvert : son retour le ferme d'abord.
  useEffect(() => {
    if (!ouvert) return;
    racine?.definirCalendrierOuvert(true);
    const auRetour = () => fermer();
    const auClicDehors = (ev: MouseEvent) => {
      if (cadre.current && !cadre.current.contains(ev.target as Node)) fermer();
    };
    // le clavier qui part ailleurs (Tab) ferme aussi le calendrier : il ne reste pas sur le formulaire
    const auFocusDehors = (ev: FocusEvent) => {
      if (cadre.current && ev.target instanceof Node && !cadre.current.contains(ev.target)) fermer();
    };
    window.addEventListener(EVENEMENT_RETOUR_CALENDRIER, auRetour);
    document.addEventListener('mousedown', auClicDehors);
    document.addEventListener('focusin', auFocusDehors);
    return () => {
      racine?.definirCalendrierOuvert(false);
      window.removeEventListener(EVENEMENT_RETOUR_CALENDRIER, auRetour);
      document.removeEventListener('mousedown', auClicDehors);
      document.removeEventListener('focusin', auFocusDehors);
    };
  }, [ouvert]);

  const controleStrict = (texte: string) => {
    const r = verifierDateStricte(texte);
    p.definirErreurPropre(r.valide ? undefined : r.erreur);
  };

  const choisir = (texte: string) => {
    p.onChange(texte);
    controleStrict(texte);
    if (systeme.current) systeme.current.value = isoDeValeur(texte);
    fermer(true);
  };

  // ouvert au clavier (clic sans pointeur : detail 0) : le focus va au jour choisi
  const ouvertAuClavier = useRef(false);
  const basculer = (ev: MouseEvent) => {
    if (!ouvert) {
      ouvertAuClavier.current = ev.detail === 0;
      setAffiche(moisInitial(valeur));
      if (systeme.current) systeme.current.value = isoDeValeur(valeur);
    }
    setOuvert(!ouvert);
  };

  const selectionnerSegment = () => {
    const el = saisie.current;
    if (!el) return;
    const s = segmentDuCurseur(el.selectionStart ?? 0);
    el.setSelectionRange(s.debut, Math.min(s.fin, el.value.length));
  };

  const ouvrirSysteme = () => {
    const el = systeme.current as (HTMLInputElement & { showPicker?: () => void }) | null;
    if (!el) return;
    try {
      if (el.showPicker) el.showPicker();
      else el.click();
    } catch {
      el.click();
    }
  };

  return (
    <div
      class="nk-date"
      ref={cadre}
      onKeyDown={(ev) => {
        // Échap ferme le calendrier et s'arrête là (le dialogue autour reste ouvert)
        if (ev.key !== 'Escape' || !ouvert) return;
        ev.preventDefault();
        ev.stopPropagation();
        fermer(true);
      }}
    >
      <div class="nk-date-ligne" ref={ligne}>
        <input
          ref={saisie}
          id={p.id}
          type="text"
          class="nk-saisie"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          aria-invalid={p.invalide}
          aria-describedby={p.idDescription}
          value={valeur}
          onInput={(ev) => {
            const el = ev.currentTarget;
            const masque = masquerDate(el.value);
            el.value = masque;
            p.onChange(masque);
            const r = verifierDateProgressive(masque, obligatoire);
            p.definirErreurPropre(r.valide ? undefined : r.erreur);
          }}
          onBlur={(ev) => {
            const texte = ev.currentTarget.value;
            if (texte.trim() === '') p.definirErreurPropre(obligatoire ? MESSAGE_OBLIGATOIRE : undefined);
            else controleStrict(texte);
          }}
          onDblClick={(ev) => {
            ev.preventDefault();
            selectionnerSegment();
          }}
          onTouchEnd={() => {
            const maintenant = Date.now();
            if (maintenant - dernierToucher.current < DOUBLE_TOUCHER_MS) setTimeout(selectionnerSegment, 0);
            dernierToucher.current = maintenant;
          }}
        />
        <button
          type="button"
          class="nk-bouton nk-bouton-petit nk-bouton-icone"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${p.libelle}`}
          aria-expanded={ouvert}
          onClick={basculer}
        >
          <IconeCalendrier />
        </button>
        <input
          ref={systeme}
          type="date"
          class="nk-date-systeme"
          tabIndex={-1}
          aria-hidden="true"
          onChange={(ev) => {
            const iso = ev.currentTarget.value;
            if (!iso) return;
            choisir(isoVersDate(iso));
          }}
        />
      </div>
      {ouvert && (
        <CalendrierDate
          ancre={ligne}
          libelle={p.libelle}
          valeur={valeur}
          focusInitial={ouvertAuClavier.current}
          affiche={affiche}
          setAffiche={setAffiche}
          onChoisir={choisir}
          onAujourdhui={() => {
            p.onChange(aujourdhui());
            p.definirErreurPropre(undefined);
            fermer(true);
          }}
          onSysteme={ouvrirSysteme}
          onFermer={() => fermer(true)}
        />
      )}
    </div>
  );
}
