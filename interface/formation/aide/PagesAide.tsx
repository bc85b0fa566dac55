// Pages de l'aide : prise en main et pas-à-pas d'un module.
import type { DefinitionModule } from '../../modules/types';
import { Icone } from '../../ui/Icone';
import { champsAGuider, documentAide } from './contenu-aide';

export function PriseEnMain() {
  return (
    <div class="aide-pages">
      <article class="aide-page">
        <h3>1. Travail 100 % hors ligne et données locales</h3>
        <p>
          Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher,
          filtrer, imprimer ou exporter vos documents PDF et CSV.
        </p>
      </article>
      <article class="aide-page">
        <h3>2. Sauvegardes chiffrées et sécurité</h3>
        <p>
          Dans <strong>Paramètres</strong>, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par votre phrase secrète. Verrouillez
          votre session en un clic avec le bouton cadenas dans la barre supérieure.
        </p>
      </article>
    </div>
  );
}

export function PageModuleAide({ module: m, surOuvrir }: { module: DefinitionModule; surOuvrir: () => void }) {
  return (
    <article class="aide-page">
      <h3>Module : {m.nom}</h3>
      <p>
        Objet géré : <strong>{m.objetCentral}</strong> · Document associé : <strong>{documentAide(m)}</strong>.
      </p>
      <ol class="aide-etapes">
        <li>
          Touchez le bouton carré <strong>« + »</strong> en haut à droite de la liste pour ouvrir le formulaire de création.
        </li>
        <li>
          Renseignez les champs obligatoires : <strong>{champsAGuider(m)}</strong>.
        </li>
        <li>
          Cliquez sur <strong>Ouvrir</strong> sur n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher
          l'<strong>Aperçu A4</strong>, <strong>Imprimer</strong> ou <strong>Exporter en PDF</strong>.
        </li>
        <li>
          Utilisez <strong>Fiche vierge</strong> pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou{' '}
          <strong>CSV</strong> pour exporter / importer vos tableaux.
        </li>
      </ol>
      <button type="button" class="bouton bouton-primaire" onClick={surOuvrir}>
        <Icone nom={m.icone} taille={16} /> Ouvrir {m.nom}
      </button>
    </article>
  );
}
