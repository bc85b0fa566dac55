// Icône décorative du dossier icones/ (texte alternatif vide).
export function Icone({ nom, taille = 18, classe }: { nom: string; taille?: 16 | 18 | 20 | 24; classe?: string }) {
  return (
    <img
      class={`icone${classe ? ` ${classe}` : ''}`}
      src={`./icones/${nom}.svg`}
      alt=""
      aria-hidden="true"
      width={taille}
      height={taille}
      draggable={false}
    />
  );
}
