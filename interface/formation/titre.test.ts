import { describe, expect, it } from 'vitest';
import { module1 } from '../modules/module1';
import { nomFichierTitre, referenceCertificat, referenceDiplome } from './references';
import { texteEcran, textePdf, titreCertificat, titreDiplome } from './titre';

describe('références et noms de fichiers', () => {
  it.each([
    [1767225607691, 'CERT-VLR-MODULE1-7691', 'DIPL-VLR-7691'],
    [1767225600042, 'CERT-VLR-MODULE1-0042', 'DIPL-VLR-0042'],
    [7, 'CERT-VLR-MODULE1-0007', 'DIPL-VLR-0007'],
  ])('instant %i', (ms, certificat, diplome) => {
    expect(referenceCertificat('module1', new Date(ms))).toBe(certificat);
    expect(referenceDiplome(new Date(ms))).toBe(diplome);
  });

  it('noms des PDF', () => {
    expect(nomFichierTitre('certificat', 'CERT-VLR-MODULE1-7691')).toBe('Certificat-NAKORI-CERT-VLR-MODULE1-7691.pdf');
    expect(nomFichierTitre('diplome', 'DIPL-VLR-0042')).toBe('Diplome-NAKORI-DIPL-VLR-0042.pdf');
  });
});

describe('titres', () => {
  const maintenant = new Date(2026, 4, 14, 9, 30);

  it('certificat seulement pour une note stockée au seuil ; valeurs stockées reprises', () => {
    expect(titreCertificat(module1, undefined, 'Awa', maintenant)).toBeNull();
    expect(titreCertificat(module1, { note: 12, reference: 'CERT-VLR-MODULE1-1111' }, 'Awa', maintenant)).toBeNull();
    const t = titreCertificat(module1, { note: 16, dateReussite: '02/03/2026', dateDelivrance: '02/03/2026', reference: 'CERT-VLR-MODULE1-1111' }, 'Awa', maintenant)!;
    expect(t).toEqual({ sorte: 'certificat', apprenant: 'Awa', nomModule: module1.nom, note: 16, dateReussite: '02/03/2026', dateDelivrance: '02/03/2026', reference: 'CERT-VLR-MODULE1-1111' });
    expect(texteEcran(t)).toBe('NAKORI certifie que Awa a réussi le module « Objectifs et plans retraite » de NAKORI Velorane avec la note vérifiée de 16/20.');
    expect(textePdf(t)).toContain('avec la note vérifiée de 16/20 (seuil requis : 14/20).');
  });

  it('certificat d’une ligne sans dates ni référence : jour courant et référence sans chiffres', () => {
    expect(titreCertificat(module1, { note: 20 }, 'Awa', maintenant)).toMatchObject({ dateReussite: '14/05/2026', reference: 'CERT-VLR-MODULE1' });
  });

  it('diplôme : dates du jour, nouvelle référence à chaque ouverture', () => {
    const a = titreDiplome('Awa', new Date(1767225600042));
    const b = titreDiplome('Awa', new Date(1767225600043));
    expect(a.reference).not.toBe(b.reference);
    expect(textePdf(a)).toBe(
      "NAKORI certifie que Awa a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier NAKORI Velorane (v1.0.1).",
    );
  });
});
