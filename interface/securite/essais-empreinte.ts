// Pour les tests : dérivations à 10 itérations au lieu de 600 000 (la vraie est éprouvée par
// empreinte.test.ts). Usage : vi.mock('…/securite/empreinte', async (o) => (await import('…/securite/essais-empreinte')).empreinteRapide(o)).
import type * as Empreinte from './empreinte';

export async function empreinteRapide(original: <T>() => Promise<T>): Promise<typeof Empreinte> {
  const m = await original<typeof Empreinte>();
  return {
    ...m,
    deriverEmpreinte: (s: string, sel: string) => m.deriverEmpreinte(s, sel, 10),
    verifierEmpreinte: (s: string, sel: string, e: string) => m.verifierEmpreinte(s, sel, e, 10),
  };
}
