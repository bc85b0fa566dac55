// L'adresse du fabricant permise par l'hôte est celle de l'interface : CMake la lit dans fabricant.ts.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { SITE_FABRICANT } from './fabricant';

const RACINE = resolve(import.meta.dirname, '../..');
const SCRIPT = join(RACINE, 'cmake/site-fabricant.cmake');

const lireParCMake = (fichier: string) =>
  execFileSync('cmake', [`-DFICHIER=${fichier}`, '-P', SCRIPT], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim();

describe('site du fabricant', () => {
  it("CMake lit dans fabricant.ts l'adresse même de l'interface, et CMakeLists.txt s'en sert pour l'hôte", () => {
    expect(lireParCMake(join(RACINE, 'interface/hote/fabricant.ts'))).toBe(SITE_FABRICANT);
    const cmakeLists = readFileSync(join(RACINE, 'CMakeLists.txt'), 'utf8');
    expect(cmakeLists).toContain('nakori_lire_site_fabricant(${NAKORI_FICHIER_FABRICANT} NAKORI_SITE_FABRICANT)');
    expect(cmakeLists).toMatch(/NAKORI_FICHIER_FABRICANT \$\{CMAKE_SOURCE_DIR\}\/interface\/hote\/fabricant\.ts/);
    expect(cmakeLists).not.toMatch(/set\(NAKORI_SITE_FABRICANT\s+"/);
    const entete = readFileSync(join(RACINE, 'src/app/configuration.h'), 'utf8');
    expect(entete).not.toMatch(/#define NAKORI_SITE_FABRICANT/);
    expect(entete).toContain('kPrefixeSiteFabricant = NAKORI_SITE_FABRICANT;');
    expect(SITE_FABRICANT).toMatch(/^https:\/\/[a-z0-9.-]+\.example\/$/);
  });

  it.each([
    ['adresse non chiffrée', "export const SITE_FABRICANT = 'http://nakori.example/';"],
    ['sans barre finale', "export const SITE_FABRICANT = 'https://nakori.example';"],
    ['ligne absente', "export const SITE = 'https://nakori.example/';"],
    ['ligne en double', "export const SITE_FABRICANT = 'https://a.example/';\nexport const SITE_FABRICANT = 'https://b.example/';"],
  ])('%s : la configuration échoue', (_cas, contenu) => {
    const dossier = mkdtempSync(join(tmpdir(), 'nakori-fabricant-'));
    try {
      writeFileSync(join(dossier, 'fabricant.ts'), `${contenu}\n`);
      expect(() => lireParCMake(join(dossier, 'fabricant.ts'))).toThrow(/SITE_FABRICANT/);
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });
});
