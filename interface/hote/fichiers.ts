// Enregistrement et partage des fichiers produits par l'interface (PDF, CSV, sauvegardes, paquets).
import { base64EnOctets } from './base64';
import { NOM_PRODUIT } from './configuration';
import { pontHote, pontMobile, texteErreur } from './pont-hote';

export interface ReponseFichier {
  ok: boolean;
  message: string;
  chemin?: string;
}

/** Nom du dossier de l'application : sans accents ni caractères spéciaux. */
export function nomDossierApplication(nom: string = NOM_PRODUIT): string {
  const propre = nom
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return propre || 'NAKORI';
}

export async function enregistrerFichier(
  nom: string,
  type: string,
  base64: string,
  ouvrirApres = false,
): Promise<ReponseFichier> {
  const hote = pontHote();
  if (hote) {
    try {
      const chemin = await hote.invoke<string>('enregistrer_fichier_local', {
        dossierApp: nomDossierApplication(),
        nomFichier: nom,
        contenuBase64: base64,
        ouvrirApres,
      });
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(e)}` };
    }
  }
  const mobile = pontMobile();
  if (mobile?.enregistrerFichier) {
    try {
      const chemin = await mobile.enregistrerFichier(nom, type, base64, nomDossierApplication(), ouvrirApres);
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      return { ok: false, message: `Échec d'enregistrement Android : ${texteErreur(e)}` };
    }
  }
  return telecharger(nom, type, base64);
}

function telecharger(nom: string, type: string, base64: string): ReponseFichier {
  try {
    const octets = base64EnOctets(base64);
    const blob = new Blob([octets as BlobPart], { type });
    const adresse = URL.createObjectURL(blob);
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nom;
    lien.rel = 'noopener';
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(adresse), 1500);
    return { ok: true, chemin: nom, message: `Fichier « ${nom} » téléchargé.` };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}` };
  }
}

export async function partagerFichier(nom: string, type: string, base64: string, titre: string): Promise<ReponseFichier> {
  const mobile = pontMobile();
  if (mobile?.partagerFichier) {
    try {
      await mobile.partagerFichier(nom, type, base64, titre || nom, nomDossierApplication());
      return { ok: true, message: 'Fenêtre de partage Android ouverte.' };
    } catch (e) {
      return { ok: false, message: `Partage Android impossible : ${texteErreur(e)}` };
    }
  }
  const r = await enregistrerFichier(nom, type, base64, false);
  if (!r.ok) return r;
  return { ok: true, chemin: r.chemin, message: `Fichier prêt à partager : ${r.chemin ?? nom}` };
}
