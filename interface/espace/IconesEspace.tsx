// Petites icônes dessinées de l'espace (décoratives).

const trait = { fill: 'none', stroke: 'currentColor', 'stroke-width': 2, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' } as const;

export function IconeCrayon() {
  return (
    <svg class="nk-icone" viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path {...trait} d="M4 20h4L19 9l-4-4L4 16v4zM13.5 6.5l4 4" />
    </svg>
  );
}

export function IconeOeil() {
  return (
    <svg class="nk-icone nk-icone-ouvrir" viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path {...trait} d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z" />
      <circle {...trait} cx="12" cy="12" r="3" />
    </svg>
  );
}

export function IconeCalendrier() {
  return (
    <svg class="nk-icone" viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <rect {...trait} x="3" y="5" width="18" height="16" rx="2" />
      <path {...trait} d="M3 10h18M8 3v4M16 3v4" />
    </svg>
  );
}

export function IconeChevronGauche() {
  return (
    <svg class="nk-icone" viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path {...trait} d="M15 5l-7 7 7 7" />
    </svg>
  );
}

export function IconeFormation() {
  return (
    <svg class="nk-icone" viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path {...trait} d="M2 9l10-5 10 5-10 5L2 9zM6 11v5c3 2 9 2 12 0v-5" />
    </svg>
  );
}
