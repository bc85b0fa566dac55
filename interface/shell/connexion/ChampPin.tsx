import { filtrerPin } from '../../securite/pin';

// Champ PIN masqué, clavier numérique, six chiffres au plus.
export function ChampPin({
  id,
  libelle,
  valeur,
  surChangement,
  desactive,
  decritPar,
  placeholder,
}: {
  id: string;
  libelle: string;
  valeur: string;
  surChangement: (pin: string) => void;
  desactive?: boolean;
  decritPar?: string;
  placeholder?: string;
}) {
  return (
    <div class="champ">
      <label for={id}>{libelle}</label>
      <input
        id={id}
        type="password"
        inputMode="numeric"
        autoComplete="off"
        placeholder={placeholder}
        value={valeur}
        disabled={desactive}
        aria-describedby={decritPar}
        onInput={(e) => {
          const champ = e.currentTarget;
          const pin = filtrerPin(champ.value);
          // le champ doit refléter le filtrage même quand l'état ne change pas
          if (champ.value !== pin) champ.value = pin;
          surChangement(pin);
        }}
      />
    </div>
  );
}
