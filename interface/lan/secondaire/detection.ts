// L'interface tourne-t-elle sur un appareil secondaire (navigateur ouvert sur l'appareil maître) ?
import type { Recuperer } from './client-wifi';

export interface Detection {
  estSecondaire: boolean;
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
  inviteParam: string;
}

export interface Environnement {
  adresse: URL;
  marquee: boolean;
  natif: boolean;
  recuperer: Recuperer;
}

export async function detecterModeSecondaire(env: Environnement): Promise<Detection> {
  const inviteParam = (env.adresse.searchParams.get('invite') ?? '').trim();
  const cheminRejoindre = env.adresse.pathname.includes('/rejoindre-equipe');
  const parAdresse = cheminRejoindre || inviteParam !== '';
  if (env.natif && !parAdresse) return { estSecondaire: false, inviteParam };
  if (!env.marquee && !parAdresse) return { estSecondaire: false, inviteParam };
  try {
    const r = await env.recuperer('/api/wifi/info', { headers: { Accept: 'application/json' }, cache: 'no-store' });
    if (r.status < 200 || r.status > 299) return { estSecondaire: parAdresse, inviteParam };
    if (!(r.headers.get('content-type') ?? '').includes('application/json')) return { estSecondaire: false, inviteParam };
    const info = (await r.json()) as Record<string, unknown>;
    if (info?.mode_principal === true) {
      return {
        estSecondaire: true,
        app_nom: typeof info.app_nom === 'string' ? info.app_nom : undefined,
        app_version: typeof info.app_version === 'string' ? info.app_version : undefined,
        structure_nom: typeof info.structure_nom === 'string' ? info.structure_nom : undefined,
        revision: typeof info.revision === 'number' ? info.revision : undefined,
        inviteParam,
      };
    }
  } catch {
    // réseau ou réponse illisible : l'adresse seule décide
  }
  return { estSecondaire: parAdresse, inviteParam };
}
