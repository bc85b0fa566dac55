// Montant écrit d'un seul tenant : ses chiffres ne passent jamais à la ligne, seule la devise
// le peut ; un autre texte (« Total hors limites (…) ») se replie normalement.
const MONTANT = /^(-?\d{1,3}(?: \d{3})*) (\S+)$/;

/** Le texte est un montant écrit (chiffres groupés puis devise), non un message. */
export const estMontantEcrit = (texte: string) => MONTANT.test(texte);

/** Au-delà de cette longueur, une carte d'indicateur prend deux places pour garder son montant entier. */
export const LONGUEUR_MONTANT_LARGE = 18;

export function MontantInsecable({ texte }: { texte: string }) {
  const m = MONTANT.exec(texte);
  if (!m) return <>{texte}</>;
  return (
    <>
      <span class="nk-montant">{m[1]}</span> {m[2]}
    </>
  );
}
