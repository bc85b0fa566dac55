// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { enregistrerFichier, nomDossierApplication, partagerFichier } from './fichiers';
import { ouvrirLienWhatsApp } from './whatsapp';

type G = typeof globalThis & { nakoriHote?: unknown; NakoriMobile?: unknown };
const g = globalThis as G;

afterEach(() => {
  delete g.nakoriHote;
  delete g.NakoriMobile;
  vi.restoreAllMocks();
});

describe('nomDossierApplication', () => {
  it.each([
    ['NAKORI Velorane', 'NAKORI Velorane'],
    ['Épargne & Retraite!', 'Epargne  Retraite'],
    ['  Çà/là  ', 'Cala'],
    ['***', 'NAKORI'],
  ])('%j → %j', (entree, attendu) => expect(nomDossierApplication(entree)).toBe(attendu));
});

describe('enregistrerFichier', () => {
  it('passe par l’hôte avec le dossier de l’application', async () => {
    const invoke = vi.fn().mockResolvedValue('/home/a/Documents/NAKORI Velorane/x.pdf');
    g.nakoriHote = { invoke };
    const r = await enregistrerFichier('x.pdf', 'application/pdf', 'eA==', true);
    expect(invoke).toHaveBeenCalledWith('enregistrer_fichier_local', {
      dossierApp: 'NAKORI Velorane',
      nomFichier: 'x.pdf',
      contenuBase64: 'eA==',
      ouvrirApres: true,
    });
    expect(r).toEqual({
      ok: true,
      chemin: '/home/a/Documents/NAKORI Velorane/x.pdf',
      message: 'Fichier enregistré dans : /home/a/Documents/NAKORI Velorane/x.pdf',
    });
  });

  it('rapporte l’erreur de l’hôte sans essayer une autre voie', async () => {
    g.nakoriHote = { invoke: vi.fn().mockRejectedValue('Écriture fichier impossible : disque plein') };
    const clic = vi.spyOn(HTMLAnchorElement.prototype, 'click');
    const r = await enregistrerFichier('x.pdf', 'application/pdf', 'eA==');
    expect(r).toEqual({ ok: false, message: "Échec d'enregistrement Windows : Écriture fichier impossible : disque plein" });
    expect(clic).not.toHaveBeenCalled();
  });

  it('sans pont : téléchargement du navigateur sous le nom donné', async () => {
    const clic = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      expect(this.download).toBe('export.csv');
      expect(this.href.startsWith('blob:')).toBe(true);
    });
    const r = await enregistrerFichier('export.csv', 'text/csv', 'YSxi');
    expect(clic).toHaveBeenCalledOnce();
    expect(r).toEqual({ ok: true, chemin: 'export.csv', message: 'Fichier « export.csv » téléchargé.' });
    expect(document.querySelector('a[download]')).toBeNull();
  });

  it('sans pont, base64 illisible : échec du téléchargement annoncé', async () => {
    const r = await enregistrerFichier('x.csv', 'text/csv', '@@@');
    expect(r.ok).toBe(false);
    expect(r.message.startsWith('Échec du téléchargement : ')).toBe(true);
  });

  it('partager sans enveloppe mobile : enregistre puis annonce le chemin', async () => {
    g.nakoriHote = { invoke: vi.fn().mockResolvedValue('/d/x.pdf') };
    expect(await partagerFichier('x.pdf', 'application/pdf', 'eA==', '')).toEqual({
      ok: true,
      chemin: '/d/x.pdf',
      message: 'Fichier prêt à partager : /d/x.pdf',
    });
  });
});

describe('ouvrirLienWhatsApp', () => {
  it('l’hôte refuse : repli sur une nouvelle fenêtre, message encodé, numéro nettoyé', async () => {
    const invoke = vi.fn().mockRejectedValue('Lien externe refusé');
    g.nakoriHote = { invoke };
    const ouvrir = vi.spyOn(window, 'open').mockReturnValue(null);
    const r = await ouvrirLienWhatsApp('Bonjour & à bientôt', '+225 07-00-00-00');
    const url = 'https://wa.me/22507000000?text=Bonjour%20%26%20%C3%A0%20bient%C3%B4t';
    expect(invoke).toHaveBeenCalledWith('ouvrir_url_externe', { url });
    expect(ouvrir).toHaveBeenCalledWith(url, '_blank', 'noopener,noreferrer');
    expect(r).toEqual({ ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." });
  });

  it('l’hôte accepte : aucune fenêtre du navigateur', async () => {
    g.nakoriHote = { invoke: vi.fn().mockResolvedValue(null) };
    const ouvrir = vi.spyOn(window, 'open').mockReturnValue(null);
    const r = await ouvrirLienWhatsApp('x', '');
    expect(ouvrir).not.toHaveBeenCalled();
    expect(r.url.startsWith('https://wa.me/')).toBe(true);
  });
});
